/*
 * Paints every picture a resource manifest asks for, with QPainter on transparent ARGB images.
 * readManifest turns a tab-separated file into Row values and checks their numbers. draw then
 * picks a painter function by the row's kind and returns one image per frame, except tiles and
 * sheets, which give a single image. Most painter functions put their words through text(), which
 * measures a caption's ink and shrinks it to fit its box, so callers pass a generous size. Tiles
 * are picked by the row's id counted from 201 and turned by the quarter in the style column; isPng
 * is true only for sheet rows.
 */
#include "art.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QTransform>
#include <cmath>
#include <stdexcept>

namespace resgen {

namespace {

// Every caption goes through font() in this one family; where it is missing Qt's font matching
// picks another, and text() still scales the resulting ink to fit.
const QString kFont = QStringLiteral("WenQuanYi Zen Hei");

QFont font(double px, bool bold = true) {
    QFont f(kFont);
    // Rounded to whole pixels and never below 6: px 4.4 gives 6, px 13.6 gives 14.
    f.setPixelSize(std::max(6, static_cast<int>(std::lround(px))));
    f.setBold(bold);
    return f;
}

QImage blank(int w, int h) {
    // Premultiplied ARGB cleared to transparent, so whatever is not painted stays see-through;
    // every canvas here starts from blank().
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Text centred in r by its ink, at px or smaller so that the ink fits, with an
// optional outline. Centring by ink rather than by the font's line box keeps
// small tile glyphs large and in the middle.
void text(QPainter& p, const QRectF& r, const QString& s, const QColor& fill, double px,
          const QColor& outline = Qt::transparent, double outlineWidth = 0) {
    // Nothing is drawn for an empty string, an empty box or text without ink, which also keeps a
    // zero ink size out of the division below.
    if (s.isEmpty() || r.width() <= 0 || r.height() <= 0) return;
    QPainterPath path;
    // The path is laid at the origin on its baseline; only its bounding box counts, as the
    // transform below moves it into place.
    path.addText(QPointF(0, 0), font(px), s);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty()) return;
    const double room = outlineWidth;  // the outline grows the ink
    // The pen sits on the centre of the outline, adding half its width on each side, hence room.
    // The scale never exceeds 1, so px is an upper bound: a 40-px box, outline 2 and 50-px ink
    // give (40 - 2) / 50 = 0.76.
    const double scale = std::min({1.0, (r.width() - room) / ink.width(), (r.height() - room) / ink.height()});
    QTransform t;
    // Applied to a point in reverse order: ink centre to the origin, scale, then out to the box's
    // centre, so scaling keeps the ink centred.
    t.translate(r.center().x(), r.center().y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    path = t.map(path);
    // The outline goes down first and the fill over it, hiding the inner half of the stroke so the
    // glyph keeps its shape.
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// ---- tiles -----------------------------------------------------------------------

const QString kHonours = QStringLiteral("东南西北中发白");
const QString kNumerals = QStringLiteral("一二三四五六七八九");

// An upright tile, face or back, in w x h; the lower part shows the green
// backing so that the tile reads as a thick block.
void tileFace(QPainter& p, int w, int h, int place) {
    // Height of the green backing below the face: 12% of h, at least 3 px; h 60 gives 7.2.
    const double edge = std::max(3.0, h * 0.12);
    // The half-pixel offsets keep the 1-px border inside the image.
    QRectF body(0.5, 0.5, w - 1, h - 1);
    const double rad = std::max(2.0, w * 0.12);
    p.setPen(QPen(QColor(40, 70, 40), 1));
    p.setBrush(QColor(34, 120, 70));
    p.drawRoundedRect(body, rad, rad);
    // The face is shorter than the body by edge, leaving the backing visible along the bottom.
    QRectF face(0.5, 0.5, w - 1, h - 1 - edge);
    QLinearGradient g(face.topLeft(), face.bottomRight());
    g.setColorAt(0, QColor(255, 252, 240));
    g.setColorAt(1, QColor(236, 228, 205));
    p.setPen(QPen(QColor(120, 110, 90), 1));
    p.setBrush(g);
    p.drawRoundedRect(face, rad, rad);
    QRectF in = face.adjusted(w * 0.06, face.height() * 0.05, -w * 0.06, -face.height() * 0.05);
    // Places 0 to 6 are the honour characters in kHonours order; the first four share one dark
    // colour, and places 4, 5 and 6 are red, green and blue.
    if (place < 7) {
        const QColor colours[] = {QColor(20, 30, 90), QColor(20, 30, 90), QColor(20, 30, 90),
                                  QColor(20, 30, 90), QColor(200, 20, 20), QColor(10, 120, 40),
                                  QColor(30, 80, 200)};
        if (place == 6) {  // 白: the character inside a blue frame
            p.setPen(QPen(colours[6], std::max(1.0, w * 0.05)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(in.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.04));
        }
        text(p, in, kHonours.mid(place, 1), colours[place], std::min(in.width(), in.height()) * 0.95);
        return;
    }
    // tile() sends places 7 and 8 to the backs, so here place runs 9 to 35: 9 to 17 is suit 0, 18
    // to 26 suit 1, 27 to 35 suit 2. Place 22 gives suit 1, rank 5.
    const int suit = (place - 9) / 9;  // 0 条, 1 万, 2 筒
    const int rank = (place - 9) % 9 + 1;
    const QColor rankColour[] = {QColor(10, 110, 40), QColor(20, 20, 20), QColor(20, 60, 190)};
    const QColor suitColour[] = {QColor(10, 110, 40), QColor(200, 20, 20), QColor(20, 60, 190)};
    const QString suitChar = QStringLiteral("条万筒").mid(suit, 1);
    // The numeral fills the upper half of the inner box and the suit character the lower half.
    QRectF top(in.left(), in.top(), in.width(), in.height() * 0.5);
    QRectF bottom(in.left(), in.top() + in.height() * 0.5, in.width(), in.height() * 0.5);
    // Asking for 1.3 times the half's height lets text() shrink each glyph to the largest size its
    // half allows; the 1-px trims keep the two glyphs apart.
    text(p, top.adjusted(0, 0, 0, -1), kNumerals.mid(rank - 1, 1), rankColour[suit], top.height() * 1.3);
    if (suit == 2 && w >= 40) {  // a ring behind 筒 marks the dots at a glance
        const double r = std::min(bottom.width(), bottom.height()) * 0.48;
        p.setPen(QPen(QColor(20, 60, 190, 90), std::max(1.0, r * 0.18)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(bottom.center(), r, r);
    }
    text(p, bottom.adjusted(0, 1, 0, 0), suitChar, suitColour[suit], bottom.height() * 1.3);
}

// A tile standing with its back towards the viewer.
void tileStandingBack(QPainter& p, int w, int h) {
    // A green gradient across the width, a cream strip at least 3 px high along the bottom, and a
    // pale highlight line a quarter of the way in.
    QRectF body(0.5, 0.5, w - 1, h - 1);
    const double rad = std::max(2.0, w * 0.12);
    p.setPen(QPen(QColor(20, 60, 30), 1));
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(30, 140, 80));
    g.setColorAt(0.5, QColor(60, 175, 105));
    g.setColorAt(1, QColor(25, 115, 65));
    p.setBrush(g);
    p.drawRoundedRect(body, rad, rad);
    p.setBrush(QColor(245, 238, 215));
    p.drawRoundedRect(QRectF(0.5, h - 1 - std::max(3.0, h * 0.08), w - 1, std::max(3.0, h * 0.08)), 2, 2);
    p.setPen(QPen(QColor(200, 240, 210, 150), 1));
    p.drawLine(QPointF(w * 0.25, h * 0.12), QPointF(w * 0.25, h * 0.8));
}

// A tile lying face down, seen from above, long side vertical.
void tileLyingBack(QPainter& p, int w, int h) {
    // Cream body first, then the green back shorter by edge, so the cream shows along the bottom
    // as the tile's thickness.
    const double edge = std::max(3.0, h * 0.14);
    const double rad = std::max(2.0, w * 0.12);
    p.setPen(QPen(QColor(110, 100, 80), 1));
    p.setBrush(QColor(240, 232, 210));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), rad, rad);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(60, 170, 100));
    g.setColorAt(1, QColor(25, 110, 60));
    p.setPen(QPen(QColor(20, 70, 35), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1 - edge), rad, rad);
    p.setPen(QPen(QColor(210, 245, 220, 140), 1));
    p.drawRoundedRect(QRectF(w * 0.2, h * 0.15, w * 0.6, (h - edge) * 0.7), 2, 2);
}

// Block b draws upright tiles turned by its quarter: 1 left (top towards the
// table's centre, to the right), 2 top (upside down), 3 right.
QImage tile(int block, int place, int w, int h) {
    // Block 1 turns 90 degrees, 2 turns 180, 3 turns -90; any other block is drawn unturned.
    const int angle = block == 1 ? 90 : block == 2 ? 180 : block == 3 ? -90 : 0;
    const bool turned = angle == 90 || angle == -90;
    // Standing backs of the side players are seen from the side: drawn as they stand.
    const bool upright = place == 7 || angle == 0;
    // For a quarter turn the picture is drawn with width and height swapped so it comes out w x h
    // once turned: a 30 x 40 row in block 1 is drawn 40 wide and 30 high.
    const int uw = (turned && !upright) ? h : w, uh = (turned && !upright) ? w : h;
    QImage up = blank(uw, uh);
    {
        QPainter p(&up);
        p.setRenderHint(QPainter::Antialiasing);
        if (place == 7) tileStandingBack(p, uw, uh);
        else if (place == 8) tileLyingBack(p, uw, uh);
        else tileFace(p, uw, uh, place);
    }
    // A standing back is returned as drawn, whatever the block.
    if (upright && place == 7) return up;
    if (angle == 0) return up;
    // The turned copy is converted back to premultiplied ARGB and cut to w x h, so the result has
    // the row's size.
    return up.transformed(QTransform().rotate(angle), Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .copy(0, 0, w, h);
}

// ---- buttons and plates --------------------------------------------------------------

struct Look { QColor top, bottom, border, textColour, outline; };

// Hover and lit share one colour set, dim and disabled share another, and any other style gets the
// last, plain set.
Look lookFor(const QString& style) {
    if (style == "hover" || style == "lit")
        return {QColor(255, 224, 120), QColor(230, 150, 30), QColor(255, 250, 200), QColor(120, 40, 0), QColor(255, 250, 220)};
    if (style == "red") return {QColor(255, 110, 90), QColor(190, 20, 20), QColor(255, 210, 160), Qt::white, QColor(110, 0, 0)};
    if (style == "dim" || style == "disabled")
        return {QColor(170, 170, 165), QColor(120, 120, 118), QColor(95, 95, 95), QColor(215, 215, 210), QColor(90, 90, 90)};
    if (style == "pressed") return {QColor(150, 80, 20), QColor(200, 120, 40), QColor(90, 40, 10), QColor(255, 235, 190), QColor(70, 30, 0)};
    return {QColor(205, 120, 40), QColor(140, 60, 10), QColor(95, 40, 5), QColor(255, 245, 220), QColor(80, 30, 0)};
}

void button(QPainter& p, int w, int h, const QString& style, const QString& caption, double radius,
            bool upright = false) {
    const Look l = lookFor(style);
    QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, l.top);
    g.setColorAt(1, l.bottom);
    // Hover and lit get a 2-px border, other styles 1 px.
    p.setPen(QPen(l.border, style == "hover" || style == "lit" ? 2 : 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The gloss over the top 42% is left off for dim, disabled and pressed, and is stronger for
    // hover than for the rest, lit included.
    if (style != "dim" && style != "disabled" && style != "pressed") {  // gloss
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, style == "hover" ? 90 : 50));
        p.drawRoundedRect(QRectF(2, 2, w - 4, h * 0.42), radius * 0.8, radius * 0.8);
    }
    // Pressed shifts the caption box 1 px right and down, so the caption seems to sink.
    const double off = style == "pressed" ? 1 : 0;
    const QRectF in = r.adjusted(3 + off, 1 + off, -3 + off, -1 + off);
    if (upright && caption.size() > 1) {  // a narrow button reads top to bottom, a character a row
        // Each character gets an equal row: three characters in a box 60 px high get 20-px rows
        // and glyphs of at most 18 px.
        const double rowH = in.height() / caption.size();
        for (qsizetype i = 0; i < caption.size(); ++i)
            text(p, QRectF(in.left(), in.top() + i * rowH, in.width(), rowH), caption.mid(i, 1), l.textColour,
                 rowH * 0.9, l.outline, 2);
        return;
    }
    if (caption.size() == 4 && h >= 40) {  // four characters read better in two rows
        // Two rows of two characters, each row at most half the box high and 0.55 of its width,
        // placed just above and below the box's middle.
        const double rowH = std::min(in.height() / 2, in.width() * 0.55);
        const QRectF top(in.left(), in.center().y() - rowH, in.width(), rowH);
        text(p, top, caption.left(2), l.textColour, rowH * 0.9, l.outline, 2);
        text(p, top.translated(0, rowH), caption.mid(2), l.textColour, rowH * 0.9, l.outline, 2);
        return;
    }
    // Any other caption is one line at 62% of h, shrunk by text() to fit.
    text(p, in, caption, l.textColour, h * 0.62, l.outline, 2);
}

void closeButton(QPainter& p, int w, int h, const QString& style) {
    // Only the hover style changes the colours; the cross's ends are inset m, 30% of w, on both
    // axes.
    const bool hover = style == "hover";
    p.setPen(QPen(hover ? QColor(255, 240, 200) : QColor(90, 30, 10), 1));
    p.setBrush(hover ? QColor(230, 50, 30) : QColor(160, 70, 30));
    p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    p.setPen(QPen(Qt::white, std::max(1.5, w * 0.12), Qt::SolidLine, Qt::RoundCap));
    const double m = w * 0.3;
    p.drawLine(QPointF(m, m), QPointF(w - m, h - m));
    p.drawLine(QPointF(w - m, m), QPointF(m, h - m));
}

void plate(QPainter& p, int w, int h, const QString& caption) {
    p.setPen(QPen(QColor(110, 70, 30), 1));
    p.setBrush(QColor(70, 40, 20, 200));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    text(p, QRectF(2, 1, w - 4, h - 2), caption, QColor(240, 210, 150), h * 0.55);
}

void stamp(QPainter& p, int w, int h, const QString& caption) {
    p.setPen(QPen(QColor(200, 20, 20), 2));
    p.setBrush(QColor(255, 240, 235, 220));
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 6, 6);
    text(p, QRectF(4, 2, w - 8, h - 4), caption, QColor(200, 20, 20), h * 0.6);
}

void scrollBar(QPainter& p, int w, int h, const QString& style) {
    p.setPen(QPen(QColor(95, 40, 5), 1));
    p.setBrush(QColor(120, 60, 20));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);
    // The end buttons are circles of diameter h - 8 inset 4 px: h 24 gives 16-px buttons and
    // triangles reaching 4 px from their centres.
    const double bw = h - 8;
    for (int side = 0; side < 2; ++side) {
        QRectF b = side == 0 ? QRectF(4, 4, bw, bw) : QRectF(w - 4 - bw, 4, bw, bw);
        // The style left or right lights the matching end; each triangle points outward.
        const bool pressed = (side == 0 && style == "left") || (side == 1 && style == "right");
        p.setBrush(pressed ? QColor(230, 150, 30) : QColor(205, 120, 40));
        p.drawEllipse(b);
        QPolygonF tri;
        const QPointF c = b.center();
        const double s = bw * 0.25;
        if (side == 0) tri << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s, c.y() - s) << QPointF(c.x() + s, c.y() + s);
        else tri << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s, c.y() - s) << QPointF(c.x() - s, c.y() + s);
        p.setBrush(Qt::white);
        p.drawPolygon(tri);
    }
}

