// Tiles from the wall into a hand: the deal groups, the single draws and the
// replacement draws after a kong. A drawn tile keeps its wall slot's picture
// control; only the control moves and changes its picture.
//
// The front pointer walks the slots in order (upper tile, lower tile, next
// stack); the back pointer walks stacks backwards, upper tile before lower.
// Neither ever stops on the two slots of the bao stack.
#include "mainwindow/main_form.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int kFaceDown = 7;       // standing back of the local orientation
constexpr int kOtherBack[4] = {7, 43, 79, 115};

bool onBaoStack(const TableState& t, int slot) {
    const int16_t mark = t.WallSlot(slot);
    return mark == 1 || mark == 2;
}

void advanceFront(TableState& t) { t.WallFront = static_cast<int16_t>((t.WallFront + 1) % 136); }

void stepBack(TableState& t) {
    t.WallBack = static_cast<int16_t>(t.WallBack % 2 == 0 ? (t.WallBack + 1) % 136 : (t.WallBack + 136 - 3) % 136);
}

// At most once around the wall, so a wall marked all over cannot hold the
// client in this loop.
void skipBaoStack(TableState& t) {
    for (int n = 0; n < 136 && onBaoStack(t, t.WallFront); ++n) advanceFront(t);
    for (int n = 0; n < 136 && onBaoStack(t, t.WallBack); ++n) stepBack(t);
}

// The local seat's hand: face up, with the tile codes.
void drawOwnSingle(Client& c, MainForm& f, int p, BoundedArray<int16_t, 0, 3>& tiles) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(0);
    const double w = t.TileW(0);
    if (t.LockedTile > 0) {
        // Lowers a lifted tile and closes the gap the last discard left.
        for (int i = r.First; i <= p - 1; ++i) {
            Image& img = f.MJ_Image(r.mj(i).image);
            img.Move(r.HandLeft + i * w, r.HandTop);
        }
        if (!t.DrawDone) Sort(c, 0, r.sum - 1);
    }
    const int16_t code = static_cast<int16_t>(tiles(3) & 255);
    MJEntry& e = r.mj(p);
    e.value = code;
    e.status = 1;
    tiles(3) = static_cast<int16_t>(FaceIndex(code));

    const bool back = !t.DrawDone;
    e.image = back ? t.WallBack : t.WallFront;
    SetMJPicture(c, e.image, 144 + tiles(3));
    Image& img = f.MJ_Image(e.image);
    img.Move(r.HandLeft + p * w, r.HandTop, t.TileW(0), t.TileH(0));
    // A drawn tile stands apart from the hand, in play and as the dealer's
    // fourteenth tile.
    const bool apart = back || (Mod(r.sum - 2, 3) == 0 && t.LockedTile < 0) || t.LockedTile > 0;
    if (apart) img.setLeft(img.Left() + w / 2);
    back ? stepBack(t) : advanceFront(t);

    // The dealt hand is complete: turned face down for a moment, then shown sorted.
    if ((t.LockedTile < 0 && r.sum == 14) || (r.IsDealer == 0 && r.sum == 13)) {
        for (int i = r.First; i <= r.First + r.sum - 1; ++i) SetMJPicture(c, r.mj(i).image, kFaceDown);
        Delay(c, 1.0f);
        Sort(c, 0, r.sum);
        // Every tile was turned, so every tile is shown again, moved or not.
        for (int i = r.First; i <= r.First + r.sum - 1; ++i)
            SetMJPicture(c, r.mj(i).image, 144 + FaceIndex(r.mj(i).value));
    }
}

void dealOwnGroup(Client& c, MainForm& f, int p, BoundedArray<int16_t, 0, 3>& tiles) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(0);
    for (int j = 0; j <= 3; ++j) {
        const int16_t code = static_cast<int16_t>(tiles(j) & 255);
        MJEntry& e = r.mj(p + j);
        e.value = code;
        e.status = 1;
        e.image = t.WallFront;
        tiles(j) = static_cast<int16_t>(FaceIndex(code));
        SetMJPicture(c, e.image, 144 + tiles(j));
        f.MJ_Image(e.image).Move(r.HandLeft + (p + j) * double(t.TileW(0)), r.HandTop, t.TileW(0), t.TileH(0));
        advanceFront(t);
    }
}

// Another side's hand: standing backs without codes. The side hands slant and
// overlap by half a tile; the top hand grows to the left.
void drawOther(Client& c, MainForm& f, int s, int p, int count) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(s);
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const bool single = count == 1;
    const int n = single ? 1 : count;
    for (int k = 0; k < n; ++k) {
        const int q = p + k;
        const bool back = single && !t.DrawDone;
        const bool apart = back || (single && (t.LockedTile > 0 || r.sum == 14));
        const int16_t slot = back ? t.WallBack : t.WallFront;
        float left = 0, top = 0;
        switch (s) {
        case 1:
            left = r.HandLeft - 5 * q * X;
            top = r.HandTop + q * t.TileW(1) * 0.5f + (apart ? 10 * Y : 0);
            break;
        case 2:
            left = r.HandLeft - q * t.TileW(2) - (apart ? 10 * X : 0);
            top = r.HandTop;
            break;
        case 3:
            left = r.HandLeft - 5 * (q + 1) * X;
            top = r.HandTop - (q + 1) * t.TileW(3) * 0.5f - (apart ? 10 * Y : 0);
            break;
        }
        Image& img = f.MJ_Image(slot);
        img.Move(left, top, t.TileW(s), t.TileH(s));
        SetMJPicture(c, slot, kOtherBack[s]);
        img.ZOrder(s == 1 ? 0 : 1);
        MJEntry& e = r.mj(q);
        e.image = slot;
        e.status = 1;
        back ? stepBack(t) : advanceFront(t);
    }
    if (s == 1) {
        f.Imgwealth.ZOrder(0);
        f.lbwealth.ZOrder(0);
    }
}

}  // namespace

void PlayerDraw(Client& c, uint8_t seatBit, uint8_t count, BoundedArray<int16_t, 0, 3>& tiles) {
    LayLastDiscard(c, seatBit, count, tiles);
    TableState& t = c.st.table;
    MainForm& f = RequireMainForm(c);
    t.DealDone = false;
    f.ImgJadeExch.ZOrder(0);
    const int s = SideOfSeat(c, seatBit);
    SetHandTileSizes(c);

    try {
        if (s < 0 || s > 3) fault("draw for a seat off the table");
        skipBaoStack(t);
        PlayerRec& r = c.st.shared.custom(s);
        const int p = r.First + r.sum;
        r.sum = ToInt16(r.sum + count);
        if (s == 0)
            count == 1 ? drawOwnSingle(c, f, p, tiles) : dealOwnGroup(c, f, p, tiles);
        else
            drawOther(c, f, s, p, count);
        if (count == 1) {
            t.SingleDrawCount = ToInt16(t.SingleDrawCount + 1);
            if (t.SingleDrawCount == 5) t.LockedTile = 1;  // the opening deal is over
        }
        f.bt_prizesort.ZOrder(0);
        t.DrawDone = true;
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("PlayerDraw: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
