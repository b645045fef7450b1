// The bao tile (command 10): its wall slot and marker, the indicator beside
// the table, the announcements, and its replacement.
#include "dispatch/dispatch.h"
#include "dispatch/turn.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "table/table_layout.h"
#include "table/table_state.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

namespace {

// The indicator shows this resource while g_bao is 0.
constexpr int kTileBack = 208;
constexpr int kFaceUpTable = 345;  // resource of the first face-up table tile
constexpr int kBaoMarker = 411;    // + the wall side of the slot
constexpr int kLookBanner = 418;
constexpr int kChangeAnimation = 419;

// SuitIndex passes the high nibble of a tile code to SeatOfBit, and Rank keeps the low nibble, so
// code 0x23 has rank 3.
int SuitIndex(int code) { return SeatOfBit(static_cast<uint8_t>((code >> 4) & 0x0F)); }
int Rank(int code) { return code & 0x0F; }
// Wraps any count, negative ones too, into the 136 wall slots: Slot(-3) is 133 and Slot(137) is 1.
int Slot(int n) { return ((n % 136) + 136) % 136; }

void ShowIndicator(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const int bao = c.st.table.g_bao;
    // Face-up tiles run nine to a suit index, so suit index 1 and rank 3 give 345 + 9 + 3 - 1 =
    // 356.
    const int id = bao == 0 ? kTileBack : kFaceUpTable + 9 * SuitIndex(bao) + Rank(bao) - 1;
    LoadResGif(c, id, "GIF", f->QR_Image);
}

void HideActionDisplay(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    for (int i = 0; i <= 2; ++i)
        if (f->Speak.exists(i)) f->Speak(i).setVisible(false);
    f->Words.setVisible(false);
}

// NextBaoSlot reads the marks 1, 2 and 3 back to find the next slot; a whole stack marks three
// slots and wraps past 135 to 0.
void MarkWall(Client& c, int slot, bool wholeStack) {
    auto& t = c.st.table;
    t.WallSlot(Slot(slot)) = 1;
    if (!wholeStack) return;
    t.WallSlot(Slot(slot + 1)) = 2;
    t.WallSlot(Slot(slot + 2)) = 3;
}

// Five whole stacks before the back end of the wall.
void PlaceFirstBao(Client& c) {
    auto& t = c.st.table;
    // The parity of WallBack picks how far back to step: WallBack 20 gives slot 10, and WallBack
    // 21 gives slot 8.
    t.BaoSlot = static_cast<int16_t>(t.WallBack % 2 == 0 ? Slot(t.WallBack - 10) : Slot(t.WallBack - 13));
    MarkWall(c, t.BaoSlot, true);
}

void LayMarker(Client& c) {
    if (MainForm* f = c.mainForm) {
        const int slot = c.st.table.BaoSlot;
        // Dividing by 34 turns the slot into its wall side 0..3, so slot 70 loads marker 413.
        LoadResGif(c, kBaoMarker + slot / 34, "GIF", f->MJ_Image(slot));
    }
}

void PlayBaoSound(Client& c) {
    if (c.st.net.SoundOn) PlaySound(c, c.st.net.SoundFile(kSoundBao), false);
}

ucAniGIF& BombPlayer(Client& c, MainForm& f) {
    // The player is made once, on first use, and kept in the form, so later announcements reuse
    // it.
    if (!f.bombPlayer) f.bombPlayer = std::make_unique<ucAniGIF>(&f.Pic1, c.clock());
    return *f.bombPlayer;
}

// Plays an announcement once for three seconds; bg, when given, lies behind it.
void Announce(Client& c, int resource, double w, double h, double left, Image* bg) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    if (bg) bg->Move(430 * X, 300 * Y, w * X, h * Y);
    ucAniGIF& bomb = BombPlayer(c, *f);
    // The animation stays hidden while it is moved and loaded, and shows only after a 100 ms
    // pause, once bg is placed. Raising it again after bg goes to the front keeps the animation on
    // top.
    bomb.setVisible(false);
    bomb.Move(left * X, 300 * Y, w * X, h * Y);
    bomb.LoadAnimatedGIF_Array(LoadResData(resource, "GIF"));
    bomb.setLoops(1);
    bomb.raise();
    WaitMs(c, 100);
    if (bg) {
        bg->setVisible(true);
        bg->ZOrder(0);
    }
    bomb.setVisible(true);
    bomb.raise();
    // The whole call blocks for about 3.1 seconds.
    WaitMs(c, 3000);
    if (bg) bg->setVisible(false);
    bomb.setVisible(false);
    bomb.setAction(0);
}