// ---- table pieces ----------------------------------------------------------------------

void die(QPainter& p, int w, int h, bool rolling, int n) {
    // A rolling die turns the whole painter by n * 37 degrees about the centre and is drawn inside
    // a 14% margin so its corners stay in the image.
    if (rolling) {
        p.translate(w / 2.0, h / 2.0);
        p.rotate(n * 37);
        p.translate(-w / 2.0, -h / 2.0);
    }
    const double m = rolling ? w * 0.14 : 0.5;
    QRectF r(m, m, w - 2 * m, h - 2 * m);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(r, w * 0.18, w * 0.18);
    // A still die shows face n; a rolling one shows (n * 5) % 6 + 1, so n 3 gives 4.
    const int face = rolling ? (n * 5) % 6 + 1 : n;
    // One row per face over a 3 x 3 grid read row by row; row 0 is unused because faces start at
    // 1.
    static const int pips[7][9] = {{0}, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1},
                                   {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 1, 0, 0, 0, 1, 0, 1},
                                   {1, 0, 1, 0, 1, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 1, 1, 0, 1}};
    const double pr = r.width() * 0.1;
    for (int i = 0; i < 9; ++i) {
        if (!pips[face][i]) continue;
        // The grid's cells sit at 22%, 50% and 78% of the die's width and height.
        const QPointF c(r.left() + r.width() * (0.22 + 0.28 * (i % 3)), r.top() + r.height() * (0.22 + 0.28 * (i / 3)));
        p.setPen(Qt::NoPen);
        // Pips on faces 1 and 4 are red, the rest black.
        p.setBrush(face == 1 || face == 4 ? QColor(210, 20, 20) : QColor(20, 20, 20));
        p.drawEllipse(c, pr, pr);
    }
}

