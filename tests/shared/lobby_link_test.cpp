// The lobby link over the real local-socket channel: a lobby window on its own
// thread, the client's main window taking the lobby's messages through
// subwndproc.
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>
#include <future>

#include "support/fake_lobby.h"
#include "support/client_fixture.h"
#include "support/net_fixture.h"
#include "shared/lobby_link.h"

namespace lanyu::test {
namespace {

// Fixture linking a FakeLobby, which runs on its own thread, to the client state c: the lobby's
// title goes into the state, and InstallSubwndproc opens the client's window channel under a
// unique title, so each test has titles of its own.
class LobbyLinkTest : public ClientTest {
protected:
    LobbyLinkTest()
        : lobby(uniqueTitle("青篁山庄")), clientTitle(uniqueTitle("澜屿麻将")) {
        c.st.net.LobbyTitle = lobby.title;
        // Messages the subwndproc does not take itself are passed to OldWndProc; this one records
        // them in passedOn and answers 77, which the tests look for.
        c.st.net.OldWndProc = [this](uint32_t msg, int32_t, int32_t) {
            passedOn.push_back(msg);
            return 77;
        };
        // Both must succeed in the constructor, or the fixture's tests run without a working link.
        EXPECT_TRUE(lobby.isOpen());
        EXPECT_TRUE(InstallSubwndproc(c, clientTitle));
    }

    // The lobby hands the client a message and waits until it is handled; the
    // test thread keeps the client's events running meanwhile.
    int32_t lobbySends(uint32_t msg) {
        // send blocks until the handler answers, and the handler runs on this thread's event loop,
        // so the send runs on another thread while qWaitFor keeps events running here;
        // value_or(-1) marks a send that got no answer.
        auto answer = std::async(std::launch::async, [&] {
            return WindowMessenger().send(clientTitle, msg, 0, 0).value_or(-1);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }, 10000));
        return answer.get();
    }

    // Messages the lobby got back, once n of them have arrived.
    std::vector<uint32_t> lobbyGot(size_t n) {
        // Waits until the lobby holds n messages, then returns the posted ones.
        EXPECT_TRUE(lobby.waitForCount(n));
        return lobby.posted();
    }

    // Reads the flag of the ThrowingEnding the client uses; the reference dynamic_cast throws
    // std::bad_cast if the ending is of another kind.
    bool ended() const { return dynamic_cast<ThrowingEnding&>(client->ending()).ended; }

