// Where the side seats' meld tiles stand, and the checks every arm makes
// before it moves anything.
#include "actions/action_call.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

// Returns the top-left corner of meld slot k for side seat st, measured from the seat's HandLeft
// and HandTop. Seat 1 steps 5*X left and (TileH(1) - 17*Y) down per slot, seat 3 steps the same
// amounts but upward, plus a further 10*X to the left, and seat 2 steps one TileW(2) left per
// slot. For example, seat 2 with k = 3 gives HandLeft - 3*TileW(2). Seat 0 faults.
QPointF MeldPlace(Client& c, int st, double k) {
    const PlayerRec& r = c.st.shared.custom(st);
    const TableState& t = c.st.table;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const float kk = static_cast<float>(k);
    switch (st) {
    case 1: return {r.HandLeft - 5 * X * kk, r.HandTop + kk * (t.TileH(1) - 17 * Y)};
    case 2: return {r.HandLeft - kk * t.TileW(2), static_cast<double>(r.HandTop)};
    case 3: return {r.HandLeft - 5 * X * kk - 10 * X, r.HandTop - kk * (t.TileH(3) - 17 * Y)};
    default: fault("meld place of the local seat");
    }
}

// Besides moving the tile, this also sizes it to the seat's tile width and height.
void MoveToSideMeld(Client& c, MainForm& f, int st, int image, double k) {
    const QPointF at = MeldPlace(c, st, k);
    f.MJ_Image(image).Move(at.x(), at.y(), c.st.table.TileW(st), c.st.table.TileH(st));
}

// Seat 1 tiles take ZOrder(0) and seat 3 tiles take ZOrder(1), so the tiles overlap in a fixed
// order along each slanted row. Seat 2 is left as it is.
void StackSideMeld(MainForm& f, int st, int image) {
    if (st == 1) f.MJ_Image(image).ZOrder(0);
    if (st == 3) f.MJ_Image(image).ZOrder(1);
}

// Faults on a negative picture number, so callers can hand the result straight to SetMJPicture.
int FaceUp(const ActionCall& a, int i) {
    const int n = TilePictureNumber(a.p(i), a.st);
    if (n < 0) fault("tile code without a picture");
    return n;
}

bool EntryOk(int i) { return i >= 0 && i <= 17; }

bool SlotOk(int image) { return image >= 0 && image <= 135; }

// Fails when either end lies outside entries 0..17, or when any entry in between holds no valid
// tile control. If both ends are valid and from > to, the range is empty and the result is true.
bool EntriesHoldTiles(const PlayerRec& r, int from, int to) {
    if (!EntryOk(from) || !EntryOk(to)) return false;
    for (int i = from; i <= to; ++i)
        if (!SlotOk(r.mj(i).image)) return false;
    return true;
}

// Once MeldCount passes the arrays' upper bound, nothing more is noted.
void NoteFaceDownHonour(Client& c, int16_t tile, int16_t image) {
    TableState& t = c.st.table;
    if (t.MeldCount > t.MeldImgB.ubound()) return;
    t.MeldImgB(t.MeldCount) = image;
    t.MeldImgA(t.MeldCount) = tile;
    t.MeldCount += 1;
}

}  // namespace lanyu