void compass(QPainter& p, int w, int h, int seat) {
    QRadialGradient g(w / 2.0, h / 2.0, w / 2.0);
    g.setColorAt(0, QColor(250, 230, 170));
    g.setColorAt(1, QColor(170, 110, 40));
    p.setPen(QPen(QColor(90, 50, 10), 2));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
    // Seat k's wind is 北 西 南 东 for k = 0..3; the local player's wind sits at
    // the bottom, the next seats on the left, top and right.
    const QString winds = QStringLiteral("北西南东");
    // With seat 2 the bottom shows index 2 of winds, the left 3, the top 0 and the right 1; the
    // bottom one is drawn red.
    const QPointF at[4] = {{w / 2.0, h * 0.78}, {w * 0.22, h / 2.0}, {w / 2.0, h * 0.22}, {w * 0.78, h / 2.0}};
    for (int k = 0; k < 4; ++k) {
        const double s = w * 0.3;
        text(p, QRectF(at[k].x() - s / 2, at[k].y() - s / 2, s, s), winds.mid((seat + k) % 4, 1),
             k == 0 ? QColor(200, 20, 20) : QColor(50, 30, 10), s * 0.9);
    }
}

void face(QPainter& p, int w, int h, int k) {
    // k picks background and hair colours modulo 5; odd k adds long hair drawn behind the head,
    // and k + 1 is written in the top-right corner.
    const QColor bg[] = {QColor(120, 170, 220), QColor(220, 160, 170), QColor(150, 200, 150), QColor(220, 200, 130), QColor(180, 160, 220)};
    const QColor hair[] = {QColor(30, 20, 10), QColor(90, 50, 20), QColor(20, 20, 20), QColor(150, 90, 30), QColor(60, 40, 30)};
    p.setPen(Qt::NoPen);
    p.setBrush(bg[k % 5]);
    p.drawRoundedRect(QRectF(0, 0, w, h), 6, 6);
    const bool female = k % 2 == 1;
    p.setBrush(QColor(60, 60, 120));
    p.drawEllipse(QRectF(w * 0.15, h * 0.72, w * 0.7, h * 0.5));  // shoulders
    p.setBrush(hair[k % 5]);
    if (female) p.drawRoundedRect(QRectF(w * 0.22, h * 0.14, w * 0.56, h * 0.62), 12, 12);
    p.setBrush(QColor(250, 215, 180));
    p.drawEllipse(QRectF(w * 0.3, h * 0.2, w * 0.4, h * 0.5));
    p.setBrush(hair[k % 5]);
    // Qt angles are in sixteenths of a degree: 0 to 180 * 16 is the ellipse's upper half, drawn as
    // the fringe.
    p.drawChord(QRectF(w * 0.28, h * 0.14, w * 0.44, h * 0.3), 0, 180 * 16);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(w * 0.42, h * 0.44), 2, 2.5);
    p.drawEllipse(QPointF(w * 0.58, h * 0.44), 2, 2.5);
    p.setPen(QPen(QColor(170, 60, 60), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(w * 0.43, h * 0.5, w * 0.14, h * 0.1), 200 * 16, 140 * 16);
    text(p, QRectF(w * 0.7, h * 0.02, w * 0.28, h * 0.22), QString::number(k + 1), Qt::white, h * 0.16, QColor(0, 0, 0, 160), 2);
}

