// The last discard laid into its discarder's rows by the next draw.
#include "hand_fixture.h"
#include "table/table_layout.h"

namespace lanyu::test {
namespace {

// Drives LayLastDiscard through layFrom, which sets the last discard's slot (MJlp), its side and
// DealDone, and then reports a draw. Each test checks where the tile image lands, its size and
// stacking order, and what it leaves in the table state: LaidLeft/LaidTop, DrawFlash, DrawCount
// and ownMJLock. Every test starts from newHand(), so the discard rows begin empty. Separate slot
// ranges keep each test's tiles apart. The cases cover all four sides, the reduced screen, the
// cases where nothing is laid (with the pause the manual clock shows), the clearing of the own
// lock, and the restacking of the right side's columns and its count cap.
class LayDiscardTest : public HandTest {
protected:
    // A discard of the side, shown on the slot, then the step of a draw by
    // the given seat.
    void layFrom(int discarder, int slotIndex, uint8_t drawer, int count = 1, int16_t keep = 0) {
        // MJlp names the picture slot of the last discard, which is the slot the tests later read
        // back through slot().
        t().MJlp = static_cast<int16_t>(slotIndex);
        t().LastDiscardSide = static_cast<uint8_t>(discarder);
        // With DealDone set, nothing is laid (the kong case in WhenNothingIsLaid), so the helper
        // always clears it.
        t().DealDone = false;
        BoundedArray<int16_t, 0, 3> tiles;
        // Element 1 of tiles carries the keep flag: nonzero means the server keeps the discard and
        // nothing is laid. count 4 is a deal group, which takes no pause.
        tiles(1) = keep;
        LayLastDiscard(c, drawer, count, tiles);
    }
};

// Nine discards per side: the first two show the step along a row, and the ninth opens the second
// row eight tiles on. For example, side 0 steps 36 right (358 to 394) and its second row sits 32
// higher (438 to 406). Side 1 steps 18 down and its next column is 43 to the right. Side 3 steps
// 18 up and its next column is 43 to the left.
TEST_F(LayDiscardTest, EachSideFillsRowsOfEightTowardsTheMiddle) {
    struct Place { double left, top; };
    struct Case { int side; uint8_t drawer; double w, h; Place first, second, ninth; bool toBack; };
    const Case cases[] = {
        {0, 2, 36, 50, {358, 438}, {394, 438}, {358, 406}, true},
        {1, 1, 48, 35, {287, 238}, {282, 256}, {330, 238}, false},
        {2, 8, 30, 36, {635, 238}, {605, 238}, {635, 260}, false},
        {3, 4, 48, 35, {758, 438}, {753, 420}, {715, 438}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        newHand();
        std::vector<Place> got;
        for (int n = 0; n < 9; ++n) {
            layFrom(k.side, 20 + n, k.drawer);
            Image& img = slot(20 + n);
            got.push_back({img.Left(), img.Top()});
            EXPECT_EQ(img.Width(), k.w);
            EXPECT_EQ(img.Height(), k.h);
            // LaidLeft/LaidTop always hold the place of the tile just laid.
            EXPECT_EQ(t().LaidLeft, img.Left());
            EXPECT_EQ(t().LaidTop, img.Top());
            // DrawFlash is set to 3 on every lay, not counted up.
            EXPECT_EQ(t().DrawFlash, 3);
        }
        EXPECT_EQ(got[0].left, k.first.left);
        EXPECT_EQ(got[0].top, k.first.top);
        EXPECT_EQ(got[1].left, k.second.left);
        EXPECT_EQ(got[1].top, k.second.top);
        EXPECT_EQ(got[8].left, k.ninth.left);
        EXPECT_EQ(got[8].top, k.ninth.top);
        // Side 3 is left out because its columns are restacked (see the test below). The ninth
        // tile of side 0 goes to the very back, those of sides 1 and 2 to the very front.
        if (k.side != 3) EXPECT_EQ(zIndex(slot(28)), k.toBack ? 0 : int(form->Pic1.items().size()) - 1);
    }
}

TEST_F(LayDiscardTest, ASmallScreenRoundsTheNextRowHalfToEven) {
    newHand(800, 600);
    // Nine discards from side 0, so slot 28 opens the second row on the 800 x 600 screen.
    for (int n = 0; n < 9; ++n) layFrom(0, 20 + n, 2);
    // 342 - 39 + 18 x 0.78125 = 317.0625
    EXPECT_EQ(slot(28).Top(), 317);
    EXPECT_EQ(slot(28).Left(), 280);
}

// Slot 30 is placed at 400,300 first, so an unchanged Left of 400 proves it was not laid.
// DrawFlash, ownMJLock and side 1's DiscardTop (238 at start) must keep their values. Three cases
// pause 400 on the clock, while the cases with no discard and with a kong pause not at all.
TEST_F(LayDiscardTest, WhenNothingIsLaid) {
    struct Case { const char* what; int16_t mjlp; int side; uint8_t drawer; bool dealDone; int16_t keep; int64_t pause; };
    const Case cases[] = {
        {"no discard yet", -1, 1, 1, false, 0, 0},
        {"an own discard and a draw of a seat other than the next", 30, 0, 4, false, 0, 400},
        {"a kong before the draw", 30, 1, 1, true, 0, 0},
        {"the server keeps the discard", 30, 1, 1, false, 1, 400},
        {"a side off the table", 30, 4, 1, false, 0, 400},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        newHand();
        slot(30).Move(400, 300, 36, 50);
        t().MJlp = k.mjlp;
        t().LastDiscardSide = static_cast<uint8_t>(k.side);
        t().DealDone = k.dealDone;
        t().DrawFlash = 0;
        // Set to 1 to show that no blocked case clears the own lock.
        t().ownMJLock = 1;
        BoundedArray<int16_t, 0, 3> tiles;
        tiles(1) = k.keep;
        // The difference on the manual clock measures any pause LayLastDiscard makes, even when it
        // lays nothing.
        const int64_t start = clock().now();
        LayLastDiscard(c, k.drawer, 1, tiles);
        EXPECT_EQ(clock().now() - start, k.pause);
        EXPECT_EQ(slot(30).Left(), 400);
        EXPECT_EQ(t().DrawFlash, 0);
        EXPECT_EQ(t().ownMJLock, 1);
        EXPECT_EQ(side(1).DiscardTop, 238);
    }
}

// Side 0's discard laid by drawer 2 clears ownMJLock and lands at 358, the first place of side 0's
// row.
TEST_F(LayDiscardTest, AnOwnDiscardLaidByTheNextSeatsDrawClearsTheLock) {
    newHand();
    t().ownMJLock = 1;
    layFrom(0, 30, 2, 4);  // a deal group: no pause
    EXPECT_EQ(t().ownMJLock, 0);
    EXPECT_EQ(slot(30).Left(), 358);
}

// Seventeen discards from side 3. When the ninth (slot 48) opens the second column, it alone comes
// to the front. After the seventeenth, tile 16 is front-most, then slots 48 to 55 from oldest to
// newest, and the whole first column (40 to 47) lies behind them.
TEST_F(LayDiscardTest, TheRightColumnsAreRestackedOldestInFront) {
    newHand();
    for (int n = 0; n < 17; ++n) {
        layFrom(3, 40 + n, 4);
        if (n == 8) {
            EXPECT_EQ(zIndex(slot(48)), int(form->Pic1.items().size()) - 1) << "only tile 8 comes forward";
        }
    }
    // DrawCount goes up by one for each tile laid, here 17.
    EXPECT_EQ(t().DrawCount, 17);
    // Front to back: tile 16, then the second column from its oldest tile.
    std::vector<int> order;
    for (int n : {56, 48, 49, 50, 51, 52, 53, 54, 55}) order.push_back(zIndex(slot(n)));
    for (size_t i = 1; i < order.size(); ++i) EXPECT_GT(order[i - 1], order[i]) << i;
    for (int n = 40; n <= 47; ++n) EXPECT_LT(zIndex(slot(n)), order.back());
}

// Past 24 tiles DrawCount stops at 24, yet tiles 25 and 26 are still moved to the place
// LaidLeft/LaidTop record, at the right side's width of 48.
TEST_F(LayDiscardTest, MoreThanTwentyFourTilesOnTheRightAreStillLaid) {
    newHand();
    for (int n = 0; n < 26; ++n) layFrom(3, 40 + n, 4);
    EXPECT_EQ(t().DrawCount, 24);
    EXPECT_EQ(slot(65).Left(), t().LaidLeft);
    EXPECT_EQ(slot(65).Top(), t().LaidTop);
    EXPECT_EQ(slot(65).Width(), 48);
}

}  // namespace
}  // namespace lanyu::test
