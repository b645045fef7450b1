// The hand evaluator: one suit column of the concealed hand is scored by
// taking out complete melds greedily and weighing the tiles that are left by
// their neighbours, their 2-5-8 pairs and how often they were seen.
#include <cstdlib>

#include "spectator/auto_player.h"
#include "shared/hand_helpers.h"

namespace lanyu {

namespace {

// Starting value of the lowest-weight and lowest-cost searches, so any real weight replaces it.
constexpr int kNoChoice = 20000;

int suitIndexOf(uint8_t code) { return SeatOfBit(static_cast<uint8_t>((code >> 4) & 0x0F)); }

// The meld options of one face in the current pass.
struct Options {
    bool triplet = false, above = false, around = false, below = false;
    bool any() const { return triplet || above || around || below; }
};

using Column = std::array<int16_t, 10>;

// One pass of the decomposition: the face with the lowest positive weight
// among those that can complete a meld, and its cheapest meld, taken out.
// False when no face can complete a meld.
bool takeOutOneMeld(Column& H, Column& meld, bool suited) {
    // W keeps each face's weight for this pass. It stays 0 for faces that are absent or cannot
    // complete a meld, which makes such faces free partners in the cost step.
    Column W{};
    int best = kNoChoice, chosen = 0;
    Options chosenOptions;
    for (int j = 1; j <= 9; ++j) {
        if (H[j] <= 0) continue;
        // Weight is three per copy of the face, plus two per adjacent copy and one per copy two
        // away. A crowded face weighs more, so the most isolated meld-capable face is taken first.
        int w = 3 * H[j];
        Options o;
        if (suited) {
            if (j > 2) w += H[j - 2];
            if (j > 1) w += 2 * H[j - 1];
            if (j < 9) w += 2 * H[j + 1];
            if (j < 8) w += H[j + 2];
            o.below = j > 2 && H[j - 2] > 0 && H[j - 1] > 0;
            o.around = j > 1 && j < 9 && H[j - 1] > 0 && H[j + 1] > 0;
            o.above = j < 8 && H[j + 1] > 0 && H[j + 2] > 0;
        }
        o.triplet = H[j] >= 3;
        if (!o.any()) w = 0;
        W[j] = static_cast<int16_t>(w);
        // Strict < keeps the lowest face among equal weights. Example: faces 1, 2 and 3 once each
        // weigh 6, 7 and 6, so face 1 is chosen.
        if (w > 0 && w < best) {
            best = w;
            chosen = j;
            chosenOptions = o;
        }
    }
    if (chosen == 0) return false;

    const int j = chosen;
    int cost = kNoChoice;
    int faces[3] = {0, 0, 0};
    auto consider = [&](bool possible, int c, int a, int b, int d) {
        if (possible && c < cost) {
            cost = c;
            faces[0] = a;
            faces[1] = b;
            faces[2] = d;
        }
    };
    // The chosen face's meld with the lowest partner weight wins, and a triplet costs twice its
    // own weight. On equal costs the earlier check stays (triplet, above, around, below). In the
    // 1-2-3 example only "above" is open, at cost 7 + 6, so 1-2-3 is taken out.
    consider(chosenOptions.triplet, 2 * W[j], j, j, j);
    if (chosenOptions.above) consider(true, W[j + 1] + W[j + 2], j, j + 1, j + 2);
    if (chosenOptions.around) consider(true, W[j - 1] + W[j + 1], j - 1, j, j + 1);
    if (chosenOptions.below) consider(true, W[j - 2] + W[j - 1], j - 2, j - 1, j);
    for (int f : faces) {
        H[f] -= 1;
        meld[f] += 1;
    }
    return true;
}

// Honour leftovers: a single costs 100 and two or more cost 30. Each seen copy costs 2 more, and
// each meld already taken of a face still held adds 50.
int scoreHonours(const Column& H, const Column& meld, const SeenTable& seen) {
    int score = 0;
    for (int j = 1; j <= 7; ++j) {
        if (H[j] <= 0) continue;
        score -= H[j] == 1 ? 100 : 30;
        score -= 2 * seen(0)(j);
        score += 50 * meld[j];
    }
    return score;
}

// Suit leftovers are scored once per distinct face, not per tile. Each costs 60 plus 2 per seen
// copy. It earns points back for 2-5-8 faces, for nearness to the middle (face 5 +4, faces 1 and 9
// +0) and for nearby tiles.
int scoreSuit(int s, const Column& H, const Column& meld, const SeenTable& seen) {
    int score = 0;
    for (int j = 1; j <= 9; ++j) {
        if (H[j] <= 0) continue;
        score -= 60 + 2 * seen(s)(j);
        if (j == 2 || j == 5 || j == 8) {
            // A 2, 5 or 8 earns 54 when any of those faces holds a pair, otherwise 10, plus 8 more
            // when fewer than two such tiles are left.
            score += (H[2] >= 2 || H[5] >= 2 || H[8] >= 2) ? 54 : 10;
            if (H[2] + H[5] + H[8] < 2) score += 8;
        }
        score += 4 - std::abs(j - 5);
        for (int k = 1; k <= 9; ++k) {
            const int d = std::abs(j - k);
            if (H[k] > 0) {
                // Distance 0 counts the face itself. With integer division, a lone copy earns 15,
                // an adjacent copy 13, a copy two away 4, and a copy three or four away 2.
                if (d <= 1)
                    score += (3 * (10 - d) * H[k]) / 2;
                else if (d == 2)
                    score += (8 * H[k]) / 2;
                else if (d <= 4)
                    score += ((10 - d) * H[k]) / 3;
            }
            // Tiles already taken into melds within two faces add (10 - d) halves per copy.
            if (meld[k] > 0 && d < 3) score += ((10 - d) * meld[k]) / 2;
        }
    }
    return score;
}

}  // namespace

TileCounts CountHandTiles(PlayerRec& own) {
    TileCounts counts;
    for (int k = own.First; k <= own.First + own.sum - 1; ++k) {
        MJEntry& e = own.mj(k);
        // Masks each concealed entry's value to its low byte in place, so the caller's record
        // changes as well as the counts.
        e.value = static_cast<int16_t>(e.value & 0xFF);
        const int s = suitIndexOf(static_cast<uint8_t>(e.value));
        const int f = e.value & 0x0F;
        if (f >= 1 && f <= 9) counts(s, f) += 1;
    }
    return counts;
}

int16_t EvalTile(TileCounts counts, const SeenTable& seen, int mode, uint8_t code) {
    const int s = suitIndexOf(code);
    const int f = code & 0x0F;
    // H aliases the by-value copy, so removals and meld take-outs never reach the caller's counts.
    Column& H = counts.n[size_t(s)];  // s is 0..3 by construction
    if (mode == kEvalWithout && f >= 1 && f <= 9) H[f] -= 1;
    Column meld{};
    int score = 0;
    // At most five melds are taken from a column. Mode 4 leaves their 1000 out, so only the
    // leftovers decide a win.
    for (int pass = 0; pass < 5; ++pass) {
        if (!takeOutOneMeld(H, meld, s > 0)) break;
        if (mode < kEvalLeftover) score += 1000;
    }
    // Suit index 0 is honours, where only triplets are taken, because takeOutOneMeld is told the
    // column is unsuited.
    score += s == 0 ? scoreHonours(H, meld, seen) : scoreSuit(s, H, meld, seen);
    return static_cast<int16_t>(score);
}

bool AIIsWin(PlayerRec& own, const SeenTable& seen) {
    const TileCounts counts = CountHandTiles(own);
    int total = 0;
    // Example, with every other tile in melds: a leftover honour pair with none seen totals -30
    // and counts as a win. A lone honour totals -100 or less and does not.
    for (int s = 0; s <= 3; ++s) total += EvalTile(counts, seen, kEvalLeftover, static_cast<uint8_t>(BitOfSeat(s) * 16 + 1));
    return total > -100;
}

}  // namespace lanyu