void baoMark(QPainter& p, int w, int h, int side) {
    // Sides 1 and 3 draw the lying back h x w and turn it a quarter, so it fills w x h afterwards;
    // side 2 turns it upside down.
    const bool turned = side == 1 || side == 3;
    QImage back = blank(turned ? h : w, turned ? w : h);
    {
        QPainter q(&back);
        q.setRenderHint(QPainter::Antialiasing);
        tileLyingBack(q, back.width(), back.height());
    }
    if (turned) back = back.transformed(QTransform().rotate(side == 1 ? 90 : -90));
    else if (side == 2) back = back.transformed(QTransform().rotate(180));
    p.drawImage(0, 0, back);
    // The disc's radius is 36% of the shorter side, and the character is fitted into the disc's
    // square.
    const double r = std::min(w, h) * 0.36;
    p.setPen(QPen(QColor(255, 230, 120), 1.5));
    p.setBrush(QColor(210, 20, 20));
    p.drawEllipse(QPointF(w / 2.0, h / 2.0), r, r);
    text(p, QRectF(w / 2.0 - r, h / 2.0 - r, 2 * r, 2 * r), QStringLiteral("宝"), QColor(255, 235, 130), r * 1.4);
}

void banner(QPainter& p, int w, int h, const QString& style, const QString& caption, int f, int frames) {
    // phase runs from 0 to just under 1 across the frames, so glow follows one sine period and the
    // last frame leads smoothly back to the first; with 4 frames glow is 0.5, 1, 0.5, 0.
    const double phase = static_cast<double>(f) / frames;
    const double glow = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
    // The round style turns its dashed ring by up to 90 degrees over the frames and pulses the
    // caption between 0.9 and 1.05 times 30% of h.
    if (style == "round") {
        p.setPen(Qt::NoPen);
        QRadialGradient g(w / 2.0, h / 2.0, w / 2.0);
        g.setColorAt(0, QColor(255, 240, 150, 230));
        g.setColorAt(0.7, QColor(230, 120, 20, 200));
        g.setColorAt(1, QColor(230, 120, 20, 0));
        p.setBrush(g);
        p.drawEllipse(QRectF(0, 0, w, h));
        p.setPen(QPen(QColor(200, 20, 20), 4, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.save();
        p.translate(w / 2.0, h / 2.0);
        p.rotate(phase * 90);
        p.drawEllipse(QPointF(0, 0), w * 0.42, h * 0.42);
        p.restore();
        text(p, QRectF(w * 0.15, h * 0.3, w * 0.7, h * 0.4), caption, QColor(200, 20, 20), h * 0.3 * (0.9 + 0.15 * glow),
             QColor(255, 250, 220), 3);
        return;
    }
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(240, 60, 40));
    g.setColorAt(1, QColor(150, 10, 10));
    // Otherwise the gold border lightens by up to 40% with glow, and the caption's green channel
    // runs from 220 to 255.
    p.setPen(QPen(QColor(255, 215, 0).lighter(100 + static_cast<int>(40 * glow)), 3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 10, 10);
    text(p, QRectF(6, 4, w - 12, h - 8), caption, QColor(255, 220 + static_cast<int>(35 * glow), 80), h * 0.7,
         QColor(90, 0, 0), 3);
}

void emoticon(QPainter& p, int w, int h, int n, int f) {
    // The face bobs by up to 3 px, one period every 6 frames.
    const double bob = std::sin(f * M_PI / 3) * 3;
    const QPointF c(w / 2.0, h / 2.0 + bob);
    const double r = w * 0.4;
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(255, 245, 150));
    g.setColorAt(1, QColor(240, 170, 20));
    p.setPen(QPen(QColor(160, 90, 0), 2));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // n 1 to 6 give the six moods, n 7 to 12 repeat them with a mark, and so on.
    const int mood = (n - 1) % 6;  // smile, laugh, cry, angry, wink, surprise; then the set again with a mark
    // Frame 3 closes both eyes; the wink mood closes only the right one, where e is 1.
    const bool blink = f == 3;
    p.setPen(QPen(QColor(60, 30, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(60, 30, 0));
    // In the angry mood each eye's line slants by the sign of e, so the two tilt opposite ways.
    for (int e = -1; e <= 1; e += 2) {
        const QPointF eye = c + QPointF(e * r * 0.35, -r * 0.2);
        if (blink || (mood == 4 && e == 1)) p.drawLine(eye - QPointF(r * 0.12, 0), eye + QPointF(r * 0.12, 0));
        else if (mood == 3) p.drawLine(eye + QPointF(-r * 0.15, -r * 0.12 * e), eye + QPointF(r * 0.15, r * 0.12 * e));
        else p.drawEllipse(eye, r * 0.08, r * (mood == 5 ? 0.16 : 0.11));
    }
    p.setBrush(Qt::NoBrush);
    const QRectF mouth(c.x() - r * 0.4, c.y() + r * 0.05, r * 0.8, r * 0.5);
    switch (mood) {
    case 0: p.drawArc(mouth, 200 * 16, 140 * 16); break;
    case 1: p.setBrush(QColor(180, 30, 30)); p.drawChord(mouth, 180 * 16, 180 * 16); break;
    case 2: p.drawArc(mouth.translated(0, r * 0.3), 20 * 16, 140 * 16);
            p.setPen(QPen(QColor(60, 140, 255), 3));
            // The tear under the left eye grows by 2 px a frame.
            p.drawLine(c + QPointF(-r * 0.35, -r * 0.05), c + QPointF(-r * 0.35, r * 0.1 + f * 2)); break;
    case 3: p.drawLine(mouth.center() + QPointF(-r * 0.3, r * 0.1), mouth.center() + QPointF(r * 0.3, r * 0.1)); break;
    case 4: p.drawArc(mouth, 200 * 16, 140 * 16); break;
    default: p.drawEllipse(mouth.center() + QPointF(0, r * 0.1), r * 0.12, r * 0.16); break;
    }
    if (n > 6) {  // the later sets carry a sign so every number looks different
        const QString marks = QStringLiteral("♥★♪!?$♣☀✿✔♦☂");
        // The mark is (n - 7) modulo the number of marks: n 7 gets the first, and the marks start
        // over after that many numbers.
        text(p, QRectF(w * 0.66, 2, w * 0.32, h * 0.3), marks.mid((n - 7) % marks.size(), 1),
             QColor(220, 30, 60), h * 0.25, Qt::white, 2);
    }
}

void actionWord(QPainter& p, int w, int h, const QString& caption) {
    text(p, QRectF(1, 1, w - 2, h - 2), caption, QColor(230, 40, 20), h * 0.8, QColor(255, 240, 180), 4);
}

void vipBadge(QPainter& p, int w, int h, int level, int f) {
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(180, 120, 10));
    g.setColorAt(0.5, QColor(255, 220, 80));
    g.setColorAt(1, QColor(180, 120, 10));
    p.setPen(QPen(QColor(120, 60, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    // The frame, which draw() takes from the style column, moves the shine 25% of the width per
    // step from 10%: frame 3 puts it at 85%.
    const double x = w * (0.1 + 0.25 * f);  // a shine that runs along the badge
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawRect(QRectF(x, 1, w * 0.12, h - 2));
    text(p, QRectF(1, 0, w - 2, h), QString("VIP%1").arg(level), QColor(140, 0, 0), h * 0.8, QColor(255, 250, 220), 1.5);
}

void vipCard(QPainter& p, int w, int h, int level) {
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(60, 20, 90));
    g.setColorAt(1, QColor(150, 60, 160));
    p.setPen(QPen(QColor(255, 210, 90), 3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 12, 12);
    text(p, QRectF(10, 8, w - 20, h * 0.5), QString("VIP %1").arg(level), QColor(255, 215, 80), h * 0.4, QColor(80, 20, 0), 2);
    text(p, QRectF(10, h * 0.6, w - 20, h * 0.3), QString("会员等级 %1").arg(level), Qt::white, h * 0.2);
}

void prize(QPainter& p, int w, int h, int n) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 248, 230));
    p.drawRoundedRect(QRectF(0, 0, w, h), 10, 10);
    // The box's hue steps 47 degrees per prize number: n 8 gives 376 % 360 = 16.
    const QColor box = QColor::fromHsv((n * 47) % 360, 160, 220);
    p.setBrush(box);
    p.setPen(QPen(box.darker(150), 2));
    p.drawRect(QRectF(w * 0.2, h * 0.35, w * 0.6, h * 0.42));
    p.setBrush(QColor(220, 30, 40));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(w * 0.45, h * 0.35, w * 0.1, h * 0.42));
    p.drawEllipse(QPointF(w * 0.42, h * 0.3), w * 0.1, h * 0.06);
    p.drawEllipse(QPointF(w * 0.58, h * 0.3), w * 0.1, h * 0.06);
    text(p, QRectF(2, h * 0.8, w - 4, h * 0.18), QString("奖品 %1").arg(n), QColor(120, 40, 0), h * 0.15);
}

QImage sheet(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Rows of height / 10: a 300-px sheet gives 30-px rows, digit d in row d.
    if (r.style == "digits") {  // one column, ten rows: the digits 0 to 9 from the top
        const double ch = r.height / 10.0;
        for (int d = 0; d < 10; ++d)
            text(p, QRectF(0, d * ch, r.width, ch), QString::number(d), QColor(255, 215, 60), ch * 0.9,
                 QColor(130, 20, 0), std::max(1.5, ch * 0.08));
    } else if (r.style == "banner") {  // three glowing frames
        // Three frames stacked top to bottom, each border 25% lighter than the one above; the
        // caption sits in the left 30%.
        const double ch = r.height / 3.0;
        for (int f = 0; f < 3; ++f) {
            p.save();
            p.translate(0, f * ch);
            p.setPen(QPen(QColor(255, 215, 0).lighter(100 + 25 * f), 3));
            p.setBrush(QColor(170, 20, 20, 230));
            p.drawRoundedRect(QRectF(3, 3, r.width - 6, ch - 6), 14, 14);
            text(p, QRectF(10, 6, r.width * 0.3, ch - 12), r.text, QColor(255, 230 - 20 * f, 90), ch * 0.6, QColor(90, 0, 0), 3);
            p.restore();
        }
    } else if (r.style == "jade") {  // 4 x 4 cells: a jade disc that turns and shines
        // Sixteen frames in a 4 x 4 grid, row by row: frame f sits in column f % 4 and row f / 4.
        const double cw = r.width / 4.0, ch = r.height / 4.0;
        for (int f = 0; f < 16; ++f) {
            const QPointF c((f % 4 + 0.5) * cw, (f / 4 + 0.5) * ch);
            p.save();
            p.translate(c);
            p.setPen(Qt::NoPen);
            QRadialGradient halo(0, 0, cw * 0.5);
            halo.setColorAt(0, QColor(255, 240, 160, 200));
            halo.setColorAt(1, QColor(255, 200, 60, 0));
            p.setBrush(halo);
            // The halo pulses with sin(f * pi / 8) between 0.4 and 1 times the half-cell.
            p.drawEllipse(QPointF(0, 0), cw * 0.5 * (0.7 + 0.3 * std::sin(f * M_PI / 8)), ch * 0.5 * (0.7 + 0.3 * std::sin(f * M_PI / 8)));
            // Squeezing the disc by |cos(f * pi / 8)| makes it seem to turn; at frames 4 and 12
            // the cosine is 0, and the floor of 0.15 leaves a sliver instead of nothing.
            p.scale(std::max(0.15, std::fabs(std::cos(f * M_PI / 8))), 1);
            QRadialGradient jade(0, 0, cw * 0.3);
            jade.setColorAt(0, QColor(170, 240, 190));
            jade.setColorAt(1, QColor(20, 130, 70));
            p.setBrush(jade);
            p.drawEllipse(QPointF(0, 0), cw * 0.3, ch * 0.3);
            p.setBrush(QColor(255, 248, 230));
            p.drawEllipse(QPointF(0, 0), cw * 0.08, ch * 0.08);
            p.restore();
            text(p, QRectF(c.x() - cw * 0.4, c.y() + ch * 0.3, cw * 0.8, ch * 0.15), QStringLiteral("恭喜"),
                 QColor(220, 30, 30), ch * 0.12, QColor(255, 250, 220), 3);
        }
    } else {  // the amount frame: words on both sides of a gap for the digits
        // Positions are fixed pixels: the left words in 110 px from x 14, the dark gap for the
        // digits from 130 to 280, the right words from 290 to 10 px short of the right edge.
        p.setPen(QPen(QColor(255, 210, 90), 3));
        p.setBrush(QColor(120, 30, 20, 230));
        p.drawRoundedRect(QRectF(2, 2, r.width - 4, r.height - 4), 16, 16);
        // A missing part after the split is an empty string, which text() skips.
        const QStringList words = r.text.split('|');
        text(p, QRectF(14, 10, 110, r.height - 20), words.value(0), QColor(255, 230, 120), r.height * 0.45);
        p.setBrush(QColor(60, 10, 5, 200));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(130, 22, 150, r.height - 44), 6, 6);
        text(p, QRectF(290, 10, r.width - 300, r.height - 20), words.value(1), QColor(255, 230, 120), r.height * 0.45);
    }
    return img;
}

}  // namespace

