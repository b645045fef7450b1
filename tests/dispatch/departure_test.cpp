// Command 21: a player leaves; the side named by account is emptied.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "dispatch/dispatch.h"
#include "support/fake_game_server.h"
#include "dispatch/dispatch_fixture.h"
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

// A command-21 frame with the flag at byte 8, the continue countdown at byte 11 and the account
// from byte 16 on.
Frame Departure(const QByteArray& uid, int flag = 0, int countdown = 0) {
    Frame f{};
    f[3] = 21;
    f[8] = static_cast<uint8_t>(flag);
    f[11] = static_cast<uint8_t>(countdown);
    putBytes(f, 16, uid);
    return f;
}

class DepartureTest : public FrameTest {
protected:
    // The four sides get names, seat bits 1 << s, details and shown labels, so every cleared field
    // can be seen to change.
    DepartureTest() {
        startUp(1024, 768);
        auto& sh = c.st.shared;
        const char* names[] = {"me", "left", "top", "right"};
        for (int s = 0; s < 4; ++s) {
            sh.custom(s).name = names[s];
            sh.custom(s).seat = static_cast<uint8_t>(1 << s);
            sh.Detail(s).username = QString("nick") + names[s];
            sh.Detail(s).uid = names[s];
            sh.Detail(s).gold = 900;
            sh.Detail(s).vip = 2;
            form->Nid(s).setCaption("name");
            form->Cash(s).setCaption("900");
            form->OK(s).setVisible(true);
        }
        c.st.dispatch.OtherPlayers = 3;
        c.st.net.TableReady = true;
    }
};

TEST_F(DepartureTest, NamedSideIsEmptied) {
    auto& sh = c.st.shared;
    // An earlier message is added first. Afterwards list 0 must hold only the departure line and
    // list 1 nothing.
    SysmsgAdd(c, 1, "old");
    dispatch(Departure("top"));
    EXPECT_TRUE(sh.custom(2).name.isEmpty());
    EXPECT_EQ(c.st.dispatch.OtherPlayers, 2);
    EXPECT_FALSE(form->OK(2).Visible());
    EXPECT_TRUE(form->Nid(2).Caption().isEmpty());
    EXPECT_TRUE(form->Cash(2).Caption().isEmpty());
    EXPECT_TRUE(form->Tou(2).Picture().isNull());
    const PlayerDetail& d = sh.Detail(2);
    EXPECT_TRUE(d.username.isEmpty());
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.vip, 0);
    EXPECT_EQ(d.uid, "top") << "the account stays";
    ASSERT_EQ(form->Sysmsg(0).count(), 1);
    // The line is the departing side's username, the leave text and a time whose fields have one
    // or two digits each.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^nicktop退出了游戏 \\d{1,2}:\\d{1,2}:\\d{1,2}$"))
                    .match(form->Sysmsg(0).item(0)->text()).hasMatch())
        << form->Sysmsg(0).item(0)->text().toStdString();
    EXPECT_EQ(form->Sysmsg(1).count(), 0);
    EXPECT_EQ(sh.custom(1).name, "left") << "other sides stay";
    // All four seat bits are cleared, including those of the sides that stay.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(sh.custom(s).seat, 0) << "every seat bit is cleared";
}

TEST_F(DepartureTest, UserIdAssembly) {
    struct Case { QByteArray bytes; int flag; int clearedSide; };
    // "topx" must not match "top": the whole account must be equal, not just its prefix.
    const Case cases[] = {
        {"uop", 1, 2},                       // flag: the first byte is one higher
        {"top", 0, 2},
        {QByteArray(1, '\0') + "op", 0, -1},  // a zero first byte matches nobody
        {QByteArray(1, '\0') + "op", 1, -1},
        {"topx", 0, -1},
    };
    for (const Case& k : cases) {
        // The name and the player count are restored on each pass so that each case starts from
        // one filled top side.
        c.st.shared.custom(2).name = "top";
        c.st.dispatch.OtherPlayers = 3;
        dispatch(Departure(k.bytes, k.flag));
        EXPECT_EQ(c.st.shared.custom(2).name.isEmpty(), k.clearedSide == 2) << k.bytes.toHex().constData();
        EXPECT_EQ(c.st.dispatch.OtherPlayers, k.clearedSide == 2 ? 2 : 3);
    }
    // Sixteen bytes without a zero are all taken.
    c.st.shared.custom(3).name = QByteArray(16, 'r');
    // Bytes 16 to 31 hold sixteen 'r' bytes and byte 32 holds 'x'. The name still matches, so the
    // field ends at byte 31.
    Frame f = Departure(QByteArray(16, 'r'));
    f[32] = 'x';
    dispatch(f);
    EXPECT_TRUE(c.st.shared.custom(3).name.isEmpty());
}

