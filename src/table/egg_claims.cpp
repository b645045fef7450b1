// The local player's eggs: every egg the concealed hand can lay now (wind
// eggs, the dragon egg, the 九 and 幺 eggs, each kind only while the seat has
// not laid it), the choice when there are several, and the claim. The tiles
// are booked as egg copies; they move once the server confirms.
#include "mainwindow/main_form.h"
#include "table/claim_helpers.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// Status stamped on each booked egg copy in SendFengGang; the hand entries themselves keep their
// status.
constexpr int16_t kEggStatus = 11;

// How many of each egg tile the hand holds and where the first one stands.
struct Tally {
    // Indexed by the face of suit-1 tiles, 1 to 7; honourAt holds the position of the first such
    // tile in the hand.
    BoundedArray<int, 1, 7> honours{}, honourAt{};
    // Indexed by SeatOfBit of the tile's suit bits; collectEggs reads only indices 1 to 3.
    BoundedArray<int, 0, 3> ones{}, oneAt{}, nines{}, nineAt{};
};

// The position is taken only on the first hit, so it keeps the leftmost occurrence.
void count(int& n, int& at, int p) {
    if (n == 0) at = p;
    n += 1;
}

Tally tallyHand(const PlayerRec& r) {
    Tally t;
    for (int p = r.First; p <= r.First + r.sum - 1; ++p) {
        // The suit sits in bits 4 to 7 and the face in bits 0 to 3: a value of 0x29 has suit 2 and
        // face 9, so it counts as a nine under SeatOfBit(2).
        const int v = r.mj(p).value, suit = (v >> 4) & 0xF, face = v & 0xF;
        if (suit == 1) count(t.honours(face), t.honourAt(face), p);
        if (face == 1 && suit != 1) count(t.ones(SeatOfBit(suit)), t.oneAt(SeatOfBit(suit)), p);
        if (face == 9) count(t.nines(SeatOfBit(suit)), t.nineAt(SeatOfBit(suit)), p);
    }
    return t;
}

// Each row of DaoPuTab gets three hand positions, and the return value is how many rows were
// filled. There are at most seven rows: four wind combinations, the dragon egg, the nine egg and
// the one egg.
int collectEggs(Client& c) {
    const PlayerRec& r = c.st.shared.custom(0);
    auto& tab = c.st.table.DaoPuTab;
    const Tally t = tallyHand(r);
    int n = 0;
    auto row = [&](int a, int b, int d) {
        tab(n)(0) = static_cast<int16_t>(a);
        tab(n)(1) = static_cast<int16_t>(b);
        tab(n)(2) = static_cast<int16_t>(d);
        n += 1;
    };
    auto honours = [&](int a, int b, int d) {
        if (t.honours(a) > 0 && t.honours(b) > 0 && t.honours(d) > 0)
            row(t.honourAt(a), t.honourAt(b), t.honourAt(d));
    };
    const auto& laid = r.HonourEggCount;
    // Wind eggs are offered only while no wind egg entry is laid; a hand holding winds 1 to 4
    // yields all four three-of-four rows.
    if (laid(0) + laid(1) + laid(2) + laid(3) == 0) {
        honours(1, 2, 3);
        honours(1, 2, 4);
        honours(1, 3, 4);
        honours(2, 3, 4);
    }
    if (laid(4) + laid(5) + laid(6) == 0) honours(5, 6, 7);
    const auto& jiu = r.JiuEggCount;
    if (jiu(1) + jiu(2) + jiu(3) == 0 && t.nines(1) > 0 && t.nines(2) > 0 && t.nines(3) > 0)
        row(t.nineAt(1), t.nineAt(2), t.nineAt(3));
    const auto& yao = r.YaoEggCount;
    if (yao(1) + yao(2) + yao(3) == 0 && t.ones(1) > 0 && t.ones(2) > 0 && t.ones(3) > 0)
        row(t.oneAt(1), t.oneAt(2), t.oneAt(3));
    return n;
}

void showEggRows(Client& c, MainForm& f, int n) {
    // All seven operation buttons are hidden first, so with n of 0 nothing is left showing.
    for (int i = 0; i <= 6; ++i) f.Operation(i).setVisible(false);
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= 2; ++j) {
            // Row i uses pictures 3i to 3i+2, so row 1 uses 3, 4 and 5. Rows stack upward from
            // Operation(0), each 0.8 of the resized height apart.
            Image& b = f.FGang(3 * i + j);
            const int picture = TilePicture(r.mj(t.DaoPuTab(i)(j)).value, 4);
            LoadResGif(c, c.st.net.MJPicNames(picture).toInt(), "GIF", b);
            b.setHeight(t.TileH(0) * 0.8);
            b.setWidth(t.TileW(0) * 0.8);
            b.setTop(f.Operation(0).Top() - i * 0.8 * b.Height());
            b.setLeft(f.Operation(3).Left() + j * b.Width());
            b.setVisible(true);
            b.ZOrder(0);
            b.setEnabled(true);
        }
}

}  // namespace

void ShowFGangChoice(Client& c) {
    try {
        MainForm& f = RequireMainForm(c);
        const int n = collectEggs(c);
        // A single egg is claimed at once; with none or several, the rows are shown and the
        // countdown restarts.
        if (n == 1) {
            PlayLocalClaimVoice(c, "03.wav");
            f.Operation(3).setVisible(false);
            const auto& row = c.st.table.DaoPuTab(0);
            SendFengGang(c, row(0), row(1), row(2));
            return;
        }
        showEggRows(c, f, n);
        RestartHalfCountdown(c);
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("ShowFGangChoice: ") + e.what(), kEndFailed);
    }
}

// The egg's kind is judged from the first tile only. Wind eggs are copied into WindEgg(0..2); any
// other egg goes to the meld entries MeldCursor-2 to MeldCursor, where ShowDaoPu later reads it.
void SendFengGang(Client& c, int16_t first, int16_t second, int16_t third) {
    PlayerRec& r = c.st.shared.custom(0);
    const int v = r.mj(first).value;
    const bool windEgg = ((v >> 4) & 0xF) == 1 && (v & 0xF) <= 4;
    const int16_t positions[3] = {first, second, third};
    MJEntry* copies[3];
    for (int i = 0; i < 3; ++i) {
        copies[i] = windEgg ? &r.WindEgg(i) : &r.mj(r.MeldCursor - 2 + i);
        *copies[i] = r.mj(positions[i]);
        copies[i]->status = kEggStatus;
    }
    SendClaim(c, kOpEgg, ClaimTileWord(copies[0]->value), ClaimTileWord(copies[1]->value),
              ClaimTileWord(copies[2]->value));
}

}  // namespace lanyu
