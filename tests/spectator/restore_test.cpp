// The full table restore (command 40) through the dispatcher: one frame per
// seat, the burst finished by its fourth frame.
#include "dispatch/dispatch_fixture.h"
#include "platform/number_rules.h"
#include "support/hand_frames.h"

namespace lanyu::test {
namespace {

class RestoreTest : public ArmTest {
protected:
    RestoreTest() {
        seatAt(0);  // seat bits 1, 8, 4, 2 at sides 0 to 3
        c.st.table.WallFront = 100;
        c.st.table.WallBack = 98;
    }
    Image& slot(int i) { return form->MJ_Image(i); }
    PlayerRec& side(int s) { return c.st.shared.custom(s); }
    // Three seats with nothing, so a burst can be finished around one frame.
    void emptySeats(int except) {
        for (int bit : {1, 2, 4, 8})
            if (bit != except) dispatch(Restore(bit, 0, 10, 135, {}, {}));
    }
};

TEST_F(RestoreTest, KongAndLaidAsideTiles) {
    c.st.table.LockedTile = 0x27;
    // The left seat: a kong of 3 条, a peng of 9 筒, a 中 and a 7 条 laid aside.
    dispatch(Restore(8, 2, 20, 135, {0x41, 0x42}, {0x23, 0x15, 0x89, 0x23, 0x89, 0x27, 0x23, 0x89, 0x23}));
    PlayerRec& r = side(1);
    const auto& sp = c.st.spectator;
    EXPECT_EQ(r.StackCountA, 1);
    EXPECT_EQ(r.StackCountB, 1);
    EXPECT_EQ(sp.MeldInfo(1)(0), 100) << "the 中 takes the first slot";
    EXPECT_EQ(sp.MeldInfo(1)(4), 101);
    EXPECT_EQ(r.MeldCursor, 10) << "two melds, the kong's fourth tile without an entry";
    EXPECT_EQ(r.First, 10);
    EXPECT_EQ(r.sum, 2);
    // Sorted: 9 筒 before 3 条, each meld on three entries from the seat's first.
    EXPECT_EQ(r.mj(2).value, 0x89);
    EXPECT_EQ(r.mj(5).value, 0x23);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(r.mj(k).status, 3) << "the peng " << k;
    for (int k = 5; k <= 7; ++k) EXPECT_NE(r.mj(k).status, 3) << "a kong is no peng to add to " << k;
    EXPECT_EQ(r.mj(0).image, 100) << "entry 0 keeps the first 中";
    const Image& fourth = slot(108);
    EXPECT_DOUBLE_EQ(fourth.Top(), slot(106).Top() - 18 * Y()) << "on the middle tile of its three";
    EXPECT_DOUBLE_EQ(fourth.Left(), slot(106).Left());
    EXPECT_EQ(r.mj(10).image, 109) << "the concealed tiles follow";
    EXPECT_FALSE(sp.ShowActionOn) << "one frame does not finish the burst";
}

// Three winds are the seat's wind egg, beside its melds and in no meld entry;
// a second 东 stands on the egg's 东 as a tile added to it.
TEST_F(RestoreTest, AWindEggAndATileAddedToIt) {
    dispatch(Restore(8, 0, 20, 135, {0x41, 0x42}, {0x11, 0x13, 0x11, 0x12}));
    const PlayerRec& r = side(1);
    EXPECT_EQ(r.MeldCursor, 4);
    EXPECT_EQ(r.First, 4);
    EXPECT_EQ(r.sum, 2);
    EXPECT_EQ(r.WindEggCount, 3);
    const double h = ToInt16(35 * Y());
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(r.WindEgg(i).value, 0x11 + i);
        EXPECT_EQ(r.WindEgg(i).status, 11);
        EXPECT_EQ(r.HonourEggImg(i)(0), r.WindEgg(i).image);
        EXPECT_NEAR(slot(r.WindEgg(i).image).Left(), r.HandLeft - 5 * X() * (i - 1), 1e-3) << i;
        EXPECT_NEAR(slot(r.WindEgg(i).image).Top(), r.HandTop + (i - 1) * (h - 17 * Y()), 1e-3) << i;
    }
    EXPECT_EQ(r.HonourEggCount(0), 2);
    EXPECT_EQ(r.HonourEggCount(1), 1);
    const Image& added = slot(r.HonourEggImg(0)(1));
    EXPECT_NEAR(added.Top(), slot(r.HonourEggImg(0)(0)).Top() - 18 * Y(), 1e-3);
    EXPECT_EQ(added.Left(), slot(r.HonourEggImg(0)(0)).Left());
}

TEST_F(RestoreTest, TheFourthFrameFinishesTheBurst) {
    dispatch(Restore(1, 3, 40, 133, {0x41, 0x42, 0x43}, {}));
    dispatch(Restore(2, 0, 30, 135, {}, {}));
    dispatch(Restore(4, 1, 50, 131, {0x11}, {}));
    const auto& sp = c.st.spectator;
    EXPECT_EQ(c.st.table.WallFront, 100) << "the front moves at the end of the burst";
    dispatch(Restore(8, 0, 10, 135, {}, {}));
    EXPECT_TRUE(sp.ShowActionOn);
    EXPECT_EQ(sp.RestoreFront, 50) << "the largest front value";
    EXPECT_EQ(sp.RestoreBack, 131) << "the smallest back value";
    EXPECT_EQ(c.st.table.WallFront, (100 + 50) % 136);
    EXPECT_EQ(c.st.table.WallBack, (98 + 131 + 1) % 136);
    EXPECT_EQ(sp.RestoreIndex, 4 + 1 + 4) << "four tiles, the skipped slot, four discards";
    EXPECT_EQ(sp.RestoreMsgCount, 0);
    EXPECT_DOUBLE_EQ(slot(105).Left(), side(0).DiscardRowLeft) << "the watched seat's first discard, face down";
    EXPECT_EQ(side(0).DiscardLeft, ToInt16(side(0).DiscardRowLeft + 3 * ToInt16(36 * X())));
    // The wall left: from the new front (14) round to the back (92).
    for (int s : {14, 50, 91}) EXPECT_TRUE(slot(s).Visible()) << s;

    // A second burst hands out slots from the new front again.
    for (int s = 0; s <= 3; ++s) side(s).sum = 0;
    dispatch(Restore(1, 0, 10, 135, {0x21}, {}));
    EXPECT_EQ(side(0).mj(side(0).First).image, 14);
}

TEST_F(RestoreTest, BadFramesEndTheClient) {
    // A fifth 中 has no place on the stack; fifteen concealed tiles no place in the list.
    EXPECT_THROW(dispatch(Restore(8, 0, 10, 135, {}, {0x15, 0x15, 0x15, 0x15, 0x15})), ClientEnded);
}

TEST_F(RestoreTest, FifteenConcealedTilesEndTheClient) {
    std::vector<int> tiles(15, 0x21);
    EXPECT_THROW(dispatch(Restore(2, 0, 10, 135, tiles, {})), ClientEnded);
}

TEST_F(RestoreTest, AnEmptyFrameCountsInTheBurst) {
    emptySeats(1);
    EXPECT_FALSE(c.st.spectator.ShowActionOn);
    dispatch(Restore(1, 0, 10, 135, {}, {}));
    EXPECT_TRUE(c.st.spectator.ShowActionOn);
    EXPECT_EQ(c.st.table.TileW(1), ToInt16(48 * X())) << "the discards' laying size";
}

}  // namespace
}  // namespace lanyu::test
