// The answers the client sends by itself when the turn's countdown runs out,
// on the manual clock, through a real socket to the scripted server.
#include <QtEndian>

#include "platform/number_rules.h"

#include "spectator/auto_player.h"
#include "spectator_fixture.h"

namespace lanyu::test {
namespace {

constexpr int kOwnSeat = 2;  // the local player's seat bit

// Command 6 for the local seat: the operation mask, the turn token in the
// extra byte, the turn's seconds in byte 100 and an allowed-discard list.
WireFrame Offer(int mask, int token, std::initializer_list<int> allowed = {}, int seconds = 3) {
    WireFrame f = ServerFrame(6, 0, kOwnSeat, token, {mask, 0, 0, 0});
    f[100] = static_cast<uint8_t>(seconds);
    if (allowed.size() > 0) {
        f[16] = 1;
        f[17] = static_cast<uint8_t>(allowed.size());
        int i = 18;
        for (int code : allowed) f[size_t(i++)] = static_cast<uint8_t>(code);
    }
    return f;
}

struct Sent {
    int cmd, token, value0, value3;
};
Sent Decode(const ReceivedFrame& f) {
    return {f.cmd(), f.bytes[7], qFromBigEndian<quint16>(&f.bytes[8]), qFromBigEndian<quint16>(&f.bytes[14])};
}

class AutoPlayTest : public SpectatorNetTest {
protected:
    int32_t sendFill() const { return RingFill(c.st.net.SendRead, c.st.net.SendWrite); }
    // Frames the server received after the login.
    std::vector<Sent> answers() {
        std::vector<Sent> out;
        for (size_t i = 1; i < server.frames().size(); ++i) {
            const Sent s = Decode(server.frames()[i]);
            if (s.cmd == 2 || s.cmd == 7) out.push_back(s);
        }
        return out;
    }
    size_t answerCount() { return answers().size(); }
    // The offer arrives and its countdown runs out; then the pump gets time to
    // send whatever was queued.
    void offerAndWait(const WireFrame& offer) {
        deliver(Bytes(offer));
        ASSERT_TRUE(runUntil([&] { return c.st.net.CountdownOn; }));
        ASSERT_TRUE(runUntil([&] { return !c.st.net.CountdownOn; }, 400)) << "the countdown ran out";
        drain();
    }
    // Whatever the client queued reaches the server.
    void drain() {
        runUntil([&] { return sendFill() == 0; });
        tick(2);
        const size_t before = server.frames().size();
        FakeGameServer::pumpUntil([&] { return server.frames().size() > before; }, 200);
    }
};

TEST_F(AutoPlayTest, OwnTurnPassesThenDiscardsTheLastTileWithTheToken) {
    logIn();
    giveOwnHand({0x11, 0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x13, 0x13, 0x29, 0x16});
    offerAndWait(Offer(0x01 | 0x80, 0x5A));  // pass and hu offered: automatic play declines the hu
    const auto got = answers();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].cmd, 7);
    EXPECT_EQ(got[0].value0, 1) << "the pass";
    EXPECT_EQ(got[0].token, 0x5A);
    EXPECT_EQ(got[1].cmd, 2);
    EXPECT_EQ(got[1].value3, 0x4016) << "the last concealed tile, as a hand word";
    EXPECT_EQ(got[1].token, 0x5A);
    EXPECT_EQ(c.st.shared.TurnState, 3);

    const PlayerRec& own = side(0);
    EXPECT_EQ(own.sum, 13);
    EXPECT_EQ(c.st.table.MJlp, 113) << "the picture of the discarded tile";
    EXPECT_EQ(c.st.table.ownMJLockTile, 0x16);
    EXPECT_EQ(c.st.table.ownMJLock, 1);
    const Image& mid = slot(113);
    EXPECT_DOUBLE_EQ(mid.Width(), ToInt16(36 * X()));
    EXPECT_DOUBLE_EQ(mid.Left(), (form->Pic1.Width() / kTwipsPerPixel - mid.Width()) / 2) << "in the middle of the table";
    EXPECT_EQ(c.st.table.TileW(0), ToInt16(48 * X()));
    // The rest of the hand is sorted: 筒 first, the honours last.
    EXPECT_EQ(own.mj(own.First).value, 0x81);
    EXPECT_EQ(own.mj(own.First + 12).value, 0x13);

