// The full table restore (command 40): one frame per seat, four to a burst.
// Each frame lays that seat's laid-aside tiles, its exposed tiles as melds and
// its concealed tiles face down, taking tile slots from the wall's front on;
// the fourth frame redraws the wall that is left, lays every seat's discards
// face down and switches the onlooker's pauses on.
#include <algorithm>

#include "dispatch/dispatch.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int16_t kZhong = 0x15;
constexpr int kBaoBack = 208;      // the bao indicator without a bao tile
constexpr int kFaceUpTable = 345;  // resource of the first face-up table tile

struct Size { int w, h; };
constexpr Size kMeldTile[4] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr Size kHandTile[4] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};

struct SeatTiles {
    BoundedArray<int16_t, 0, 23> exposed;
    int exposedCount = 0;
    BoundedArray<int16_t, 0, 13> concealed;
    int concealedCount = 0;
};

void setSize(Client& c, int side, Size s) {
    c.st.table.TileW(side) = Nearest(s.w * c.st.shared.XScale);
    c.st.table.TileH(side) = Nearest(s.h * c.st.shared.YScale);
}

SeatTiles splitEntries(const Frame& msg) {
    SeatTiles t;
    for (int k = 0; k <= 23; ++k) {
        const int where = at(msg, 16 + 2 * k) >> 4;
        const int16_t code = at(msg, 17 + 2 * k);
        if (where == 2) t.exposed(t.exposedCount++) = code;
        if (where == 1) t.concealed(t.concealedCount++) = code;  // a fifteenth is a bad frame
    }
    return t;
}

// A laid-aside tile: 中 onto the first stack, the locked tile onto the
// second, each 18 units above the one before.
void layAside(Client& c, int side, bool zhong) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(side);
    const int W = t.TileW(side), H = t.TileH(side), L0 = r.HandLeft, T0 = r.HandTop;
    int16_t& aside = zhong ? r.StackCountA : r.StackCountB;
    const int n = checkIndex(aside, 0, 3, "laid-aside stack");
    const int16_t s = NextRestoreSlot(c);
    int left = L0, top = T0 - 18 * n, z = 0;
    if (zhong) {
        if (side == 1) z = 1;
        if (side == 3) left = L0 - 10;
    } else {
        switch (side) {
        case 0: left = L0 + W - 2; break;
        case 1: left = L0 - 5; top = T0 + H - 18 * n - 17; z = 1; break;
        case 2: left = L0 - W; break;
        default: left = L0 - 15; top = T0 - H - 18 * n + 17;
        }
    }
    c.st.spectator.MeldInfo(side)(zhong ? n : 4 + n) = s;
    aside = ToInt16(aside + 1);
    SetMJPicture(c, s, zhong ? 36 * side + 4 : 36 * side + FaceIndex(t.LockedTile));
    if (MainForm* f = c.mainForm) {
        Image& img = f->MJ_Image(s);
        img.Move(left, top, W, H);
        img.ZOrder(z);
        if (zhong && side == 1 && aside > 1) img.ZOrder(0);
        img.setVisible(true);
    }
}

void layAsideTiles(Client& c, int side, SeatTiles& t) {
    int i = 0;
    while (i < t.exposedCount) {
        const int16_t code = t.exposed(i);
        const bool zhong = code == kZhong;
        if (!zhong && code != c.st.table.LockedTile) {
            ++i;
            continue;
        }
        layAside(c, side, zhong);
        for (int j = i; j < t.exposedCount - 1; ++j) t.exposed(j) = t.exposed(j + 1);
        --t.exposedCount;
    }
}

// Fourth tiles of kongs in the sorted list.
int kongFourths(const SeatTiles& t) {
    int n = 0;
    for (int i = 3; i < t.exposedCount; ++i)
        if (t.exposed(i) == t.exposed(i - 3)) ++n;
    return n;
}

