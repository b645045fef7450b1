#include "controls/sprite_sheet.h"

#include <QPainter>
#include <algorithm>

namespace lanyu {

APNG::APNG(Surface* container, Clock& clock)
    : QWidget(container ? container->widget() : nullptr), Placement(this, container), timer_(clock) {
    timer_.setHandler([this] { Timer1_Timer(); });
    timer_.setEnabled(true);  // interval 0: no ticks until Start gives one
}

int APNG::LoadAnimation(int ResId, int left, int top, int CountX, int CountY) {
    if (CountX < 1 || CountY < 1 || !Resources) return 0;
    return LoadAnimationBytes(Resources(ResId), left, top, CountX, CountY);
}

int APNG::LoadAnimationBytes(const QByteArray& bytes, int left, int top, int CountX, int CountY) {
    if (CountX < 1 || CountY < 1) return 0;
    QImage img = QImage::fromData(bytes);
    if (img.isNull()) return 0;
    sheet_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    countX_ = CountX;
    countY_ = CountY;
    left_ = left;
    top_ = top;
    cellW_ = sheet_.width() / CountX;
    cellH_ = sheet_.height() / CountY;
    return 0;
}

void APNG::Pause(int FrameIndex) {
    timer_.setEnabled(false);
    if (FrameIndex >= 0) {
        frame_ = FrameIndex;
        repaint();
    }
}

void APNG::Start(int FrameIndex, int Interval) {
    if (FrameIndex >= 0) {
        frame_ = FrameIndex;
        repaint();
    }
    if (Interval > 0) timer_.setInterval(Interval);
    timer_.setEnabled(true);
}

void APNG::Timer1_Timer() {
    ++frame_;
    repaint();
    // An unshown widget gets no paint; wrap here as the paint would.
    if (countX_ > 0 && countY_ > 0) frame_ %= countX_ * countY_;
}

QImage APNG::currentCell() {
    if (countX_ <= 0 || countY_ <= 0) return QImage();
    frame_ %= countX_ * countY_;
    return sheet_.copy(cellW_ * (frame_ % countX_), cellH_ * (frame_ / countX_), cellW_, cellH_);
}

double APNG::cellScale() const {
    if (cellW_ <= 0 || cellH_ <= 0) return 1.0;
    return std::min({1.0, double(width()) / cellW_, double(height()) / cellH_});
}

// A control smaller than a cell (the small layout) shows the whole cell
// shrunk to fit, in its proportions; a cell is never enlarged.
void APNG::paintEvent(QPaintEvent*) {
    const QImage cell = currentCell();
    if (cell.isNull()) return;
    QPainter p(this);
    const double k = cellScale();
    if (k < 1.0) p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(left_ * k, top_ * k, cellW_ * k, cellH_ * k), cell);
}

}  // namespace lanyu
