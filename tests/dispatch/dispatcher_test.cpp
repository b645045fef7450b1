// The dispatcher's entry (echo bytes, guard) and the login, reconnect and
// token replies.
#include <QRandomGenerator>

#include "dispatch/dispatch.h"
#include "dispatch/dispatch_fixture.h"
#include "support/net_fixture.h"

namespace lanyu::test {
namespace {

class DispatchTest : public ClientTest {
protected:
    // The network is initialised and the lobby title is set to a fresh fake lobby window, so the
    // messages the client posts can be read back.
    DispatchTest() {
        InitNetwork(c);
        c.st.net.LobbyTitle = lobby.title;
    }
    void dispatch(const WireFrame& f) { DispatchFrame(c, f); }
    FakeLobby lobby{uniqueTitle("dispatch")};
};

TEST_F(DispatchTest, EchoBytesAreKeptExceptForReconnectAndMatchCommands) {
    struct Case { int cmd; bool kept; };
    // Only commands 29, 71, 72, 85 and 99 leave bytes 260 and 261 out of EchoBytes; every other
    // listed command copies them.
    const Case cases[] = {{1, true},   {24, true},  {70, true},  {100, true}, {255, true}, {0, true},
                          {29, false}, {71, false}, {72, false}, {85, false}, {99, false}};
    for (const Case& k : cases) {
        // Reset on each pass so a kept pair from the previous case cannot pass for this one.
        c.st.net.EchoBytes = {0, 0};
        WireFrame f = ServerFrame(k.cmd);
        if (k.cmd == 29) f[15] = 1;  // an accepted reconnection, which does not end the client
        f[260] = 0xE1;
        f[261] = 0xE2;
        dispatch(f);
        const bool kept = c.st.net.EchoBytes == std::array<uint8_t, 2>{0xE1, 0xE2};
        EXPECT_EQ(kept, k.kept) << "command " << k.cmd;
    }
}

TEST_F(DispatchTest, AcceptedLogin) {
    // These three values are set beforehand so the accepted login can be seen to clear them.
    c.st.net.HoldSeatCmds = true;
    c.st.net.FrameCopyA[3] = 45;
    c.st.dispatch.juNum = 7;
    // Bytes 16 to 115 are filled with no zero, so the address runs to the field's end; byte 116
    // must stay out of it.
    const QByteArray url(100, 'u');  // fills 16..115 without a zero byte
    WireFrame f = LoginReply(1, 3, 0x25, url);
    f[116] = 'X';  // never read
    dispatch(f);
    const auto& n = c.st.net;
    EXPECT_TRUE(c.st.shared.OnTable);
    EXPECT_TRUE(n.TimerKeepAlive->enabled());
    EXPECT_FALSE(n.HoldSeatCmds);
    EXPECT_EQ(n.FrameCopyA[3], 0);
    EXPECT_EQ(c.st.dispatch.juNum, 0);
    EXPECT_EQ(n.TimeoutLimit, 3);
    // ActionTime is twice the low four bits: 0x25 gives 5, so 10, and 0x0F gives 15, so 30.
    EXPECT_EQ(n.ActionTime, 10) << "only the low four bits of byte 11 count";
    EXPECT_TRUE(n.g_bCanRecon);
    EXPECT_EQ(c.st.dispatch.GameAdUrl, QString(url));
    EXPECT_EQ(c.st.dispatch.GameAdUrl2, QString(url) + ".gamead");
    ASSERT_TRUE(lobby.waitForCount(1));
    EXPECT_EQ(lobby.posted(), std::vector<uint32_t>{0x303}) << "the lobby learns of the login";

    c.st.dispatch.GameAdUrl2 = "old";
    dispatch(LoginReply(1, 0, 0x0F));
    EXPECT_EQ(n.ActionTime, 30);
    EXPECT_TRUE(c.st.dispatch.GameAdUrl.isEmpty());
    EXPECT_EQ(c.st.dispatch.GameAdUrl2, "old") << "an empty address keeps the old one";

    c.st.mw.AIPlay = -1;
    dispatch(LoginReply(1, 0, 0x0F));
    // With AIPlay at -1, the same reply gives 2 whatever the byte says.
    EXPECT_EQ(n.ActionTime, 2) << "the evaluating player's turns";
}

TEST_F(DispatchTest, RefusedLoginEndsAfterTheCommonSteps) {
    const int results[] = {0, 2, 3, 200};
    for (int result : results) {
        // These flags are set against the outcome on each pass, so each refusal must enable the
        // keep-alive and clear HoldSeatCmds before the throw.
        c.st.net.HoldSeatCmds = true;
        c.st.net.TimerKeepAlive->setEnabled(false);
        EXPECT_THROW(dispatch(LoginReply(result)), ClientEnded) << result;
        EXPECT_TRUE(c.st.net.TimerKeepAlive->enabled());
        EXPECT_FALSE(c.st.net.HoldSeatCmds);
        EXPECT_FALSE(c.st.shared.OnTable);
    }
    // Each refusal tells the lobby (0x16) and then gives its window back.
    ASSERT_TRUE(lobby.waitForCount(2 * std::size(results)));
    EXPECT_EQ(lobby.posted(), std::vector<uint32_t>(std::size(results), 0x16));
    for (const WindowMessage& m : lobby.received())
        EXPECT_TRUE(m.sent ? m.msg == WM_SYSCOMMAND && m.wParam == SC_RESTORE : m.msg == 0x16);
}

TEST_F(DispatchTest, ReconnectReply) {
    WireFrame ok = ServerFrame(29);
    // Byte 15 holds the reply: 1 accepts; 2 refuses, with a dialog and the client ended.
    ok[15] = 1;
    dispatch(ok);
    EXPECT_TRUE(c.st.shared.OnTable);
    EXPECT_TRUE(c.st.dispatch.ShuffleFast);
    EXPECT_TRUE(c.st.net.SendPending);

    WireFrame refused = ServerFrame(29);
    refused[15] = 2;
    EXPECT_THROW(dispatch(refused), ClientEnded);
    EXPECT_TRUE(dialogs().saw(QStringLiteral("重连服务器失败，退出后请重新入座！")));
}

TEST_F(DispatchTest, TokenOfANewGameIsKeptByteForByte) {
    // Two of the tokens have the top bit set, so LoginTail must keep all four bytes without sign
    // changes.
    const uint32_t tokens[] = {0x04030201u, 0x12C3B4A5u, 0xFFFFFF80u, 0x80000000u};
    for (uint32_t t : tokens) {
        dispatch(NewGameWithToken(t));
        EXPECT_EQ(static_cast<uint32_t>(c.st.net.LoginTail), t);
    }
    c.st.net.LoginTail = 5;
    WireFrame other = NewGameWithToken(0xAABBCCDD);
    other[15] = 0;  // a continue prompt carries no token
    dispatch(other);
    EXPECT_EQ(c.st.net.LoginTail, 5);
}

// Random frames through the intake and the dispatcher: nothing may reach
// memory unchecked, whatever the bytes say.
TEST_F(DispatchTest, RandomFramesAreSafe) {
    // A fixed seed makes each run feed the same 3000 frames.
    QRandomGenerator rng(4242);
    for (int i = 0; i < 3000; ++i) {
        Frame f{};
        for (auto& b : f) b = static_cast<uint8_t>(rng.bounded(256));
        Winsock1_DataArrival(c, QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize));
        GetMsg(c);
        try {
            MsgProcess(c, c.st.shared.info);
        } catch (const ClientEnded&) {
            // refused logins and reconnections end the client; that is fine here
        }
    }
    SUCCEED();
}

}  // namespace
}  // namespace lanyu::test
