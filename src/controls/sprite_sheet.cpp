#include "controls/sprite_sheet.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace lanyu {

APNG::APNG(Surface* container, Clock& clock)
    : QWidget(container ? container->widget() : nullptr), Placement(this, container), timer_(clock) {
    timer_.setHandler([this] { Timer1_Timer(); });
    timer_.setEnabled(true);  // interval 0: no ticks until Start gives one
}

namespace {

// Decoded sheets by their bytes, for the whole process: the sprite sheets are
// built into the program, and several controls show the same one (the digits).
// Only ever used on the GUI thread.
QHash<QByteArray, QImage>& decodedSheets() {
    static auto* sheets = new QHash<QByteArray, QImage>;  // never destroyed: paints may come at exit
    return *sheets;
}

// The size a PNG's header gives (an invalid size when the bytes are no PNG
// with a header): read without a decoder, so that a sheet nobody shows yet
// costs no image reader.
QSize pngSize(const QByteArray& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || !bytes.startsWith(QByteArrayView(kSignature, 8)) || bytes.mid(12, 4) != "IHDR")
        return {};
    auto u32 = [&](int at) {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uchar>(bytes[at + i]);
        return v;
    };
    const quint32 w = u32(16), h = u32(20);
    // The format allows 1 to 2^31 - 1; a size past what an image can hold reads as none.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return {};
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QImage decodeSheet(const QByteArray& bytes) {
    QImage img = QImage::fromData(bytes);
    if (!img.isNull()) img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return img;
}

}  // namespace

int APNG::LoadAnimation(int ResId, int left, int top, int CountX, int CountY) {
    if (CountX < 1 || CountY < 1 || !Resources) return 0;
    const QByteArray bytes = Resources(ResId);
    if (auto it = decodedSheets().constFind(bytes); it != decodedSheets().constEnd()) {
        sheet_ = *it;
        pending_.clear();
        setGrid(sheet_.size(), left, top, CountX, CountY);
        return 0;
    }
    QSize size = pngSize(bytes);
    if (!size.isValid()) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        size = reader.size();
        if (!reader.canRead() || !size.isValid()) return 0;
    }
    sheet_ = QImage();
    pending_ = bytes;
    setGrid(size, left, top, CountX, CountY);
    return 0;
}

int APNG::LoadAnimationBytes(const QByteArray& bytes, int left, int top, int CountX, int CountY) {
    if (CountX < 1 || CountY < 1) return 0;
    QImage img = decodeSheet(bytes);
    if (img.isNull()) return 0;
    sheet_ = img;
    pending_.clear();
    setGrid(sheet_.size(), left, top, CountX, CountY);
    return 0;
}

void APNG::setGrid(QSize sheetSize, int left, int top, int CountX, int CountY) {
    countX_ = CountX;
    countY_ = CountY;
    left_ = left;
    top_ = top;
    cellW_ = sheetSize.width() / CountX;
    cellH_ = sheetSize.height() / CountY;
}

const QImage& APNG::sheet() {
    if (!pending_.isEmpty()) {
        auto it = decodedSheets().find(pending_);
        if (it == decodedSheets().end()) it = decodedSheets().insert(pending_, decodeSheet(pending_));
        sheet_ = *it;
        pending_.clear();
    }
    return sheet_;
}

void APNG::Pause(int FrameIndex) {
    catchUp();
    asleep_ = false;
    timer_.setEnabled(false);
    if (FrameIndex >= 0) {
        frame_ = FrameIndex;
        repaint();
    }
}

void APNG::Start(int FrameIndex, int Interval) {
    catchUp();
    asleep_ = false;
    if (FrameIndex >= 0) {
        frame_ = FrameIndex;
        repaint();
    }
    if (Interval > 0) timer_.setInterval(Interval);
    timer_.setEnabled(true);
    if (!isVisible()) sleep();
}

void APNG::sleep() {
    if (asleep_ || !timer_.enabled() || timer_.interval() <= 0) return;
    sleepDue_ = timer_.dueAt();
    asleep_ = true;
    timer_.setEnabled(false);
}

void APNG::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    sleep();
}

void APNG::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!asleep_) return;
    catchUp();
    asleep_ = false;
    timer_.resumeAt(sleepDue_);
}

// The steps a sleeping timer has missed, each as Timer1_Timer takes it.
void APNG::catchUp() const {
    if (!asleep_) return;
    const int64_t now = timer_.clock().now();
    const int interval = timer_.interval();
    if (now < sleepDue_ || interval <= 0) return;
    const int64_t steps = 1 + (now - sleepDue_) / interval;
    sleepDue_ += steps * interval;
    if (countX_ > 0 && countY_ > 0) {
        const int64_t count = int64_t(countX_) * countY_;
        frame_ = static_cast<int>((frame_ % count + steps % count) % count);
    } else {
        frame_ = static_cast<int>(frame_ + steps);
    }
}

void APNG::Timer1_Timer() {
    ++frame_;
    repaint();
    // An unshown widget gets no paint; wrap here as the paint would.
    if (countX_ > 0 && countY_ > 0) frame_ %= countX_ * countY_;
}

QImage APNG::currentCell() {
    catchUp();
    if (countX_ <= 0 || countY_ <= 0) return QImage();
    frame_ %= countX_ * countY_;
    return sheet().copy(cellW_ * (frame_ % countX_), cellH_ * (frame_ / countX_), cellW_, cellH_);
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
