// APNG: shows one cell of a sprite sheet (a picture cut into a grid of equal
// cells, usually a PNG with alpha) and steps through the cells on a timer.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/clock.h"
#include "platform/forms.h"

namespace lanyu {

class APNG : public QWidget, public Placement {
public:
    APNG(Surface* container, Clock& clock);

    // Where LoadAnimation takes the bytes of a "GIF" resource from.
    std::function<QByteArray(int resId)> Resources;

    // A sheet of CountX x CountY cells drawn at (left, top); nothing changes
    // when a count is below 1 or the picture cannot be read. Always 0.
    // LoadAnimation reads only the resource's size; its picture is decoded
    // when a cell is first needed, once for every sheet of the same bytes.
    int LoadAnimation(int ResId, int left, int top, int CountX, int CountY);
    int LoadAnimationBytes(const QByteArray& bytes, int left, int top, int CountX, int CountY);
    // -1 keeps the current cell (and interval).
    void Pause(int FrameIndex = -1);
    void Start(int FrameIndex = -1, int Interval = -1);

    int frameIndex() const {
        catchUp();
        return frame_;
    }
    int CountX() const { return countX_; }
    int CountY() const { return countY_; }
    QSize cellSize() const { return {cellW_, cellH_}; }
    bool running() const { return (timer_.enabled() || asleep_) && timer_.interval() > 0; }
    // The cell the next paint shows (wraps the index as the paint does).
    QImage currentCell();
    // How much a cell is shrunk to fit the control (1: drawn at its size).
    double cellScale() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Timer1_Timer();
    // While the control cannot be seen its running timer sleeps, so a hidden
    // animation wakes nobody; the frames it would have stepped through are
    // counted when it is shown again or its frame is asked for.
    void sleep();
    void catchUp() const;
    void setGrid(QSize sheetSize, int left, int top, int CountX, int CountY);
    // The sheet, decoded from pending_ on first use.
    const QImage& sheet();

    Timer timer_;
    QImage sheet_;
    QByteArray pending_;  // a resource's bytes not decoded yet
    int countX_ = 0, countY_ = 0;
    int left_ = 0, top_ = 0;
    int cellW_ = 0, cellH_ = 0;
    mutable int frame_ = 0;
    bool asleep_ = false;
    mutable int64_t sleepDue_ = 0;  // while asleep: when the next step falls due
};

}  // namespace lanyu