TEST_F(DepartureTest, TwoSidesWithTheAccountAreBothCleared) {
    c.st.shared.custom(3).name = "left";
    // Sides 1 and 3 both carry "left", so the count falls from 3 to 1.
    dispatch(Departure("left"));
    EXPECT_EQ(c.st.dispatch.OtherPlayers, 1);
}

TEST_F(DepartureTest, OwnAccountEndsTheClientAtOnce) {
    // Side 1 is given our own account as well. It must stay untouched, and no dialog may be shown
    // before the client ends.
    c.st.shared.custom(1).name = "me";
    EXPECT_THROW(dispatch(Departure("me")), ClientEnded);
    EXPECT_EQ(c.st.shared.custom(1).name, "me") << "nothing is cleared first";
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(DepartureTest, ContinueCountdown) {
    struct Case { int byte11; bool hidden; int count; };
    // A shown table gives 10 when byte 11 is 1 and 15 for 0 or 2. A hidden table gives 1 whatever
    // the byte.
    const Case cases[] = {{1, false, 10}, {0, false, 15}, {2, false, 15}, {1, true, 1}, {0, true, 1}};
    for (const Case& k : cases) {
        auto& n = c.st.net;
        c.st.dispatch.ContinueArmed = true;
        n.ContinueWait = false;
        c.st.shared.TableHidden = k.hidden;
        dispatch(Departure("nobody", 0, k.byte11));
        EXPECT_TRUE(n.ContinueWait);
        EXPECT_EQ(n.CountDown, k.count) << k.byte11 << k.hidden;
        EXPECT_EQ(form->Number.Caption(), QString::number(k.count));
        EXPECT_TRUE(form->Number.Visible());
        EXPECT_TRUE(form->Time_Img.Visible());
        EXPECT_TRUE(c.st.dispatch.ContinueArmed) << "armed again for the next one";
    }
    // Once armed, each departure restarts it; disarmed, it is left alone.
    c.st.dispatch.ContinueArmed = false;
    c.st.net.ContinueWait = false;
    dispatch(Departure("nobody"));
    EXPECT_FALSE(c.st.net.ContinueWait);
    EXPECT_TRUE(c.st.dispatch.ContinueArmed);
}

TEST_F(DepartureTest, WealthLabelFollowsTheSeatsLeft) {
    auto& dp = c.st.dispatch;
    // After side 1 leaves, the label reads 99 at size 18. After side 2 leaves, it reads 100 at
    // size 13. With beishu at 0, the next departure hides it.
    dp.beishu = 50;
    dp.SeatMoney(0) = 100;
    dp.SeatMoney(1) = 60;
    dp.SeatMoney(2) = 99;
    dispatch(Departure("left"));
    EXPECT_EQ(form->lbwealth.Caption(), "99");
    EXPECT_EQ(form->lbwealth.Font.pointSizeF(), 18);
    dispatch(Departure("top"));
    EXPECT_EQ(form->lbwealth.Caption(), "100");
    EXPECT_EQ(form->lbwealth.Font.pointSizeF(), 13);
    dp.beishu = 0;
    c.st.shared.custom(3).name = "right";
    dispatch(Departure("right"));
    EXPECT_FALSE(form->lbwealth.Visible());
}

TEST_F(DepartureTest, OnlookerEndsAfterTheMessageWithoutACountdown) {
    // An onlooker is ended even though the continue countdown is armed. The wait never starts, and
    // the leave dialog comes first.
    c.st.mw.SideSee = true;
    c.st.dispatch.ContinueArmed = true;
    EXPECT_THROW(dispatch(Departure("nobody")), ClientEnded);
    EXPECT_TRUE(dialogs().saw(QStringLiteral("有用户退出，旁观结束！")));
    EXPECT_FALSE(c.st.net.ContinueWait);
}

}  // namespace
}  // namespace lanyu::test
