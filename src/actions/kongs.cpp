// A kong on a discard or a concealed kong of any seat: three tiles make the
// seat's next meld and the fourth lies over the middle one. A side seat's
// three tiles are the first of its face-down row; the fourth is the claimed
// discard, or for a concealed kong the row's last tile. Either way the seat's
// next draw is the replacement from the back of the wall.
#include "actions/action_call.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "shared/pictures.h"
#include "table/table.h"

namespace lanyu {

namespace {

constexpr int kOnDiscard = 16, kConcealed = 32;

bool localFits(Client& c, const ActionCall& a) {
    const PlayerRec& r = c.st.shared.custom(0);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    const int pos = c.st.table.GangPos(0);
    const int taken = a.lx == kConcealed ? 4 : 3;
    if (S < taken || !EntriesHoldTiles(r, F, F + S - 1) || !EntriesHoldTiles(r, MC - 2, MC)) return false;
    if (pos < F || pos + taken - 1 > F + S - 1) return false;
    return a.lx == kConcealed || SlotOk(c.st.table.MJlp);
}

bool sideFits(Client& c, const ActionCall& a) {
    const PlayerRec& r = c.st.shared.custom(a.st);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    const int taken = a.lx == kConcealed ? 4 : 3;
    if (S < taken || !EntriesHoldTiles(r, F, F + S - 1) || !EntryOk(MC - 2) || !EntryOk(MC)) return false;
    return a.lx == kConcealed || SlotOk(c.st.table.MJlp);
}

void sizeMeldTiles(Client& c, MainForm& f, int st) {
    const PlayerRec& r = c.st.shared.custom(st);
    const TableState& t = c.st.table;
    for (int i = 2; i >= 0; --i) {
        Image& tile = f.MJ_Image(r.mj(r.MeldCursor - i).image);
        tile.setHeight(t.TileH(st));
        tile.setWidth(t.TileW(st));
    }
}

void localKong(Client& c, MainForm& f, const ActionCall& a) {
    TableState& t = c.st.table;
    sizeMeldTiles(c, f, 0);
    if (a.lx == kOnDiscard)
        ShowKong10(c, t.GangPos(0), a.p);
    else
        ShowKong20(c, t.GangPos(0), a.p);
    PlayerRec& r = c.st.shared.custom(0);
    r.sum = static_cast<int16_t>(r.sum - (a.lx == kConcealed ? 4 : 3));
    r.First = static_cast<int16_t>(r.First + 3);
    r.MeldCursor = static_cast<int16_t>(r.MeldCursor + 3);
}

void sideKong(Client& c, MainForm& f, const ActionCall& a) {
    PlayerRec& r = c.st.shared.custom(a.st);
    TableState& t = c.st.table;
    const float Y = c.st.shared.YScale;
    const int st = a.st, F = r.First, S = r.sum, MC = r.MeldCursor;
    r.mj(MC) = r.mj(F);
    r.mj(MC - 1) = r.mj(F + 1);
    r.mj(MC - 2) = r.mj(F + 2);
    if (a.lx == kConcealed) t.MJlp = r.mj(F + S - 1).image;
    f.MJ_Image(t.MJlp).ZOrder(0);
    r.sum = static_cast<int16_t>(S - 3);
    r.First = static_cast<int16_t>(F + 3);
    sizeMeldTiles(c, f, st);

    Image& fourth = f.MJ_Image(t.MJlp);
    fourth.setHeight(t.TileH(st));
    fourth.setWidth(t.TileW(st));
    for (int i = 2; i >= 0; --i) {
        const int j = MC - i;
        const int16_t k = r.mj(j).image;
        MoveToSideMeld(c, f, st, k, j);
        StackSideMeld(f, st, k);
        SetMJPicture(c, k, a.lx == kOnDiscard ? FaceUp(a, 2 - i) : 36 * st + 8);
    }
    const Image& middle = f.MJ_Image(r.mj(MC - 1).image);
    if (st == 2) {
        fourth.Move(r.HandLeft - t.TileW(2) * (MC - 1), r.HandTop - 18 * Y);
    } else {
        fourth.Move(middle.Left(), middle.Top() - 18 * Y);
        fourth.ZOrder(0);
    }
    SetMJPicture(c, t.MJlp, FaceUp(a, 2));
    if (a.lx == kConcealed) r.sum = static_cast<int16_t>(r.sum - 1);
    r.MeldCursor = static_cast<int16_t>(MC + 3);
}

}  // namespace

bool KongFits(Client& c, const ActionCall& a) { return a.st == 0 ? localFits(c, a) : sideFits(c, a); }

void Kong(Client& c, MainForm& f, const ActionCall& a) {
    c.st.table.DrawDone = false;
    c.st.table.DealDone = true;
    a.st == 0 ? localKong(c, f, a) : sideKong(c, f, a);
}

}  // namespace lanyu