// Whether list position i lies in three equal codes.
bool inTriple(const SeatTiles& t, int i) {
    for (int w = std::max(0, i - 2); w <= i && w + 2 < t.exposedCount; ++w)
        if (t.exposed(w) == t.exposed(w + 1) && t.exposed(w) == t.exposed(w + 2)) return true;
    return false;
}

// The exposed tiles in sorted order, three to a meld; a fourth equal tile
// lies on the middle tile of its three, 17 units higher. Tiles in three
// equal codes are marked as pengs.
void layMelds(Client& c, int side, const SeatTiles& t) {
    PlayerRec& r = c.st.shared.custom(side);
    const int W = c.st.table.TileW(side), H = c.st.table.TileH(side), L0 = r.HandLeft, T0 = r.HandTop;
    MainForm* f = c.mainForm;
    for (int i = 0; i < t.exposedCount; ++i) {
        const int m = r.MeldCursor;
        const int16_t s = NextRestoreSlot(c);
        const bool kong = i >= 3 && t.exposed(i) == t.exposed(i - 3);
        MJEntry& e = r.mj(m);
        e.image = s;
        e.value = t.exposed(i);
        if (!kong && inTriple(t, i)) e.status = 3;
        SetMJPicture(c, s, 36 * side + FaceIndex(t.exposed(i)));
        if (f) {
            Image& img = f->MJ_Image(s);
            img.setHeight(H);
            img.setWidth(W);
            switch (side) {
            case 0: img.Move((m - 2) * (W - 2) + L0, T0); img.ZOrder(0); break;
            case 1: img.Move(L0 - 5 * m + 10, (m - 2) * (H - 17) + T0); img.ZOrder(0); break;
            case 2: img.Move(L0 - (m - 2) * W, T0); break;
            default: img.Move(L0 - 5 * m, T0 - (m - 2) * (H - 17)); img.ZOrder(1);
            }
            img.setVisible(true);
            if (kong) {
                const Image& middle = f->MJ_Image((s + 134) % 136);
                img.Move(middle.Left(), middle.Top() - 17);
                img.ZOrder(0);
            }
        }
        if (!kong) r.MeldCursor = ToInt16(m + 1);
    }
}

void layConcealed(Client& c, int side, const SeatTiles& t) {
    PlayerRec& r = c.st.shared.custom(side);
    MainForm* f = c.mainForm;
    for (int i = 0; i < t.concealedCount; ++i) {
        setSize(c, side, kHandTile[side]);
        const int W = c.st.table.TileW(side), H = c.st.table.TileH(side), L0 = r.HandLeft, T0 = r.HandTop;
        r.sum = ToInt16(r.sum + 1);
        const int e = r.sum + r.First - 1;
        const int16_t s = NextRestoreSlot(c);
        r.mj(e).image = s;
        r.mj(e).value = t.concealed(i);
        SetMJPicture(c, s, 36 * side + 7);
        if (!f) continue;
        Image& img = f->MJ_Image(s);
        img.setVisible(true);
        switch (side) {
        case 0: img.Move(e * W + L0, T0, W, H); break;
        case 1: img.Move(L0 - 5 * e, static_cast<float>(T0 + e * W * 0.5), W, H); img.ZOrder(0); break;
        case 2: img.Move(L0 - e * W, T0, W, H); break;
        default: img.Move(L0 - 5 * (e + 1), static_cast<float>(T0 - (e + 1) * W * 0.5), W, H); img.ZOrder(1);
        }
    }
}

// The side rows overlap: their stacking order is restored with them.
void restackSides(Client& c, int side) {
    MainForm* f = c.mainForm;
    if (!f || (side != 1 && side != 3)) return;
    const PlayerRec& r = c.st.shared.custom(side);
    const auto& info = c.st.spectator.MeldInfo(side);
    for (int e = r.First; e <= r.First + r.sum - 1; ++e)
        if (r.mj(e).image >= 0) f->MJ_Image(r.mj(e).image).ZOrder(side == 1 ? 0 : 1);
    if (side == 1) {
        if (r.mj(1).image >= 0) f->MJ_Image(r.mj(1).image).ZOrder(1);
        for (int n = 1; n <= r.StackCountB - 1; ++n) f->MJ_Image(info(4 + n)).ZOrder(0);
        if (r.mj(0).image >= 0) {
            for (int n = 0; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(n)).ZOrder(1);
            for (int n = r.StackCountB; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(n)).ZOrder(0);
        }
    } else {
        for (int n = 0; n <= r.StackCountB - 1; ++n) f->MJ_Image(info(4 + n)).ZOrder(0);
        for (int n = 0; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(n)).ZOrder(0);
    }
}