bool isPng(const Row& row) { return row.kind == "sheet"; }

std::vector<Row> readManifest(const QString& path) {
    QFile f(path);
    // Text mode reads \r\n line ends as \n; a file that cannot be opened throws.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw std::runtime_error("cannot read " + path.toStdString());
    std::vector<Row> rows;
    QTextStream in(&f);
    int line = 0;
    while (!in.atEnd()) {
        const QString l = in.readLine();
        // Skipped lines are counted too, so errors name the line number in the file, from 1.
        ++line;
        // Only empty lines and lines starting with # are skipped; a line of spaces fails the
        // column count.
        if (l.isEmpty() || l.startsWith('#')) continue;
        const QStringList c = l.split('\t');
        bool ok[4];
        Row r;
        // Exactly 8 tab-separated columns: id, width, height, frames, kind, style, text, what; an
        // empty column still counts.
        if (c.size() != 8) throw std::runtime_error("line " + std::to_string(line) + ": 8 columns expected");
        r.id = c[0].toInt(&ok[0]);
        r.width = c[1].toInt(&ok[1]);
        r.height = c[2].toInt(&ok[2]);
        r.frames = c[3].toInt(&ok[3]);
        // Width and height must be 1 to 2000 and frames 1 to 64; id is only checked to be a
        // number.
        if (!(ok[0] && ok[1] && ok[2] && ok[3]) || r.width < 1 || r.height < 1 || r.width > 2000 ||
            r.height > 2000 || r.frames < 1 || r.frames > 64)
            throw std::runtime_error("line " + std::to_string(line) + ": bad number");
        r.kind = c[4];
        r.style = c[5];
        r.text = c[6];
        r.what = c[7];
        rows.push_back(r);
    }
    return rows;
}

