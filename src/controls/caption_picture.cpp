/*
 * Draws a background picture stretched over the widget, with a white bold caption in its
 * bottom-right corner, into an off-screen canvas that paintEvent copies to the screen. The setters
 * store their value and call refresh, which repaints the picture through paintBack and then the
 * caption.
 */
#include "controls/caption_picture.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace lanyu {

iPic::iPic(Surface* container) : QWidget(container ? container->widget() : nullptr), Placement(this, container) {
    setMouseTracking(true);
}

void iPic::ReadProperties(const QVariantMap& bag) {
    if (bag.contains("inPic")) setBackPic(bag.value("inPic").value<QImage>());
}

void iPic::setFontSize(int size) {
    QFont f = font();
    // Sizes outside 8 to 12 points go to the nearer end: 20 becomes 12 and 5 becomes 8.
    f.setPointSize(std::clamp(size, 8, 12));
    setFont(f);
    refresh();
}

void iPic::setText(const QString& s) {
    text_ = s;
    refresh();
}

void iPic::setBackPic(const QImage& img) {
    back_ = img;
    if (img.isNull()) return;
    // The placement is in container units and the widget in pixels: a 32x32 picture with 15 units
    // per pixel gets a 480 by 480 placement.
    const double u = container() ? container()->unitsPerPixel() : 1.0;
    Move(Left(), Top(), img.width() * u, img.height() * u);
    resize(img.size());
    paintBack();
    update();
}

void iPic::paintBack() {
    // At least 1x1, so a widget that has no size yet still gets a valid canvas.
    canvas_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    canvas_.fill(Qt::transparent);
    if (back_.isNull()) return;
    QPainter p(&canvas_);
    p.drawImage(QRect(0, 0, width(), height()), back_);
}

void iPic::refresh() {
    captionAt_ = {-1, -1};
    if (back_.isNull()) {
        canvas_ = QImage();
        update();
        return;
    }
    paintBack();
    if (!text_.isEmpty()) {
        QFont f = font();
        f.setBold(true);
        const QFontMetrics fm(f);
        const int tw = fm.horizontalAdvance(text_), th = fm.height();
        // The text's right and bottom edges meet the widget's: in a 64x64 widget, a caption 20
        // pixels wide and 14 high starts at (44, 50).
        captionAt_ = {width() - tw, height() - th};
        QPainter p(&canvas_);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(captionAt_, QSize(tw, th)), Qt::AlignLeft | Qt::AlignTop, text_);
    }
    update();
}

void iPic::paintEvent(QPaintEvent*) {
    if (canvas_.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void iPic::mouseMoveEvent(QMouseEvent* e) {
    if (isEnabled() && MouseMove)
        MouseMove(ButtonBitsOf(e->buttons()), ModifierBitsOf(e->modifiers()), e->position().x(), e->position().y());
}

}  // namespace lanyu
