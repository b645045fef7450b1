// Command 15: at the end of a hand the other seats' concealed tiles arrive,
// up to four per frame; once all have come every hand is laid open.
#include "dispatch/dispatch.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// 36 pictures per block, 9 per group chosen by SeatOfBit of the code's high nibble, then the
// 1-based face in the low nibble: block 2, group 1 and face 5 give 72 + 9 + 4 = 85.
int PictureOf(int code, int block) { return block * 36 + SeatOfBit(static_cast<uint8_t>((code >> 4) & 15)) * 9 + (code & 15) - 1; }

// A zero code marks an empty place, so this counts the tiles received so far for side s; it
// returns 14 when places 0..13 are all filled.
int FirstEmptyPlace(Client& c, int s) {
    for (int n = 0; n <= 13; ++n)
        if (c.st.dispatch.OtherRows(s)(n) == 0) return n;
    return 14;
}

Image& TileImage(MainForm& f, int slot) { return f.MJ_Image(slot); }

void LayOpen(Client& c) {
    auto& sh = c.st.shared;
    auto& t = c.st.table;
    MainForm* f = c.mainForm;
    PlayerRec& own = sh.custom(0);
    if (!c.st.mw.SideSee) {
        for (int k = own.First; k <= own.First + own.sum - 1; ++k)
            SetMJPicture(c, own.mj(k).image, PictureOf(own.mj(k).value, 0));
    } else {
        Sort(c, 0, own.sum);
        if (f)
            for (int k = own.First; k <= own.First + own.sum - 1; ++k) {
                Image& im = TileImage(*f, own.mj(k).image);
                im.setWidth(t.TileW(0));
                im.setHeight(t.TileH(0));
            }
    }
    const double X = sh.XScale, Y = sh.YScale;
    for (int s = 1; s <= 3; ++s) {
        PlayerRec& r = sh.custom(s);
        const int n = FirstEmptyPlace(c, s);
        // True for n of 2, 5, 8, 11 or 14: with n = 14, Mod(12, 3) = 0, so the fourteenth tile is
        // drawn apart and only 13 are sorted; with n = 13 all are sorted.
        const bool lastApart = Mod(n - 2, 3) == 0;
        if (lastApart) {
            // The winning tile of a full hand keeps its place at the end.
            const MJEntry& last = r.mj(r.First + n - 1);
            SetMJPicture(c, last.image, PictureOf(last.value, s));
            Sort(c, s, n - 1);
        } else {
            Sort(c, s, n);
        }
        if (!f) continue;
        for (int j = r.First; j <= r.First + n - 1; ++j) {
            Image& im = TileImage(*f, r.mj(j).image);
            im.Move(im.Left(), im.Top(), t.TileW(s), t.TileH(s));
        }
        // A winner on a discard shows that discard beside the row; without a
        // discard on the table there is nothing to lay.
        if (s != sh.HuSeat || lastApart || t.MJlp < 0) continue;
        SetMJPicture(c, t.MJlp, PictureOf(t.LastDiscardTile, s));
        Image& tile = TileImage(*f, t.MJlp);
        const Image& end = TileImage(*f, r.mj(r.First + n - 1).image);
        const double L = end.Left(), T = end.Top();
        // The discard sits past the row's last tile: below it on side 1, above it on side 3 and to
        // the left of the row on side 2.
        if (s == 1) {
            tile.Move(L - 5 * X, T + t.TileH(1) - 13 * Y, t.TileW(1), t.TileH(1));
            tile.ZOrder(0);
        } else if (s == 2) {
            tile.Move(r.HandLeft - (r.First + n) * t.TileW(2) - 5 * X, r.HandTop, t.TileW(2), t.TileH(2));
        } else {
            tile.Move(L - 5 * X, T - t.TileH(3) + 13 * Y, t.TileW(3), t.TileH(3));
            tile.ZOrder(1);
        }
    }
}

}  // namespace

void MsgDecode_15(Client& c, int seat, const BoundedArray<int16_t, 0, 3>& values) {
    auto& sh = c.st.shared;
    auto& t = c.st.table;
    // Side relative to the own seat: own index 2 and sender index 3 give (2 + 4 - 3) % 4 = 3.
    const int s = (SeatOfBit(sh.custom(0).seat) + 4 - SeatOfBit(static_cast<uint8_t>(seat))) % 4;
    const double X = sh.XScale, Y = sh.YScale;
    // The sizes are rescaled on every frame: an XScale of 1.5 makes side-0 tiles 72 wide.
    const double sizes[4][2] = {{48, 60}, {45, 35}, {36, 39}, {45, 35}};
    for (int k = 0; k <= 3; ++k) {
        t.TileW(k) = ToInt16(sizes[k][0] * X);
        t.TileH(k) = ToInt16(sizes[k][1] * Y);
    }
    // A frame about the own seat only resets the sizes.
    if (s == 0) return;
    PlayerRec& r = sh.custom(s);
    int n = FirstEmptyPlace(c, s);
    // Codes go from values(3) downward into both the row and the entries after First; sum counts
    // the tiles still to come, so a sum of 13 arrives as 4, 4, 4 and 1.
    for (int j = 0; j <= 3 && r.sum > 0; ++j) {
        const int16_t code = values(3 - j);
        c.st.dispatch.OtherRows(s)(n) = code;
        r.mj(r.First + n).value = code;
        r.sum -= 1;
        n += 1;
    }
    // Only the frame that leaves no side with tiles still to come lays the hands open.
    for (int k = 1; k <= 3; ++k)
        if (sh.custom(k).sum != 0) return;
    LayOpen(c);
}

void OnOtherTiles(Client& c) {
    CmdRec& info = c.st.shared.info;
    info.seat &= 15;
    MsgDecode_15(c, info.seat, info.value);
}

}  // namespace lanyu
