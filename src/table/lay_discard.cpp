// The last discard moves from the middle of the table into its discarder's
// rows as the first step of the next draw. Each side's rows grow towards the
// middle, eight tiles to a row; the side columns slant 5 units a tile.
#include "mainwindow/main_form.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"

namespace lanyu {

// Side 3's column overlaps upwards, so each column is restacked with its
// oldest tile in front, and the third column in front of the second.
void restackRightColumns(MainForm& f, const TableState& t) {
    auto front = [&](int i) { f.MJ_Image(t.DrawList(i)).ZOrder(0); };
    const int n = t.DrawCount;
    if (n <= 8) {
        for (int i = n - 1; i >= 0; --i) front(i);
    } else if (n <= 16) {
        for (int i = n - 1; i >= 8; --i) front(i);
    } else {
        for (int i = 15; i >= 8; --i) front(i);
        for (int i = n - 1; i >= 16; --i) front(i);
    }
}

void ListRightDiscard(MainForm* f, TableState& t, int16_t slot) {
    if (t.DrawCount <= t.DrawList.ubound()) {
        t.DrawList(t.DrawCount) = slot;
        t.DrawCount = ToInt16(t.DrawCount + 1);
    }
    if (f) restackRightColumns(*f, t);
}

// The place of the side's next discard, a new row after eight tiles.
void advancePlace(Client& c, int d) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(d);
    switch (d) {
    case 0:
        r.DiscardLeft = ToInt16(r.DiscardLeft + t.TileW(0));
        if (IntDiv(r.DiscardLeft - r.DiscardRowLeft, t.TileW(0)) == 8) {
            r.DiscardLeft = r.DiscardRowLeft;
            r.DiscardTop = Nearest(r.DiscardTop - t.TileH(0) + 18 * Y);
        }
        break;
    case 1:
        r.DiscardTop = Nearest(r.DiscardTop + t.TileH(1) - 17 * Y);
        r.DiscardLeft = ToInt16(r.DiscardLeft - 5);
        if (IntDiv(r.DiscardTop - r.DiscardRowTop, t.TileH(1) - 17 * Y) == 8) {
            r.DiscardTop = r.DiscardRowTop;
            // The 40 units take back the slant of the eight tiles.
            r.DiscardLeft = Nearest(r.DiscardLeft + 40 + t.TileW(1) - 5 * X);
        }
        break;
    case 2:
        r.DiscardLeft = ToInt16(r.DiscardLeft - t.TileW(2));
        if (IntDiv(r.DiscardRowLeft - r.DiscardLeft, t.TileW(2)) == 8) {
            r.DiscardLeft = r.DiscardRowLeft;
            r.DiscardTop = Nearest(r.DiscardTop + t.TileH(2) - 14 * Y);
        }
        break;
    case 3:
        r.DiscardTop = Nearest(r.DiscardTop - t.TileH(3) + 17 * Y);
        r.DiscardLeft = ToInt16(r.DiscardLeft - 5);
        if (IntDiv(r.DiscardRowTop - r.DiscardTop, t.TileH(3) - 17 * Y) == 8) {
            r.DiscardTop = r.DiscardRowTop;
            r.DiscardLeft = Nearest(r.DiscardLeft + 40 - t.TileW(3) + 5 * X);
        }
        break;
    }
}

void LayLastDiscard(Client& c, uint8_t seatBit, int count, const BoundedArray<int16_t, 0, 3>& tiles) {
    TableState& t = c.st.table;
    if (t.DealDone || t.MJlp < 0) return;
    // Gives the table a moment to see the discard before it moves.
    if (count == 1) Delay(c, 0.4f);
    if (tiles(1) == 1) return;  // the server keeps the discard where it is

    const int d = t.LastDiscardSide;
    if (d > 3) return;
    // An own discard stays in the middle unless the next seat draws: any
    // other draw means a claim has taken it.
    if (d == 0) {
        if (seatBit != c.st.shared.custom(3).seat) return;
        t.ownMJLock = 0;
    }

    MainForm& f = RequireMainForm(c);
    SetTableTileSize(c, d);
    PlayerRec& r = c.st.shared.custom(d);
    Image& img = f.MJ_Image(t.MJlp);
    img.Move(r.DiscardLeft, r.DiscardTop, t.TileW(d), t.TileH(d));
    img.ZOrder(d == 0 || d == 3 ? 1 : 0);

    if (d == 3) ListRightDiscard(&f, t, t.MJlp);

    t.LaidLeft = r.DiscardLeft;
    t.LaidTop = r.DiscardTop;
    advancePlace(c, d);
    t.DrawFlash = 3;
}

}  // namespace lanyu
