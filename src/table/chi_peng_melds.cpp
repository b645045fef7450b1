// A confirmed chi or peng of the local seat: the three tiles go to the meld
// row and the two claimed tiles leave the concealed hand, which closes up to
// the right so that its entries and pictures keep agreeing. The caller moves
// First, sum and MeldCursor on afterwards.
#include "mainwindow/main_form.h"
#include "table/claim_helpers.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int kLocalFaceDown = 8;

// Lays the meld entries MeldCursor - 2 .. MeldCursor at their places with the
// faces of p(0..2); a chi may lay its claimed honour face down.
void layMeld(Client& c, MainForm& f, const BoundedArray<int16_t, 0, 2>& p, bool honourFaceDown) {
    PlayerRec& r = c.st.shared.custom(0);
    TableState& t = c.st.table;
    SetMeldTileSize(c);
    const int k = r.MeldCursor;
    for (int j = 2; j >= 0; --j) {
        const int m = k - j, tile = p(2 - j);
        const int image = r.mj(m).image;
        MoveToMeldPlace(c, f, image, m + 2);
        if (j == 0 && honourFaceDown && ((tile >> 4) & 0xF) == 1) {
            SetMJPicture(c, image, kLocalFaceDown);
            if (t.MeldCount <= t.MeldImgB.ubound()) {
                t.MeldImgB(t.MeldCount) = static_cast<int16_t>(image);
                t.MeldImgA(t.MeldCount) = tile;
                t.MeldCount += 1;
            }
        } else {
            SetMJPicture(c, image, TilePicture(tile, 0));
        }
        f.MJ_Image(image).ZOrder(0);
    }
    SetHandTileSize(c);
}

void copyUp(Client& c, MainForm& f, int to, int by) {
    PlayerRec& r = c.st.shared.custom(0);
    r.mj(to) = r.mj(to - by);
    ShiftTile(f, r.mj(to).image, by * c.st.table.TileW(0));
}

}  // namespace

void ShowChi(Client& c, int16_t first, int16_t second, const BoundedArray<int16_t, 0, 2>& p) {
    MainForm& f = RequireMainForm(c);
    layMeld(c, f, p, true);
    const PlayerRec& r = c.st.shared.custom(0);
    const int lo = r.First, hi = r.First + r.sum;
    for (int i = second; i >= first + 2; --i) copyUp(c, f, i, 1);
    for (int i = first + 1; i >= lo + 2; --i) copyUp(c, f, i, 2);
    for (int i = hi; i >= lo + 3; --i) copyUp(c, f, i, 1);
}

void ShowPeng(Client& c, const BoundedArray<int16_t, 0, 2>& p) {
    MainForm& f = RequireMainForm(c);
    layMeld(c, f, p, false);
    const PlayerRec& r = c.st.shared.custom(0);
    const TableState& t = c.st.table;
    const int lo = r.First, hi = r.First + r.sum;
    const int tile = p(0) & 0xFF;
    int q = -1;
    for (int k = lo; k <= hi - 2; ++k)
        if ((r.mj(k).value & 0xFF) == tile && (r.mj(k + 1).value & 0xFF) == tile) {
            q = k;
            break;
        }
    // Shifting around a pair that is not there would scramble the hand.
    if (q < 0) fault("confirmed peng without its pair in the hand");
    for (int i = q + 1; i >= lo + 2; --i) copyUp(c, f, i, 2);
    for (int i = hi; i >= lo + 3; --i) copyUp(c, f, i, 1);

    // The claimed discard may be an honour another seat had just added to its
    // egg; that addition is withdrawn. A seat's first copy never is.
    const int claimed = p(2) & 0xFF, last = t.LastDiscardTile & 0xFF;
    const int face = claimed & 0xF;
    if (claimed != last || (claimed >> 4) != 1 || face < 1 || face > 7) return;
    for (PlayerRec& s : c.st.shared.custom) {
        int16_t& n = s.HonourEggCount(face - 1);
        if (n > 1 && s.HonourEggImg(face - 1)(n - 1) == t.MJlp) n -= 1;
    }
}

}  // namespace lanyu
