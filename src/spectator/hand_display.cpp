// The onlooker's deal and draws: tiles come from the wall into every seat's
// hand row, all of them as standing backs.
#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "spectator/spectator.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// Design sizes of the standing hand tiles per side. They are rescaled on every call, so sizes
// changed by a discard or kong are reset before a tile is laid.
struct Size { int w, h; };
constexpr Size kHandTile[4] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};

// A replacement draw walks the back of the wall: up a stack, then to the
// even slot of the stack before.
int16_t nextBackSlot(int16_t slot) { return static_cast<int16_t>(slot % 2 == 0 ? (slot + 1) % 136 : (slot + 133) % 136); }

// The picture of a tile in the hand row: the side's standing back, or the
// face for a watched hand shown face up.
int handPicture(Client& c, int side, int16_t code) {
    // Only the watched seat with visible faces shows faces; every other tile shows the side's
    // single back picture, whatever its code.
    if (side == 0 && c.st.shared.Detail(0).FacesVisible != 0) return 144 + FaceIndex(code);
    return 36 * side + 7;
}

// Sets the hand picture even without a main form, then moves the image to left/top at the side's
// current tile size.
void place(Client& c, int side, int slot, double left, double top, int16_t code) {
    const TableState& t = c.st.table;
    SetMJPicture(c, slot, handPicture(c, side, code));
    if (MainForm* f = c.mainForm) {
        Image& img = f->MJ_Image(slot);
        img.Move(left, top, t.TileW(side), t.TileH(side));
        // Sides 1 and 3 get fixed stacking orders 0 and 1; sides 0 and 2 keep whatever order the
        // slot had.
        if (side == 1) img.ZOrder(0);
        if (side == 3) img.ZOrder(1);
    }
}

// Sides 1 to 3: the slant of the side rows; j is one step further on the
// right for a tile from the wall front.
void placeSideTile(Client& c, int side, int k, int slot, bool fromFront) {
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(side);
    const double X = c.st.shared.XScale;
    double left = 0, top = 0;
    // Side rows step by k: side 1 moves 5 units left and half a tile width down, side 2 one tile
    // width left, and side 3 left and up.
    switch (side) {
    case 1:
        left = r.HandLeft - 5.0 * k * X;
        top = r.HandTop + k * t.TileW(1) * 0.5;
        break;
    case 2:
        left = r.HandLeft - double(k) * t.TileW(2);
        top = r.HandTop;
        break;
    default: {
        // Only side 3 moves a front-wall tile one step further along its row.
        const int j = fromFront ? k + 1 : k;
        left = r.HandLeft - 5.0 * j * X;
        top = r.HandTop - j * t.TileW(3) * 0.5;
    }
    }
    // Code 0 is passed because a side seat's picture never depends on the tile.
    place(c, side, slot, static_cast<float>(left), static_cast<float>(top), 0);
}

void watchedDraw(Client& c, int k, const BoundedArray<int16_t, 0, 3>& codes) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(0);
    // With a locked tile, every concealed picture before the new entry k is moved back to plain
    // spacing (sum already counts k). A front draw then stands half a tile apart.
    const bool apart = t.LockedTile > 0;
    if (apart)
        for (int i = r.First; i <= r.First + r.sum - 2; ++i)
            if (MainForm* f = c.mainForm)
                f->MJ_Image(r.mj(i).image).Move(r.HandLeft + double(i) * t.TileW(0), r.HandTop);
    MJEntry& e = r.mj(k);
    e.status = 1;
    // The drawn code is the last of the four codes.
    e.value = static_cast<int16_t>(codes(3) & 0xFF);
    double left = r.HandLeft + double(k) * t.TileW(0);
    // KongArm clears DrawDone and every call here sets it, so a false value marks a replacement
    // draw from the back of the wall.
    if (t.DrawDone) {
        e.image = t.WallFront;
        if (apart) left += t.TileW(0) / 2.0;
        t.WallFront = static_cast<int16_t>((t.WallFront + 1) % 136);
    } else {
        e.image = t.WallBack;
        left += t.TileW(0) / 2.0;  // a replacement always stands apart
        // Example: back slot 10 is followed by 11, and 11 by 8; slot 1 wraps to 134.
        t.WallBack = nextBackSlot(t.WallBack);
    }
    place(c, 0, e.image, left, r.HandTop, e.value);
}

void watchedDeal(Client& c, int k, const BoundedArray<int16_t, 0, 3>& codes) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(0);
    for (int i = 0; i <= 3; ++i, ++k) {
        // Each of the four codes takes the next wall-front slot in turn, wrapping after slot 135.
        r.mj(k) = {1, static_cast<int16_t>(codes(i) & 0xFF), t.WallFront};
        place(c, 0, t.WallFront, r.HandLeft + double(k) * t.TileW(0), r.HandTop, r.mj(k).value);
        t.WallFront = static_cast<int16_t>((t.WallFront + 1) % 136);
    }
}

void otherSideTiles(Client& c, int side, int k, int n) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(side);
    // A single tile while DrawDone is false is a replacement from the wall back. Side seats store
    // only the slot and status, never the code.
    if (n == 1 && !t.DrawDone) {
        const int16_t slot = t.WallBack;
        placeSideTile(c, side, k, slot, false);
        r.mj(k).image = slot;
        r.mj(k).status = 1;
        t.WallBack = nextBackSlot(slot);
        return;
    }
    for (int i = 0; i < n; ++i, ++k) {
        const int16_t slot = t.WallFront;
        placeSideTile(c, side, k, slot, true);
        r.mj(k).image = slot;
        r.mj(k).status = 1;
        t.WallFront = static_cast<int16_t>((slot + 1) % 136);
    }
}

}  // namespace

void ShowHandTiles(Client& c, uint8_t seatBit, uint8_t count, const BoundedArray<int16_t, 0, 3>& tiles) {
    try {
        TableState& t = c.st.table;
        const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
        for (int s = 0; s <= 3; ++s) {
            t.TileW(s) = Nearest(kHandTile[s].w * X);
            t.TileH(s) = Nearest(kHandTile[s].h * Y);
        }
        const int side = SideOfSeat(c, seatBit);
        PlayerRec& r = c.st.shared.custom(side);
        // k is the first free entry after the concealed row. sum grows before the helpers run,
        // which watchedDraw relies on for its re-lay range.
        const int k = r.First + r.sum;
        r.sum = ToInt16(r.sum + count);
        if (side == 0 && count == 1)
            watchedDraw(c, k, tiles);
        else if (side == 0)
            watchedDeal(c, k, tiles);
        else
            otherSideTiles(c, side, k, count);
        // When side 1 takes tiles, the watched seat's StackCountB pictures listed in MeldInfo(0)
        // from index 4 get stacking order 0.
        if (side == 1 && c.mainForm) {
            const PlayerRec& watched = c.st.shared.custom(0);
            for (int i = 0; i < watched.StackCountB; ++i)
                c.mainForm->MJ_Image(c.st.spectator.MeldInfo(0)(4 + i)).ZOrder(0);
        }
        // Set after every deal or draw, so only the first single tile after a kong comes from the
        // back of the wall.
        t.DrawDone = true;
    } catch (const RuntimeFault& e) {
        // Any RuntimeFault brings the lobby window back and ends the client as failed; state
        // changed before the fault stays changed.
        RestoreLobbyWindow(c);
        c.End(std::string("ShowHandTiles: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
