// The fake server's scripted hand over a real socket, played to its end with
// the client answering every offer: melds and eggs of every kind by the
// scripted players and the client's own peng, chi, added kong, kong on a
// discard and concealed kong, checked on the table's records at the end.
#include <QFile>
#include <gtest/gtest.h>

#include "mainwindow/seated_fixture.h"
#include "table/table.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

constexpr int kE = 0x11, kS = 0x12, kRed = 0x15, kWhite = 0x17;
constexpr int W(int f) { return 0x40 + f; }
constexpr int T(int f) { return 0x20 + f; }
constexpr int B(int f) { return 0x80 + f; }

class ActionsHand : public SeatedTest {
protected:
    // The client's discards in the order it makes them; then its last tile.
    std::vector<int> discards{kWhite, kRed, W(1), W(2), W(3), B(6), B(5)};
    size_t nextDiscard = 0;

    void send(int cmd, int op, int tile) {
        CmdRec r;
        r.cmd = static_cast<int16_t>(cmd);
        r.seat = c.st.shared.custom(0).seat;
        r.value(0) = static_cast<int16_t>(op);
        r.value(3) = static_cast<int16_t>(tile);
        SendCmd(c, r);
    }

    void discard() {
        const PlayerRec& r = c.st.shared.custom(0);
        int tile = r.mj(r.First + r.sum - 1).value;
        if (nextDiscard < discards.size()) {
            const int wanted = discards[nextDiscard++];
            for (int m = r.First; m < r.First + r.sum; ++m)
                if (r.mj(m).value == wanted) tile = wanted;
            EXPECT_EQ(tile, wanted) << "the hand lacks the tile it should throw";
        }
        send(2, 0, tile);
    }

    void answer(int op) {
        const int16_t last = c.st.table.LastDiscardTile;
        switch (op) {
        case 0x02: SendTing(c); break;
        case 0x04: ShowChiChoice(c, last); break;
        case 0x08: SendPeng(c, last); break;
        case 0x10: case 0x20: case 0x40: ShowGangChoice(c); break;
        case 0x80: SendHu(c); break;
        default: send(7, 1, 0); break;  // a pass
        }
    }

    // Pump ticks as playUntil does, but each lets the socket events of the
    // moment arrive first (a loopback frame may take a little real time).
    bool play(const std::function<bool()>& done, int maxTicks = 4000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (i % 20 == 19) FakeGameServer::pumpUntil([] { return false; }, 5);
            clock().advance(50);
        }
        return done();
    }

    // The fake server's script up to the first hand's scores: what follows
    // (results, the next hand) starts the table afresh.
    QString firstHand() {
        QFile in(QStringLiteral(LANYU_SOURCE_DIR) + "/tools/fake-server/hand.script");
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        const qsizetype end = text.indexOf("\n# The hand's results");
        if (end > 0) text.truncate(end + 1);
        const QString path = tmp.path() + "/first-hand.script";
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return path;
    }

    void playToEnd() {
        for (int turn = 0; turn < 200; ++turn) {
            ASSERT_TRUE(play([&] {
                const bool settled = RingFill(c.st.net.RecvRead, c.st.net.RecvWrite) == 0 && settledEcho();
                return settled && (hand.finished() || hand.waitingFor() == 2 || hand.waitingFor() == 7);
            })) << "stopped at script line " << hand.line() << " fill " << RingFill(c.st.net.RecvRead, c.st.net.RecvWrite)
                << " echo " << (c.st.net.EchoBytes[0] << 8 | c.st.net.EchoBytes[1]) << " / " << hand.lastEcho()
                << " pump " << c.st.net.TimerBong->enabled() << " sock " << SocketState(c) << " has " << server.hasClient() << " sent " << hand.sentFrames().size() << " pending " << c.st.net.Winsock1->GetData().size() << " conns " << server.connections() << " lastcmd " << c.st.shared.info.cmd << " msgecho " << int(c.st.shared.Msg[261]) << " recvW " << c.st.net.RecvWrite << " wait " << hand.waitingFor();
            if (hand.finished()) return;
            const int line = hand.line();
            if (hand.waitingFor() == 2) discard();
            else answer(hand.waitingOp());
            const bool answered = play([&] { return hand.line() != line || hand.finished(); });
            ASSERT_TRUE(answered)
                << "the client did not answer at script line " << hand.line();
        }
        FAIL() << "the script did not end";
    }
};

TEST_F(ActionsHand, EveryKindOfMeldAndEggIsShownOnEverySide) {
    seat(1280, 1024, firstHand());
    playToEnd();
    const auto& sh = c.st.shared;

    // The client: peng 9w with the added fourth, chi 789t, kong of 东 on a
    // discard, concealed kong of 4b; one tile left.
    const PlayerRec& me = sh.custom(0);
    EXPECT_EQ(me.MeldCursor, 15);
    EXPECT_EQ(me.First, 16);
    EXPECT_EQ(me.sum, 1);
    const int status[4] = {3, 2, 4, 5};
    const int tile[4] = {W(9), T(7), kE, B(4)};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(me.mj(1 + 3 * g).status, status[g]) << g;
        EXPECT_EQ(me.mj(1 + 3 * g).value, tile[g]) << g;
    }
    EXPECT_EQ(sh.HuSeat, 0) << "the client won at the end";

    // li4 on the right: a wind egg with a second 南 stacked on it, and a concealed kong.
    const PlayerRec& li4 = sh.custom(3);
    EXPECT_EQ(li4.WindEggCount, 3);
    EXPECT_EQ(li4.HonourEggCount(kS - 0x11), 2);
    EXPECT_EQ(li4.MeldCursor, 7);
    EXPECT_EQ(li4.First, 7);

    // wang5 at the top: the 幺 and 九 eggs, a chi and a kong on a discard.
    const PlayerRec& wang5 = sh.custom(2);
    EXPECT_EQ(wang5.MeldCursor, 16);
    EXPECT_EQ(wang5.First, 16);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(wang5.YaoEggCount(s), 1) << s;
        EXPECT_EQ(wang5.JiuEggCount(s), 1) << s;
    }

    // zhao6 on the left: a peng of 9b with its fourth tile added, and the dragon egg.
    const PlayerRec& zhao6 = sh.custom(1);
    EXPECT_EQ(zhao6.MeldCursor, 10);
    for (int m = 2; m <= 4; ++m) EXPECT_EQ(zhao6.mj(m).value, B(9)) << m;
    for (int f = 4; f <= 6; ++f) EXPECT_EQ(zhao6.HonourEggCount(f), 1) << f;
    for (int side = 0; side <= 3; ++side) {
        const PlayerRec& r = sh.custom(side);
        EXPECT_LE(r.First + r.sum, 18) << side;
        for (int m = r.First; m < r.First + r.sum; ++m) EXPECT_TRUE(TileVisible(c, r.mj(m).image)) << side;
    }
}

}  // namespace
}  // namespace lanyu::test