    FakeLobby lobby;
    QString clientTitle;
    std::vector<uint32_t> passedOn;
};

TEST_F(LobbyLinkTest, HandQuestionIsAnsweredAndChangesNothing) {
    struct Case { int16_t playing; uint32_t answer; };
    // The question is answered by posting 0x465 back while a hand is in play and 0x400 otherwise;
    // the send itself returns 0, and neither PlayingHand nor AnNiuOn(2) changes.
    for (Case k : {Case{1, 0x465u}, Case{0, 0x400u}}) {
        // Counts from what the lobby already holds, since the loop sends twice.
        size_t before = lobby.received().size();
        c.st.shared.PlayingHand = k.playing;
        c.st.shared.AnNiuOn(2) = false;
        EXPECT_EQ(lobbySends(0x465), 0);
        auto got = lobbyGot(before + 1);
        EXPECT_EQ(got.back(), k.answer);
        EXPECT_EQ(c.st.shared.PlayingHand, k.playing);
        EXPECT_FALSE(c.st.shared.AnNiuOn(2)) << "no return to idle";
    }
}

TEST_F(LobbyLinkTest, LeaveUnlessBusy) {
    struct Case { bool connecting; int16_t playing; uint32_t answer; bool leaves; };
    // A pending connection answers 0x466 whatever PlayingHand is, so both connecting cases stay.
    // Only a table that is neither connecting nor playing answers 0x400 and returns to idle, which
    // sets AnNiuOn(2).
    const Case cases[] = {
        {true, 0, 0x466, false},  // a connection is pending: stay
        {true, 1, 0x466, false},
        {false, 1, 0x465, false},  // a hand is being played: stay
        {false, 0, 0x400, true},   // idle table: leave
    };
    size_t n = 0;
    for (const Case& k : cases) {
        c.st.net.ConnectStarted = k.connecting;
        c.st.shared.PlayingHand = k.playing;
        c.st.shared.AnNiuOn(2) = false;
        lobbySends(0x303);
        // n grows by one each case: each 0x303 brings exactly one reply.
        EXPECT_EQ(lobbyGot(++n).back(), k.answer);
        EXPECT_EQ(c.st.shared.AnNiuOn(2), k.leaves) << "return to idle locks the start button";
    }
}

TEST_F(LobbyLinkTest, LeaveAlwaysHonouredEvenWhileConnecting) {
    // 0x400 from the lobby is obeyed even while connecting and during a hand: the client posts
    // 0x400 back, clears PlayingHand and sets AnNiuOn(2).
    c.st.net.ConnectStarted = true;
    c.st.shared.PlayingHand = 1;
    lobbySends(0x400);
    EXPECT_EQ(lobbyGot(1), std::vector<uint32_t>{0x400});
    EXPECT_EQ(c.st.shared.PlayingHand, 0);
    EXPECT_TRUE(c.st.shared.AnNiuOn(2));
}

TEST_F(LobbyLinkTest, ConnectByProxyType) {
    struct Case { int16_t proxy; bool connecting; };
    // Type 0 connects directly, type 5 starts a proxy handshake, and type 3 reaches no connect
    // path; each case resets the flags first, so whatever the send sets can be seen.
    for (Case k : {Case{0, true}, Case{5, false}, Case{3, false}}) {
        auto& n = c.st.net;
        n.ProxyType = k.proxy;
        n.ConnectStarted = n.ProxyDone = n.TableReady = false;
        // Connecting starts as the opposite of what the case expects, so a case passes only if the
        // connect path writes it.
        n.Connecting = !k.connecting;  // must be overwritten where the type says so
        // ConnectTicks starts at 9, so a reset to 0 shows.
        n.ConnectTicks = 9;
        c.st.shared.AnNiuOn(2) = true;
        lobbySends(0x16);
        // Every type marks the connect as started and clears AnNiuOn(2).
        EXPECT_TRUE(n.ConnectStarted);
        // The proxy's handshake has begun: until it is over the socket's data
        // are the proxy's (no proxy listens here, so it never ends).
        EXPECT_EQ(n.ProxyDone, k.proxy != 5);
        EXPECT_FALSE(c.st.shared.AnNiuOn(2)) << "start button unlocked";
        if (k.proxy == 0) {
            EXPECT_TRUE(n.Connecting);
            EXPECT_EQ(n.ConnectTicks, 0);
            EXPECT_TRUE(n.TableReady) << "first connection lays the table out";
        } else if (k.proxy == 5) {
            EXPECT_FALSE(n.Connecting);
        } else {
            EXPECT_TRUE(n.Connecting) << "unknown proxy type connects nothing";
            EXPECT_EQ(n.ConnectTicks, 9);
            EXPECT_FALSE(n.TableReady);
        }
    }
    // No case posts anything back for 0x16.
    EXPECT_TRUE(lobby.received().empty()) << "connect is not answered";
}

TEST_F(LobbyLinkTest, PostedMessageArrivesToo) {
    // A posted message goes through the same handler as a sent one; qWaitFor keeps events running
    // until it is handled.
    ASSERT_TRUE(WindowMessenger().post(clientTitle, 0x16));
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.st.net.ConnectStarted; }, 5000));
}

TEST_F(LobbyLinkTest, OtherMessagesGoToTheWindowsOwnProcedure) {
    // Neither message is taken by the subwndproc, so both reach OldWndProc in order and its 77
    // comes back to the sender.
    EXPECT_EQ(lobbySends(0x10), 77);
    EXPECT_EQ(lobbySends(0x466), 77);
    EXPECT_EQ(passedOn, (std::vector<uint32_t>{0x10, 0x466}));
}

TEST_F(LobbyLinkTest, ClientMessagesAndWindowCommandsReachTheLobby) {
    // PostToLobby posts; the two window commands arrive as sends of 0x112, minimize with wParam
    // 0xF020 and restore with 0xF120, in the order of the calls.
    PostToLobby(c, 0x467);
    MinimizeLobbyWindow(c);
    RestoreLobbyWindow(c);
    ASSERT_TRUE(lobby.waitForCount(3));
    auto got = lobby.received();
    EXPECT_FALSE(got[0].sent);
    EXPECT_EQ(got[0].msg, 0x467u);
    EXPECT_TRUE(got[1].sent);
    EXPECT_EQ(got[1].msg, 0x112u);
    EXPECT_EQ(got[1].wParam, 0xF020);
    EXPECT_EQ(got[2].wParam, 0xF120);
    EXPECT_FALSE(ended());
}

