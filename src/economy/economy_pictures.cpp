/*
 * Paints the goods shop's and jade exchange's pictures in code at fixed pixel sizes. Each function
 * starts from a transparent canvas made by blank() and draws on it with a QPainter. The two window
 * backgrounds share panel(), which draws the wooden body, the red title band and the gold rim.
 */
#include "economy/economy_pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "mainwindow/design_pictures.h"

namespace lanyu::economy_design {

namespace {

// A new QImage holds undefined pixels, so the fill is what keeps the area outside rounded frames
// see-through.
QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A dark wooden panel with a gold rim and a title band.
void panel(QPainter& p, int w, int h, int band, const QString& title) {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(92, 52, 26));
    g.setColorAt(1, QColor(52, 28, 14));
    p.fillRect(QRect(0, 0, w, h), g);
    // The band's gradient spans only its own height and is painted over the body's top.
    QLinearGradient b(0, 0, 0, band);
    b.setColorAt(0, QColor(186, 42, 30));
    b.setColorAt(1, QColor(120, 18, 12));
    p.fillRect(QRect(0, 0, w, band), b);
    p.setPen(QPen(QColor(230, 190, 110), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on the path, so insetting by 1 and shrinking by 2 keeps the whole
    // rim inside the image.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.setPen(QColor(255, 230, 160));
    p.setFont(design::uiFont(12, true));
    p.drawText(QRect(0, 0, w, band), Qt::AlignCenter, title);
}

}  // namespace

QImage goodsBackground() {
    QImage img = blank(435, 310);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, 435, 310, 34, QStringLiteral("我的物品"));
    p.setPen(QPen(QColor(200, 160, 90), 1));
    p.setBrush(QColor(30, 16, 8, 160));
    p.drawRoundedRect(QRectF(20, 40, 256, 228), 6, 6);   // the twelve cells
    p.drawRoundedRect(QRectF(288, 40, 136, 232), 6, 6);  // the detail area
    return img;
}

QImage goodsSelection() {
    QImage img = blank(58, 71);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 210, 60), 2));
    p.drawRoundedRect(QRectF(1, 1, 56, 69), 5, 5);
    return img;
}

QImage exchangeBackground() {
    QImage img = blank(520, 484);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, 520, 484, 40, QStringLiteral("翡翠兑换"));
    p.setPen(QColor(240, 220, 170));
    QFont f;
    // The second family is a fallback for systems without SimSun.
    f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    f.setPointSize(9);
    p.setFont(f);
    p.drawText(QRect(0, 44, 520, 20), Qt::AlignCenter, QStringLiteral("用翡翠兑换精美奖品，详情请点击下方“兑换”按钮"));
    return img;
}

QImage exchangeCell() {
    QImage img = blank(102, 102);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 190, 110), 2));
    p.setBrush(QColor(255, 248, 230));
    // Same inset rule as the rim: 2 px in from each side of the 102 x 102 image.
    p.drawRoundedRect(QRectF(2, 2, 98, 98), 8, 8);
    return img;
}

}  // namespace lanyu::economy_design
