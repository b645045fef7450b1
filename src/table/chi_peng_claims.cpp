// The local player's chi and peng: which hand tiles complete the claim, the
// choice when a chi can be made more than one way, and the claim itself. The
// claimed tiles are only booked into the next meld entries here; they move
// once the server confirms the claim.
#include <array>

#include "mainwindow/main_form.h"
#include "table/claim_helpers.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

int suitOf(int tile) { return (tile >> 4) & 0xF; }
int faceOf(int tile) { return tile & 0xF; }

// The stretch of the sorted concealed hand that may complete a chi of tile:
// the dragons for an honour, else the tiles of the tile's suit. {-1, -1} when
// there is none.
std::pair<int, int> chiRun(const PlayerRec& r, int tile) {
    const int last = r.First + r.sum - 1;
    const int s = suitOf(tile);
    auto inRun = [&](int code) {
        return s == 1 ? suitOf(code) == 1 && faceOf(code) >= 5 : suitOf(code) == s;
    };
    int start = -1;
    for (int k = r.First; k <= last; ++k)
        if (inRun(r.mj(k).value)) {
            start = k;
            break;
        }
    if (start < 0) return {-1, -1};
    int end = start;
    while (end + 1 <= last && inRun(r.mj(end + 1).value)) ++end;
    return {start, end};
}

void showChiButtons(Client& c, MainForm& f, int n) {
    for (int i = 1; i <= 6; ++i) {
        f.Operation(i).setVisible(false);
        f.Operation(i).setEnabled(false);
    }
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(0);
    for (int i = 0; i < n; ++i) {
        Image& b = f.Chi(i);
        const int picture = TilePicture(r.mj(t.ChiPos(i)).value, 4);
        LoadResGif(c, c.st.net.MJPicNames(picture).toInt(), "GIF", b);
        b.setHeight(0.8 * t.TileH(0));
        b.setWidth(0.8 * t.TileW(0));
        b.setTop(f.Operation(0).Top() - (i / 2) * 0.8 * b.Height());
        b.setLeft(f.Operation(1).Left() + (i % 2) * b.Width());
        b.setVisible(true);
        b.ZOrder(0);
        b.setEnabled(true);
    }
}

}  // namespace

void ShowChiChoice(Client& c, int16_t tile) {
    MainForm& f = RequireMainForm(c);
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    TableState& t = c.st.table;
    constexpr int kW[4] = {48, 35, 37, 35}, kH[4] = {78, 66, 50, 66};
    for (int s = 0; s <= 3; ++s) {
        t.TileW(s) = Nearest(kW[s] * X);
        t.TileH(s) = Nearest(kH[s] * Y);
    }

    PlayerRec& r = c.st.shared.custom(0);
    Sort(c, 0, r.sum);
    const std::pair<int, int> run = chiRun(r, tile);
    const int start = run.first, end = run.second;
    if (end - start <= 0) return;

    // The highest position of each face, so that of two equal tiles the one
    // further right is offered.
    std::array<int, 10> count{}, upTo{};
    for (int k = start; k <= end; ++k) {
        const int face = faceOf(r.mj(k).value);
        if (face >= 1 && face <= 9) count[face] += 1;
    }
    for (int face = 1; face <= 9; ++face) upTo[face] = upTo[face - 1] + count[face];
    auto positionOf = [&](int face) { return static_cast<int16_t>(start + upTo[face] - 1); };

    const int f0 = faceOf(tile);
    auto has = [&](int face) { return at(count, face) > 0; };
    int n = 0;
    auto option = [&](int lower, int upper) {
        t.ChiPos(n) = positionOf(lower);
        t.ChiPos(n + 1) = positionOf(upper);
        n += 2;
    };
    if (f0 > 2 && has(f0 - 2) && has(f0 - 1)) option(f0 - 2, f0 - 1);
    if (f0 > 1 && f0 < 9 && has(f0 - 1) && has(f0 + 1)) option(f0 - 1, f0 + 1);
    if (f0 < 8 && has(f0 + 1) && has(f0 + 2)) option(f0 + 1, f0 + 2);

    if (n == 2) {
        f.Operation(0).setVisible(false);
        SendChi(c, t.ChiPos(0), t.ChiPos(1));
        return;
    }
    showChiButtons(c, f, n);
    RestartHalfCountdown(c);
}

void SendChi(Client& c, int16_t first, int16_t second) {
    PlayerRec& r = c.st.shared.custom(0);
    const TableState& t = c.st.table;
    const int k = r.MeldCursor;
    r.mj(k - 2) = r.mj(first);
    r.mj(k - 2).status = 2;
    r.mj(k - 1) = r.mj(second);
    r.mj(k - 1).status = 2;
    r.mj(k) = MJEntry{2, t.LastDiscardTile, t.MJlp};
    SendClaim(c, kOpChi, ClaimTileWord(r.mj(k - 2).value), ClaimTileWord(r.mj(k - 1).value),
              ClaimTileWord(r.mj(k).value));
}

void SendPeng(Client& c, int16_t tile) {
    PlayerRec& r = c.st.shared.custom(0);
    const TableState& t = c.st.table;
    const int low = tile & 0xFF;
    int p = -1;
    for (int k = r.First; k <= r.First + r.sum - 2; ++k)
        if ((r.mj(k).value & 0xFF) == low && (r.mj(k + 1).value & 0xFF) == low) {
            p = k;
            break;
        }
    if (p < 0) {
        // Without the pair there is no peng to book; the offer still gets an
        // answer, so the table does not wait on this seat.
        SendClaim(c, kOpPass, 0, 0, 0);
        return;
    }
    const int k = r.MeldCursor;
    r.mj(k - 2) = r.mj(p);
    r.mj(k - 2).status = 3;
    r.mj(k - 1) = r.mj(p + 1);
    r.mj(k - 1).status = 3;
    r.mj(k) = MJEntry{3, tile, t.MJlp};
    const int16_t word = ClaimTileWord(r.mj(k - 2).value);
    SendClaim(c, kOpPeng, word, word, word);
}

}  // namespace lanyu
