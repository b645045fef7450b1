// Reconnection after a lost link, over real loopback sockets.
#include <algorithm>

#include "support/net_fixture.h"
#include "support/socks_proxies.h"

namespace lanyu::test {
namespace {

class ReconnectTest : public NetTest {
protected:
    // Logged in, with the server's reply dispatched.
    void logIn() {
        server.answer(18, {LoginReply(1)});
        ASSERT_TRUE(connectDirect());
        ASSERT_TRUE(settle([&] { return unread() >= kFrameSize; }));
        tick(2);
        ASSERT_TRUE(c.st.shared.OnTable);
        ASSERT_TRUE(c.st.net.g_bCanRecon);
    }
    // The server drops the link and the pump notices it.
    void loseLink() {
        server.dropClient();
        ASSERT_TRUE(settle([&] { return c.st.net.Winsock1->State() != Winsock::sckConnected; }));
        tick();
        ASSERT_TRUE(c.st.net.frmReconnect) << "the link watch loads the reconnection";
        EXPECT_FALSE(c.st.shared.OnTable);
    }
};

TEST_F(ReconnectTest, ReconnectFrameCarriesEchoBytesAndToken) {
    logIn();
    WireFrame token = NewGameWithToken(0x12C3B4A5u);  // low bytes of 128 and more
    token[260] = 0x71;
    token[261] = 0x72;
    deliver(Bytes(token));
    tick(2);
    ASSERT_EQ(static_cast<uint32_t>(c.st.net.LoginTail), 0x12C3B4A5u);

    deliver(Bytes(ServerFrame(24)).left(100));  // the link breaks inside a frame
    loseLink();
    const int64_t lost = clock().now();
    while (!c.st.net.SessionOn && clock().now() < lost + 3300) tick();
    ASSERT_TRUE(c.st.net.SessionOn) << "the reconnect frame went out";
    EXPECT_GE(clock().now(), lost + 3000);
    ASSERT_TRUE(server.waitForFrames(2));
    const ReceivedFrame& f = server.frames().back();
    EXPECT_EQ(f.connection, 2);
    Frame want = ExpectedLoginFrame("player01", "s3cret-credential");
    want[3] = 28;
    want[260] = 0x71;
    want[261] = 0x72;
    want[268] = 0xA5;
    want[269] = 0xB4;
    want[270] = 0xC3;
    want[271] = 0x12;
    EXPECT_EQ(f.bytes, want);

    clock().advance(3000);
    EXPECT_FALSE(c.st.net.frmReconnect) << "found connected: the reconnection is over";

    WireFrame next = ServerFrame(24);
    next[260] = 0x7E;
    deliver(Bytes(next));
    tick(2);
    EXPECT_EQ(c.st.net.EchoBytes[0], 0x7E) << "the new stream is read from a frame's start";
}

TEST_F(ReconnectTest, GivesUpAfter2001Attempts) {
    logIn();
    server.stopListening();
    loseLink();
    bool ended = false;
    int attempts = 0;
    for (int i = 0; i < 2100 && !ended; ++i) {
        try {
            clock().advance(3000);
        } catch (const ClientEnded&) {
            ended = true;
        }
        if (c.st.net.frmReconnect) attempts = c.st.net.frmReconnect->ReconnectTries;
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(attempts, 2001);
    EXPECT_TRUE(dialogs().saw(QStringLiteral("重连失败，请检查您的网络！")));
    EXPECT_EQ(server.connections(), 1);
    const auto got = lobby.received();
    EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const WindowMessage& m) {
        return m.sent && m.msg == WM_SYSCOMMAND && m.wParam == SC_RESTORE;
    })) << "the lobby window is restored before the end";
}

// A send ring with no room left means the server has stopped taking frames:
// the link counts as lost and the reconnection takes over.
TEST_F(ReconnectTest, FullSendRingCountsAsALostLink) {
    logIn();
    CmdRec r;
    r.cmd = 24;
    for (int i = 0; i < 511; ++i) SendCmd(c, r);
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckConnected) << "511 frames still fit";
    SendCmd(c, r);
    EXPECT_NE(c.st.net.Winsock1->State(), Winsock::sckConnected);
    tick();
    EXPECT_TRUE(c.st.net.frmReconnect) << "the link watch loads the reconnection";
    EXPECT_FALSE(c.st.shared.OnTable);
}

// Attempts through a proxy that never takes the connection: each one waits
// its whole time, and the attempt ticks that fall inside the wait start no
// second attempt on top of it.
TEST_F(ReconnectTest, AttemptsNeverNest) {
    logIn();
    UnansweredPort proxy;
    ASSERT_TRUE(proxy.ok());
    auto& n = c.st.net;
    n.ProxyType = 5;
    n.ProxyHost = "127.0.0.1";
    n.ProxyPort = proxy.port();
    loseLink();
    clock().setRealWaitMs(0);
    const int64_t lost = clock().now();
    clock().advance(3100);  // the first attempt, with the ticks at 6, 9 and 12 s inside its wait
    ASSERT_TRUE(n.frmReconnect);
    EXPECT_GE(clock().now(), lost + 3000 + kConnectTimeoutMs);
    EXPECT_EQ(n.frmReconnect->ReconnectTries, 1);
    EXPECT_EQ(n.Winsock1->State(), Winsock::sckClosed);
    clock().advance(3000);
    EXPECT_EQ(n.frmReconnect->ReconnectTries, 2);
    EXPECT_TRUE(dialogs().shown.empty()) << "attempts are not reported one by one";
}

TEST_F(ReconnectTest, LostLinkWithoutPermissionIsOnlyWatched) {
    ASSERT_TRUE(connectDirect());
    server.dropClient();
    ASSERT_TRUE(settle([&] { return c.st.net.Winsock1->State() != Winsock::sckConnected; }));
    tick(20);
    EXPECT_FALSE(c.st.net.frmReconnect);
    EXPECT_TRUE(c.st.net.SessionOn) << "watched again on every tick";
}

TEST_F(ReconnectTest, LostLinkWithoutLobbyEndsTheClient) {
    logIn();
    lobby.close();
    server.dropClient();
    ASSERT_TRUE(settle([&] { return c.st.net.Winsock1->State() != Winsock::sckConnected; }));
    EXPECT_THROW(tick(), ClientEnded);
}

}  // namespace
}  // namespace lanyu::test
