// moveWord: scrolls one message at a time from the right edge of its area to
// the left, taking the messages from a ring of 200 slots.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/clock.h"
#include "platform/forms.h"

namespace lanyu {

struct TickerItem {
    double key = 0;
    QString text;
    uint32_t foreColor = 0;   // 0x00BBGGRR
    uint32_t shadeColor = 0;
};

class moveWord : public QWidget, public Placement {
public:
    static constexpr uint32_t kDefaultColor = 0xFFFF80;  // red 128, green 255, blue 255
    static constexpr int kSlots = 200;

    moveWord(Surface* container, Clock& clock);

    void setFontSize(int points);
    void setSpeed(int ms) { speed_ = ms; }
    void setFontBold(bool on) { bold_ = on; }
    const QImage& BackPic() const { return back_; }
    void setBackPic(const QImage& img);

    // Queues a message; its key, or 0 when it is blank or the ring is full.
    double Add(const QString& text, uint32_t foreColor = kDefaultColor, uint32_t shadeColor = kDefaultColor,
               int Pri = 0);
    void PrintText(const QString& text, uint32_t fColor, uint32_t rColor);

    std::function<void(double& key)> EndShow;
    // Width of a text in pixels with the control's font; replaceable so that
    // layouts can be checked with exact widths.
    std::function<int(const QString&)> textWidth;

    int tickNo() const { return tickNo_; }
    int tickTotal() const { return tickTotal_; }
    int drawCount() const { return drawCount_; }
    int waiting() const { return (tail_ - head_ + kSlots) % kSlots; }
    bool running() const { return timer_.enabled(); }
    const QImage& drawing() const { return canvas_; }
    QRect lastTextRect() const { return lastRect_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Timer1_Timer();

    Clock& clock_;
    Timer timer_;
    bool bold_ = false;
    QImage back_;
    QImage canvas_;
    int tickNo_ = 0, tickTotal_ = 0;
    const int stepPixels_ = 6;
    std::array<TickerItem, kSlots> msgQueue_{};
    int tail_ = 0, head_ = 0;
    TickerItem curItem_;
    double lastKey_ = 0;
    bool justEnded_ = false;
    bool neverAdded_ = true;
    int speed_ = 100;
    int drawCount_ = 0;
    QRect lastRect_;
};

}  // namespace lanyu