    // A further time-out in the same turn sends nothing.
    c.st.net.CountDown = 1;
    c.st.net.CountdownOn = true;
    ASSERT_TRUE(runUntil([&] { return !c.st.net.CountdownOn; }, 400));
    drain();
    EXPECT_EQ(answerCount(), 2u);
}

TEST_F(AutoPlayTest, AnotherSeatsDiscardGetsOnlyAPass) {
    logIn();
    giveOwnHand({0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x13, 0x13, 0x29, 0x16});
    offerAndWait(Offer(0x01 | 0x08, 0x21));  // a peng offered on another seat's discard
    const auto got = answers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].cmd, 7);
    EXPECT_EQ(got[0].value0, 1);
    EXPECT_EQ(got[0].token, 0x21);
    EXPECT_EQ(side(0).sum, 13) << "the hand is left alone";
    EXPECT_FALSE(form->Operation(1).Visible()) << "the claim buttons are closed";
}

TEST_F(AutoPlayTest, AfterTingTheAllowedTileGoesAtOnce) {
    logIn();
    c.st.table.TingOn = true;
    giveOwnHand({0x21, 0x29, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x13, 0x13, 0x29, 0x16});
    // One allowed tile and no kong or hu: the turn plays itself after a second.
    offerAndWait(Offer(0x01, 0x33, {0x29}, 15));
    EXPECT_EQ(c.st.shared.TurnState, 2);
    const auto got = answers();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].cmd, 2);
    EXPECT_EQ(got[1].value3, 0x4029);
    EXPECT_EQ(c.st.table.MJlp, 112) << "the rightmost 9 条 of the hand";
    EXPECT_EQ(c.st.table.AutoDiscardCount, 0);
}

TEST_F(AutoPlayTest, RepeatedTimeOutsAreCountedTowardsTheLimit) {
    logIn(2);
    giveOwnHand({0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x13, 0x13, 0x29, 0x16});
    offerAndWait(Offer(0x01, 0x01));
    EXPECT_EQ(c.st.net.TimeoutCount, 1);
    offerAndWait(Offer(0x01, 0x02));
    EXPECT_EQ(c.st.net.TimeoutCount, 2) << "the limit is reached: the pump presses F1";
    EXPECT_EQ(answerCount(), 2u);
}

}  // namespace
}  // namespace lanyu::test

namespace lanyu::test {
namespace {

// The evaluating player, behind the switch the client never turns on.
class AutoPlayAITest : public AutoPlayTest {
protected:
    void SetUp() override { c.st.mw.AIPlay = 1; }
};

TEST_F(AutoPlayAITest, AnOfferedHuIsTakenAndNothingElse) {
    logIn();
    giveOwnHand({0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x13, 0x13, 0x13, 0x29, 0x29});
    offerAndWait(Offer(0x01 | 0x80, 0x41));
    const auto got = answers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].cmd, 7);
    EXPECT_EQ(got[0].value0, 0x80);
    EXPECT_EQ(got[0].token, 0x41);
}

TEST_F(AutoPlayAITest, APengTheEvaluatorApprovesIsClaimed) {
    logIn();
    giveOwnHand({0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x25, 0x25, 0x11, 0x14});
    c.st.table.LastDiscardTile = 0x25;
    offerAndWait(Offer(0x01 | 0x08, 0x42));
    const auto got = answers();
    ASSERT_EQ(got.size(), 1u) << "a claim is neither passed nor followed by a discard";
    EXPECT_EQ(got[0].value0, 0x08);
}

TEST_F(AutoPlayAITest, OwnTurnDiscardsTheEvaluatorsChoiceOrTheAllowedTile) {
    logIn();
    giveOwnHand({0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x25, 0x25, 0x14, 0x83, 0x83});
    offerAndWait(Offer(0x01, 0x43));
    auto got = answers();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].value3, 0x4014) << "the lone 北";

    giveOwnHand({0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x81, 0x81, 0x25, 0x25, 0x14, 0x83, 0x83});
    offerAndWait(Offer(0x01, 0x44, {0x83}));
    got = answers();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].value3, 0x4083);
    EXPECT_EQ(c.st.table.MJlp, 112) << "the leftmost 3 筒";
}

}  // namespace
}  // namespace lanyu::test
