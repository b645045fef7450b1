// The deal, draws, discards and the seat-name burst.
#include <set>

#include "dispatch/dispatch_fixture.h"

namespace lanyu::test {
namespace {

using DealTest = ArmTest;

// A deal frame whose twelve tiles are 0x11, 0x12, ... 0x1C (face k + 1 of the
// honours, suit bit 1), the count in value(1).
WireFrame Deal(int count) {
    // Tile k is written as face k + 1 at byte 16 + 2k with suit byte 1 after it, giving values
    // 0x11 to 0x1C.
    WireFrame f = ServerFrame(1, 0, 0, 0, {0, count, 0, 0});
    for (int k = 0; k < 12; ++k) {
        f[16 + 2 * k] = static_cast<uint8_t>(k + 1);
        f[17 + 2 * k] = 1;
    }
    return f;
}

TEST_F(DealTest, DealRoundsTheCountToGroupsOfFour) {
    seatAt(2);
    struct Case { int count; int groups; };
    // Counts 0 and 2 give no group; 3 and 5 give one; 6 and 10 give two. 11, 12 and 13 all stop at
    // three groups, or twelve tiles.
    const Case cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 3}};
    for (const Case& k : cases) {
        // The desk and the records are reset on each pass, so hand sums from the previous deal do
        // not carry over.
        InitDesk(c);
        OperInit(c);
        // Set beforehand so the test can see the deal frame clear it.
        c.st.table.DealDone = true;
        dispatch(Deal(k.count));
        EXPECT_FALSE(c.st.table.DealDone) << k.count;
        // Every side, not only the local one, gets 4 * groups tiles.
        for (int side = 0; side <= 3; ++side)
            EXPECT_EQ(c.st.shared.custom(side).sum, 4 * k.groups) << k.count << " side " << side;
    }
    // The local hand holds the frame's first twelve tiles.
    std::multiset<int> hand;
    // The loop ends with count 13, so the local hand holds twelve tiles. A multiset compares them
    // without regard to order.
    const PlayerRec& own = c.st.shared.custom(0);
    for (int i = own.First; i < own.First + own.sum; ++i) hand.insert(own.mj(i).value);
    std::multiset<int> dealt;
    for (int k = 0; k < 12; ++k) dealt.insert(0x10 + k + 1);
    EXPECT_EQ(hand, dealt);
}

TEST_F(DealTest, DealAskingForAThirteenthTileEndsTheClient) {
    // Any count above thirteen, up to the byte's maximum of 255, ends the client.
    for (int count : {14, 255}) EXPECT_THROW(dispatch(Deal(count)), ClientEnded) << count;
}

TEST_F(DealTest, DiscardCountsSeenTilesOnASeatedClientOnly) {
    auto& seen = c.st.dispatch.SeenTiles;
    // Seating at index 0 makes seat bit 4 the top side, which needs tiles to discard.
    seatAt(0);
    dispatch(Deal(12));  // the discarding seat needs tiles in its hand
    dispatch(ServerFrame(2, 0, 4, 0, {0, 0, 0, 0x83}));  // 3 of 筒
    // The header decoder applies the mask: info.seat reads 4 afterwards.
    dispatch(ServerFrame(2, 0, 0x14, 0, {0, 0, 0, 0x83}));  // high seat bits are masked off
    EXPECT_EQ(seen(3)(3), 2);
    EXPECT_EQ(c.st.shared.info.seat, 4);
    dispatch(ServerFrame(2, 0, 4, 0, {0, 0, 0, 0x40}));  // face 0 counts nothing
    dispatch(ServerFrame(2, 0, 4, 0, {0, 0, 0, 0x29}));
    EXPECT_EQ(seen(1)(9), 1);
    int total = 0;
    for (auto& s : seen) for (int v : s) total += v;
    // Three counted discards and no other entry touched: two of 0x83 and one of 0x29.
    EXPECT_EQ(total, 3);

    c.st.mw.SideSee = true;
    dispatch(ServerFrame(2, 0, 4, 0, {0, 0, 0, 0x83}));
    EXPECT_EQ(seen(3)(3), 2) << "an onlooker keeps no count";
    c.st.mw.SideSee = false;
    // SideSee is reset first, so face 10 is checked on a seated client.
    EXPECT_THROW(dispatch(ServerFrame(2, 0, 4, 0, {0, 0, 0, 0x4A})), ClientEnded) << "face 10";
}

