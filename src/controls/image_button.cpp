/*
 * Draws a picture button into an off-screen canvas that paintEvent copies to the screen. refresh
 * rebuilds that canvas in three steps: it clears it, stretches the picture for the current state
 * over it, then prints the caption. The picture is the disabled one while the widget is disabled,
 * and otherwise the normal, hover or selected one for state_ 0, 1 or 2. Mouse moves call MouseIn
 * and presses call SelectItem, and each raises the host's handler first. background_ is shared by
 * the steps: it is the last picture drawn, and cls repaints it.
 */
#include "controls/image_button.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "platform/fault.h"

namespace lanyu {

inode_pic::inode_pic(Surface* container)
    : QWidget(container ? container->widget() : nullptr), Placement(this, container) {
    setMouseTracking(true);
    // An empty bag clears the hover and selected pictures, keeps the normal one, and sets white
    // text, size 10 and the caption "1". The caption is not printed while fontName_ is still
    // empty.
    ReadProperties({});
}

void inode_pic::ReadProperties(const QVariantMap& bag) {
    setMouseInPic(bag.value("inPic").value<QImage>());
    const QImage out = bag.value("outPic").value<QImage>();
    // A missing "outPic" keeps the current normal picture, whereas "inPic" and "Selectpic" are
    // always overwritten.
    if (!out.isNull()) setMouseOriPic(out);
    setISelectPic(bag.value("Selectpic").value<QImage>());
    setIColor(bag.contains("wColor") ? bag.value("wColor").value<QColor>() : QColor(Qt::white));
    setIFontSize(bag.value("wFontSize", 10).toInt());
    setICaption(bag.value("Word", "1").toString());
}

void inode_pic::setIstyle(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    // Surrounding blanks are accepted, so " 1 " gives 1, and style 1 centres the caption.
    if (!ok || v < 0 || v > 255) fault("istyle: not a byte: " + s.toStdString());
    style_ = v;
}

void inode_pic::setIState(int s) {
    // Only the low byte is kept, so 258 becomes 2 (selected). A state above 2 picks no picture,
    // and the canvas then keeps the previous background.
    state_ = s & 0xFF;
    refresh();
}

void inode_pic::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) refresh();
    QWidget::changeEvent(e);
}

void inode_pic::setICaption(const QString& s) {
    caption_ = s;
    refresh();
}

void inode_pic::setMouseOriPic(const QImage& img) {
    normalPic_ = img;
    if (img.isNull()) return;
    // The picture is drawn straight onto the canvas without running refresh, and background_ keeps
    // it for later clears.
    background_ = img;
    drawStretched(img);
    update();
}

void inode_pic::init() {
    setEnabled(true);
    background_ = QImage();
    cls();
    caption_.clear();
    fontName_ = QString::fromUtf8("宋体");
    fontSize_ = 10;
    color_ = Qt::black;
    style_ = 1;
    normalPic_ = hoverPic_ = selectPic_ = mouseIcon_ = QImage();
    update();
}

void inode_pic::MouseIn() {
    // The button goes to hover only from normal, and only when it has a hover picture.
    if (isEnabled() && state_ == 0 && !hoverPic_.isNull()) {
        state_ = 1;
        refresh();
    }
}

void inode_pic::SelectItem() {
    if (!isEnabled()) return;
    if (state_ != 2 && !selectPic_.isNull()) {
        state_ = 2;
        refresh();
    }
    // The handler fires on every enabled selection, even when the state does not change.
    if (ItemSelected) ItemSelected();
}

void inode_pic::MouseOut() {
    // MouseOut only leaves hover, so a selected button stays selected.
    if (isEnabled() && state_ == 1 && !normalPic_.isNull()) {
        state_ = 0;
        refresh();
    }
}

void inode_pic::cls() {
    // Each side is at least 1, so the canvas is never a null image while the widget has zero size.
    canvas_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    canvas_.fill(Qt::transparent);
    if (!background_.isNull()) {
        QPainter p(&canvas_);
        p.drawImage(0, 0, background_);
    }
}

void inode_pic::drawStretched(const QImage& img) {
    if (canvas_.size() != QSize(std::max(1, width()), std::max(1, height()))) cls();
    QPainter p(&canvas_);
    p.drawImage(QRect(0, 0, width(), height()), img);
}

void inode_pic::refresh(bool) {
    cls();
    const QImage* pic = nullptr;
    if (!isEnabled())
        pic = &disabledPic_;
    else if (state_ == 0)
        pic = &normalPic_;
    else if (state_ == 1)
        pic = &hoverPic_;
    else if (state_ == 2)
        pic = &selectPic_;
    if (pic && !pic->isNull()) {
        background_ = *pic;
        drawStretched(*pic);
    }
    captionAt_ = {-1, -1};
    if (!fontName_.isEmpty() && !caption_.isEmpty() && fontSize_ >= 1) {
        QFont font(fontName_);
        font.setPointSize(fontSize_);
        const QFontMetrics fm(font);
        const int tw = fm.horizontalAdvance(caption_), th = fm.height();
        // For example, a width of 100 and a text width of 40 give x 30, and a height of 30 with a
        // text height of 16 gives y 7. A caption wider than the control gets a negative x.
        const int x = style_ == 1 ? (width() - tw) / 2 : 0;
        const int y = (height() - th) / 2;
        QPainter p(&canvas_);
        p.setFont(font);
        p.setPen(color_);
        p.drawText(QRect(x, y, tw, th), Qt::AlignLeft | Qt::AlignTop, caption_);
        captionAt_ = {x, y};
    }
    if (!mouseIcon_.isNull()) setCursor(QCursor(QPixmap::fromImage(mouseIcon_)));
    update();
}

void inode_pic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

namespace {
void raiseMouse(const MouseHandler& h, QMouseEvent* e) {
    // On a move button() is NoButton, so the buttons held down are reported instead.
    if (h)
        h(ButtonBitsOf(e->button() != Qt::NoButton ? Qt::MouseButtons(e->button()) : e->buttons()),
          ModifierBitsOf(e->modifiers()), e->position().x(), e->position().y());
}
}  // namespace

void inode_pic::mouseMoveEvent(QMouseEvent* e) {
    if (!isEnabled()) return;
    raiseMouse(MouseMove, e);
    MouseIn();
}

void inode_pic::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled()) return;
    raiseMouse(MouseDown, e);
    SelectItem();
}

void inode_pic::mouseReleaseEvent(QMouseEvent* e) {
    if (isEnabled()) raiseMouse(MouseUp, e);
}

void inode_pic::mouseDoubleClickEvent(QMouseEvent*) {
    // Unlike the other mouse events, this one is raised even while disabled.
    if (DblClick) DblClick();
}

}  // namespace lanyu