TEST_F(LobbyLinkTest, LobbyGoneIgnoresQuestionsAndEndsAtNextRestore) {
    // With the lobby closed, its questions get no answer, 0x303 does not return to idle and a post
    // is dropped; only restore and minimize end the client, by throwing ClientEnded.
    lobby.close();
    c.st.shared.PlayingHand = 0;
    c.st.shared.AnNiuOn(2) = false;
    lobbySends(0x465);
    lobbySends(0x303);
    EXPECT_FALSE(c.st.shared.AnNiuOn(2)) << "0x303 ignored: no return to idle";
    PostToLobby(c, 0x16);  // nothing to post to, and the client goes on
    EXPECT_FALSE(ended());
    EXPECT_THROW(RestoreLobbyWindow(c), ClientEnded);
    EXPECT_THROW(MinimizeLobbyWindow(c), ClientEnded);
    EXPECT_TRUE(lobby.received().empty());
}

TEST_F(LobbyLinkTest, BlankTitleSendsNothingAndNeverEnds) {
    // A window titled only with spaces is open, but a blank LobbyTitle reaches nothing: no
    // command, post or answer arrives and the client never ends.
    FakeLobby blank("   ");
    ASSERT_TRUE(blank.isOpen());
    c.st.net.LobbyTitle = "   ";
    RestoreLobbyWindow(c);
    MinimizeLobbyWindow(c);
    PostToLobby(c, 0x467);
    lobbySends(0x465);
    lobbySends(0x400);
    EXPECT_FALSE(ended());
    // A marker sent last: anything posted before it has arrived by then.
    ASSERT_TRUE(WindowMessenger().send("   ", 0x7FF, 0, 0).has_value());
    const auto got = blank.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, 0x7FFu);
}

TEST_F(LobbyLinkTest, MainWindowSocketIsTheUsersAlone) {
    // The client's socket and its folder must carry no group or other permission bits.
    QFileInfo sock(windowChannelPath(clientTitle));
    ASSERT_TRUE(sock.exists());
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(sock.permissions() & others, 0);
    QFileInfo dir(sock.absolutePath());
    EXPECT_EQ(dir.permissions() & others, 0) << "runtime folder";
}

// The lobby's connect and leave messages against a real game server on
// 127.0.0.1, the pump moved tick by tick.
class LobbyLinkNetTest : public NetTest {
protected:
    LobbyLinkNetTest() {
        // Proxy type 0 makes 0x16 connect directly to the server NetTest runs.
        c.st.net.ProxyType = 0;
        EXPECT_TRUE(InstallSubwndproc(c, clientTitle));
    }
    // As LobbyLinkTest::lobbySends.
    void lobbySends(uint32_t msg) {
        // As in LobbyLinkTest, but here a send with no answer fails the test.
        auto answer = std::async(std::launch::async, [&] { return WindowMessenger().send(clientTitle, msg, 0, 0); });
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }, 10000));
        EXPECT_TRUE(answer.get().has_value()) << msg;
    }
    // Lets the pump send the login frame; returns the frame the server got.
    ReceivedFrame loginArrives(size_t n) {
        // Moves the pump four ticks so the login frame goes out; returns frame n, or an empty
        // frame if fewer arrived.
        tick(4);
        EXPECT_TRUE(server.waitForFrames(n));
        return server.frames().size() >= n ? server.frames()[n - 1] : ReceivedFrame{};
    }

    QString clientTitle = uniqueTitle("澜屿麻将");
};

TEST_F(LobbyLinkNetTest, ConnectLeaveAndConnectAgain) {
    auto& n = c.st.net;
    lobbySends(0x16);
    EXPECT_TRUE(n.TableReady) << "the first connection lays the table out";
    ReceivedFrame login = loginArrives(1);
    // connection counts the server's accepted links from 1; 18 is the login command here.
    EXPECT_EQ(login.connection, 1);
    EXPECT_EQ(login.cmd(), 18);

    // Leaving while connected: the leave frame goes out, the link is closed.
    n.ConnectStarted = false;  // as the login reply leaves it
    lobbySends(0x400);
    ASSERT_TRUE(server.waitForFrames(2));
    // The leave frame is the server's second frame; after it the socket is closed, the table and
    // session flags are cleared, and the lobby has been posted 0x16 and 0x400.
    EXPECT_EQ(server.frames()[1].cmd(), 16);
    EXPECT_EQ(SocketState(c), 0);
    EXPECT_FALSE(n.TableReady);
    EXPECT_FALSE(n.SessionOn);
    ASSERT_TRUE(lobby.waitForCount(2));
    EXPECT_EQ(lobby.posted(), (std::vector<uint32_t>{0x16, 0x400}));

    // The next 0x16 connects again and lays the table out again.
    lobbySends(0x16);
    EXPECT_TRUE(n.TableReady);
    // The leave frame was frame 2, so the new login is frame 3, on the server's second connection.
    login = loginArrives(3);
    EXPECT_EQ(login.connection, 2);
    EXPECT_EQ(login.cmd(), 18);

    // A 0x16 on an open link drops it and opens a new one.
    lobbySends(0x16);
    // 0x16 on an open link drops it, so this login is frame 4, on connection 3.
    login = loginArrives(4);
    EXPECT_EQ(login.connection, 3);
    EXPECT_EQ(login.cmd(), 18);
}

