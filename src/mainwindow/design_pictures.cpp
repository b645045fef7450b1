/*
 * Paints the client's pictures in code with QPainter instead of loading them from files. A few
 * private helpers make a transparent canvas, a felt cloth and a titled panel, and the public
 * functions build on them and on each other: panel draws over plate, and ruleClose scales a
 * caption button. The skin, the icon and both table cloths are drawn once into function-local
 * statics, and each call returns that image. Every other picture is painted fresh on each call.
 */
#include "mainwindow/design_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace lanyu::design {

namespace {

// Premultiplied ARGB, transparent unless a fill colour is given.
QImage blank(int w, int h, QColor fill = Qt::transparent) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QImage felt(int w, int h) {
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient is centred, with a radius of 0.7 of the longer side, so the corners take the
    // darker colour.
    QRadialGradient g(w / 2.0, h / 2.0, std::max(w, h) * 0.7);
    g.setColorAt(0, QColor(36, 122, 72));
    g.setColorAt(1, QColor(14, 66, 38));
    p.fillRect(img.rect(), g);
    // A wooden rim around the cloth.
    const int rim = std::max(6, w / 100);
    p.setPen(QPen(QColor(98, 58, 26), rim));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by half the pen width so the thick stroke stays inside the image. The
    // thin gold line then traces the cloth's inner edge.
    p.drawRect(QRectF(rim / 2.0, rim / 2.0, w - rim, h - rim));
    p.setPen(QPen(QColor(196, 150, 80), 1));
    p.drawRect(QRectF(rim, rim, w - 2 * rim - 1, h - 2 * rim - 1));
    return img;
}

// Background of a small window: a red title band over a framed brown panel.
QImage panel(int w, int h, const QString& title, int band) {
    // The inner frame runs from 6 below the band to 10 above the bottom. For the rule panel (537
    // high, band 50) that is y 56 to 527. The title is drawn only when given, centred in the band.
    QImage img = plate(w, h, band);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 190, 110), 2));
    p.drawRect(QRectF(10, band + 6, w - 20, h - band - 16));
    if (!title.isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(uiFont(12, true));
        p.drawText(QRect(0, 0, w, band), Qt::AlignCenter, title);
    }
    return img;
}

}  // namespace

QFont uiFont(double points, bool bold) {
    QFont f;
    // The first of these families that is installed is used.
    f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QImage plate(int w, int h, int band) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(122, 78, 40));
    g.setColorAt(1, QColor(84, 50, 24));
    // The gradient covers the whole image, so the canvas needs no fill first. The red band is then
    // drawn over the top, followed by a 2-pixel gold border.
    p.fillRect(img.rect(), g);
    QLinearGradient bandGrad(0, 0, 0, band);
    bandGrad.setColorAt(0, QColor(196, 40, 32));
    bandGrad.setColorAt(1, QColor(140, 20, 16));
    p.fillRect(QRect(0, 0, w, band), bandGrad);
    p.setPen(QPen(QColor(230, 190, 110), 2));
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return img;
}

QImage shuffleBanner() {
    QImage img = blank(240, 36);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 36);
    // An alpha of 235 leaves the banner slightly see-through.
    g.setColorAt(0, QColor(70, 36, 16, 235));
    g.setColorAt(1, QColor(40, 18, 8, 235));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 190, 110), 2));
    p.drawRoundedRect(QRectF(1, 1, 238, 34), 8, 8);
    return img;
}

