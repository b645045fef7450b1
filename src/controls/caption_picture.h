// iPic: a background picture with a short text in white bold letters in its
// bottom-right corner (a count on an item picture, for instance).
#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "platform/forms.h"

namespace lanyu {

class iPic : public QWidget, public Placement {
public:
    explicit iPic(Surface* container);

    // Stored property "inPic": the background picture.
    void ReadProperties(const QVariantMap& bag);

    int FontSize() const { return font().pointSize(); }
    void setFontSize(int size);
    const QString& text() const { return text_; }
    void setText(const QString& s);
    const QImage& BackPic() const { return back_; }
    void setBackPic(const QImage& img);
    void refresh();

    MouseHandler MouseMove;

    const QImage& drawing() const { return canvas_; }
    // Top left of the caption as last printed; (-1, -1) when none was.
    QPoint captionAt() const { return captionAt_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void paintBack();

    QString text_;
    QImage back_;
    QImage canvas_;
    QPoint captionAt_{-1, -1};
};

}  // namespace lanyu