void showWallSlot(Client& c, int slot) {
    SetMJPicture(c, slot, 8 + 36 * (slot / 34));
    if (MainForm* f = c.mainForm) f->MJ_Image(slot).setVisible(true);
}

// The fourth frame: the bao indicator, the wall left between the front and
// the back, the discards, and the wall's new front.
void finishBurst(Client& c) {
    TableState& t = c.st.table;
    auto& sp = c.st.spectator;
    sp.RestoreMsgCount = 0;
    if (MainForm* f = c.mainForm) {
        f->QR_Image.setVisible(true);
        LoadResGif(c, t.g_bao > 0 ? kFaceUpTable + FaceIndex(t.g_bao) : kBaoBack, "GIF", f->QR_Image);
    }
    const int r = (135 - sp.RestoreBack) % 2;
    t.WallBack = static_cast<int16_t>(Mod(t.WallBack + sp.RestoreBack + (r == 0 ? 1 : 3), 136));
    const int A = (sp.RestoreFront + t.WallFront) % 136, B = t.WallBack;
    if (A < B) {
        for (int s = A; s <= B; ++s) showWallSlot(c, s);
    } else {
        for (int s = A; s <= 135; ++s) showWallSlot(c, s);
        for (int s = 0; s <= B; ++s) showWallSlot(c, s);
    }
    if (r != 0) {
        if (MainForm* f = c.mainForm) f->MJ_Image((B + 135) % 136).setVisible(false);
    } else {
        showWallSlot(c, (B + 1) % 136);
    }
    sp.RestoreIndex = ToInt16(sp.RestoreIndex + 1);  // one slot is skipped
    RestoreDiscardRows(c);
    t.WallFront = static_cast<int16_t>(A);
    sp.ShowActionOn = true;
}

}  // namespace

void OnRestore(Client& c) {
    const Frame& msg = c.st.shared.Msg;
    const CmdRec& info = c.st.shared.info;
    auto& sp = c.st.spectator;
    const int side = SideOfSeat(c, info.seat & 0x0F);
    if (side == 0) c.st.shared.Detail(0).FacesVisible = 0;
    sp.RestoreSeatInfo(side) = info.extra;
    sp.RestoreMsgCount = ToInt16(sp.RestoreMsgCount + 1);
    const int16_t front = at(msg, 11), back = at(msg, 15);
    if (sp.RestoreMsgCount == 1) {
        // Each burst hands out slots from the wall's front afresh.
        sp.RestoreIndex = 0;
        sp.RestoreFront = front;
        sp.RestoreBack = back;
    }
    sp.RestoreFront = std::max(sp.RestoreFront, front);
    sp.RestoreBack = std::min(sp.RestoreBack, back);

    SeatTiles tiles = splitEntries(msg);
    for (int s = 0; s <= 3; ++s) setSize(c, s, kMeldTile[s]);
    layAsideTiles(c, side, tiles);
    PlayerRec& r = c.st.shared.custom(side);
    SortTileCodes(tiles.exposed, tiles.exposedCount);
    // A kong's fourth tile takes no entry, so the hand starts where the melds end.
    r.First = ToInt16(r.First + tiles.exposedCount - kongFourths(tiles));
    layMelds(c, side, tiles);
    layConcealed(c, side, tiles);
    restackSides(c, side);
    if (sp.RestoreMsgCount == 4) finishBurst(c);
}

}  // namespace lanyu
