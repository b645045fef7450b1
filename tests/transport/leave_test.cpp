// Leaving the table and the return to idle.
#include <QFile>
#include <QTest>
#include <future>

#include "support/net_fixture.h"
#include "shared/lobby_link.h"

namespace lanyu::test {
namespace {

using LeaveTest = NetTest;

TEST_F(LeaveTest, EveryLeaveWhileConnectedSendsTheLeaveFrame) {
    ASSERT_TRUE(connectDirect());
    c.st.shared.custom(0).seat = 4;
    exitBianma(c);
    exitBianma(c);  // twice in a row on a link that stays: twice on the wire
    // A marker after them shows that nothing else went out in between.
    Frame marker{};
    marker[3] = 99;
    c.st.net.Winsock1->SendData(marker.data(), kFrameSize);
    ASSERT_TRUE(server.waitForFrames(4));
    Frame leave{};
    leave[3] = 16;
    leave[6] = 4;
    EXPECT_EQ(server.frames()[1].bytes, leave);
    EXPECT_EQ(server.frames()[2].bytes, leave);
    EXPECT_EQ(server.frames()[3].cmd(), 99);
    EXPECT_FALSE(c.st.net.TimerBong->enabled());
    EXPECT_FALSE(c.st.net.TimerKeepAlive->enabled());
    EXPECT_FALSE(c.st.net.g_bCanRecon);
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckConnected) << "the socket stays open";
}

TEST_F(LeaveTest, LeavingWhileDisconnectedSendsNothing) {
    ASSERT_TRUE(connectDirect());
    c.st.net.Winsock1->Close();
    exitBianma(c);
    ResetToIdle(c);
    EXPECT_FALSE(server.waitForFrames(2, 200));
    EXPECT_FALSE(c.st.net.SessionOn);
}

TEST_F(LeaveTest, ReturnToIdleClearsTheTableAndCanRepeat) {
    ASSERT_TRUE(connectDirect());
    auto& sh = c.st.shared;
    sh.custom(1).name = "bob";
    sh.custom(1).seat = 8;
    sh.Detail(1).username = QStringLiteral("鲍勃");
    sh.Detail(1).gold = 500;
    sh.Detail(1).voice_pack = "v1";
    sh.Detail(1).vip = 3;
    c.st.net.HoldSeatCmds = true;
    c.st.net.TableReady = true;
    const QString history = c.folders().writableFile("info.qr");
    {
        QFile f(history);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[juNum:1]\n");
    }
    ResetToIdle(c);
    EXPECT_TRUE(sh.custom(1).name.isEmpty());
    EXPECT_EQ(sh.custom(1).seat, 0);
    EXPECT_TRUE(sh.Detail(1).username.isEmpty());
    EXPECT_EQ(sh.Detail(1).gold, 0);
    EXPECT_EQ(sh.Detail(1).vip, 0);
    EXPECT_EQ(sh.Detail(1).voice_pack, "v1") << "the voice parts are kept";
    EXPECT_FALSE(c.st.net.HoldSeatCmds);
    EXPECT_FALSE(c.st.net.TableReady);
    EXPECT_TRUE(sh.AnNiuOn(2));
    EXPECT_FALSE(QFile::exists(history));
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckClosed);
    ResetToIdle(c);
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckClosed);
}

// The lobby's messages reach the client over the real channel, and the game
// server on a real socket.
class LobbyLeaveTest : public NetTest {
protected:
    LobbyLeaveTest() : clientTitle(uniqueTitle("澜屿麻将")) { EXPECT_TRUE(InstallSubwndproc(c, clientTitle)); }

    // The lobby hands the client a message and waits until it is handled; the
    // client's events run meanwhile.
    void lobbySends(uint32_t msg) {
        auto answer = std::async(std::launch::async, [&] { return WindowMessenger().send(clientTitle, msg, 0, 0); });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
        EXPECT_TRUE(answer.get().has_value());
    }

