// The pump over real loopback sockets: login, keep-alive, intake pace, hold.
#include "support/net_fixture.h"
#include "support/socks_proxies.h"

namespace lanyu::test {
namespace {

// A frame the dispatcher only forwards; its echo bytes show when it was
// dispatched.
WireFrame Marked(int mark, int cmd = 24, int seat = 0) {
    // Echo byte 0x5A tags a test frame, and the next byte carries its mark.
    WireFrame f = ServerFrame(cmd, 0, seat);
    f[260] = 0x5A;
    f[261] = static_cast<uint8_t>(mark);
    return f;
}

// The dispatcher's copy of the received echo bytes identifies the last dispatched frame. The
// result is -1 until a tagged frame has been dispatched.
int LastDispatched(Client& c) { return c.st.net.EchoBytes[0] == 0x5A ? c.st.net.EchoBytes[1] : -1; }

using PumpTest = NetTest;

TEST_F(PumpTest, LoginFrameArrivesByteExact) {
    c.st.net.EchoBytes = {0x12, 0x34};
    ASSERT_TRUE(connectDirect());
    ASSERT_EQ(server.frames().size(), 1u);
    // The login frame carries the echo bytes that were set before connecting.
    Frame want = ExpectedLoginFrame("player01", "s3cret-credential");
    want[260] = 0x12;
    want[261] = 0x34;
    EXPECT_EQ(server.frames()[0].bytes, want);
    EXPECT_TRUE(c.st.net.SessionOn);
    EXPECT_TRUE(c.st.net.ConnectStarted);
    EXPECT_FALSE(c.st.net.Connecting);
    ASSERT_TRUE(lobby.waitForCount(1));
    EXPECT_EQ(lobby.posted(), std::vector<uint32_t>{0x16}) << "the lobby hears of the connection first";
}

TEST_F(PumpTest, KeepAliveEveryFiveSecondsAfterTheLoginReply) {
    server.answer(18, {LoginReply(1)});
    ASSERT_TRUE(connectDirect());
    // The test waits until the login reply is buffered. Two ticks then dispatch it and put the
    // client on the table.
    settle([&] { return unread() >= kFrameSize; });
    tick(2);
    ASSERT_TRUE(c.st.shared.OnTable);
    ASSERT_TRUE(c.st.net.TimerKeepAlive->enabled());
    clock().advance(4950);
    EXPECT_EQ(RingFill(c.st.net.SendRead, c.st.net.SendWrite), 0) << "nothing queued before 5000 ms";
    tick(2);  // 5000 ms: queued; next tick: sent
    ASSERT_TRUE(server.waitForFrames(2));
    clock().advance(5000);
    ASSERT_TRUE(server.waitForFrames(3));
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(server.frames()[i].cmd(), 24);
        EXPECT_EQ(server.frames()[i].bytes[6], 2) << "the local seat bit";
    }
}

TEST_F(PumpTest, FrameDeliveredInPiecesIsTakenOnceWhole) {
    ASSERT_TRUE(connectDirect());
    // The frame is delivered in three pieces of 100 bytes, 1 byte and the rest. Nothing is
    // dispatched while the frame is incomplete.
    const QByteArray f = Bytes(Marked(1));
    deliver(f.left(100));
    tick(3);
    EXPECT_EQ(LastDispatched(c), -1);
    deliver(f.mid(100, 1));
    tick(3);
    EXPECT_EQ(LastDispatched(c), -1);
    deliver(f.mid(101));
    tick(1);
    EXPECT_EQ(LastDispatched(c), -1) << "two idle ticks first";
    tick(1);
    EXPECT_EQ(LastDispatched(c), 1);
    EXPECT_EQ(unread(), 0);
}

TEST_F(PumpTest, BurstIsDispatchedOnePerTickAfterTwoIdleTicks) {
    ASSERT_TRUE(connectDirect());
    deliver(Bytes(Marked(1)) + Bytes(Marked(2)) + Bytes(Marked(3)));
    // The first tick is idle and the second dispatches frame 1. Then one frame goes per tick, and
    // the mark stays at 3 once the ring is empty.
    const int want[] = {-1, 1, 2, 3, 3};
    for (int w : want) {
        tick();
        EXPECT_EQ(LastDispatched(c), w);
    }
}

TEST_F(PumpTest, NewDeliveryPostponesTheNextDispatch) {
    ASSERT_TRUE(connectDirect());
    deliver(Bytes(Marked(1)) + Bytes(Marked(2)));
    tick(2);
    EXPECT_EQ(LastDispatched(c), 1);
    deliver(Bytes(Marked(3)));
    tick();
    // The fresh delivery restarts the idle count, so one tick passes without a dispatch.
    EXPECT_EQ(LastDispatched(c), 1);
    tick();
    EXPECT_EQ(LastDispatched(c), 2);
}

TEST_F(PumpTest, HeldSeatCommandBlocksWhatFollows) {
    ASSERT_TRUE(connectDirect());
    c.st.net.HoldSeatCmds = true;
    c.st.net.TimerKeepAlive->setEnabled(false);
    // The held frame is command 16 for seat 4. It stays at the head and blocks frame 3 behind it.
    deliver(Bytes(Marked(1)) + Bytes(Marked(2, 16, 4)) + Bytes(Marked(3)));
    tick(6);
    EXPECT_EQ(LastDispatched(c), 1);
    EXPECT_EQ(unread(), 2 * kFrameSize) << "the command 16 stays at the head";
    EXPECT_TRUE(c.st.net.TimerKeepAlive->enabled()) << "held for another seat: keep-alive on";
    c.st.net.HoldSeatCmds = false;
    tick();
    EXPECT_EQ(LastDispatched(c), 2);
    tick();
    EXPECT_EQ(LastDispatched(c), 3);
}

// Frames are queued with SendCmd and leave one per tick, in queue order.
TEST_F(PumpTest, QueuedFramesLeaveOnePerTickAndNoneWhileDisconnected) {
    ASSERT_TRUE(connectDirect());
    CmdRec r;
    r.cmd = 24;
    SendCmd(c, r);
    r.cmd = 2;
    SendCmd(c, r);
    tick();
    ASSERT_TRUE(server.waitForFrames(2));
    tick();
    ASSERT_TRUE(server.waitForFrames(3));
    EXPECT_EQ(server.frames()[1].cmd(), 24);
    EXPECT_EQ(server.frames()[2].cmd(), 2);

    // Once the socket is closed, the tick empties the send ring instead of keeping the frame for
    // later.
    c.st.net.Winsock1->Close();
    r.cmd = 7;
    SendCmd(c, r);
    tick();
    EXPECT_FALSE(c.st.net.SendPending) << "dropped, not kept";
    EXPECT_EQ(RingFill(c.st.net.SendRead, c.st.net.SendWrite), 0);
}

TEST_F(PumpTest, FullReceiveRingEndsTheClientThroughTheLobby) {
    Winsock1_DataArrival(c, QByteArray(kRingSize - 1, '\x01'));
    EXPECT_THROW(Winsock1_DataArrival(c, QByteArray(1, '\x02')), ClientEnded);
    const auto got = lobby.received();
    ASSERT_FALSE(got.empty());
    // On ending, the lobby is sent WM_SYSCOMMAND with SC_RESTORE.
    EXPECT_TRUE(got.back().sent && got.back().msg == WM_SYSCOMMAND && got.back().wParam == SC_RESTORE);
}

TEST_F(PumpTest, RefusedConnectionEndsTheConnectWait) {
    server.stopListening();
    auto& n = c.st.net;
    n.Winsock1->RemoteHost = "127.0.0.1";
    n.Winsock1->RemotePort = server.port();
    n.Winsock1->Connect();
    n.Connecting = true;
    n.TimerBong->setEnabled(true);
    tick(4);
    EXPECT_FALSE(n.Connecting);
    EXPECT_FALSE(n.SessionOn);
    EXPECT_EQ(n.Winsock1->State(), Winsock::sckClosed);
    // A failed connect clears the connect state but leaves the pump timer running.
    EXPECT_TRUE(n.TimerBong->enabled()) << "the pump goes on";
}

TEST_F(PumpTest, ConnectionThatNeverCompletesTimesOut) {
    UnansweredPort port;
    ASSERT_TRUE(port.ok());
    clock().setRealWaitMs(0);
    auto& n = c.st.net;
    n.Winsock1->RemoteHost = "127.0.0.1";
    n.Winsock1->RemotePort = port.port();
    n.Winsock1->Connect();
    ASSERT_EQ(n.Winsock1->State(), Winsock::sckConnecting);
    n.Connecting = true;
    n.TimerBong->setEnabled(true);
    const int64_t start = clock().now();
    tick(4);
    // The connect phase blocks for at least kConnectTimeoutMs of clock time before it gives up.
    EXPECT_GE(clock().now() - start, kConnectTimeoutMs) << "the connect phase waited its whole time";
    EXPECT_FALSE(n.Connecting) << "a failed connection";
    EXPECT_FALSE(n.SessionOn);
    EXPECT_EQ(n.Winsock1->State(), Winsock::sckClosed);
    EXPECT_TRUE(n.TimerBong->enabled()) << "the pump goes on";
}

// Outgoing plug-in frames: the armed captures keep the first frame of their
// sub-code (the word of bytes 8..9 divided by 8) instead of sending it.
TEST_F(PumpTest, PluginFramesHeldBackBySubCode) {
    struct Case {
        const char* name;
        int cmd;
        bool holdA, holdB;
        int16_t playingHand;
        uint8_t b8, b9;
        char keptIn;  // 'A', 'B' or 0: sent
    };
    // The sub-code is the word of bytes 8..9 divided by 8. For example, 0x0408 = 1032 gives 129,
    // 0x040F gives 129, 0x0410 gives 130 and 0x0C10 gives 386. In these cases A keeps 129 on
    // command 45 whatever PlayingHand is, and B keeps 386 only when PlayingHand is 0.
    const Case cases[] = {
        {"129 with A armed", 45, true, false, 0, 0x04, 0x08, 'A'},
        {"129, low three bits ignored", 45, true, false, 0, 0x04, 0x0F, 'A'},
        {"129 while a hand is played", 45, true, false, 1, 0x04, 0x08, 'A'},
        {"129 not armed", 45, false, true, 0, 0x04, 0x08, 0},
        {"130 with A armed", 45, true, false, 0, 0x04, 0x10, 0},
        {"command 44 with sub-code 129", 44, true, false, 0, 0x04, 0x08, 0},
        {"386 with B armed, no hand", 45, false, true, 0, 0x0C, 0x10, 'B'},
        {"386 while a hand is played", 45, false, true, 1, 0x0C, 0x10, 0},
        {"386 not armed", 45, true, false, 0, 0x0C, 0x10, 0},
    };
    ASSERT_TRUE(connectDirect());
    auto& n = c.st.net;
    for (const Case& k : cases) {
        n.HoldPropA = k.holdA;
        n.HoldPropB = k.holdB;
        // Both copies are zeroed per case, so a frame kept in an earlier case cannot match this
        // one.
        n.FrameCopyA.fill(0);
        n.FrameCopyB.fill(0);
        c.st.shared.PlayingHand = k.playingHand;
        Frame f{};
        f[3] = static_cast<uint8_t>(k.cmd);
        f[8] = k.b8;
        f[9] = k.b9;
        // A byte far into the body shows that the whole frame is copied or sent, not just the
        // header.
        f[100] = 0x3C;
        PutSendBuff(c, f);
        const size_t before = server.frames().size();
        tick();
        // Frames leave one per tick, so once command 98 arrives, the tick's send of f has
        // finished.
        CmdRec marker;  // shows that the tick's send is over
        marker.cmd = 98;
        SendCmd(c, marker);
        tick();
        // A kept frame never reaches the server, so only the marker arrives.
        const size_t want = before + (k.keptIn ? 1 : 2);
        ASSERT_TRUE(server.waitForFrames(want)) << k.name;
        ASSERT_EQ(server.frames().size(), want) << k.name;
        EXPECT_EQ(server.frames().back().cmd(), 98) << k.name;
        if (!k.keptIn) {
            EXPECT_EQ(server.frames()[before].bytes, f) << k.name;
        }
        EXPECT_EQ(n.FrameCopyA, k.keptIn == 'A' ? f : Frame{}) << k.name;
        EXPECT_EQ(n.FrameCopyB, k.keptIn == 'B' ? f : Frame{}) << k.name;
        // A capture that keeps a frame disarms its own flag, so it keeps one frame at a time.
        EXPECT_EQ(n.HoldPropA, k.holdA && k.keptIn != 'A') << k.name;
        EXPECT_EQ(n.HoldPropB, k.holdB && k.keptIn != 'B') << k.name;
    }
}

}  // namespace
}  // namespace lanyu::test