// windowChannelPath uses XDG_RUNTIME_DIR only when that folder is private to the user; an open or
// missing one is not used, and the folder chosen instead must also belong to the user and be
// closed to group and others. The variable is restored at the end so later tests see the
// environment unchanged.
TEST(WindowChannel, SocketsLieOnlyInAPrivateFolder) {
    QTemporaryDir tmp;
    const QString mine = tmp.path() + "/mine", shared = tmp.path() + "/shared";
    ASSERT_TRUE(QDir().mkpath(mine) && QDir().mkpath(shared));
    QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(shared, QFileDevice::Permissions(0x7777));
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    struct Case { QString xdg; bool used; };
    for (const Case& k : {Case{mine, true}, Case{shared, false}, Case{tmp.path() + "/none", false}}) {
        qputenv("XDG_RUNTIME_DIR", k.xdg.toLocal8Bit());
        const QFileInfo sock(windowChannelPath("lobby"));
        EXPECT_EQ(sock.absolutePath() == k.xdg, k.used) << k.xdg.toStdString();
        const QFileInfo dir(sock.absolutePath());
        EXPECT_EQ(dir.ownerId(), ::getuid());
        EXPECT_EQ(dir.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther), 0)
            << k.xdg.toStdString();
    }
    if (had) qputenv("XDG_RUNTIME_DIR", saved);
    else qunsetenv("XDG_RUNTIME_DIR");
}

// One live channel at a time may hold a title, and an empty title is never taken; after close the
// title is free again, and FindWindowByTitle follows it.
TEST(WindowChannel, TitleHeldByALiveWindowCannotBeTakenButADeadOnesCan) {
    const QString title = uniqueTitle("lobby");
    WindowChannel first([](const WindowMessage&) { return 0; });
    ASSERT_TRUE(first.open(title));
    WindowChannel second([](const WindowMessage&) { return 0; });
    EXPECT_FALSE(second.open(title));
    EXPECT_FALSE(second.open(""));
    first.close();
    EXPECT_FALSE(FindWindowByTitle(title));
    EXPECT_TRUE(second.open(title));
    EXPECT_TRUE(FindWindowByTitle(title));
}

// One record as a sender writes it.
QByteArray record(uint32_t kind, uint32_t msg) {
    // Sixteen bytes: kind in bytes 0 to 3 and message in bytes 4 to 7, both little-endian, the
    // rest zero.
    QByteArray b(16, '\0');
    auto* p = reinterpret_cast<uchar*>(b.data());
    qToLittleEndian<uint32_t>(kind, p);
    qToLittleEndian<uint32_t>(msg, p + 4);
    return b;
}

TEST(WindowChannel, MessagesFromOneSenderAreHandledInTheOrderGiven) {
    FakeLobby window(uniqueTitle("order"));
    ASSERT_TRUE(window.isOpen());
    WindowMessenger messenger;
    std::vector<std::pair<uint32_t, bool>> given;
    for (uint32_t i = 0; i < 300; ++i) {
        // Every 37th message is sent and the rest are posted, so sends interleave with posts; the
        // handled order must match the given one, including which messages were sent.
        const bool send = i % 37 == 36;
        given.emplace_back(0x1000 + i, send);
        if (send) ASSERT_TRUE(messenger.send(window.title, 0x1000 + i, 0, 0).has_value());
        else ASSERT_TRUE(messenger.post(window.title, 0x1000 + i));
    }
    ASSERT_TRUE(window.waitForCount(given.size()));
    std::vector<std::pair<uint32_t, bool>> handled;
    for (const WindowMessage& m : window.received()) handled.emplace_back(m.msg, m.sent);
    EXPECT_EQ(handled, given);
}

