// Deal groups, single draws and replacement draws from the two wall pointers.
#include "hand_fixture.h"

namespace lanyu::test {
namespace {

// Same order as newHand's seats, so index s names side s: side 1 is seat 8, side 2 seat 4, side 3
// seat 2.
constexpr uint8_t kSeatAtSide[4] = {1, 8, 4, 2};

class DrawTest : public HandTest {
protected:
    // Fills the draw array from element 0 up. Elements not given keep their default value.
    void draw(int s, int count, std::initializer_list<int16_t> codes = {}) {
        BoundedArray<int16_t, 0, 3> tiles;
        int i = 0;
        for (int16_t v : codes) tiles(i++) = v;
        PlayerDraw(c, kSeatAtSide[s], static_cast<uint8_t>(count), tiles);
    }
    // A single draw carries its tile in element 3 with count 1, unlike a deal group, which uses
    // elements 0 to 3.
    void singleDraw(int s, int16_t code = 0) {
        BoundedArray<int16_t, 0, 3> tiles;
        tiles(3) = code;
        PlayerDraw(c, kSeatAtSide[s], 1, tiles);
    }
    // Twelve tiles on wallSlots 0 .. 11, in this order.
    void dealOwnTwelve() {
        t().WallFront = 0;
        draw(0, 4, {0x17, 0x45, 0x22, 0x83});
        draw(0, 4, {0x11, 0x41, 0x89, 0x25});
        draw(0, 4, {0x46, 0x13, 0x81, 0x29});
    }
    // Collects the codes of the concealed entries, from First for sum entries, in their current
    // order.
    std::vector<int16_t> ownValues() {
        std::vector<int16_t> v;
        for (int i = side(0).First; i < side(0).First + side(0).sum; ++i) v.push_back(side(0).mj(i).value);
        return v;
    }
};

// The wall has slots 0 to 135. The front pointer steps up one slot and wraps from 135 to 0. The
// back pointer takes a stack of two slots and then moves down one stack, so 100 and 101 come
// before 98 and 99.
TEST_F(DrawTest, WallPointersWalkTheSlotsAndStepOverTheBaoStack) {
    struct Case {
        const char* what;
        bool back;
        int16_t start;
        std::vector<int> baoMarks;  // wallSlots marked 1 and 2
        std::vector<int> wallSlots;     // taken by five single draws
    };
    const Case cases[] = {
        {"front across the end", false, 133, {}, {133, 134, 135, 0, 1}},
        {"back, stack by stack", true, 100, {}, {100, 101, 98, 99, 96}},
        {"back across the start", true, 0, {}, {0, 1, 134, 135, 132}},
        {"back over the bao stack", true, 92, {90, 91}, {92, 93, 88, 89, 86}},
        {"front over the bao stack", false, 88, {90, 91}, {88, 89, 92, 93, 94}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        newHand();
        (k.back ? t().WallBack : t().WallFront) = k.start;
        // Slots marked 1 and 2 are passed over in both directions. The slot marked 3 right after
        // them is taken by a front draw.
        if (!k.baoMarks.empty()) {
            t().WallSlot(k.baoMarks[0]) = 1;
            t().WallSlot(k.baoMarks[1]) = 2;
            t().WallSlot(k.baoMarks[1] + 1) = 3;  // drawable
        }
        std::vector<int> taken;
        for (int n = 0; n < 5; ++n) {
            // In these cases a draw that starts with DrawDone false is taken from the back
            // pointer. Every draw leaves DrawDone true.
            t().DrawDone = !k.back;
            singleDraw(2);
            // The image of each newly filled entry is the wall slot the draw took.
            taken.push_back(side(2).mj(side(2).First + n).image);
            EXPECT_TRUE(t().DrawDone);
        }
        EXPECT_EQ(taken, k.wallSlots);
    }
}

// Starting the front pointer at 134 makes the group wrap: slots 134, 135, 0 and 1 are taken and
// the pointer ends at 2.
TEST_F(DrawTest, ALocalDealGroupTakesFourFrontSlotsInDealOrder) {
    newHand();
    t().WallFront = 134;
    BoundedArray<int16_t, 0, 3> tiles;
    const int16_t sent[4] = {0x1045, 0x17, 0x81, 0x29};
    for (int j = 0; j < 4; ++j) tiles(j) = sent[j];
    // Seat 1 is the local seat. The first code carries upper bits, and these are expected to be
    // dropped.
    PlayerDraw(c, 1, 4, tiles);

    const int16_t codes[4] = {0x45, 0x17, 0x81, 0x29};
    const int wallSlots[4] = {134, 135, 0, 1};
    const int faces[4] = {22, 6, 27, 17};
    const PlayerRec& r = side(0);
    EXPECT_EQ(r.sum, 4);
    EXPECT_EQ(t().WallFront, 2);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        // The local hand starts at entry 4, so the group fills entries 4 to 7 in the order they
        // were sent.
        const MJEntry& e = r.mj(4 + j);
        EXPECT_EQ(e.value, codes[j]);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.image, wallSlots[j]);
        EXPECT_EQ(tiles(j), faces[j]) << "the caller's array holds face indexes";
        EXPECT_TRUE(shows(wallSlots[j], 144 + faces[j]));
        // Each dealt tile sits at 40 plus 48 per entry index, on the hand row at top 574.
        EXPECT_EQ(slot(wallSlots[j]).Left(), 40 + (4 + j) * 48);
        EXPECT_EQ(slot(wallSlots[j]).Top(), 574);
        EXPECT_EQ(slot(wallSlots[j]).Width(), 48);
        EXPECT_EQ(slot(wallSlots[j]).Height(), 78);
    }
}

// A dealer's hand is complete at fourteen tiles and a non-dealer's at thirteen. Only the draw that
// completes the hand pauses and sorts it.
TEST_F(DrawTest, TheDealtLocalHandIsTurnedForASecondAndShownSorted) {
    struct Case { bool dealer; int draws; int lastLeft; };
    // The dealer's fourteenth tile stands apart, a non-dealer's thirteenth does not.
    for (const Case& k : {Case{true, 2, 40 + 17 * 48 + 24}, Case{false, 1, 40 + 16 * 48}}) {
        SCOPED_TRACE(k.dealer);
        newHand();
        side(0).IsDealer = k.dealer ? -1 : 0;
        dealOwnTwelve();
        const int16_t extra[2] = {0x42, 0x14};
        int64_t pause = 0;
        for (int n = 0; n < k.draws; ++n) {
            // The clock is read around each single draw, so a pause shows up as the time that
            // passed during that draw.
            const int64_t start = clock().now();
            singleDraw(0, extra[n]);
            pause = clock().now() - start;
            if (n + 1 < k.draws) EXPECT_EQ(pause, 0);
        }
        // Only the completing draw takes 1000 clock units.
        EXPECT_EQ(pause, 1000);
        std::vector<int16_t> want = {0x17, 0x45, 0x22, 0x83, 0x11, 0x41, 0x89, 0x25, 0x46, 0x13, 0x81, 0x29, 0x42, 0x14};
        want.resize(12 + k.draws);
        // Sorts by suit nibble descending and then by face ascending. For example, 0x83 comes
        // before 0x45, then 0x29, then 0x17.
        std::sort(want.begin(), want.end(), [](int16_t a, int16_t b) {
            return (a & 0xF0) != (b & 0xF0) ? (a & 0xF0) > (b & 0xF0) : (a & 0xF) < (b & 0xF);
        });
        EXPECT_EQ(ownValues(), want);
        const PlayerRec& r = side(0);
        for (int i = r.First; i < r.First + r.sum; ++i)
            EXPECT_TRUE(shows(r.mj(i).image, TilePictureNumber(r.mj(i).value, 4))) << i;
        // The dealer's last tile is entry 17 (First 4 plus 13), moved 24 further right, while a
        // non-dealer's entry 16 keeps its plain step.
        EXPECT_EQ(slot(r.mj(r.First + r.sum - 1).image).Left(), k.lastLeft);
    }
}

// After the deal, a front draw keeps the order the hand had, while a replacement draw from the
// back sorts the first twelve tiles. In both cases the disturbed tiles are put back in line.
TEST_F(DrawTest, InPlayTheHandIsStraightenedAndTheNewTileStandsApart) {
    struct Case { bool replacement; int newSlot; bool sorted; };
    for (const Case& k : {Case{false, 12, false}, Case{true, 60, true}}) {
        SCOPED_TRACE(k.replacement);
        newHand();
        side(0).IsDealer = -1;  // thirteen tiles after the draw do not complete a dealt hand
        dealOwnTwelve();
        // LockedTile 1 marks play after the opening deal.
        t().LockedTile = 1;
        t().WallBack = 60;
        const std::vector<int16_t> dealt = ownValues();
        // One tile is raised and one shifted, to check that the draw puts both back on the row.
        slot(side(0).mj(6).image).setTop(554);  // a lifted tile
        slot(side(0).mj(9).image).setLeft(1);
        t().DrawDone = !k.replacement;
        // The draw's upper bits are expected to be dropped, leaving 0x47.
        singleDraw(0, 0x2047);

        const PlayerRec& r = side(0);
        for (int i = r.First; i < r.First + 12; ++i) {
            EXPECT_EQ(slot(r.mj(i).image).Left(), 40 + i * 48) << i;
            EXPECT_EQ(slot(r.mj(i).image).Top(), 574) << i;
        }
        // The new tile is the last value and is removed before comparing the first twelve with the
        // dealt order.
        std::vector<int16_t> before = ownValues();
        before.pop_back();
        EXPECT_EQ(before == dealt, !k.sorted);
        EXPECT_EQ(r.mj(16).value, 0x47);
        // The front pointer ends at 12 after the twelve dealt slots, while the back draw takes
        // slot 60.
        EXPECT_EQ(r.mj(16).image, k.newSlot);
        EXPECT_EQ(slot(k.newSlot).Left(), 40 + 16 * 48 + 24);
        EXPECT_TRUE(shows(k.newSlot, 144 + 2 * 9 + 6));
        EXPECT_TRUE(t().DrawDone);
    }
}

// Other sides show backs in their own direction and size. A single draw stands 10 further along
// the row than a deal group would put the same entry.
TEST_F(DrawTest, OtherSidesShowStandingBacksDealtInRowsAndDrawnApart) {
    struct Place { double left, top; };
    struct Case { int side; double w, h; int picture; Place q4, q8apart; bool inFront; };
    // Entry q of side 1 at (150 - 5q, 180 + 17.5q), side 2 at (780 - 36q, 122),
    // side 3 at (942 - 5(q + 1), 530 - 17.5(q + 1)).
    const Case cases[] = {
        {1, 35, 66, 43, {130, 250}, {110, 180 + 140 + 10}, true},
        {2, 36, 50, 79, {636, 122}, {780 - 288 - 10, 122}, false},
        {3, 35, 66, 115, {917, 442.5}, {897, 530 - 157.5 - 10}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        newHand();
        // Entries 4 to 7 take wall slots 20 to 23.
        t().WallFront = 20;
        draw(k.side, 4);
        const PlayerRec& r = side(k.side);
        EXPECT_EQ(r.sum, 4);
        EXPECT_EQ(r.mj(4).image, 20);
        EXPECT_EQ(r.mj(4).status, 1);
        EXPECT_EQ(r.mj(7).image, 23);
        EXPECT_EQ(slot(20).Left(), k.q4.left);
        EXPECT_EQ(slot(20).Top(), k.q4.top);
        EXPECT_EQ(slot(20).Width(), k.w);
        EXPECT_EQ(slot(20).Height(), k.h);
        EXPECT_TRUE(shows(20, k.picture));
        const int top = int(form->Pic1.items().size()) - 1;
        // Side 1's hand stays three items below the top. Sides 2 and 3 are stacked at the bottom.
        EXPECT_EQ(zIndex(slot(23)), k.inFront ? top - 3 : 0) << "under the wealth marks and the prize button";

        t().LockedTile = 1;
        t().WallFront = 40;
        draw(k.side, 4);  // a deal group never stands apart, even in play
        // The second group fills entries 8 to 11. The offsets take out the 10 a single draw would
        // add, so entry 8 sits in its plain row place.
        EXPECT_EQ(slot(40).Left(), k.q8apart.left + (k.side == 2 ? 10 : 0));
        EXPECT_EQ(slot(40).Top(), k.q8apart.top + (k.side == 1 ? -10 : k.side == 3 ? 10 : 0));
        t().WallFront = 50;
        // The count is set back to 4 so that the single draw also lands on entry 8 and can be
        // compared with the deal-group spot.
        side(k.side).sum = 4;
        singleDraw(k.side);
        EXPECT_EQ(slot(50).Left(), k.q8apart.left);
        EXPECT_EQ(slot(50).Top(), k.q8apart.top);
    }
}

// The count runs across all sides: five single draws of any sides end the opening deal and change
// LockedTile from -1 to 1.
TEST_F(DrawTest, TheFifthSingleDrawOfAHandEndsTheOpeningDeal) {
    newHand();
    const int sides[5] = {1, 2, 3, 1, 2};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(t().LockedTile, -1) << n;
        singleDraw(sides[n]);
    }
    EXPECT_EQ(t().LockedTile, 1);
    EXPECT_EQ(t().SingleDrawCount, 5);
}

TEST_F(DrawTest, TheDrawFirstLaysTheLastDiscard) {
    newHand();
    giveOtherHand(1, 13, 40);
    // Side 1 discards its last hand picture, slot 52, which goes to the middle.
    PlayerDiscard(c, 8, 0x45, -1);
    EXPECT_FALSE(t().DealDone);
    singleDraw(2);
    // The next draw first moves that discard from the middle to 287, 238 and sets DrawFlash to 3.
    EXPECT_EQ(slot(52).Left(), 287);
    EXPECT_EQ(slot(52).Top(), 238);
    EXPECT_EQ(t().DrawFlash, 3);
    // Laying the discard does not mark the deal done.
    EXPECT_FALSE(t().DealDone);
}

TEST_F(DrawTest, AFullHandEndsTheClient) {
    newHand();
    // A side already holding fourteen tiles cannot take another.
    side(2).sum = 14;
    EXPECT_THROW(singleDraw(2), ClientEnded);
}

}  // namespace
}  // namespace lanyu::test