std::vector<QImage> draw(const Row& r) {
    // Sheets and tiles give one image, whatever the frames column says.
    if (r.kind == "sheet") return {sheet(r)};
    if (r.kind == "tile") {
        const int block = r.style.toInt();
        // The place is the id counted from 201, wrapping every 36: ids 201 and 237 both give place
        // 0; the block comes from the style column.
        return {tile(block, (r.id - 201) % 36, r.width, r.height)};
    }
    std::vector<QImage> frames;
    // Each frame gets a fresh canvas and painter; only banner and emoticon receive the frame
    // number, so every other kind draws the same picture in each frame.
    for (int f = 0; f < r.frames; ++f) {
        QImage img = blank(r.width, r.height);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const int w = r.width, h = r.height;
        // row takes hover or else dim, die reads its face from the text column and rolls when the
        // style is roll, vipbadge takes its frame from the style column; an unknown kind throws
        // before any image is kept.
        if (r.kind == "button") button(p, w, h, r.style, r.text, std::min(w, h) * 0.3);
        else if (r.kind == "claim") button(p, w, h, r.style, r.text, w * 0.22);
        else if (r.kind == "tallbutton") button(p, w, h, r.style, r.text, w * 0.4, true);
        else if (r.kind == "row") button(p, w, h, r.style == "hover" ? "hover" : "dim", r.text, 4);
        else if (r.kind == "close") closeButton(p, w, h, r.style);
        else if (r.kind == "plate") plate(p, w, h, r.text);
        else if (r.kind == "stamp") stamp(p, w, h, r.text);
        else if (r.kind == "scroll") scrollBar(p, w, h, r.style);
        else if (r.kind == "die") die(p, w, h, r.style == "roll", r.text.toInt());
        else if (r.kind == "compass") compass(p, w, h, r.text.toInt());
        else if (r.kind == "face") face(p, w, h, r.text.toInt());
        else if (r.kind == "baomark") baoMark(p, w, h, r.style.toInt());
        else if (r.kind == "banner") banner(p, w, h, r.style, r.text, f, r.frames);
        else if (r.kind == "emoticon") emoticon(p, w, h, r.text.toInt(), f);
        else if (r.kind == "word") actionWord(p, w, h, r.text);
        else if (r.kind == "vipbadge") vipBadge(p, w, h, r.text.toInt(), r.style.toInt());
        else if (r.kind == "vipcard") vipCard(p, w, h, r.text.toInt());
        else if (r.kind == "prize") prize(p, w, h, r.text.toInt());
        else throw std::runtime_error("picture " + std::to_string(r.id) + ": unknown kind " + r.kind.toStdString());
        // The painter is ended before the image is stored, so all drawing is in it when it goes
        // into the list.
        p.end();
        frames.push_back(img);
    }
    return frames;
}

}  // namespace resgen
