#include "chat/chat_pictures.h"

#include "mainwindow/design_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lanyu::chatpics {

using design::uiFont;

namespace {

// A brown panel with a red title band, as the other small windows have.
QImage panel(int w, int h, int band, const QString& title) {
    QImage img = design::plate(w, h, band);
    QPainter p(&img);
    p.setPen(Qt::white);
    p.setFont(uiFont(10, true));
    p.drawText(QRect(12, 0, w - 24, band), Qt::AlignVCenter | Qt::AlignLeft, title);
    return img;
}

}  // namespace

QImage talkBackground() { return panel(317, 170, 20, "聊天"); }
QImage huifuBackground() { return panel(317, 170, 20, "常用短语（双击发送）"); }
QImage biaoqingBackground() { return panel(349, 215, 20, "表情"); }

QImage biaoqingTab() {
    QImage img(80, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(250, 226, 160));
    p.setPen(QColor(120, 60, 20));
    p.drawRoundedRect(QRectF(0.5, 0.5, 79, 19), 4, 4);
    p.setPen(QColor(120, 30, 10));
    p.setFont(uiFont(9, true));
    p.drawText(img.rect(), Qt::AlignCenter, "动态表情");
    return img;
}

QImage speakBox(int side) {
    static const QSize sizes[] = {{174, 92}, {198, 92}, {208, 104}, {208, 104}};
    const QSize s = sizes[side & 3];
    QImage img(s, QImage::Format_RGB32);
    img.fill(bubbleKey());
    QPainter p(&img);
    // No smoothing: the window's shape is cut along the key colour.
    const int w = s.width(), h = s.height();
    const int tail = 16;
    QRectF body;
    QPolygonF point;
    switch (side & 3) {
    case 0:  // the local player sits below: the tail points down to the left
        body = QRectF(0, 0, w - 1, h - tail - 1);
        point << QPointF(24, h - tail - 2) << QPointF(14, h - 1) << QPointF(46, h - tail - 2);
        break;
    case 1:  // the left player: the tail points left
        body = QRectF(tail, 0, w - tail - 1, h - 1);
        point << QPointF(tail + 1, h - 40) << QPointF(0, h - 20) << QPointF(tail + 1, h - 24);
        break;
    case 2:  // the top player: the tail points up
        body = QRectF(0, tail, w - 1, h - tail - 1);
        point << QPointF(w / 2.0 - 14, tail + 1) << QPointF(w / 2.0 - 4, 0) << QPointF(w / 2.0 + 8, tail + 1);
        break;
    default:  // the right player: the tail points right
        body = QRectF(0, 0, w - tail - 1, h - 1);
        point << QPointF(w - tail - 2, h - 40) << QPointF(w - 1, h - 20) << QPointF(w - tail - 2, h - 24);
        break;
    }
    QPainterPath path;
    path.addRoundedRect(body, 18, 18);
    QPainterPath tailPath;
    tailPath.addPolygon(point);
    tailPath.closeSubpath();
    path = path.united(tailPath);
    p.setPen(QPen(QColor(120, 80, 30), 2));
    p.setBrush(QColor(255, 250, 220));
    p.drawPath(path);
    return img;
}

}  // namespace lanyu::chatpics
