// Leaving the table and the return to idle.
#include <QFile>

#include "support/net_fixture.h"

namespace lanyu::test {
namespace {

using LeaveTest = NetTest;

TEST_F(LeaveTest, LeavingWhileConnectedSendsOneLeaveFrame) {
    ASSERT_TRUE(connectDirect());
    c.st.shared.custom(0).seat = 4;
    exitBianma(c);
    exitBianma(c);  // twice in a row: still one frame
    // A marker after them shows that nothing else went out in between.
    Frame marker{};
    marker[3] = 99;
    c.st.net.Winsock1->SendData(marker.data(), kFrameSize);
    ASSERT_TRUE(server.waitForFrames(3));
    Frame leave{};
    leave[3] = 16;
    leave[6] = 4;
    EXPECT_EQ(server.frames()[1].bytes, leave);
    EXPECT_EQ(server.frames()[2].cmd(), 99);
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

}  // namespace
}  // namespace lanyu::test
