#include "controls/ticker.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lanyu {

namespace {
QColor fromBgr(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Only plain blanks are cut: a notice that opens with a full-width space or a
// line break keeps it.
QString trimBlanks(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == u' ') ++from;
    while (to > from && s[to - 1] == u' ') --to;
    return s.mid(from, to - from);
}
}  // namespace

moveWord::moveWord(Surface* container, Clock& clock)
    : QWidget(container ? container->widget() : nullptr), Placement(this, container), clock_(clock),
      timer_(clock) {
    QFont f(QString::fromUtf8("宋体"));
    f.setPointSize(16);
    setFont(f);
    timer_.setHandler([this] { Timer1_Timer(); });
    textWidth = [this](const QString& s) { return QFontMetrics(font()).horizontalAdvance(s); };
}

void moveWord::setFontSize(int points) {
    QFont f = font();
    f.setPointSize(std::clamp(points, 8, 24));
    setFont(f);
}

void moveWord::setBackPic(const QImage& img) {
    back_ = img;
    if (img.isNull()) return;
    const double u = container() ? container()->unitsPerPixel() : 1.0;
    Move(Left(), Top(), img.width() * u, img.height() * u);
    resize(img.size());
    // The picture is shown until the first message is drawn over it.
    canvas_ = img;
    update();
}

double moveWord::Add(const QString& text, uint32_t foreColor, uint32_t shadeColor, int Pri) {
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) return 0;
    // The next tick starts the next message; let it run first.
    if (justEnded_) clock_.waitUntil([this] { return !justEnded_; }, std::max(1000, 4 * speed_));
    // A full ring refuses the message rather than overwrite waiting ones.
    if ((tail_ + 1) % kSlots == head_) return 0;
    lastKey_ += 1;
    int slot;
    if (Pri > 0 && tickNo_ > 0 && !neverAdded_) {
        // Shown next: the slot of the message on show, which is already copied.
        slot = head_;
        head_ = (head_ + kSlots - 1) % kSlots;
    } else {
        slot = tail_;
        tail_ = (tail_ + 1) % kSlots;
    }
    msgQueue_[size_t(slot)] = {lastKey_, trimmed, foreColor, shadeColor};
    neverAdded_ = false;
    if (!timer_.enabled()) {
        timer_.setInterval(speed_);
        timer_.setEnabled(true);
        tickNo_ = 0;
        tickTotal_ = 0;
    }
    return lastKey_;
}

void moveWord::Timer1_Timer() {
    if (tickNo_ == 0) {
        justEnded_ = false;
        if (head_ == tail_) return;
        curItem_ = msgQueue_[size_t(head_)];
        const double span = double(textWidth("  " + curItem_.text)) + width();
        tickTotal_ = int(std::nearbyint(span)) / stepPixels_ + 1;
        PrintText(curItem_.text, curItem_.foreColor, curItem_.shadeColor);
        repaint();
        tickNo_ = 1;
    } else if (tickNo_ > tickTotal_ && tickTotal_ > 0) {
        double key = curItem_.key;
        if (EndShow) EndShow(key);
        head_ = (head_ + 1) % kSlots;
        justEnded_ = true;
        tickNo_ = 0;
    } else {
        PrintText(curItem_.text, curItem_.foreColor, curItem_.shadeColor);
        ++tickNo_;
    }
}

void moveWord::PrintText(const QString& text, uint32_t fColor, uint32_t rColor) {
    ++drawCount_;
    // Each step draws anew; the canvas is kept while the control keeps its size.
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (canvas_.size() != size || canvas_.format() != QImage::Format_ARGB32_Premultiplied)
        canvas_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    canvas_.fill(Qt::transparent);
    QPainter p(&canvas_);
    if (!back_.isNull()) p.drawImage(QRect(0, 0, width(), height()), back_);
    if (!text.isEmpty()) {
        const int left = int(std::nearbyint(double(width()) - stepPixels_ * double(tickNo_)));
        const QRect rect(QPoint(left, 2), QPoint(width() - 1, height() - 1));
        p.setFont(font());
        if (bold_) {
            p.setPen(fromBgr(rColor));
            p.drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
        }
        lastRect_ = rect.adjusted(-1, -1, 0, 0);
        p.setPen(fromBgr(fColor));
        p.drawText(lastRect_, Qt::AlignLeft | Qt::AlignTop, text);
    }
    update();
}

void moveWord::paintEvent(QPaintEvent*) {
    if (canvas_.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

}  // namespace lanyu
