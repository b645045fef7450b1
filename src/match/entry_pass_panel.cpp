/*
 * Builds the entry-pass panel with pictures drawn in code: a dark red vertical gradient with a
 * gold frame and a title, plus two rounded gold buttons carrying their text. The constructor lays
 * out the message label and the two buttons in pixels and leaves the panel hidden until it is
 * shown.
 */
#include "match/entry_pass_panel.h"

#include <QPainter>

#include "mainwindow/design_pictures.h"

namespace lanyu {

namespace {

QImage Background() {
    // Opaque RGB32 at the class's fixed size, so the whole panel area gets painted.
    QImage img(EntryPassPanel::kWidth, EntryPassPanel::kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(120, 20, 20));
    g.setColorAt(1, QColor(60, 8, 8));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(230, 190, 90), 3));
    // The inset keeps the 3-pixel pen inside the image.
    p.drawRect(img.rect().adjusted(1, 1, -2, -2));
    p.setPen(QColor(250, 220, 120));
    p.setFont(design::uiFont(13, true));
    p.drawText(QRect(0, 10, img.width(), 28), Qt::AlignCenter, QStringLiteral("参赛证"));
    return img;
}

QImage Button(const QString& text) {
    QImage img(EntryPassPanel::kButtonWidth, EntryPassPanel::kButtonHeight, QImage::Format_ARGB32);
    // Transparent fill, so the areas outside the rounded corners show the panel behind.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 190, 90));
    p.setPen(QColor(120, 80, 20));
    // The half-pixel offset places the 1-pixel outline on pixel centres, so it draws sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, img.width() - 1, img.height() - 1), 6, 6);
    p.setPen(QColor(80, 20, 10));
    p.setFont(design::uiFont(10, true));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

}  // namespace

EntryPassPanel::EntryPassPanel(Surface* table) : PictureBox(table, ScaleMode::Pixels) {
    setPicture(Background());
    lbl_info.Font = design::uiFont(10);
    lbl_info.ForeColor = Qt::white;
    lbl_info.WordWrap = true;
    lbl_info.Move(24, 48, kWidth - 48, 72);
    lbl_info.setCaption(QStringLiteral("  恭喜您获得“杠上开花”麻将大奖赛参赛证，您现在可以去报名完善资料！"));
    btn_gskh_ok.setPicture(Button(QStringLiteral("确定")));
    btn_gskh_no.setPicture(Button(QStringLiteral("关闭")));
    // The buttons span 70–140 and 180–250, leaving 70 pixels on each side of the 320-wide panel.
    btn_gskh_ok.Move(70, 134, kButtonWidth, kButtonHeight);
    btn_gskh_no.Move(180, 134, kButtonWidth, kButtonHeight);
    // The panel only tells the news; either button puts it away.
    btn_gskh_ok.Click = [this] { setVisible(false); };
    btn_gskh_no.Click = [this] { setVisible(false); };
    // Stays hidden until something shows it.
    setVisible(false);
}

}  // namespace lanyu