// Drawn once and shared, so that every main window draws its frame from one skin.
QImage skin() {
    // The lambda runs once, at the first call, and later calls return the stored image.
    static const QImage drawn = [] {
        // 46 x 220: 8-pixel corners and sides, a 20-pixel top band, 8-pixel bottom.
        QImage img = blank(46, 220);
        QPainter p(&img);
        QLinearGradient top(0, 0, 0, 20);
        top.setColorAt(0, QColor(150, 30, 24));
        top.setColorAt(1, QColor(96, 14, 10));
        p.fillRect(QRect(0, 0, 46, 20), top);
        p.fillRect(QRect(0, 20, 46, 192), QColor(96, 14, 10));
        p.fillRect(QRect(0, 212, 46, 8), QColor(80, 10, 8));
        p.setPen(QColor(230, 180, 90));
        p.drawLine(0, 0, 45, 0);
        p.drawLine(0, 0, 0, 219);
        p.drawLine(45, 0, 45, 219);
        p.drawLine(0, 219, 45, 219);
        p.setPen(QColor(60, 8, 6));
        // The dark lines mark off the edges: x 7 and x 38 leave 8 pixels on each side, and y 19
        // and y 212 meet the top band and the bottom strip.
        p.drawLine(7, 19, 38, 19);
        p.drawLine(7, 19, 7, 212);
        p.drawLine(38, 19, 38, 212);
        p.drawLine(7, 212, 38, 212);
        return img;
    }();
    return drawn;
}

QImage captionButton(CaptionButton which, int state) {
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // State 0 is the plain face and 1 the bright one. Any other state gets the darkest face.
    const QColor face = state == 0 ? QColor(120, 20, 16) : state == 1 ? QColor(210, 60, 40) : QColor(70, 8, 6);
    p.setBrush(face);
    p.setPen(QColor(230, 180, 90));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    // Close gets a cross; any other button gets a bar along the bottom.
    if (which == CaptionButton::Close) {
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    } else {
        p.drawLine(QPointF(4, 11), QPointF(12, 11));
    }
    return img;
}

// Drawn once: every main window shows the same icon.
QImage icon() {
    static const QImage drawn = [] {
        QImage img = blank(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(250, 246, 230));
        p.setPen(QPen(QColor(40, 110, 60), 2));
        p.drawRoundedRect(QRectF(5, 2, 22, 28), 4, 4);
        p.setPen(QColor(200, 20, 20));
        p.setFont(uiFont(13, true));
        p.drawText(QRect(5, 2, 22, 28), Qt::AlignCenter, "中");
        return img;
    }();
    return drawn;
}

// Drawn once: every main window shows the same cloth (shared until painted on).
QImage table() {
    static const QImage img = felt(1024, 768);
    return img;
}
QImage smallTable() {
    static const QImage img = felt(800, 600);
    return img;
}

QImage ruleBackground() { return panel(345, 537, "规则", 50); }

// The 16-pixel close button is scaled up to 21 pixels.
QImage ruleClose() { return captionButton(CaptionButton::Close, 0).scaled(21, 21); }

QImage vosSetBackground() {
    QImage img = panel(222, 330, "音效设置", 34);
    QPainter p(&img);
    p.setPen(QColor(250, 230, 180));
    p.setFont(uiFont(10, true));
    const char* titles[] = {"背景音乐", "系统声音", "功能声音", "方言选择"};
    // The four labels sit 56 pixels apart, from y 46 to y 214.
    for (int i = 0; i < 4; ++i) p.drawText(QRect(24, 46 + 56 * i, 100, 30), Qt::AlignVCenter, titles[i]);
    return img;
}

QImage informationBackground() {
    QImage img = panel(238, 341, "玩家信息", 34);
    QPainter p(&img);
    p.setPen(QColor(250, 230, 180));
    p.setFont(uiFont(9, true));
    const char* titles[] = {"玩家昵称", "性别", "所在地", "积分", "会员等级",
                            "登录次数", "掉线次数", "胜场次数", "败场次数"};
    // The nine labels sit 31 pixels apart, from y 48 to y 296.
    for (int i = 0; i < 9; ++i) p.drawText(QRect(18, 48 + 31 * i, 80, 24), Qt::AlignVCenter, titles[i]);
    return img;
}

QCursor handCursor() { return QCursor(Qt::PointingHandCursor); }

}  // namespace lanyu::design
