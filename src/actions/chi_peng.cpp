// A chi or peng of any seat: the claimed discard and two tiles of the hand
// become the seat's next meld. The local seat's tiles are laid by the table
// (its claim already booked the meld entries); a side seat's two tiles are
// the first of its face-down row, and the row's third tile moves to its end.
#include "actions/action_call.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "shared/pictures.h"
#include "table/table.h"

namespace lanyu {

namespace {

constexpr int kChi = 4, kPeng = 8;

bool localFits(Client& c, const ActionCall& a) {
    const PlayerRec& r = c.st.shared.custom(0);
    const TableState& t = c.st.table;
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    if (S < 3 || !EntriesHoldTiles(r, F, F + S - 1) || !EntryOk(F + S)) return false;
    if (!EntriesHoldTiles(r, MC - 2, MC)) return false;
    if (a.lx == kChi) {
        const int lo = t.ChiPos(0), hi = t.ChiPos(1);
        return F <= lo && lo < hi && hi <= F + S - 1;
    }
    for (int k = F; k <= F + S - 2; ++k)
        if ((r.mj(k).value & 0xFF) == a.p(0) && (r.mj(k + 1).value & 0xFF) == a.p(0)) return true;
    return false;
}

bool sideFits(Client& c, const ActionCall& a) {
    const PlayerRec& r = c.st.shared.custom(a.st);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    return S >= 3 && EntriesHoldTiles(r, F, F + S - 1) && EntryOk(F + S) && EntryOk(MC - 2) && EntryOk(MC) &&
           SlotOk(c.st.table.MJlp);
}

// An honour that another seat had just added to its egg is withdrawn from
// that egg's count when it is claimed; the egg's own first tile never is.
void takeBackEggCopy(Client& c, const ActionCall& a) {
    const TableState& t = c.st.table;
    const int last = t.LastDiscardTile;
    if (a.p(2) % 16 != last % 16 || (a.p(2) / 16) % 16 != (last / 16) % 16) return;
    if (a.HS(2) != 1 || a.PM(2) < 1 || a.PM(2) > 7) return;
    const int f = a.PM(2) - 1;
    for (PlayerRec& r : c.st.shared.custom) {
        const int n = r.HonourEggCount(f);
        if (n > 1 && n <= 4 && r.HonourEggImg(f)(n - 1) == t.MJlp) r.HonourEggCount(f) = static_cast<int16_t>(n - 1);
    }
}

// The row's new last tile stands beside the one before it.
void placeLastConcealed(Client& c, MainForm& f, int st) {
    const PlayerRec& r = c.st.shared.custom(st);
    const TableState& t = c.st.table;
    const float X = c.st.shared.XScale;
    const int q = r.First + r.sum - 1;
    Image& tile = f.MJ_Image(r.mj(q).image);
    const Image& before = f.MJ_Image(r.mj(q - 1).image);
    switch (st) {
    case 1: tile.Move(before.Left() - 5 * X, before.Top() + 1.3 * t.TileW(1) * 0.5); break;
    case 2: tile.Move(r.HandLeft - t.TileW(2) * (q + 1.3), tile.Top()); break;
    case 3: tile.Move(before.Left() - 5 * X, before.Top() - 1.3 * t.TileW(3) * 0.5); break;
    }
}

void sideChiPeng(Client& c, MainForm& f, const ActionCall& a) {
    PlayerRec& r = c.st.shared.custom(a.st);
    TableState& t = c.st.table;
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    r.mj(MC - 2) = r.mj(F);
    r.mj(MC - 1) = r.mj(F + 1);
    r.mj(MC).image = t.MJlp;
    if (a.lx == kPeng) {
        for (int i = 0; i <= 2; ++i) {
            r.mj(MC - i).status = 3;
            r.mj(MC - i).value = a.p(2 - i);
        }
        takeBackEggCopy(c, a);
    }
    r.mj(F + S) = r.mj(F + 2);
    r.sum = static_cast<int16_t>(S - 2);
    r.First = static_cast<int16_t>(F + 3);
    for (int i = 2; i >= 0; --i) {
        const int j = MC - i;
        const int16_t k = r.mj(j).image;
        if (a.lx == kChi && i == 0 && a.HS(2) == 1) {
            // A chi's claimed honour lies face down until the hand is won.
            SetMJPicture(c, k, 36 * a.st + 8);
            NoteFaceDownHonour(c, a.p(2), k);
        } else {
            SetMJPicture(c, k, FaceUp(a, 2 - i));
        }
        MoveToSideMeld(c, f, a.st, k, j);
        StackSideMeld(f, a.st, k);
    }
    r.MeldCursor = static_cast<int16_t>(MC + 3);
    placeLastConcealed(c, f, a.st);
}

}  // namespace

bool ChiPengFits(Client& c, const ActionCall& a) { return a.st == 0 ? localFits(c, a) : sideFits(c, a); }

void ChiPeng(Client& c, MainForm& f, const ActionCall& a) {
    if (a.st != 0) return sideChiPeng(c, f, a);
    if (a.lx == kChi)
        ShowChi(c, c.st.table.ChiPos(0), c.st.table.ChiPos(1), a.p);
    else
        ShowPeng(c, a.p);
    PlayerRec& r = c.st.shared.custom(0);
    r.sum = static_cast<int16_t>(r.sum - 2);
    r.First = static_cast<int16_t>(r.First + 3);
    r.MeldCursor = static_cast<int16_t>(r.MeldCursor + 3);
}

}  // namespace lanyu