TEST_F(DealTest, DrawAndDiscardCloseTheTurn) {
    startUp(1024, 768);
    // Command 2 (discard) and command 5 (draw) must both close the turn. The flags and widgets are
    // set again before each one.
    for (int cmd : {2, 5}) {
        c.st.table.CanDiscard = true;
        c.st.net.CountdownOn = true;
        c.st.net.ActionTime = 9;
        form->Operation(3).setVisible(true);
        form->Operation(3).setEnabled(true);
        form->Time_Img.setVisible(true);
        dispatch(ServerFrame(cmd, 0, 1, 0, {0x21, 0, 0, 0x21}));
        EXPECT_FALSE(c.st.table.CanDiscard) << cmd;
        EXPECT_FALSE(c.st.net.CountdownOn) << cmd;
        // The countdown is reloaded from ActionTime (9 here), not zeroed.
        EXPECT_EQ(c.st.net.CountDown, 9) << cmd;
        EXPECT_FALSE(form->Operation(3).Visible()) << cmd;
        EXPECT_FALSE(form->Operation(3).Enabled()) << cmd;
        EXPECT_FALSE(form->Time_Img.Visible()) << cmd;
    }
}

class SeatNames : public DealTest {
protected:
    // Four command-3 frames in seat order with these names.
    void burst(const std::array<const char*, 4>& names) {
        for (int seat = 0; seat <= 3; ++seat) {
            c.st.net.SeatName(seat).clear();
            // Seat index s goes out as bit 1 << s, with the name at byte 16.
            WireFrame f = ServerFrame(3, 0, 1 << seat);
            const QByteArray n(names[seat]);
            std::copy(n.begin(), n.end(), f.begin() + 16);
            // the intake stores the name before the handler runs
            Winsock1_DataArrival(c, Bytes(f));
            // The full intake path runs here, not DispatchFrame, so the name reaches the handler
            // as stored by Winsock1_DataArrival.
            GetMsg(c);
            MsgProcess(c, c.st.shared.info);
        }
    }
};

TEST_F(SeatNames, BurstGivesEverySideItsSeatAndName) {
    c.st.shared.custom(0).name = "me";
    burst({"a", "me", "c", "d"});
    // Our name is at seat index 1, so the sides get bits 2, 1, 8 and 4. Side s holds bit 1 << ((1
    // + 4 - s) % 4).
    const char* expectName[4] = {"me", "a", "d", "c"};  // seat 1 bottom, seat 0 left
    const int expectSeat[4] = {2, 1, 8, 4};
    for (int side = 0; side <= 3; ++side) {
        EXPECT_EQ(c.st.shared.custom(side).name, QByteArray(expectName[side])) << side;
        EXPECT_EQ(c.st.shared.custom(side).seat, expectSeat[side]) << side;
    }
    // The seat-message counter is back at 0 after four frames, with the seat information left
    // pending.
    EXPECT_EQ(c.st.dispatch.SeatMsgCount, 0);
    EXPECT_TRUE(c.st.dispatch.SeatInfoPending);
    EXPECT_TRUE(c.st.shared.AnNiuOn(2));
}

TEST_F(SeatNames, TwoSeatsWithOurNameTakeTheHigherAndNoneKeepsTheSides) {
    c.st.shared.custom(0).name = "me";
    burst({"me", "x", "me", "y"});
    // Our name is at seat indices 0 and 2, so the client takes bit 4 from index 2.
    EXPECT_EQ(c.st.shared.custom(0).seat, 4);
    EXPECT_EQ(c.st.shared.custom(1).name, QByteArray("x"));

    burst({"p", "q", "r", "s"});
    EXPECT_EQ(c.st.shared.custom(0).seat, 4) << "no seat bears our name";
    EXPECT_EQ(c.st.shared.custom(1).name, QByteArray("x"));
}

TEST_F(SeatNames, KeepAliveStopsOnlyForASeatedOrdinaryTable) {
    struct Case { bool onlooker; int matchType; bool keepAlive; };
    // Only a seated client (not SideSee) at match type 1 turns the keep-alive off. An onlooker, or
    // match type 2, keeps it running.
    const Case cases[] = {{false, 1, false}, {true, 1, true}, {false, 2, true}};
    for (const Case& k : cases) {
        c.st.mw.SideSee = k.onlooker;
        c.st.shared.G_MatchType = k.matchType;
        c.st.net.TimerKeepAlive->setEnabled(true);
        c.st.dispatch.RoundFinished = true;
        dispatch(ServerFrame(3, 0, 1));
        EXPECT_EQ(c.st.net.TimerKeepAlive->enabled(), k.keepAlive) << k.onlooker << k.matchType;
        // RoundFinished is cleared in every case, whatever happens to the keep-alive.
        EXPECT_FALSE(c.st.dispatch.RoundFinished);
    }
}

}  // namespace
}  // namespace lanyu::test
