#include "dispatch/record_pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "dispatch/sheet_list.h"

namespace lanyu::records_design {

namespace {

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A dark wooden board with a gold frame and the caption in its top band.
QImage board(int w, int h, const QString& caption) {
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(92, 56, 28));
    g.setColorAt(1, QColor(58, 32, 14));
    p.fillRect(img.rect(), g);
    QLinearGradient band(0, 0, 0, 30);
    band.setColorAt(0, QColor(188, 36, 28));
    band.setColorAt(1, QColor(128, 18, 14));
    p.fillRect(QRect(0, 0, w, 30), band);
    p.setPen(QPen(QColor(230, 190, 110), 2));
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.setPen(QPen(QColor(196, 150, 80), 1));
    p.drawRect(QRectF(6, 34, w - 13, h - 41));
    p.setFont(SongFont(12, true));
    p.setPen(QColor(255, 232, 160));
    p.drawText(QRect(0, 0, w, 30), Qt::AlignCenter, caption);
    return img;
}

}  // namespace

// The backgrounds are drawn once; each window shares them until it paints on them.
QImage scoreBackground() {
    static const QImage img = board(kScoreBackgroundSize.width(), kScoreBackgroundSize.height(), QStringLiteral("战绩板"));
    return img;
}

QImage recordsBackground() {
    static const QImage drawn = [] {
        QImage img = board(kRecordsBackgroundSize.width(), kRecordsBackgroundSize.height(), QStringLiteral("英雄榜"));
        QPainter p(&img);
        p.setPen(QPen(QColor(196, 150, 80), 1));
        // The table of hands: a rule under the heads and one above the totals.
        p.drawLine(10, 92, 656, 92);
        p.drawLine(10, 404, 656, 404);
        return img;
    }();
    return drawn;
}

namespace {

QImage drawCloseButton(bool hover) {
    QImage img = blank(18, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(hover ? QColor(236, 72, 52) : QColor(150, 30, 22));
    p.setPen(QPen(QColor(240, 200, 120), 1));
    p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(5.5, 5.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 5.5), QPointF(5.5, 12.5));
    return img;
}

}  // namespace

QImage closeButton(bool hover) {
    // Drawn once each and shared: every score and records window has both.
    static const QImage drawn[2] = {drawCloseButton(false), drawCloseButton(true)};
    return drawn[hover ? 1 : 0];
}

}  // namespace lanyu::records_design
