// The hand evaluator and the discard and claim choice: the worked examples,
// and every single-suit hand against a model written here from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "spectator/auto_player.h"

namespace lanyu::test {
namespace {

// Tile codes.
constexpr int16_t T(int face) { return static_cast<int16_t>(0x20 + face); }  // 条
// The suit sits in a high bit and the face in the low nibble: 条 0x20, 万 0x40, 筒 0x80 and honours
// 0x10, the same bits CompareColumns builds as 16 << suit index, so W(5) is 0x45 and falls in
// column 2.
constexpr int16_t W(int face) { return static_cast<int16_t>(0x40 + face); }  // 万
constexpr int16_t B(int face) { return static_cast<int16_t>(0x80 + face); }  // 筒
constexpr int16_t Z(int face) { return static_cast<int16_t>(0x10 + face); }  // honours
// These are Z(1), Z(2) and Z(5) written out, so they land on faces 1, 2 and 5 of the honour column
// in count and seen tables.
constexpr int16_t kDong = 0x11, kNan = 0x12, kZhong = 0x15;

// A local seat record holding the codes as its concealed hand from entry 4.
PlayerRec Hand(std::initializer_list<int16_t> codes) {
    PlayerRec r;
    // Concealed tiles start at entry 4, as in every hand built inline below.
    r.First = 4;
    int i = r.First;
    // Each entry gets status 0, the code as its value and an image number offset from 100, so no
    // two entries share an image.
    for (int16_t code : codes) r.mj(i++) = {0, code, static_cast<int16_t>(100 + i)};
    // sum is the number of concealed tiles counted from First, not the index of the last entry.
    r.sum = static_cast<int16_t>(codes.size());
    return r;
}

// The code selects which suit column is scored. In mode 0 its face does not matter, as the T(9)
// case against a 5 条 pair shows; in mode 1 that face is the copy taken out.
int Eval(std::initializer_list<int16_t> codes, int mode, int16_t code, const SeenTable& seen = {}) {
    PlayerRec r = Hand(codes);
    return EvalTile(CountHandTiles(r), seen, mode, static_cast<uint8_t>(code));
}

// Adds the leftover-mode score of all four columns, naming each by its face-1 code. The complete
// hand below gives 32: 28 for the 5 条 pair plus 4 for the melded 3 条 two faces away.
int LeftoverTotal(PlayerRec& r, const SeenTable& seen) {
    const TileCounts counts = CountHandTiles(r);
    int total = 0;
    for (int16_t suit : {Z(1), T(1), W(1), B(1)}) total += EvalTile(counts, seen, kEvalLeftover, static_cast<uint8_t>(suit));
    return total;
}

// Mode 0 adds 1000 per meld the column yields and mode 4 leaves that out, so a lone run or triplet
// scores 1000 against 0. A lone 2 条 scores -60 for the face, +10 and +8 for the 2-5-8 faces, +1
// for being three from the centre and +15 for itself: -26.
TEST(EvaluatorTest, WorkedExamples) {
    struct Case { const char* what; std::vector<int16_t> hand; int mode; int16_t code; int score; };
    // For 1-1-1-2-3 条 the run is taken at face 3, whose weight of 8 is the least. The pair of 1
    // left over scores -60 + 30, and the melded faces nearby add 5, 4 and 4: -17, so 983 in all.
    const Case cases[] = {
        {"a lone 2 条", {T(2)}, 0, T(2), -26},
        {"a lone 2 条, leftover mode", {T(2)}, 4, T(2), -26},
        {"a pair of 5 条", {T(5), T(5)}, 0, T(5), 28},
        {"1-2-3 条", {T(1), T(2), T(3)}, 0, T(1), 1000},
        {"1-2-3 条, leftover mode", {T(1), T(2), T(3)}, 4, T(1), 0},
        {"three 东", {kDong, kDong, kDong}, 0, kDong, 1000},
        {"three 东, leftover mode", {kDong, kDong, kDong}, 4, kDong, 0},
        {"one 东", {kDong}, 0, kDong, -100},
        {"two 东", {kDong, kDong}, 0, kDong, -30},
        {"1-1-1-2-3 条 keeps the pair of 1", {T(1), T(1), T(1), T(2), T(3)}, 0, T(1), 983},
        {"1 to 9 条", {T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9)}, 0, T(1), 3000},
        {"a face of another suit scores this column", {T(5), T(5)}, 0, T(9), 28},
    };
    // Built inline with only the values set, starting at entry 4 as Hand does.
    for (const Case& k : cases) {
        PlayerRec r;
        r.First = 4;
        for (size_t i = 0; i < k.hand.size(); ++i) r.mj(4 + int(i)).value = k.hand[i];
        r.sum = static_cast<int16_t>(k.hand.size());
        EXPECT_EQ(EvalTile(CountHandTiles(r), {}, k.mode, static_cast<uint8_t>(k.code)), k.score) << k.what;
    }
}

TEST(EvaluatorTest, FullHandsAndSeenTiles) {
    const SeenTable none{};
    PlayerRec complete = Hand({T(1), T(2), T(3), W(4), W(5), W(6), B(7), B(8), B(9), kDong, kDong, kDong, T(5), T(5)});
    EXPECT_EQ(LeftoverTotal(complete, none), 32);
    EXPECT_TRUE(AIIsWin(complete, none));

    PlayerRec split = Hand({T(1), T(2), T(3), W(4), W(5), W(6), B(7), B(8), B(9), kDong, kDong, kDong, T(5), T(9)});
    // 5 条 scores -17 (2-5-8 bonus, centre, itself, the 9 four faces away, the melded 3) and 9 条
    // scores -43, together -60; the other columns are fully melded.
    EXPECT_EQ(LeftoverTotal(split, none), -60);
    EXPECT_TRUE(AIIsWin(split, none));

    PlayerRec loneHonour = Hand({T(1), T(2), T(3), W(4), W(5), W(6), B(7), B(8), B(9), kDong, kDong, kDong, kNan});
    EXPECT_EQ(LeftoverTotal(loneHonour, none), -100);
    EXPECT_FALSE(AIIsWin(loneHonour, none));

    SeenTable seen{};
    // Each seen copy of a face still held costs 2, so three seen 9 条 move -60 to -66.
    seen(1)(9) = 3;  // three 9 条 on the table
    EXPECT_EQ(LeftoverTotal(split, seen), -66);
}

// CountHandTiles writes back the low byte of each value, dropping the 0x4000 flag, and counts only
// faces 1 to 9.
TEST(EvaluatorTest, CountingKeepsTheLowByteAndSkipsFacelessCodes) {
    PlayerRec r = Hand({static_cast<int16_t>(0x4000 | T(3)), 0x20, 0x2A, T(3)});
    const TileCounts counts = CountHandTiles(r);
    EXPECT_EQ(r.mj(4).value, T(3)) << "the location flag is cleared in the hand";
    EXPECT_EQ(counts(1, 3), 2);
    int total = 0;
    for (int s = 0; s <= 3; ++s)
        for (int f = 1; f <= 9; ++f) total += counts(s, f);
    EXPECT_EQ(total, 2) << "faces 0 and 10 are not counted";
    // Mode 1 with a face outside 1..9 takes nothing out.
    EXPECT_EQ(EvalTile(counts, {}, kEvalWithout, 0x20), EvalTile(counts, {}, kEvalPlain, 0x20));
}

// Mode 1 scores as if one copy of the code were gone: 4-5-6-6 less a 6 gives the plain score of
// 4-5-6.
TEST(EvaluatorTest, ModeOneTakesTheTileOutOfACopyOnly) {
    PlayerRec r = Hand({T(4), T(5), T(6), T(6)});
    const TileCounts counts = CountHandTiles(r);
    const int without = EvalTile(counts, {}, kEvalWithout, static_cast<uint8_t>(T(6)));
    EXPECT_EQ(without, Eval({T(4), T(5), T(6)}, 0, T(6)));
    EXPECT_EQ(counts(1, 6), 2) << "the caller's counts are untouched";
    EXPECT_EQ(EvalTile(counts, {}, kEvalWithout, static_cast<uint8_t>(T(6))), without) << "the same answer twice";
}

// Going by the case names, kind 1 is a chi and kind 2 a peng. A refused chi still reports meld and
// chiPos where an option existed, while no option or a faceless code reports zeros.
TEST(ChoiceTest, ClaimExamples) {
    struct Case { const char* what; std::vector<int16_t> hand; int kind; int16_t discard; bool take; int meld; int chiPos; };
    const Case cases[] = {
        {"chi 4-6 on 5", {T(4), T(6), kDong, kNan}, 1, T(5), true, 4, 5},
        {"no chi into a run (957 against 1000)", {T(1), T(2), T(3)}, 1, T(3), false, 4, 5},
        {"peng on a pair", {T(5), T(5), kDong}, 2, T(5), true, T(5), 0},
        {"no peng out of 4-5-5-6", {T(4), T(5), T(5), T(6)}, 2, T(5), false, T(5), 0},
        {"no chi out of 4-5-6", {T(4), T(5), T(6)}, 1, T(5), false, 4, 6},
        {"no chi option at all", {T(1), T(2), kDong}, 1, T(9), false, 0, 0},
        {"a peng without the pair answers no", {T(5), kDong}, 2, T(5), false, T(5), 0},
        {"a chi of a faceless code answers no", {T(1), T(2)}, 1, 0x2F, false, 0, 0},
    };
    for (const Case& k : cases) {
        PlayerRec r;
        r.First = 4;
        for (size_t i = 0; i < k.hand.size(); ++i) r.mj(4 + int(i)).value = k.hand[i];
        r.sum = static_cast<int16_t>(k.hand.size());
        const ClaimChoice got = AIWantClaim(r, {}, k.kind, static_cast<uint8_t>(k.discard));
        EXPECT_EQ(got.take, k.take) << k.what;
        EXPECT_EQ(got.meld, k.meld) << k.what;
        EXPECT_EQ(got.chiPos, k.chiPos) << k.what;
    }
}

// The third argument is a locked tile code, -1 for none; here 东 stops being chosen once it is
// locked.
TEST(ChoiceTest, DiscardChoice) {
    {
        PlayerRec r = Hand({T(1), T(2), T(3), kZhong, T(5), T(5)});
        EXPECT_EQ(ChooseDiscard(r, {}, -1), T(5)) << "中 stays even as the only honour single";
    }
    {
        PlayerRec r = Hand({T(1), T(2), T(3), kDong, T(5), T(5)});
        EXPECT_EQ(ChooseDiscard(r, {}, -1), kDong);
        EXPECT_NE(ChooseDiscard(r, {}, kDong), kDong) << "the locked tile stays";
    }
    {
        // Two tiles as weak as each other: the earlier position wins.
        PlayerRec r = Hand({kNan, T(1), T(2), T(3), kDong, B(5), B(5)});
        // 南 and 东 score alike, so the earlier entry is chosen.
        EXPECT_EQ(ChooseDiscard(r, {}, -1), kNan);
    }
    {
        PlayerRec r = Hand({kZhong, kZhong});
        EXPECT_EQ(ChooseDiscard(r, {}, -1), kZhong) << "all skipped: the last entry";
    }
}

// ---- The independent model -------------------------------------------------
// The rules again, over a sorted list of faces rather than a count column:
// weights and options are found by counting and searching the list.
struct Model {
    // Faces still free in the one column; take moves them from here into melded.
    std::vector<int> tiles;  // faces, any order
    std::vector<int> melded;
    // False for the honour column, which turns off runs and neighbour weights and selects the
    // honour scoring rule.
    bool suited;

