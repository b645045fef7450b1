// Which seat, and so which wind, the table has given the local player: a short
// draw of four face-down tiles in the middle of the table, and the compass in
// the table's top-left corner.
#include <QRandomGenerator>

#include "mainwindow/main_form.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

void ShowWindDraw(Client& c, int seat) {
    MainForm& f = RequireMainForm(c);
    const TableState& t = c.st.table;
    if (c.st.net.SoundOn) PlaySound(c, c.st.net.SoundFile(3), false);

    // Pic1 measures itself in twips and its tiles in pixels; the four backs
    // stand side by side, centred, their lower edge on the middle line.
    const float x0 = static_cast<float>(f.Pic1.Width() / kTwipsPerPixel / 2) - 2 * t.TileW(0);
    const int16_t y = ToInt16(f.Pic1.Height() / kTwipsPerPixel / 2 - t.TileH(0));
    for (int i = 0; i <= 3; ++i) {
        Image& img = f.MJ_Image(i);
        img.Move(x0 + i * t.TileW(0), y, t.TileW(0), t.TileH(0));
        SetMJPicture(c, i, 7);
        img.setVisible(true);
    }
    Delay(c, 0.5f);

    const int k = static_cast<int>(QRandomGenerator::global()->generateDouble() * 4);
    // The upright honours 东 .. 北 are pictures 144 .. 147; seat 0 sits at 北.
    SetMJPicture(c, k, 147 - seat);
    Delay(c, 0.5f);
    for (int i = 0; i <= 3; ++i) f.MJ_Image(i).setVisible(false);
}

void ShowZhiNan(Client& c) {
    if (!c.mainForm) return;
    MainForm& f = *c.mainForm;
    PlayerRec& own = c.st.shared.custom(0);
    if (own.seat == 0) own.seat = 1;
    // A compass picture that cannot be shown leaves the one before.
    try {
        const QString id = c.st.net.PicIdTable8(SeatOfBit(own.seat));
        LoadResGif(c, id.toInt(), "GIF", f.ZhiNan);
    } catch (const RuntimeFault&) {
    }
    f.ZhiNan.setVisible(true);
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    if (X < 1) f.ZhiNan.Move(10 * X, 104 * Y, 77 * X, 77 * Y);
}

}  // namespace lanyu