TEST(WindowChannel, MessengerFollowsTheTitleToTheWindowHoldingItNow) {
    const QString title = uniqueTitle("moving");
    WindowMessenger messenger;
    auto first = std::make_unique<FakeLobby>(title);
    ASSERT_TRUE(messenger.post(title, 0x31));
    ASSERT_TRUE(first->waitForCount(1));
    // Destroying the first window frees the title, so posts and sends to it fail until another
    // window takes it.
    first.reset();
    EXPECT_FALSE(messenger.post(title, 0x32)) << "no window of that title";
    EXPECT_FALSE(messenger.send(title, 0x33, 0, 0).has_value());

    FakeLobby second(title);
    ASSERT_TRUE(messenger.post(title, 0x34));
    ASSERT_TRUE(second.waitForCount(1));
    second.close();
    FakeLobby third(title);  // took the title while the messenger's link still pointed at the second
    ASSERT_TRUE(third.isOpen());
    // The messenger's link still went to the closed second window; it must find the third by title
    // and deliver both the post and the send there.
    EXPECT_TRUE(messenger.post(title, 0x35));
    EXPECT_EQ(messenger.send(title, 0x36, 0, 0), 0);
    ASSERT_TRUE(third.waitForCount(2));
    // Only 0x35 was posted to the third window; 0x36 came as a send, so it shows in received but
    // not in posted.
    EXPECT_EQ(third.posted(), std::vector<uint32_t>{0x35});
    EXPECT_EQ(third.received().back().msg, 0x36u);
}

TEST(WindowChannel, WindowClosedByASentMessageStillAnswersIt) {
    const QString title = uniqueTitle("closing");
    std::vector<uint32_t> handled;
    // The handler closes its own channel while handling a send; the sender still gets 42, and the
    // post after it fails because the title is gone.
    WindowChannel window([&](const WindowMessage& m) {
        handled.push_back(m.msg);
        window.close();
        return 42;
    });
    ASSERT_TRUE(window.open(title));
    auto sender = std::async(std::launch::async, [&] {
        WindowMessenger messenger;
        const auto answer = messenger.send(title, 0x10, 0, 0);
        return std::pair(answer, messenger.post(title, 0x11));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return sender.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }, 10000));
    const auto [answer, posted] = sender.get();
    EXPECT_EQ(answer, 42);
    EXPECT_FALSE(posted);
    EXPECT_EQ(handled, std::vector<uint32_t>{0x10});
}

TEST(WindowChannel, RecordsOnALinkAreFramedAndStrangeOnesEndIt) {
    // Raw writes on a plain socket: records may share one write or be split across writes, and the
    // reader must frame them 16 bytes at a time; an unknown kind drops the link without handling
    // even the good record behind it.
    struct Case { const char* name; std::vector<QByteArray> writes; std::vector<uint32_t> handled; bool kept; };
    const Case cases[] = {
        {"two in one write", {record(0, 0x21) + record(0, 0x22)}, {0x21, 0x22}, true},
        {"one in pieces", {record(0, 0x23).left(5), record(0, 0x23).mid(5)}, {0x23}, true},
        {"unknown kind", {record(7, 0x24) + record(0, 0x25)}, {}, false},
    };
    for (const Case& k : cases) {
        std::vector<uint32_t> handled;
        WindowChannel window([&](const WindowMessage& m) {
            handled.push_back(m.msg);
            return 0;
        });
        const QString title = uniqueTitle("framing");
        ASSERT_TRUE(window.open(title));
        QLocalSocket link;
        link.connectToServer(windowChannelPath(title));
        ASSERT_TRUE(link.waitForConnected(1000));
        for (const QByteArray& w : k.writes) {
            link.write(w);
            ASSERT_TRUE(link.waitForBytesWritten(1000));
            // Lets the channel read between writes, so the split record really arrives in two
            // pieces.
            QCoreApplication::processEvents();
        }
        if (k.kept)
            EXPECT_TRUE(QTest::qWaitFor([&] { return handled.size() >= k.handled.size(); }, 5000)) << k.name;
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return link.state() == QLocalSocket::UnconnectedState; }, 5000))
                << k.name;
        EXPECT_EQ(handled, k.handled) << k.name;
        // Only the case with the unknown kind ends with the link closed.
        EXPECT_EQ(link.state() == QLocalSocket::ConnectedState, k.kept) << k.name;
    }
}

}  // namespace
}  // namespace lanyu::test