// The revealed old bao goes into side s's discard row as a discard would.
void LayIntoRow(Client& c, int s) {
    auto& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(s);
    SetTableTileSize(c, s);
    if (MainForm* f = c.mainForm) {
        Image& img = f->MJ_Image(t.BaoSlot);
        img.Move(r.DiscardLeft, r.DiscardTop, t.TileW(s), t.TileH(s));
        // Sides 0 and 3 get z-order 1 and the others 0; side 3 also has the tile listed in its
        // right-hand discard list.
        img.ZOrder(s == 0 || s == 3 ? 1 : 0);
    }
    if (s == 3) ListRightDiscard(c.mainForm, t, t.BaoSlot);
    // The laid position is saved before advancePlace moves the side's discard place on.
    t.LaidLeft = r.DiscardLeft;
    t.LaidTop = r.DiscardTop;
    advancePlace(c, s);
    // After laying, the side's tile size goes back to its hand size; with XScale 1.5, side 0 gets
    // width Nearest(72).
    static constexpr int kHand[4][2] = {{48, 78}, {35, 66}, {37, 50}, {35, 66}};
    t.TileW(s) = Nearest(kHand[s][0] * c.st.shared.XScale);
    t.TileH(s) = Nearest(kHand[s][1] * c.st.shared.YScale);
}

void NextBaoSlot(Client& c) {
    auto& t = c.st.table;
    const int b = t.BaoSlot, first = t.BaoSlotFirst;
    // From an even slot, the bao moves two on when that slot holds mark 3 and marks a fresh whole
    // stack there; otherwise it steps to BaoSlotFirst + 1 if that holds mark 2. From an odd slot
    // whose next slot holds mark 1, it moves to BaoSlotFirst + 2; failing that, the first bao slot
    // is placed again. Trace: a first slot of 10 marks slots 10, 11 and 12 as 1, 2 and 3, so the
    // next bao goes to 12.
    if (b % 2 == 0) {
        if (t.WallSlot(Slot(b + 2)) == 3) {
            t.BaoSlot = static_cast<int16_t>(Slot(b + 2));
            MarkWall(c, t.BaoSlot, true);
        } else if (t.WallSlot(Slot(first + 1)) == 2) {
            t.BaoSlot = t.BaoSlotFirst = static_cast<int16_t>(Slot(first + 1));
            MarkWall(c, t.BaoSlot, false);
        }
    } else if (t.WallSlot(Slot(b + 1)) == 1) {
        t.BaoSlot = t.BaoSlotFirst = static_cast<int16_t>(Slot(first + 2));
        MarkWall(c, t.BaoSlot, false);
    } else {
        PlaceFirstBao(c);
        t.BaoSlotFirst = t.BaoSlot;
    }
}

void FirstBao(Client& c, int code) {
    auto& t = c.st.table;
    // The sound and the blocking announcement play before the slot is placed and g_bao is set.
    PlayBaoSound(c);
    Announce(c, kLookBanner, 132, 51, 435, nullptr);
    PlaceFirstBao(c);
    t.g_bao = static_cast<int16_t>(code);
    t.BaoSlotFirst = t.BaoSlot;
    t.BaoCount = 1;
    LayMarker(c);
    if (MainForm* f = c.mainForm) {
        f->QoRen.setVisible(true);
        f->QR_Image.setVisible(true);
        // ShowIndicator reads g_bao, so it must come after g_bao is assigned above.
        ShowIndicator(c);
        f->QR_Image.ZOrder(0);
    }
    HideActionDisplay(c);
}

void ReplaceBao(Client& c, int code, int old) {
    auto& t = c.st.table;
    const int s = t.g_firstTing;
    // A replacement needs a placed bao and the side that declared ting first.
    if (t.BaoSlot < 0 || s < 0 || s > 3) return;
    // The old tile's picture index adds 36 per side and 9 per suit index; side 2, suit index 1 and
    // rank 5 give 85.
    SetMJPicture(c, t.BaoSlot, 36 * s + 9 * SuitIndex(old) + Rank(old) - 1);
    LayIntoRow(c, s);
    // Once the old bao is revealed, two cases stop here without moving the slot: a repeat of the
    // current code, or an old code of 255 with a nonzero new code.
    if ((t.g_bao != 0 && code == t.g_bao) || (old == 255 && code != 0)) return;
    // BaoCount must be 1 to 3 here, so a hand holds at most four bao tiles in all.
    if (t.BaoCount < 1 || t.BaoCount > 3) return;
    NextBaoSlot(c);
    t.g_bao = static_cast<int16_t>(code);
    t.BaoCount += 1;
    LayMarker(c);
    ShowIndicator(c);
    PlayBaoSound(c);
    if (MainForm* f = c.mainForm) Announce(c, kChangeAnimation, 150, 150, 435, &f->Img_bg);
    HideActionDisplay(c);
}

}  // namespace

void OnBaoTile(Client& c) {
    const CmdRec& info = c.st.shared.info;
    // Only frames whose seat's low nibble matches the local seat are taken.
    if ((info.seat & 15) != (c.st.shared.custom(0).seat & 15)) return;
    const int code = info.value(2);
    // value(1) picks the step. 1 is the first bao; 2 only shows a new code in the indicator, with
    // no slot, marker or announcement; 3 is a replacement whose old code is value(3). Other values
    // do nothing.
    switch (info.value(1)) {
    case 1: FirstBao(c, code); break;
    case 2:
        c.st.table.g_bao = static_cast<int16_t>(code);
        ShowIndicator(c);
        HideActionDisplay(c);
        break;
    case 3: ReplaceBao(c, code, info.value(3)); break;
    default: break;
    }
}

}  // namespace lanyu
