// The SOCKS5 handshake against a real microsocks and a scripted proxy.
#include "support/net_fixture.h"
#include "support/socks_proxies.h"

namespace lanyu::test {
namespace {

// Turns a hex literal into bytes; the SOCKS5 messages the proxies send or expect are written this
// way.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Points the client at a SOCKS5 proxy on loopback with a user name and password set; each test
// fills in ProxyPort once its proxy listens.
class Socks5Test : public NetTest {
protected:
    Socks5Test() {
        auto& n = c.st.net;
        n.ProxyType = 5;
        n.ProxyHost = "127.0.0.1";
        setCredentials("lanyu", "pw-123");
    }
    void setCredentials(const QString& user, const QString& pass) {
        auto& n = c.st.net;
        n.ProxyUser = user;
        // The length fields count characters, not bytes, kept to their low 8 bits, so a
        // two-character name gives 2 even when a character goes out as 0.
        n.ProxyUserLen = static_cast<uint8_t>(user.size());
        n.ProxyPass = pass;
        n.ProxyPassLen = static_cast<uint8_t>(pass.size());
    }
    // Sends one piece of a proxy reply and waits until it is in the proxy
    // ring, so the next piece comes in a delivery of its own.
    void piece(ScriptedProxy& proxy, const QByteArray& bytes) {
        const auto& n = c.st.net;
        // want is taken before the send: the ring's write position must move on by at least the
        // piece's length.
        const int32_t want = n.ProxyWrite + static_cast<int32_t>(bytes.size());
        const uint8_t step = n.ProxyStep;
        proxy.send(bytes);
        ASSERT_TRUE(settle([&] {
            // Any of these shows the client took the piece in: the bytes reached the ring, the
            // handshake moved to another step, it finished, or a failure dialog appeared. Without
            // this wait two pieces could arrive in one read.
            return n.ProxyWrite >= want || n.ProxyStep != step || n.ProxyDone || !dialogs().shown.empty();
        }));
    }
    QByteArray connectRequest() const {
        QByteArray r = Hex("050100017f000001");
        r.append(static_cast<char>(c.st.net.ServerPort >> 8));
        r.append(static_cast<char>(c.st.net.ServerPort & 0xFF));
        return r;
    }
    // The username/password sub-negotiation for the fixture's credentials, with the password
    // appended as text; it is 14 bytes long, which the split test counts on.
    QByteArray authRequest() const { return Hex("01056c616e7975") + Hex("06") + "pw-123"; }
};

TEST_F(Socks5Test, LoginThroughMicrosocksWithUserAndPassword) {
    // Skipped rather than failed where no microsocks binary is found.
    if (!Microsocks::available()) GTEST_SKIP() << "microsocks is not installed";
    Microsocks proxy;
    ASSERT_TRUE(proxy.start("lanyu", "pw-123"));
    c.st.net.ProxyPort = proxy.port();
    ProxyConnect(c);
    ASSERT_TRUE(server.waitForFrames(1));
    // Through the proxy, the first frame the server sees is the login frame, byte for byte.
    EXPECT_EQ(server.frames()[0].bytes, ExpectedLoginFrame("player01", "s3cret-credential"));
    EXPECT_TRUE(c.st.net.ProxyDone);
    EXPECT_TRUE(c.st.net.TimerBong->enabled());
    EXPECT_TRUE(lobby.waitForCount(1));
    EXPECT_EQ(lobby.posted(), std::vector<uint32_t>{0x303});

    deliver(Bytes(ServerFrame(24)));
    // After the handshake, bytes on the proxy socket go to the receive ring as game data: one
    // whole frame leaves exactly kFrameSize unread.
    EXPECT_EQ(unread(), kFrameSize) << "the server's data now fill the receive ring";
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(Socks5Test, WrongPasswordAtMicrosocks) {
    if (!Microsocks::available()) GTEST_SKIP() << "microsocks is not installed";
    Microsocks proxy;
    ASSERT_TRUE(proxy.start("lanyu", "right"));
    c.st.net.ProxyPort = proxy.port();
    setCredentials("lanyu", "wrong");
    ProxyConnect(c);
    // A refused sub-negotiation ends in a dialog, and the game server never gets a connection.
    ASSERT_TRUE(settle([&] { return !dialogs().shown.empty(); }));
    EXPECT_TRUE(dialogs().saw(QStringLiteral("代理服务器用户验证失败！")));
    EXPECT_NE(c.st.net.Winsock1->State(), Winsock::sckConnected);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(Socks5Test, RefusalsAndBrokenReplies) {
    struct Case {
        const char* name;
        std::vector<QByteArray> replies;  // one per client message after the greeting
        QString message;
    };
    // The first two cases break off at the method choice, so they send a single reply.
    const Case cases[] = {
        {"no acceptable method", {Hex("05ff")}, QStringLiteral("请求代理失败！")},
        {"not a SOCKS5 proxy", {Hex("0402")}, QStringLiteral("请求代理失败！")},
        {"authentication refused", {Hex("0502"), Hex("0101")}, QStringLiteral("代理服务器用户验证失败！")},
        {"connection refused", {Hex("0502"), Hex("0100"), Hex("05050001000000000000")},
         QStringLiteral("通过代理连接主站失败！")},
        {"unknown address type", {Hex("0502"), Hex("0100"), Hex("05000009000000000000")},
         QStringLiteral("通过代理连接主站失败！")},
    };
    for (const Case& k : cases) {
        // The dialog log carries over between cases, so it is cleared to let the check for exactly
        // one dialog per case hold.
        dialogs().shown.clear();
        ScriptedProxy proxy;
        ASSERT_TRUE(proxy.listen());
        c.st.net.ProxyPort = proxy.port();
        ProxyConnect(c);
        ASSERT_TRUE(proxy.waitForBytes(4)) << k.name;
        // The greeting offers two methods, no authentication and username/password.
        EXPECT_EQ(proxy.received(), Hex("05020002")) << k.name;
        for (const QByteArray& r : k.replies) piece(proxy, r);
        EXPECT_TRUE(dialogs().saw(k.message)) << k.name;
        EXPECT_EQ(dialogs().shown.size(), 1u) << k.name;
        EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckClosed) << k.name;
        EXPECT_FALSE(c.st.net.ProxyDone) << k.name;
    }
}

TEST_F(Socks5Test, SplitRepliesAndDataAfterTheConnectReply) {
    ScriptedProxy proxy;
    ASSERT_TRUE(proxy.listen());
    c.st.net.ProxyPort = proxy.port();
    ProxyConnect(c);
    ASSERT_TRUE(proxy.waitForBytes(4));
    // Each reply is cut into pieces delivered one at a time, so the client must keep a partial
    // reply across reads.
    piece(proxy, Hex("05"));
    piece(proxy, Hex("02"));
    ASSERT_TRUE(proxy.waitForBytes(4 + authRequest().size()));
    EXPECT_EQ(proxy.received().mid(4), authRequest());
    piece(proxy, Hex("01"));
    piece(proxy, Hex("00"));
    // Greeting 4 bytes, authentication 14, connect request 10: upToConnect is 28, where the login
    // frame starts.
    const int upToConnect = 4 + static_cast<int>(authRequest().size()) + 10;
    ASSERT_TRUE(proxy.waitForBytes(upToConnect));
    EXPECT_EQ(proxy.received().mid(upToConnect - 10), connectRequest());

    // A reply with a domain address, cut inside the address, followed at once
    // by the first bytes of the game server's stream.
    WireFrame first = ServerFrame(24);
    first[260] = 0x77;
    // A domain-form reply: address type 3, a length byte of 9 for the nine characters of
    // localhost, then the port. Its 16 bytes go out as 4, then 6, then the last 6 together with
    // 200 bytes of the first game frame.
    const QByteArray reply = Hex("0500000309") + "localhost" + Hex("1f90");
    piece(proxy, reply.left(4));
    piece(proxy, reply.mid(4, 6));
    EXPECT_FALSE(c.st.net.ProxyDone) << "judged only once the whole reply is in";
    // The reply's tail and the frame's start share one delivery, so the client must split them
    // where the reply ends.
    proxy.send(reply.mid(10) + Bytes(first).left(200));
    ASSERT_TRUE(settle([&] { return c.st.net.ProxyDone && unread() >= 200; }));
    proxy.send(Bytes(first).mid(200));
    ASSERT_TRUE(settle([&] { return unread() >= kFrameSize; }));
    EXPECT_TRUE(dialogs().shown.empty());

    ASSERT_TRUE(proxy.waitForBytes(upToConnect + kFrameSize));
    QByteArray login = proxy.received().mid(upToConnect);
    EXPECT_EQ(login, QByteArray(reinterpret_cast<const char*>(c.st.net.LoginFrame.data()), kFrameSize));

    tick(2);
    // Byte 260 of the first frame shows up as EchoBytes[0]; leftover reply bytes in the ring would
    // shift it.
    EXPECT_EQ(c.st.net.EchoBytes[0], 0x77) << "the frame after the reply kept its alignment";
}

TEST_F(Socks5Test, NoAuthenticationAndAddressForms) {
    struct Case { QString host; const char* address; };
    // The expected address bytes: a dotted quad as it is, a name as all zeros, and for 10.300.2
    // the parts 10 and 2 kept, with the out-of-range 300 and the missing fourth part as 0.
    const Case cases[] = {{"127.0.0.1", "7f000001"}, {"game.example", "00000000"}, {"10.300.2", "0a000200"}};
    setCredentials("", "");
    for (const Case& k : cases) {
        c.st.net.ServerHost = k.host;
        c.st.net.ServerPort = 0x1F90;
        ScriptedProxy proxy;
        ASSERT_TRUE(proxy.listen());
        c.st.net.ProxyPort = proxy.port();
        ProxyConnect(c);
        ASSERT_TRUE(proxy.waitForBytes(4));
        // Method 0 skips the sub-negotiation, so the connect request follows the 4-byte greeting
        // directly: 14 bytes in all.
        piece(proxy, Hex("0500"));
        ASSERT_TRUE(proxy.waitForBytes(14));
        EXPECT_EQ(proxy.received().mid(4), Hex("05010001") + Hex(k.address) + Hex("1f90")) << k.host.toStdString();
    }
    // User names and passwords go out one byte per character in the client's
    // code page; a character that needs two bytes there goes out as 0.
    struct Credentials { QString user, pass; const char* request; };
    const Credentials credentials[] = {
        {"", "", "010000"},
        {QStringLiteral("a\u00e9"), QStringLiteral("\u20acx"), "0102610002" "8078"},
        {QStringLiteral("\u4f60"), "", "01010000"},
    };
    for (const Credentials& k : credentials) {
        setCredentials(k.user, k.pass);
        ScriptedProxy proxy;
        ASSERT_TRUE(proxy.listen());
        c.st.net.ProxyPort = proxy.port();
        ProxyConnect(c);
        ASSERT_TRUE(proxy.waitForBytes(4));
        piece(proxy, Hex("0502"));
        const QByteArray want = Hex(k.request);
        ASSERT_TRUE(proxy.waitForBytes(4 + static_cast<int>(want.size())));
        EXPECT_EQ(proxy.received().mid(4).toHex(), want.toHex()) << k.request;
    }
}

TEST_F(Socks5Test, ProxyThatIsNotThere) {
    // No one listens on this port, so the connection to the proxy fails at once and is reported
    // with the same message as a refused method.
    c.st.net.ProxyPort = FreeLoopbackPort();
    ProxyConnect(c);
    EXPECT_TRUE(dialogs().saw(QStringLiteral("请求代理失败！")));
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckClosed);
    EXPECT_FALSE(c.st.net.SessionOn);
}

}  // namespace
}  // namespace lanyu::test