    void seatPlayers() {
        auto& sh = c.st.shared;
        const char* names[] = {"player01", "bob", "carol", "dave"};
        for (int i = 0; i < 4; ++i) {
            sh.custom(i).name = names[i];
            sh.custom(i).seat = static_cast<uint8_t>(1 << i);
            sh.Detail(i).username = QString::fromLatin1(names[i]);
            sh.Detail(i).gold = 100 * (i + 1);
        }
        QFile f(c.folders().writableFile("info.qr"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[juNum:1]\n");
    }

    bool seatsEmpty() const {
        for (int i = 0; i < 4; ++i) {
            const auto& sh = c.st.shared;
            if (!sh.custom(i).name.isEmpty() || sh.custom(i).seat != 0 || !sh.Detail(i).username.isEmpty()) return false;
        }
        return true;
    }

    bool ended() { return dynamic_cast<ThrowingEnding&>(c.ending()).ended; }

    // Back at a table after a leave (0x400, then 0x16): the login has gone
    // out on the new connection, and the server's answer, when it gives one,
    // has been dispatched.
    void backAtATable(bool answered) {
        if (answered) server.answer(18, {LoginReply(1)});
        ASSERT_TRUE(connectDirect());
        lobbySends(kLobbyIdle);
        lobbySends(kLobbyConnect);
        const size_t sent = server.frames().size();
        tick(4);
        ASSERT_TRUE(server.waitForFrames(sent + 1));
        if (answered) settle([&] { return unread() >= kFrameSize; });
        tick(4);
    }

    QString clientTitle;
};

// Leave (0x400), leave again, connect (0x16): the leave frame goes out once,
// the seats and the score history are gone, a second return to idle changes
// nothing, and the next connect logs in again and lays the table out anew.
TEST_F(LobbyLeaveTest, LeaveThenConnectAgainStartsFromAnEmptyTable) {
    ASSERT_TRUE(connectDirect());
    seatPlayers();
    c.st.shared.custom(0).seat = 4;
    c.st.net.TableReady = true;
    lobbySends(kLobbyIdle);
    ASSERT_TRUE(server.waitForFrames(2));
    EXPECT_EQ(server.frames()[1].cmd(), 16);
    EXPECT_EQ(server.frames()[1].bytes[6], 4);
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckClosed);
    EXPECT_TRUE(seatsEmpty());
    EXPECT_FALSE(QFile::exists(c.folders().writableFile("info.qr")));
    EXPECT_FALSE(c.st.net.TableReady);
    EXPECT_FALSE(c.st.net.TimerBong->enabled());
    ASSERT_TRUE(lobby.waitForCount(1));
    EXPECT_EQ(lobby.posted().back(), kLobbyIdle);

    lobbySends(kLobbyIdle);  // a second return to idle: nothing more to do
    EXPECT_TRUE(seatsEmpty());
    EXPECT_FALSE(c.st.net.TableReady);
    EXPECT_FALSE(server.waitForFrames(3, 200)) << "no second leave frame on a closed link";
    EXPECT_FALSE(ended());

    lobbySends(kLobbyConnect);
    EXPECT_TRUE(c.st.net.TableReady) << "the table is laid out again";
    EXPECT_FALSE(c.st.shared.AnNiuOn(2));
    tick(4);
    ASSERT_TRUE(server.waitForFrames(3));
    EXPECT_EQ(server.frames()[2].cmd(), 18) << "logged in again";
    EXPECT_EQ(server.frames()[2].connection, 2);
    EXPECT_TRUE(seatsEmpty()) << "nothing of the last table until new seats arrive";
}

// An idle client (no connection, no session) ends once its lobby window has
// gone, checked at the pump's pace; while the lobby stays it waits.
TEST_F(LobbyLeaveTest, AnIdleClientEndsWhenItsLobbyGoes) {
    ASSERT_TRUE(connectDirect());
    lobbySends(kLobbyIdle);
    tick(20);
    EXPECT_FALSE(ended()) << "the lobby is still there";
    lobby.close();
    try {
        tick(2);
        ADD_FAILURE() << "the idle client lives on without its lobby";
    } catch (const ClientEnded& e) {
        EXPECT_STREQ(e.what(), "lobby window gone");
    }
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckClosed);
}

// A client whose login the server has taken keeps playing when its lobby
// goes; one whose login is still unanswered goes with its lobby.
TEST_F(LobbyLeaveTest, AClientWhoseLoginWasTakenOutlivesItsLobby) {
    backAtATable(true);
    ASSERT_TRUE(c.st.shared.OnTable);
    lobby.close();
    tick(40);
    EXPECT_FALSE(ended());
    EXPECT_EQ(c.st.net.Winsock1->State(), Winsock::sckConnected);
    EXPECT_FALSE(c.st.net.TimerLobbyWatch->enabled());
}

TEST_F(LobbyLeaveTest, AClientWaitingForItsLoginGoesWithItsLobby) {
    backAtATable(false);
    ASSERT_FALSE(c.st.shared.OnTable);
    lobby.close();
    EXPECT_THROW(tick(40), ClientEnded);
    EXPECT_TRUE(ended());
}

}  // namespace
}  // namespace lanyu::test
