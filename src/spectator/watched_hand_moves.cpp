// Moves of a face-up watched hand: the tiles of a meld are found by their
// codes, go into the meld entries below the hand, and the tiles that stay
// close the gap, their pictures moving by whole tile widths. A code the hand
// does not hold moves nothing.
#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"

namespace lanyu {

namespace {

// Side 0's record is the watched hand; its concealed tiles occupy mj(First .. First + sum - 1).
PlayerRec& watched(Client& c) { return c.st.shared.custom(0); }

// copyEntry shifts by TileW(0), which other layouts reset, so each move first puts it back to the
// concealed 48 x 78 size.
void setHandSize(Client& c) {
    c.st.table.TileW(0) = Nearest(48 * c.st.shared.XScale);
    c.st.table.TileH(0) = Nearest(78 * c.st.shared.YScale);
}

// Returns the first position holding code, or -1; of two equal tiles the leftmost is found.
int find(const PlayerRec& r, uint8_t code) {
    for (int i = r.First; i <= r.First + r.sum - 1; ++i)
        if (r.mj(i).value == code) return i;
    return -1;
}

// mj(to) = mj(from), its picture moved by places tile widths.
void copyEntry(Client& c, int to, int from, int places) {
    PlayerRec& r = watched(c);
    r.mj(to) = r.mj(from);
    if (MainForm* f = c.mainForm) {
        Image& img = f->MJ_Image(r.mj(to).image);
        img.setLeft(img.Left() + double(places) * c.st.table.TileW(0));
    }
}

void toMeld(PlayerRec& r, int to, int from, int16_t status) {
    r.mj(to) = r.mj(from);
    r.mj(to).status = status;
}

}  // namespace

// For a chi, codeA must lie left of codeB. With First 0, sum 5, pA 1 and pB 3, the tiles at 0, 2
// and 4 end at 3, 4 and 5, their pictures moving 3, 2 and 1 widths. MeldCursor gets the claimed
// discard with slot MJlp. None of these moves change First, sum or MeldCursor.
bool MoveMeldPair(Client& c, uint8_t codeA, uint8_t codeB) {
    setHandSize(c);
    PlayerRec& r = watched(c);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    const int pA = find(r, codeA), pB = find(r, codeB);
    if (pA < 0 || pB <= pA) return false;
    toMeld(r, MC - 2, pA, 2);
    toMeld(r, MC - 1, pB, 2);
    for (int i = pB; i >= pA + 2; --i) copyEntry(c, i, i - 1, 1);
    for (int i = pA + 1; i >= F + 2; --i) copyEntry(c, i, i - 2, 2);
    for (int i = F + S; i >= F + 3; --i) copyEntry(c, i, i - 1, 1);
    r.mj(MC) = {2, c.st.table.LastDiscardTile, c.st.table.MJlp};
    return true;
}

bool MoveMeldTile(Client& c, uint8_t code) {
    setHandSize(c);
    PlayerRec& r = watched(c);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    int p = -1;
    // Looks for two equal codes side by side and takes the leftmost such pair.
    for (int i = F; i <= F + S - 2 && p < 0; ++i)
        if (r.mj(i).value == code && r.mj(i + 1).value == code) p = i;
    if (p < 0) return false;
    toMeld(r, MC - 2, p, 3);
    toMeld(r, MC - 1, p + 1, 3);
    for (int i = p + 1; i >= F + 2; --i) copyEntry(c, i, i - 2, 2);
    for (int i = F + S; i >= F + 3; --i) copyEntry(c, i, i - 1, 1);
    r.mj(MC) = {3, code, c.st.table.MJlp};
    return true;
}

bool MoveKongTiles(Client& c, uint8_t code) {
    setHandSize(c);
    PlayerRec& r = watched(c);
    const int F = r.First, MC = r.MeldCursor;
    const int p = find(r, code);
    if (p < 0 || p + 2 > F + r.sum - 1) return false;
    // Kept before the shift, because the shift's first copy writes over mj(p + 2).
    const MJEntry third = r.mj(p + 2);
    toMeld(r, MC - 2, p, 4);
    toMeld(r, MC - 1, p + 1, 4);
    for (int i = p + 2; i >= F + 3; --i) copyEntry(c, i, i - 3, 3);
    r.mj(MC) = third;
    r.mj(MC).status = 4;
    return true;
}

bool MoveAddKongTile(Client& c, uint8_t code) {
    setHandSize(c);
    PlayerRec& r = watched(c);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    const int p = find(r, code);
    if (p < 0 || p + 3 > F + S - 1) return false;
    const MJEntry third = r.mj(p + 2);
    toMeld(r, MC - 2, p, 5);
    toMeld(r, MC - 1, p + 1, 5);
    // The fourth tile's slot is left in MJlp, and its picture is not moved here.
    c.st.table.MJlp = r.mj(p + 3).image;
    // The tiles right of the four close the gap by moving four places left. The rest then move
    // three places right, ending at First + 3 .. First + sum - 2.
    for (int i = p; i <= F + S - 5; ++i) copyEntry(c, i, i + 4, -4);
    for (int i = F + S - 2; i >= F + 3; --i) copyEntry(c, i, i - 3, 3);
    r.mj(MC) = third;
    r.mj(MC).status = 5;
    return true;
}

bool MarkHandTile(Client& c, uint8_t code) {
    setHandSize(c);
    PlayerRec& r = watched(c);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    const int p = find(r, code);
    if (p < 0) return false;
    toMeld(r, MC - 2, p, 6);
    // The tiles right of the marked tile close its gap by one place; sum is not lowered here.
    for (int i = p; i <= F + S - 2; ++i) copyEntry(c, i, i + 1, -1);
    return true;
}

}  // namespace lanyu
