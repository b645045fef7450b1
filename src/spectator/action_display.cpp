// The onlooker's drawing of a seat's action (command 7): after the first
// table restore another seat's action is announced with its word picture and
// voice during a two-second pause; then the arm of the action moves the tiles
// and the side rows are restacked.
#include "dispatch/dispatch.h"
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
constexpr Size kMeldTile[4] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};

// The word picture (k of the side's row of the id table) and the voice of an
// action; k -1 loads no picture, an empty suffix plays nothing.
struct Announcement { int k; const char* suffix; };
Announcement announcementOf(int16_t lx) {
    switch (lx) {
    case 2: return {8, ""};
    case 4: return {0, "01.wav"};
    case 8: return {1, "02.wav"};
    case 16: return {2, "03.wav"};
    case 32: return {3, "03.wav"};
    case 64: return {6, "03.wav"};
    case 128: return {7, "04.wav"};
    case 512: return {2, "03.wav"};
    default: return {-1, ""};
    }
}

void announce(Client& c, int side, int16_t lx) {
    MainForm* f = c.mainForm;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const Announcement a = announcementOf(lx);
    if (f && lx > 1) {
        Image& bubble = f->Speak(side - 1);
        const double tops[3] = {305.0 * Y, 108.0 * Y, 305.0 * Y};
        const double lefts[3] = {8.0 * X, f->Tou(2).Left(), 876.0 * X};
        bubble.setTop(static_cast<float>(tops[side - 1]));
        bubble.setLeft(static_cast<float>(lefts[side - 1]));
        f->Words.setTop(static_cast<float>(bubble.Top() + 0.24 * bubble.Height()));
        f->Words.setLeft(static_cast<float>(bubble.Left() + 0.17 * bubble.Width()));
        f->Words.setVisible(true);
        bubble.ZOrder(0);
    }
    if (f && a.k >= 0) LoadResGif(c, c.st.net.PicIdTable5(side - 1)(a.k).toInt(), "GIF", f->Words);
    if (c.st.net.SoundOn) {
        const QString voice = *a.suffix ? VoiceFileName(c, c.st.shared.Detail(side), QString::fromLatin1(a.suffix)) : QString();
        PlaySound(c, voice, false, side);
        SetSoundVolume(c, 3000);
    }
    Delay(c, 2.0f);
    if (f) {
        f->Speak(side - 1).setVisible(false);
        f->Words.setVisible(false);
    }
}

// The first hu of the hand names the winner and marks it on the score sheet.
void huArm(Client& c, int side) {
    if (c.st.shared.HuSeat >= 0) return;
    c.st.shared.HuSeat = static_cast<int16_t>(side);
    MarkWinnerOnScoreWindow(c, side);
}

// The side rows overlap, so each action ends by restacking them: on the left
// each later tile in front, on the right each earlier one.
void restackSideRow(MainForm& f, const PlayerRec& r, int z) {
    for (int i = r.First; i <= r.First + r.sum - 1; ++i) f.MJ_Image(r.mj(i).image).setVisible(false);
    for (int i = r.First; i <= r.First + r.sum - 1; ++i) {
        Image& img = f.MJ_Image(r.mj(i).image);
        img.setVisible(true);
        img.ZOrder(z);
    }
}

void tail(Client& c, int side, int16_t lx) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const auto& info = c.st.spectator.MeldInfo;
    if (side == 1) restackSideRow(*f, c.st.shared.custom(1), 0);
    if (side == 3) restackSideRow(*f, c.st.shared.custom(3), 1);
    if (side == 1 && lx == 64) {
        const PlayerRec& r = c.st.shared.custom(1);
        if (r.mj(1).image >= 0) f->MJ_Image(r.mj(1).image).ZOrder(1);
        for (int n = 1; n <= r.StackCountB - 1; ++n) f->MJ_Image(info(1)(4 + n)).ZOrder(0);
        if (r.mj(0).image >= 0) {
            for (int n = 0; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(1)(n)).ZOrder(1);
            for (int n = r.StackCountB; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(1)(n)).ZOrder(0);
        }
    }
    if (side == 3 && lx == 64) {
        const PlayerRec& r = c.st.shared.custom(3);
        for (int n = 0; n <= r.StackCountB - 1; ++n) f->MJ_Image(info(3)(4 + n)).ZOrder(0);
        for (int n = 0; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(3)(n)).ZOrder(0);
    }
    f->Pic_prizesort.ZOrder(0);
}

}  // namespace

int ActionFace(const ActionTiles& a, int i, int side) {
    return 36 * side + 9 * SeatOfBit(static_cast<uint8_t>(a.HS(i))) + a.PM(i) - 1;
}

void GiveBackClaimedPlace(Client& c) {
    TableState& t = c.st.table;
    if (t.LastDiscardSide > 3) return;  // no discard laid since the restore: no place to give back
    PlayerRec& discarder = c.st.shared.custom(t.LastDiscardSide);
    discarder.DiscardLeft = t.LaidLeft;
    discarder.DiscardTop = t.LaidTop;
    if (t.LastDiscardSide == 3 && t.DrawCount > 0) t.DrawCount = ToInt16(t.DrawCount - 1);
}

void ShowAction(Client& c, int16_t lx, uint8_t seatBit, const BoundedArray<int16_t, 0, 2>& values) {
    TableState& t = c.st.table;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    for (int s = 0; s <= 3; ++s) {
        t.TileW(s) = Nearest(kMeldTile[s].w * X);
        t.TileH(s) = Nearest(kMeldTile[s].h * Y);
    }
    try {
        const int side = SideOfSeat(c, seatBit);
        ActionTiles a;
        for (int i = 0; i <= 2; ++i) {
            a.values(i) = static_cast<int16_t>(values(i) & 0xFF);
            a.PM(i) = static_cast<int16_t>(a.values(i) % 16);
            a.HS(i) = static_cast<int16_t>((a.values(i) / 16) % 16);
        }
        if (side > 0 && (!c.st.mw.SideSee || c.st.spectator.ShowActionOn)) announce(c, side, lx);
        switch (lx) {
        case 4:
        case 8: ChiPengArm(c, side, lx, a); break;
        case 16:
        case 32: KongArm(c, side, lx, a); break;
        case 64: AddedTileArm(c, side, a); break;
        case 128: huArm(c, side); break;
        case 512: EggArm(c, side, a); break;
        default: break;
        }
        tail(c, side, lx);
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("ShowAction: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
