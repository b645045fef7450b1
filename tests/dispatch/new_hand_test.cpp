// The opening of a hand and the four hand scores.
#include <limits>

#include "dispatch/dispatch_fixture.h"

namespace lanyu::test {
namespace {

using NewHandTest = ArmTest;

// Command 4 carries the dealer's seat bit and four dice, and byte 16 holds the dice-double flag.
WireFrame NewHand(int dealerBit, std::array<int, 4> dice, int diceDouble = 0) {
    WireFrame f = ServerFrame(4, 0, dealerBit, 0, dice);
    f[16] = static_cast<uint8_t>(diceDouble);
    return f;
}

TEST_F(NewHandTest, DealerAndDicePlaceTheWallBreak) {
    struct Case { int own; int dealerSide; std::array<int, 4> dice; int front; };
    // The wall break depends on our own seat, the dealer's side and the dice, as the third case's
    // formula spells out. The back pointer is always two tiles behind the front, on a wall of 136
    // tiles.
    const Case cases[] = {
        {0, 0, {1, 2, 3, 4}, 88},
        {1, 3, {6, 6, 6, 6}, 48},
        {3, 1, {1, 1, 1, 1}, ((((1 + 13 - 2) % 4) * 17 + 4) * 2) % 136},
    };
    for (const Case& k : cases) {
        seatAt(k.own);
        // The dealer's seat bit is read from the side's own record, so each case works whatever
        // seat we sit at.
        const int bit = c.st.shared.custom(k.dealerSide).seat;
        dispatch(NewHand(bit, k.dice));
        EXPECT_EQ(c.st.table.WallFront, k.front) << k.own;
        EXPECT_EQ(c.st.table.WallBack, (k.front + 134) % 136) << k.own;
        EXPECT_EQ(c.st.shared.custom(k.dealerSide).IsDealer, -1) << k.own;
    }
}

TEST_F(NewHandTest, WallPointersStayOnTheWall) {
    seatAt(0);
    c.st.table.WallFront = 7;
    dispatch(NewHand(0, {1, 2, 3, 4}));
    // No side has seat bit 0, so no dealer is found and the wall pointers keep their old values.
    EXPECT_EQ(c.st.table.WallFront, 7) << "no side bears the seat bit: no dealer";
    // A die of 14 still has to leave the pointers within 0..135.
    dispatch(NewHand(1, {14, 0, 0, 0}));  // dice no server throws
    EXPECT_GE(c.st.table.WallFront, 0);
    EXPECT_LE(c.st.table.WallFront, 135);
    EXPECT_EQ(c.st.table.WallBack, (c.st.table.WallFront + 134) % 136);
}

TEST_F(NewHandTest, HeldPluginFramesGoOutFromOurSeat) {
    seatAt(2);
    auto& n = c.st.net;
    n.FrameCopyA[3] = 45;
    n.FrameCopyA[9] = 0x77;
    n.HoldPropA = false;
    n.FrameCopyB[3] = 45;
    // Only a copy that is not held is sent. Copy A goes out with our seat bit 4 in byte 6 and is
    // then cleared, while held copy B stays untouched.
    n.HoldPropB = true;  // the pump never caught one: nothing to release
    const int16_t hands = c.st.dispatch.juNum;
    WireFrame f = NewHand(4, {1, 1, 1, 1});
    f[260] = 0x5A;  // the echo bytes of this very frame go with it
    dispatch(f);
    ASSERT_EQ(sendFill(), kFrameSize);
    const uint8_t* sent = n.SendRing.data() + n.SendRead;
    EXPECT_EQ(sent[3], 45);
    EXPECT_EQ(sent[6], 4);
    EXPECT_EQ(sent[9], 0x77);
    EXPECT_EQ(sent[260], 0x5A);
    EXPECT_EQ(n.FrameCopyA[3], 0);
    EXPECT_EQ(n.FrameCopyB[3], 45);
    EXPECT_TRUE(n.HoldPropB);
    EXPECT_EQ(c.st.dispatch.juNum, hands + 1);
    EXPECT_TRUE(c.st.dispatch.FirstHand);
    EXPECT_NE(c.st.shared.PlayingHand, 0);
}

TEST_F(NewHandTest, ClaimButtonsAndDiceLabelsEndHidden) {
    seatAt(0);
    c.st.dispatch.SeenTiles(2)(5) = 3;
    // For both flag values, the claim buttons and dice labels end hidden. After the doubled hand,
    // the base label shows dice 3 + 4 = 7.
    for (int dd : {0, 2}) {
        for (int i = 0; i <= 6; ++i) form->Operation(i).setVisible(true);
        dispatch(NewHand(1, {1, 2, 3, 4}, dd));
        EXPECT_EQ(c.st.dispatch.DiceDouble, dd);
        for (int i = 0; i <= 6; ++i) EXPECT_FALSE(form->Operation(i).Visible()) << i;
        for (int i = 0; i <= 2; ++i) EXPECT_FALSE(form->lbfont(i).Visible()) << i;
        EXPECT_FALSE(form->lblDifen.Visible());
        EXPECT_TRUE(form->Zhuang.Visible());
    }
    EXPECT_EQ(form->lblDifen.Caption(), "7") << "dice 3 + 4 of the doubled hand";
    EXPECT_EQ(c.st.dispatch.SeenTiles(2)(5), 0);
}

// A command 9 for seat bit seat with the 8 score bytes and the sign flag.
WireFrame Score(int seat, uint64_t bytes, int sign) {
    // For command 9 the sign sits in the dice field, and flag 1 keeps the value while 0 negates
    // it, which is the opposite of command 17's byte 24.
    WireFrame f = ServerFrame(9, 0, seat, 0, {0, sign, 0, 0});
    for (int j = 0; j < 8; ++j) f[16 + j] = static_cast<uint8_t>(bytes >> (8 * j));
    return f;
}

TEST_F(NewHandTest, HandScores) {
    seatAt(1);
    struct Case { uint64_t bytes; int sign; int64_t score; };
    // Scores are 64-bit throughout, so 0x80000000 stays positive, and INT64_MIN with flag 1 is
    // kept as it is.
    const Case cases[] = {
        {5, 1, 5},
        {5, 0, -5},
        {0xFFFFFFFFFFFFFFFBull, 1, -5},
        {0xFFFFFFFFFFFFFFFBull, 0, 5},
        {0x7FFFFFFF, 1, 0x7FFFFFFF},
        {0xFFFFFFFF80000001ull, 1, -0x7FFFFFFF},
        {0x80000000ull, 1, 0x80000000ll},  // scores are 64-bit
        {0x8000000000000000ull, 1, std::numeric_limits<int64_t>::min()},
        {0x7FFFFFFFFFFFFFFFull, 0, -0x7FFFFFFFFFFFFFFFll},
    };
    for (const Case& k : cases) {
        c.st.dispatch.ResultCount = 0;
        dispatch(Score(1, k.bytes, k.sign));  // seat 0 sits at our left
        EXPECT_EQ(c.st.shared.custom(1).coins, k.score) << std::hex << k.bytes;
        EXPECT_EQ(c.st.shared.info.seat, 1);
    }
    c.st.dispatch.ResultCount = 0;
    // With flag 0, INT64_MIN would have to be negated, which has no 64-bit value, so the client
    // ends.
    EXPECT_THROW(dispatch(Score(1, 0x8000000000000000ull, 0)), ClientEnded) << "its negation does not exist";
}

TEST_F(NewHandTest, FirstScoreHoldsFramesAndTheFourthClosesTheBurst) {
    seatAt(0);
    auto& n = c.st.net;
    auto& e = c.st.economy;
    e.OrderPending = true;
    e.g_buy_smoke_num = 6;
    e.bets.SkipChipApply = true;
    for (int seat = 0; seat <= 3; ++seat) {
        n.FrameCopyA[3] = 45;  // captured by the pump after the first score
        // The hold is forced off only before the first score, so the test sees that frame set it;
        // later frames leave it as it stands.
        n.HoldSeatCmds = seat == 0 ? false : n.HoldSeatCmds;
        dispatch(Score(1 << seat, 1, 1));
        if (seat == 0) EXPECT_TRUE(n.HoldSeatCmds && n.HoldPropA && n.HoldPropB);
        EXPECT_EQ(n.FrameCopyA[3], seat == 0 ? 0 : 45) << "only the first clears the copies";
    }
    // After the fourth score the count is back at 0, the pending order, the smoke count and the
    // bet skip are all cleared, and no hand is marked as playing.
    EXPECT_EQ(c.st.dispatch.ResultCount, 0);
    EXPECT_FALSE(e.OrderPending);
    EXPECT_EQ(e.g_buy_smoke_num, 0);
    EXPECT_FALSE(e.bets.SkipChipApply) << "the skipped bet application is used up";
    EXPECT_EQ(c.st.shared.PlayingHand, 0);
}

}  // namespace
}  // namespace lanyu::test
