// The onlooker's discard: the discarder's last concealed picture takes the
// tile's face, is shown enlarged in the middle of the table for a second once
// a table restore has switched the pauses on, and is laid into the
// discarder's row at once.
#include <functional>

#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "spectator/spectator.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

namespace {

struct Size { int w, h; };
constexpr Size kLaying[4] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
constexpr Size kAfter[4] = {{48, 78}, {35, 66}, {37, 50}, {35, 66}};
constexpr int kLayingZ[4] = {1, 0, 0, 1};

void setSize(Client& c, int side, Size s) {
    c.st.table.TileW(side) = Nearest(s.w * c.st.shared.XScale);
    c.st.table.TileH(side) = Nearest(s.h * c.st.shared.YScale);
}

// From the voice on, a step that fails is skipped and the next one runs.
void step(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeFault&) {
    }
}

}  // namespace

void ShowDiscard(Client& c, uint8_t seatBit, int16_t tile, int16_t /*prevImage*/) {
    TableState& t = c.st.table;
    int side = 0, suitBits = 0, face = 0;
    try {
        side = SideOfSeat(c, seatBit);
        // A discard from a hand that holds nothing has no picture to show.
        if (c.st.shared.custom(side).sum <= 0) return;
        t.LastDiscardTile = static_cast<int16_t>(tile & 0xFF);
        suitBits = (t.LastDiscardTile >> 4) & 0x0F;
        face = t.LastDiscardTile & 0x0F;
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("ShowDiscard: ") + e.what(), kEndFailed);
    }
    PlayerRec& r = c.st.shared.custom(side);
    MainForm* f = c.mainForm;
    if (c.st.net.SoundOn)
        step([&] {
            const QString suffix = QString::number(suitBits) + QString::number(face) + ".wav";
            PlaySound(c, VoiceFileName(c, c.st.shared.Detail(side), suffix), false);
            SetSoundVolume(c, 3000);
        });
    t.LastDiscardSide = static_cast<uint8_t>(side);
    setSize(c, side, kLaying[side]);
    const int picture = side * 36 + SeatOfBit(static_cast<uint8_t>(suitBits)) * 9 + face - 1;
    step([&] {
        t.MJlp = r.mj(r.First + r.sum - 1).image;
        SetMJPicture(c, t.MJlp, picture);
    });
    if (c.st.spectator.ShowActionOn && f)
        step([&] {
            Image& img = f->MJ_Image(t.MJlp);
            img.setHeight(t.TileH(side) * 1.2f);
            img.setWidth(t.TileW(side) * 1.2f);
            img.setTop((f->Pic1.Height() / kTwipsPerPixel - img.Height()) / 2);
            img.setLeft((f->Pic1.Width() / kTwipsPerPixel - img.Width()) / 2);
            img.ZOrder(kLayingZ[side]);
            Delay(c, 1.0f);
        });
    if (f)
        step([&] {
            Image& img = f->MJ_Image(t.MJlp);
            img.Move(r.DiscardLeft, r.DiscardTop, t.TileW(side), t.TileH(side));
            img.ZOrder(kLayingZ[side]);
        });
    if (side == 3) step([&] { ListRightDiscard(f, t, t.MJlp); });
    t.LaidLeft = r.DiscardLeft;
    t.LaidTop = r.DiscardTop;
    step([&] { advancePlace(c, side); });
    setSize(c, side, kAfter[side]);
    r.sum = ToInt16(r.sum - 1);
}

}  // namespace lanyu
