// The bao tile: its wall slot, marks, replacements and the addressee test.
#include "dispatch/dispatch_fixture.h"

namespace lanyu::test {
namespace {

// Every test here seats the local player at index 0 through seatAt, so sides 0, 1, 2 and 3 carry
// seat bits 1, 8, 4 and 2, and a frame for seat 1 is addressed to this client.
class BaoTile : public ArmTest {
protected:
    BaoTile() { seatAt(0); }  // local seat bit 1
    // Builds a command-10 frame with value(1) as the kind, value(2) as the tile code and value(3)
    // as the bao it replaces; the seat defaults to 1, the local bit.
    static WireFrame Bao(int kind, int code, int old = 0, int seat = 1) {
        return ServerFrame(10, 0, seat, 0, {0, kind, code, old});
    }
    // Each marked wall slot becomes slot * 10 + mark, scanned from slot 0 up to 135. Slot 130 with
    // mark 1 gives 1301, so the expected vectors must be in ascending slot order.
    std::vector<int> marked() const {
        std::vector<int> m;
        for (int i = 0; i <= 135; ++i)
            if (c.st.table.WallSlot(i) != 0) m.push_back(i * 10 + c.st.table.WallSlot(i));
        return m;
    }
};

TEST_F(BaoTile, FirstBaoLiesFiveStacksBeforeTheBackEnd) {
    struct Case { int back; int slot; std::vector<int> marks; };  // marks as slot * 10 + mark
    // With back 8, the marks run over 134 and 135 and wrap to slot 0. Because marked() sorts by
    // slot, the wrapped mark 3 (encoded 3) comes first.
    const Case cases[] = {
        {4, 130, {1301, 1312, 1323}},
        {5, 128, {1281, 1292, 1303}},
        {0, 126, {1261, 1272, 1283}},
        {1, 124, {1241, 1252, 1263}},
        {8, 134, {3, 1341, 1352}},
    };
    for (const Case& k : cases) {
        // The wall is cleared on each pass so that marks from the previous case do not add to this
        // one.
        c.st.table.WallSlot.fill(0);
        c.st.table.WallBack = static_cast<int16_t>(k.back);
        // Code 0 is used here, and the indicator g_bao still reads 0 afterwards, so placing the
        // first bao does not reveal it.
        dispatch(Bao(1, 0));
        EXPECT_EQ(c.st.table.BaoSlot, k.slot) << k.back;
        EXPECT_EQ(c.st.table.BaoSlotFirst, k.slot);
        EXPECT_EQ(marked(), k.marks) << k.back;
        EXPECT_EQ(c.st.table.BaoCount, 1);
        EXPECT_EQ(c.st.table.g_bao, 0);
        EXPECT_TRUE(form->QR_Image.Visible());
    }
}

TEST_F(BaoTile, OtherSeatsAndKindsChangeNothing) {
    c.st.table.WallBack = 4;
    // The first two frames are addressed to seats 2 and 8, not the local bit. The last two use
    // kinds 0 and 4 at the local seat. None of them may lay marks or raise the count.
    for (const WireFrame& f : {Bao(1, 0x23, 0, 2), Bao(2, 0x23, 0, 8), Bao(0, 0x23), Bao(4, 0x23)}) {
        dispatch(f);
        EXPECT_TRUE(marked().empty());
        EXPECT_EQ(c.st.table.g_bao, 0);
        EXPECT_EQ(c.st.table.BaoCount, 0);
    }
    dispatch(Bao(2, 0x23));
    EXPECT_EQ(c.st.table.g_bao, 0x23) << "showing the bao changes only the indicator";
    EXPECT_TRUE(marked().empty());
}

TEST_F(BaoTile, ReplacementsAddUpToThreeBaos) {
    auto& t = c.st.table;
    t.WallBack = 4;
    // With g_firstTing set, kind-3 replacements take effect; the replaced tile is laid in the row
    // of side 2.
    t.g_firstTing = 2;
    dispatch(Bao(1, 0x11));
    const int16_t rowLeft = c.st.shared.custom(2).DiscardLeft;
    // A kind-3 frame whose old code equals the new code does not advance the count or the slot.
    dispatch(Bao(3, 0x11, 0x11));  // the same bao again: reveal and lay only
    EXPECT_EQ(t.BaoCount, 1);
    EXPECT_EQ(t.BaoSlot, 130);
    EXPECT_EQ(c.st.shared.custom(2).DiscardLeft, rowLeft - 30) << "laid leftwards along the top row";

    // Each replacement steps two slots from 130: 132, 134, then it wraps to 0. Once BaoCount
    // reaches 4, a further replacement leaves the slot at 0 and the count at 4.
    const int expectSlot[] = {132, 134, 0, 0};  // each next stack, wrapping round the wall
    const int expectCount[] = {2, 3, 4, 4};
    int code = 0x12;
    // The code and the old code advance together, so each frame names the previous bao as the one
    // replaced.
    for (int i = 0; i < 4; ++i, ++code) {
        dispatch(Bao(3, code, code - 1));
        EXPECT_EQ(t.BaoCount, expectCount[i]) << i;
        EXPECT_EQ(t.BaoSlot, expectSlot[i]) << i;
    }
    EXPECT_EQ(t.g_bao, 0x14) << "the fourth only reveals the current bao";
}

TEST_F(BaoTile, ReplacementWithoutAFirstTingIsIgnored) {
    auto& t = c.st.table;
    t.WallBack = 4;
    dispatch(Bao(1, 0x11));
    // g_firstTing is left as the table set-up leaves it, and side 0's row is checked for no
    // movement.
    const int16_t left = c.st.shared.custom(0).DiscardLeft;
    dispatch(Bao(3, 0x12, 0x11));
    EXPECT_EQ(t.BaoCount, 1);
    EXPECT_EQ(t.g_bao, 0x11);
    EXPECT_EQ(c.st.shared.custom(0).DiscardLeft, left);
}

// The right side's rows list 24 tiles, its three restacked columns. A
// replacement laid there beyond them lies in the row like any discard, and the
// client goes on.
TEST_F(BaoTile, AReplacementOnAFullRightRowIsLaidAndNotListed) {
    auto& t = c.st.table;
    t.WallBack = 4;
    t.g_firstTing = 3;
    dispatch(Bao(1, 0x11));
    // Fills the right side's list with all 24 entries (values 40 to 63), so the next tile laid
    // there has no list place.
    for (int i = 0; i <= 23; ++i) t.DrawList(i) = static_cast<int16_t>(40 + i);
    t.DrawCount = 24;
    // Copied so the list can be compared after the replacement.
    const auto listed = t.DrawList;
    const int16_t oldSlot = t.BaoSlot;
    const int16_t top = c.st.shared.custom(3).DiscardTop;

    EXPECT_NO_THROW(dispatch(Bao(3, 0x12, 0x11)));
    EXPECT_EQ(t.DrawCount, 24);
    EXPECT_EQ(t.DrawList.items, listed.items) << "the row's list unchanged";
    EXPECT_EQ(form->MJ_Image(oldSlot).Top(), top) << "the old bao lies at the row's next place";
    EXPECT_LT(c.st.shared.custom(3).DiscardTop, top) << "and the row moves on";
    EXPECT_EQ(t.BaoCount, 2) << "the new bao is placed";
    EXPECT_EQ(t.g_bao, 0x12);
}

}  // namespace
}  // namespace lanyu::test