    int count(const std::vector<int>& v, int f) const { return int(std::count(v.begin(), v.end(), f)); }
    bool has(int f) const { return count(tiles, f) > 0; }
    // Expects f to be in tiles; decompose only takes faces that melds returned.
    void take(int f) { tiles.erase(std::find(tiles.begin(), tiles.end(), f)); melded.push_back(f); }

    // Three per copy of j, plus two per copy one face away and one per copy two away in a suit; in
    // 1-1-1-2-3, face 3 weighs 3 + 2 + 3 = 8.
    int weight(int j) const {
        int w = 3 * count(tiles, j);
        if (suited)
            for (int d : {-2, -1, 1, 2})
                if (j + d >= 1 && j + d <= 9) w += (std::abs(d) == 1 ? 2 : 1) * count(tiles, j + d);
        return w;
    }
    // Melds through j as (first face, is triplet), in the order tried.
    std::vector<std::pair<int, bool>> melds(int j) const {
        std::vector<std::pair<int, bool>> out;
        if (count(tiles, j) >= 3) out.push_back({j, true});
        if (suited) {
            if (j <= 7 && has(j + 1) && has(j + 2)) out.push_back({j, false});
            if (j >= 2 && j <= 8 && has(j - 1) && has(j + 1)) out.push_back({j - 1, false});
            if (j >= 3 && has(j - 2) && has(j - 1)) out.push_back({j - 2, false});
        }
        return out;
    }
    // Zero for faces that are absent or cannot join a meld, so they are never the pass's pick.
    int weightOr0(int j) const { return has(j) && !melds(j).empty() ? weight(j) : 0; }

