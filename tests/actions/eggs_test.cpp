// Eggs laid down by the side seats, and tiles added to their eggs and pengs.
#include "action_fixture.h"
#include "mainwindow/main_form.h"

namespace lanyu::test {
namespace {

// One egg to lay: its name labels the trace, p holds the three tile values passed to action 512 in
// order, and wind picks which table must hold them (WindEgg rather than meld entries) and which
// counts to expect.
struct EggCase {
    const char* name;
    int p[3];
    bool wind;
};
const EggCase kEggs[] = {
    {"wind egg", {H(1), H(2), H(3)}, true},
    {"dragon egg", {H(5), H(6), H(7)}, false},
    {"幺 egg", {T(1), W(1), B(1)}, false},
    {"九 egg", {T(9), W(9), B(9)}, false},
};

// Count and first tile control the egg tables hold for tile.
std::pair<int, int> eggEntry(const PlayerRec& r, int tile) {
    // The face is the low four bits of the tile value and the suit the bits above them.
    const int face = tile & 15, suit = tile >> 4;
    // Honour tiles read the HonourEgg tables, indexed by face minus one.
    if (suit == 1) return {r.HonourEggCount(face - 1), r.HonourEggImg(face - 1)(0)};
    // Suit code 2 maps to index 1 and 4 to index 2; every other suit maps to 3.
    const int s = suit == 2 ? 1 : suit == 4 ? 2 : 3;
    // Face 1 reads the Yao tables; any other face reads the Jiu tables.
    return face == 1 ? std::pair{int(r.YaoEggCount(s)), int(r.YaoEggImg(s - 1)(0))}
                     : std::pair{int(r.JiuEggCount(s)), int(r.JiuEggImg(s - 1)(0))};
}

class Eggs : public ActionTest {};

TEST_F(Eggs, EachEggOfEachSideIsLaidAndNoted) {
    for (const EggCase& k : kEggs)
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(testing::Message() << k.name << ", side " << s);
            // fresh() resets the table so that each egg and side pair starts from the same state.
            fresh();
            dealSide(s, 14);
            PlayerRec& r = side(s);
            int before[18];
            // The 14 dealt tiles fill entries 4 to 17. Their images are saved first because laying
            // the egg moves them out of the row.
            for (int m = 0; m <= 17; ++m) before[m] = r.mj(m).image;
            act(s, 512, k.p[0], k.p[1], k.p[2]);

            // 14 dealt minus the three laid leaves 11.
            EXPECT_EQ(r.sum, 11);
            // A meld egg moves First and MeldCursor from 4 to 7. A wind egg takes no meld entries,
            // so both stay at 4.
            EXPECT_EQ(r.First, k.wind ? 4 : 7);
            EXPECT_EQ(r.MeldCursor, k.wind ? 4 : 7);
            EXPECT_EQ(r.WindEggCount, k.wind ? 3 : 0);
            int tiles[3];
            for (int i = 0; i <= 2; ++i) {
                // A wind egg is the row's last three tiles, the others its first three.
                tiles[i] = k.wind ? before[4 + 14 - 3 + i] : before[4 + i];
                const MJEntry& e = k.wind ? r.WindEgg(i) : r.mj(2 + i);
                EXPECT_EQ(e.image, tiles[i]);
                EXPECT_EQ(e.status, 11);
                EXPECT_EQ(e.value, k.p[i]);
                // Wind tiles go to places -2 to 0 on side 2 and -1 to 1 on the other sides. Meld
                // egg tiles go to places 2 to 4, matching entries 2 to 4.
                const double place = k.wind ? i - (s == 2 ? 2 : 1) : 2 + i;
                expectAt(tiles[i], meldAt(s, place));
                EXPECT_TRUE(shows(tiles[i], TilePictureNumber(k.p[i], s))) << i;
                // The egg's table must count exactly one tile, and its first image must be the
                // laid tile.
                EXPECT_EQ(eggEntry(r, k.p[i]), std::pair(1, tiles[i])) << i;
            }
            // On side 1 each later tile lies in front of the one before it. On side 3 each earlier
            // tile lies in front, for both kinds of egg.
            if (s == 1) {
                EXPECT_TRUE(z(tiles[0]) < z(tiles[1]) && z(tiles[1]) < z(tiles[2]));
            }
            if (s == 3 && k.wind) {
                EXPECT_TRUE(z(tiles[2]) < z(tiles[1]) && z(tiles[1]) < z(tiles[0]));
            }
            if (s == 3 && !k.wind) {
                EXPECT_TRUE(z(tiles[0]) > z(tiles[1]) && z(tiles[1]) > z(tiles[2]));
            }
            // The word is 802 for side 1, 812 for side 2 and 822 for side 3.
            EXPECT_TRUE(wordShows(802 + 10 * (s - 1)));
        }
}

TEST_F(Eggs, BesideADragonEggTheLeftSeatsWindsLieBehindEverything) {
    dealSide(1, 14);
    // The dragon egg is laid first, so the wind egg's order is checked with meld tiles already on
    // the table.
    act(1, 512, H(5), H(6), H(7));
    act(1, 512, H(1), H(3), H(4));
    const PlayerRec& r = side(1);
    EXPECT_EQ(z(r.WindEgg(0).image), 0);
    EXPECT_EQ(z(r.WindEgg(1).image), 1);
    EXPECT_EQ(z(r.WindEgg(2).image), 2);
    EXPECT_EQ(r.MeldCursor, 7) << "a wind egg takes no meld entries";
}

// The first egg fills entries 2 to 4 and the second fills 5 to 7, so the cursor goes from 4 to 7
// to 10.
TEST_F(Eggs, TwoMeldEggsOfOneSeatLieInConsecutiveSlots) {
    dealSide(2, 14);
    act(2, 512, H(5), H(6), H(7));
    act(2, 512, T(9), W(9), B(9));
    EXPECT_EQ(side(2).MeldCursor, 10);
    expectAt(side(2).mj(5).image, meldAt(2, 5));
    expectAt(side(2).mj(7).image, meldAt(2, 7));
}

// ---- tiles added to a side seat's eggs and pengs ----

struct AddCase {
    const char* name;
    int egg[3];     // laid first, 0 none
    bool peng;      // a peng of the added tile is laid first
    int added;
    int stackedOn;  // egg tile the addition stacks on, 0 none
};
// "the fourth wind" adds the one wind missing from the egg, so it stacks on nothing and becomes
// WindEgg(3). "a laid wind again" stacks on its copy.
const AddCase kAdds[] = {
    {"added kong on a peng", {}, true, W(5), 0},
    {"on the dragon egg", {H(5), H(6), H(7)}, false, H(6), H(6)},
    {"a laid wind again", {H(1), H(2), H(4)}, false, H(2), H(2)},
    {"the fourth wind", {H(1), H(2), H(4)}, false, H(3), 0},
    {"on the 幺 egg", {T(1), W(1), B(1)}, false, W(1), W(1)},
    {"on the 九 egg", {T(9), W(9), B(9)}, false, B(9), B(9)},
    {"a tile with no group", {}, false, W(7), 0},
};

TEST_F(Eggs, AddedTilesStackOntoTheirGroupAndBecomeTheLastDiscard) {
    for (const AddCase& k : kAdds)
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(testing::Message() << k.name << ", side " << s);
            fresh();
            // Only 13 tiles are dealt here. The single tile dealt later is the one that is added.
            dealSide(s, 13);
            PlayerRec& r = side(s);
            if (k.egg[0]) act(s, 512, k.egg[0], k.egg[1], k.egg[2]);
            if (k.peng) {
                // Another seat discards the tile so that side s can peng it with action 8. Side s
                // then discards T(8) to end its turn.
                discardBy(s == 1 ? 2 : 1, k.added);
                act(s, 8, k.added, k.added, k.added);
                discardBy(s, T(8));
            }
            dealSide(s, 1);
            // The row's last entry holds the tile just dealt, which action 64 adds.
            const int T_ = r.mj(r.First + r.sum - 1).image;
            const QPointF was(slot(T_).Left(), slot(T_).Top());
            const int sum = r.sum, first = r.First, cursor = r.MeldCursor;
            // The entry is used only where stackedOn is set. Its count and image are read before
            // the addition changes them.
            const auto entryBefore = eggEntry(r, k.stackedOn ? k.stackedOn : H(1));
            act(s, 64, 0, 0, k.added);

            // The added tile leaves the row but takes no new entry, so First and MeldCursor stay
            // where they were.
            EXPECT_EQ(r.sum, sum - 1);
            EXPECT_EQ(r.First, first);
            EXPECT_EQ(r.MeldCursor, cursor);
            EXPECT_EQ(c.st.table.MJlp, T_);
            EXPECT_EQ(c.st.table.LastDiscardTile, k.added);
            EXPECT_FALSE(c.st.table.DrawDone);
            EXPECT_TRUE(c.st.table.DealDone);
            EXPECT_TRUE(slot(T_).Visible());
            EXPECT_EQ(slot(T_).Width(), c.st.table.TileW(s));
            const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
            QPointF want;
            if (k.stackedOn) {
                const Image& under = slot(entryBefore.second);
                // A stacked tile lies 18 * Y above the tile under it, and that group's count rises
                // by one.
                want = {under.Left(), under.Top() - 18 * Y};
                EXPECT_EQ(eggEntry(r, k.added).first, entryBefore.first + 1);
            } else if (k.egg[0]) {
                // Each side has its own offset from HandLeft. Index 0 is unused because s runs
                // from 1 to 3.
                const double w[4] = {0, 0.84 * c.st.table.TileW(1), -1.0 * c.st.table.TileW(2),
                                     -10 * X - 0.84 * c.st.table.TileW(3)};
                want = {r.HandLeft + w[s], double(r.HandTop)};
                EXPECT_EQ(r.WindEggCount, 4);
                EXPECT_EQ(r.WindEgg(3).value, k.added);
                EXPECT_EQ(eggEntry(r, k.added), std::pair(1, T_));
            } else if (k.peng) {
                // The kong's fourth tile lies over the peng's middle entry, 3. On side 2 its
                // height is measured from HandTop; on the other sides it is measured from the
                // middle tile.
                const QPointF middle = meldAt(s, 3);
                want = {middle.x(), s == 2 ? r.HandTop - 18 * Y : middle.y() - 17 * Y};
            } else {
                want = was;  // no group: the tile stays a face-down tile of the row
                EXPECT_TRUE(shows(T_, 36 * s + 7));
            }
            expectAt(T_, want);
            if (k.stackedOn || k.egg[0] || k.peng) {
                EXPECT_TRUE(shows(T_, TilePictureNumber(k.added, s)));
            }
            // The word is 806 for side 1, 816 for side 2 and 826 for side 3.
            EXPECT_TRUE(wordShows(806 + 10 * (s - 1)));
        }
}

// A copy just added to an egg and claimed at once by a peng leaves the egg's
// count; the egg's own tile never does.
TEST_F(Eggs, APengTakesAJustAddedCopyBackOutOfTheEgg) {
    dealSide(2, 14);
    dealSide(3, 13);
    act(2, 512, H(5), H(6), H(7));
    discardBy(2, T(2));
    dealSide(2, 1);
    act(2, 64, 0, 0, H(5));
    // Index 4 is H(5): its egg tile plus the added copy make a count of 2.
    ASSERT_EQ(side(2).HonourEggCount(4), 2);
    act(3, 8, H(5), H(5), H(5));
    EXPECT_EQ(side(2).HonourEggCount(4), 1);
    EXPECT_EQ(side(3).mj(4).image, side(2).HonourEggImg(4)(1)) << "the copy now lies in the peng";

    discardBy(3, T(2));
    // H(6) was laid in the egg but never added, so a peng of another H(6) must leave the egg's
    // count at 1.
    discardBy(1, H(6));
    act(3, 8, H(6), H(6), H(6));
    EXPECT_EQ(side(2).HonourEggCount(5), 1) << "a tile that was never added is not taken back";
}

}  // namespace
}  // namespace lanyu::test
