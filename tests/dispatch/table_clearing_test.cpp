// Commands 22 and 23: the table ends after a quit; ready marks start a new one.
#include <gtest/gtest.h>

#include "dispatch/dispatch.h"
#include "support/fake_game_server.h"
#include "dispatch/dispatch_fixture.h"
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

// Builds a command 22 frame: byte 3 carries the command number and the quit text is copied in from
// byte 16, with every other byte left zero.
Frame Quit(const QByteArray& text) {
    Frame f{};
    f[3] = 22;
    putBytes(f, 16, text);
    return f;
}

// Builds a command 23 frame: byte 15 carries the ready mark and the seat's name is copied in from
// byte 16. ReadyMarks shows that only a mark of 1 marks a seat.
Frame Ready(const QByteArray& name, int mark) {
    Frame f{};
    f[3] = 23;
    f[15] = static_cast<uint8_t>(mark);
    putBytes(f, 16, name);
    return f;
}

// Every seat starts filled in: a name, a username, 700 gold, 5 points, a non-empty Nid caption and
// a hidden OK mark. With three other players counted, a quit has something to clear and a ready
// frame has a seat to land on.
class TableClearingTest : public FrameTest {
protected:
    TableClearingTest() {
        startUp(1024, 768);
        auto& sh = c.st.shared;
        const char* names[] = {"me", "left", "top", "right"};
        for (int s = 0; s < 4; ++s) {
            // Seat 0 is the local player. The names given here are the ones the Ready frames send,
            // so they select which seat's OK mark is checked.
            sh.custom(s).name = names[s];
            sh.Detail(s).username = QString("nick") + names[s];
            sh.Detail(s).gold = 700;
            sh.Detail(s).points = 5;
            // A non-empty caption is what makes a seat count as occupied. ReadyMarks empties seat
            // 3's caption to show that an empty seat gets no mark.
            form->Nid(s).setCaption("name");
            form->OK(s).setVisible(false);
        }
        c.st.dispatch.OtherPlayers = 3;
    }
};

TEST_F(TableClearingTest, QuitMessageText) {
    struct Case { QByteArray bytes; bool roundFinished; QString text; };
    const Case cases[] = {
        {"\xB2\xE2\xCA\xD4", false, QStringLiteral("测试")},
        {"", true, QStringLiteral("有用户退出，请退出重新开始游戏!")},
        {"", false, QStringLiteral("一圈未打完,有用户退出已被扣分，请退出重新开始游戏!")},
        {QByteArray(200, 'a'), false, QString(200, 'a')},
        {QByteArray(199, 'a') + "\xB2\xE2", false, QString(199, 'a') + QStringLiteral("测")},  // byte 216 completes it
    };
    // All cases run on the same client, so each dispatch must overwrite OtherExitText. With an
    // empty text, the message chosen depends only on RoundFinished.
    for (const Case& k : cases) {
        c.st.dispatch.RoundFinished = k.roundFinished;
        Frame f = Quit(k.bytes);
        // The expected 200 'a' characters show that the text is read from at most 200 bytes, bytes
        // 16 to 215.
        if (k.bytes.size() == 200) f[216] = 'z';  // never read
        dispatch(f);
        EXPECT_EQ(c.st.mw.OtherExitText, k.text) << k.bytes.size();
    }
}

// A quit clears seats 1 to 3 but keeps their gold. It empties both rings and drops the session
// flags and the playing hand. The local seat is left as it was.
TEST_F(TableClearingTest, QuitEndsTheTable) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    InitNetwork(c);
    form->OK(2).setVisible(true);
    n.ContinueWait = n.SessionOn = n.TableReady = true;
    sh.PlayingHand = 1;
    CmdRec r;
    r.cmd = 24;
    // The queued frame moves SendWrite, which gives the quit a pending send to throw away.
    SendCmd(c, r);  // queued, never to be sent
    ASSERT_NE(n.SendWrite, 0);
    // With the result phase set to 1, the quit is expected to leave PropExitPending set.
    c.st.economy.ResultPhase = 1;
    dispatch(Quit("bye"));
    for (int s = 1; s <= 3; ++s) {
        EXPECT_TRUE(sh.custom(s).name.isEmpty()) << s;
        EXPECT_TRUE(sh.Detail(s).username.isEmpty()) << s;
        EXPECT_EQ(sh.Detail(s).points, 0) << s;
        EXPECT_EQ(sh.Detail(s).gold, 700) << "coins stay for the records";
        EXPECT_FALSE(form->OK(s).Visible()) << s;
    }
    EXPECT_EQ(sh.custom(0).name, "me");
    EXPECT_EQ(c.st.dispatch.OtherPlayers, 0);
    EXPECT_EQ(n.SendWrite, 0);
    EXPECT_EQ(n.SendRead, 0);
    EXPECT_EQ(n.RecvWrite, 0);
    EXPECT_FALSE(n.ContinueWait || n.SessionOn || n.TableReady);
    EXPECT_EQ(sh.PlayingHand, 0);
    EXPECT_TRUE(c.st.mw.OtherExitShown);
    EXPECT_TRUE(c.st.economy.PropExitPending) << "the plug-in's scores are still awaited";
}

// The first half shows that a frame's name picks the seat whose OK mark is set. The second half
// uses a name that matches no seat, to test the new-start rule.
TEST_F(TableClearingTest, ReadyMarks) {
    auto& dp = c.st.dispatch;
    dp.HandDealt = 0;
    dispatch(Ready("left", 1));
    EXPECT_TRUE(form->OK(1).Visible());
    dispatch(Ready("me", 1));
    EXPECT_TRUE(form->OK(0).Visible()) << "the local player's mark shows too";
    form->Nid(3).setCaption(QString());
    dispatch(Ready("right", 1));
    EXPECT_FALSE(form->OK(3).Visible()) << "an empty seat shows no mark";
    dispatch(Ready("top", 0));
    EXPECT_FALSE(form->OK(2).Visible()) << "byte 15 other than 1 marks nobody";

    form->OK(2).setVisible(true);
    form->OK(3).setVisible(true);
    dispatch(Ready("nobody", 1));
    EXPECT_FALSE(c.st.net.TableReady) << "no hand dealt yet: no new start";

    // With a hand dealt, any ready frame, whatever its mark, starts a new table. TableReady and
    // AnNiuOn(2) are set and HandDealt drops to 0, so the next frame starts nothing.
    dp.HandDealt = 1;
    dispatch(Ready("nobody", 0));
    EXPECT_TRUE(c.st.net.TableReady);
    EXPECT_TRUE(c.st.shared.AnNiuOn(2));
    EXPECT_EQ(dp.HandDealt, 0);
    c.st.net.TableReady = false;
    dispatch(Ready("nobody", 0));
    EXPECT_FALSE(c.st.net.TableReady) << "once per dealt hand";
}

}  // namespace
}  // namespace lanyu::test