    // Each pass takes one meld through the free face of least nonzero weight, choosing its
    // cheapest meld. It stops when no face can meld or after maxPasses, and returns the number of
    // melds taken.
    int decompose(int maxPasses) {
        int found = 0;
        for (int pass = 0; pass < maxPasses; ++pass) {
            int best = 0;
            for (int j = 1; j <= 9; ++j) {
                const int w = weightOr0(j);
                // The strict comparison keeps the lowest face on equal weights.
                if (w > 0 && (best == 0 || w < weightOr0(best))) best = j;
            }
            if (best == 0) break;
            int cost = 1 << 30;
            std::pair<int, bool> pick{};
            for (auto m : melds(best)) {
                int cst = 0;
                // A triplet costs twice its own weight; a run costs the weights of its two other
                // faces.
                if (m.second) cst = 2 * weightOr0(best);
                else
                    for (int f = m.first; f < m.first + 3; ++f)
                        if (f != best) cst += weightOr0(f);
                if (cst < cost) { cost = cst; pick = m; }
            }
            // Three copies of f for a triplet, else f, f+1 and f+2.
            for (int f = pick.first, k = 0; k < 3; ++k) take(pick.second ? f : f + k);
            ++found;
        }
        return found;
    }
    // Scores only faces still in tiles; melded faces count only as neighbours, or for honours as
    // copies of the same face.
    int score(const std::vector<int>& seen) const {
        int s = 0;
        for (int j = 1; j <= (suited ? 9 : 7); ++j) {
            const int h = count(tiles, j);
            if (h == 0) continue;
            if (!suited) {
                // Honours: -100 for a single, -30 for two or more, -2 per seen copy, +50 per
                // melded copy of the same face.
                s += (h == 1 ? -100 : -30) - 2 * seen[j] + 50 * count(melded, j);
                continue;
            }
            // Each face held costs 60 once, whatever its count, plus 2 per seen copy.
            s -= 60 + 2 * seen[j];
            const int h2 = count(tiles, 2), h5 = count(tiles, 5), h8 = count(tiles, 8);
            // Only faces 2, 5 and 8 get this: 54 if any of them is held twice, else 10, plus 8
            // while fewer than two tiles of those faces are held.
            if (j % 3 == 2) s += (std::max({h2, h5, h8}) >= 2 ? 54 : 10) + (h2 + h5 + h8 < 2 ? 8 : 0);
            // Centre bonus: 4 at face 5, falling to 0 at faces 1 and 9.
            s += 4 - std::abs(j - 5);
            for (int k = 1; k <= 9; ++k) {
                const int d = std::abs(j - k), hk = count(tiles, k), mk = count(melded, k);
                const int num[] = {30, 27, 8, 7, 6};
                const int den[] = {2, 2, 2, 3, 3};
                // Held tiles within four faces add num/den times their count, rounded down: a pair
                // on the same face adds 30, a single one face away 13.
                if (d <= 4) s += num[d] * hk / den[d];
                // Melded copies within two faces add (10 - d) times their count over 2, rounded
                // down: 5, 4 and 4 for one copy at distances 0, 1 and 2.
                if (d < 3) s += (10 - d) * mk / 2;
            }
        }
        return s;
    }
};

// The most disjoint melds a column can hold, by trying every first meld.
int MostMelds(std::array<int, 10> h, bool suited) {
    int first = 1;
    while (first <= 9 && h[first] == 0) ++first;
    if (first > 9) return 0;
    int best = 0;
    // The lowest face is either left over or starts a triplet or a run.
    --h[first];
    best = MostMelds(h, suited);
    ++h[first];
    if (h[first] >= 3) {
        h[first] -= 3;
        best = std::max(best, 1 + MostMelds(h, suited));
        h[first] += 3;
    }
    if (suited && first <= 7 && h[first + 1] > 0 && h[first + 2] > 0) {
        for (int k = 0; k < 3; ++k) --h[first + k];
        best = std::max(best, 1 + MostMelds(h, suited));
    }
    return best;
}

// Every column of up to 14 tiles, at most four of a face.
void EveryColumn(int faces, const std::function<void(const std::array<int, 10>&)>& visit) {
    std::array<int, 10> h{};
    std::function<void(int, int)> rec = [&](int f, int left) {
        if (f > faces) { visit(h); return; }
        for (int n = 0; n <= std::min(4, left); ++n) {
            h[f] = n;
            rec(f + 1, left - n);
        }
        h[f] = 0;
    };
    rec(1, 14);
}

// For each column of one suit, mode 0 must equal 1000 per model meld plus the model score, and
// mode 4 the score alone. The model's meld count may not exceed MostMelds, and the first five
// failures are printed.
void CompareColumns(int suitIndex, int faces, const SeenTable& seen) {
    const int16_t suitBits = static_cast<int16_t>(16 << suitIndex);
    std::vector<int> seenRow(10, 0);
    for (int f = 1; f <= 9; ++f) seenRow[f] = seen(suitIndex)(f);
    long hands = 0, mismatches = 0;
    EveryColumn(faces, [&](const std::array<int, 10>& h) {
        ++hands;
        TileCounts counts;
        Model model{{}, {}, suitIndex > 0};
        for (int f = 1; f <= 9; ++f) {
            counts(suitIndex, f) = static_cast<int16_t>(h[f]);
            for (int k = 0; k < h[f]; ++k) model.tiles.push_back(f);
        }
        // Copied before decompose changes model, so the leftover score comes from a separate run
        // of the same search.
        Model leftover = model;
        const int melds = model.decompose(5);
        leftover.decompose(5);
        const int want0 = 1000 * melds + model.score(seenRow);
        // Face 1 of the suit: in modes 0 and 4 the code only selects the column.
        const uint8_t code = static_cast<uint8_t>(suitBits + 1);
        const int got0 = EvalTile(counts, seen, kEvalPlain, code);
        const int got4 = EvalTile(counts, seen, kEvalLeftover, code);
        bool ok = got0 == want0 && got4 == leftover.score(seenRow) && got0 - got4 == 1000 * melds &&
                  melds <= MostMelds(h, suitIndex > 0);
        if (!ok && ++mismatches <= 5) {
            std::string text;
            for (int f = 1; f <= 9; ++f) text += std::to_string(h[f]);
            ADD_FAILURE() << "column " << text << ": evaluator " << got0 << "/" << got4 << ", model " << want0;
        }
    });
    EXPECT_EQ(mismatches, 0) << "of " << hands << " columns";
}

TEST(EvaluatorModelTest, EverySuitedColumnMatchesTheModel) {
    SeenTable seen{};
    // Seen counts cycle 1, 2, 3, 0 over the 筒 faces, so the seen penalty differs by face.
    for (int f = 1; f <= 9; ++f) seen(3)(f) = static_cast<int16_t>(f % 4);
    CompareColumns(3, 9, seen);
}

TEST(EvaluatorModelTest, EveryHonourColumnMatchesTheModel) {
    SeenTable seen{};
    // Seen counts cycle 1, 2, 0 over the seven honour faces.
    for (int f = 1; f <= 7; ++f) seen(0)(f) = static_cast<int16_t>(f % 3);
    CompareColumns(0, 7, seen);
}

}  // namespace
}  // namespace lanyu::test
