// The automatic player's arithmetic: the hand evaluator and the discard and
// claim choice. Pure functions over the local seat's record and the tiles seen
// on the table, so they can be tested and timed without a window.
#pragma once

#include <array>
#include <cstdint>

#include "client/records.h"

namespace lanyu {

class Client;

// Tiles seen on the table, by suit index (0 honours, 1 条, 2 万, 3 筒) and face.
using SeenTable = BoundedArray<BoundedArray<int16_t, 1, 9>, 0, 3>;

// Concealed tiles by suit index and face 1..9 (index 0 unused).
struct TileCounts {
    std::array<std::array<int16_t, 10>, 4> n{};
    int16_t& operator()(int suit, int face) { return at(at(n, suit), face); }
    int16_t operator()(int suit, int face) const { return n[size_t(checkIndex(suit, 0, 3))][size_t(checkIndex(face, 0, 9))]; }
};

// Evaluation modes of EvalTile.
enum EvalMode : int { kEvalPlain = 0, kEvalWithout = 1, kEvalChi = 2, kEvalPeng = 3, kEvalLeftover = 4 };

// Counts the concealed entries of own; each entry keeps only the low byte of
// its code. Codes whose face is not 1..9 are not counted.
TileCounts CountHandTiles(PlayerRec& own);
// Scores the column of the code's suit: complete melds are taken out greedily
// (1000 points each, except in mode 4) and the tiles left are scored. Mode 1
// first takes the code itself out of the column (a face outside 1..9 takes
// nothing out). The counts are the caller's copy.
int16_t EvalTile(TileCounts counts, const SeenTable& seen, int mode, uint8_t code);
// The leftovers of all four suits score -99 or more.
bool AIIsWin(PlayerRec& own, const SeenTable& seen);

// The tile whose removal leaves the best hand; never LockedTile or 中 unless
// every tile is one of those.
int16_t ChooseDiscard(PlayerRec& own, const SeenTable& seen, int16_t lockedTile);

// Whether to claim the discard: kind 1 a chi, any other a peng. For a chi,
// meld and chiPos are the hand positions of the two partner tiles (0 when
// none was found); for a peng, meld is the tile code.
struct ClaimChoice {
    bool take = false;
    int16_t meld = 0;
    int16_t chiPos = 0;
};
ClaimChoice AIWantClaim(PlayerRec& own, const SeenTable& seen, int kind, uint8_t code);

// The claim buttons, the kong, chi and egg choice buttons taken down.
void CloseClaimControls(Client& c);

}  // namespace lanyu
