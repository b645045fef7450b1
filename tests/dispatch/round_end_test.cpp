// Command 16 between hands: the continue prompt, departures, a new game and
// players short of coins.
#include "dispatch/dispatch_fixture.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"

namespace lanyu::test {
namespace {

// A command 16 of a kind: seat byte, byte 11 and byte 13 as given.
WireFrame RoundEndFrame(int kind, int seat = 0, int byte11 = 0, int byte13 = 0, int32_t multiplier = 0) {
    WireFrame f = ServerFrame(16, 0, seat, 0, {0, byte11, byte13, kind});
    // The multiplier fills bytes 16 to 19, least significant first; the cast through uint32_t
    // keeps the bit pattern of negative values.
    for (int i = 0; i < 4; ++i) f[16 + i] = static_cast<uint8_t>(static_cast<uint32_t>(multiplier) >> (8 * i));
    return f;
}

class RoundEndTest : public ArmTest {
protected:
    RoundEndTest() {
        seatAt(0);  // our bit 1; bit 8 left, 4 top, 2 right
        seatPlayers();
    }
    void seatPlayers() {
        const char* names[] = {"我", "甲", "乙", "丙"};
        auto& sh = c.st.shared;
        for (int s = 0; s <= 3; ++s) {
            sh.Detail(s).username = QString::fromUtf8(names[s]);
            form->Nid(s).setCaption(sh.Detail(s).username);
        }
        sh.custom(0).name = "me01";
        // Three other players are seated with a live session, the state that the departure and
        // coin cases tear down.
        c.st.dispatch.OtherPlayers = 3;
        c.st.net.SessionOn = true;
        c.st.shared.OnTable = true;
    }
    // Returns the text of every line in system message list i.
    QStringList sysmsg(int i) {
        QStringList out;
        for (int j = 0; j < form->Sysmsg(i).count(); ++j) out << form->Sysmsg(i).item(j)->text();
        return out;
    }
};

TEST_F(RoundEndTest, ContinuePrompt) {
    auto& d = c.st.dispatch;
    auto& n = c.st.net;
    d.ContinueArmed = true;
    // Armed with byte 11 set to 1: the prompt disarms, the countdown starts at 12, and the
    // three-digit multiplier 100 is drawn at 13 points.
    dispatch(RoundEndFrame(0, 0, 1, 0, 100));
    EXPECT_FALSE(d.ContinueArmed);
    EXPECT_FALSE(d.RoundFinished) << "byte 11 = 1: the round goes on, seats drawn again";
    EXPECT_TRUE(c.st.mw.ShuffleAnnounced);
    EXPECT_TRUE(n.ContinueWait);
    EXPECT_EQ(n.CountDown, 12);
    EXPECT_EQ(form->Number.Caption(), "12");
    EXPECT_EQ(sysmsg(0), QStringList{"请点击【继续】按钮继续游戏！"});
    EXPECT_EQ(sysmsg(1), QStringList{"游戏将在15秒内开始"});
    EXPECT_EQ(d.beishu, 100);
    EXPECT_EQ(form->lbwealth.Caption(), "100");
    EXPECT_EQ(form->lbwealth.Font.pointSizeF(), 13);
    EXPECT_TRUE(form->lbwealth.Visible());
    EXPECT_DOUBLE_EQ(form->Time_Img.Left(), 855 * X());

    // Unarmed: only the round flag and the multiplier change.
    n.ContinueWait = false;
    // The two-digit 99 is drawn at 18 points, the same 13/18 split as the seat record's wealth
    // label.
    dispatch(RoundEndFrame(0, 0, 0, 0, 99));
    EXPECT_TRUE(d.RoundFinished);
    EXPECT_FALSE(n.ContinueWait);
    EXPECT_EQ(form->lbwealth.Font.pointSizeF(), 18);
    dispatch(RoundEndFrame(0, 0, 0, 1, 5));
    EXPECT_EQ(d.beishu, 99) << "byte 13 = 1 leaves the multiplier";
    // A multiplier of 0 hides both the label and its image.
    dispatch(RoundEndFrame(0, 0, 0, 0, 0));
    EXPECT_FALSE(form->lbwealth.Visible());
    EXPECT_FALSE(form->Imgwealth.Visible());

    // An onlooker counts nothing down but uses the arming all the same.
    d.ContinueArmed = true;
    c.st.mw.SideSee = true;
    dispatch(RoundEndFrame(0));
    EXPECT_FALSE(n.ContinueWait);
    EXPECT_FALSE(d.ContinueArmed);
}

TEST_F(RoundEndTest, PlayersLeft) {
    struct Case { bool roundFinished; QString sysmsgStart, dialog; };
    const Case cases[] = {
        {true, "玩家丙、甲退出了游戏！ ", "玩家丙、甲退出了游戏！游戏结束！"},
        {false, "一圈未打完，玩家丙、甲逃跑，已被扣分！ ", "一圈未打完，玩家丙、甲逃跑，已被扣分，游戏结束！"},
    };
    for (const Case& k : cases) {
        seatPlayers();
        c.st.dispatch.RoundFinished = k.roundFinished;
        c.st.dispatch.OtherPlayers = 3;
        c.st.net.SessionOn = true;
        // The seat byte is the mask of seats still present: 15 - 2 - 8 = 5 keeps bits 1 and 4. The
        // missing bits 2 and 8 are sides 3 (丙) and 1 (甲), named in that order.
        dispatch(RoundEndFrame(1, 15 - 2 - 8));  // seats 2 and 8 left
        EXPECT_EQ(c.st.mw.OtherExitText, k.dialog);
        EXPECT_TRUE(sysmsg(0).isEmpty()) << "the table clearing empties the list again";
        EXPECT_EQ(c.st.dispatch.OtherPlayers, 0);
        EXPECT_FALSE(c.st.net.SessionOn) << "no reconnection behind the dialog";
        EXPECT_TRUE(c.st.shared.Detail(1).username.isEmpty());
        EXPECT_TRUE(RecordsWindow(c).isVisible());
        EXPECT_TRUE(ScoreWindow(c).isVisible());
    }
    c.st.mw.OtherExitText.clear();
    // A mask of 15 has every seat, so no exit text is set.
    dispatch(RoundEndFrame(1, 15));
    EXPECT_TRUE(c.st.mw.OtherExitText.isEmpty()) << "nobody missing";

    c.st.mw.SideSee = true;
    // An onlooker ends on any departure, here bit 4, after a dialog instead of staying at the
    // table.
    EXPECT_THROW(dispatch(RoundEndFrame(1, 15 - 4)), ClientEnded);
    EXPECT_TRUE(dialogs().saw("有用户退出，旁观结束！"));
}

TEST_F(RoundEndTest, TheLocalPlayerLeftEndsWithoutAWord) {
    // 15 - 1 - 4 = 10 leaves out our bit 1; the client ends with no dialog and the session off.
    EXPECT_THROW(dispatch(RoundEndFrame(1, 15 - 1 - 4)), ClientEnded);  // our bit is not the highest
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_FALSE(c.st.net.SessionOn);
}

TEST_F(RoundEndTest, NewGame) {
    struct Case { int seat; const char* wind; };
    // The dealer's seat bit picks the wind shown: 8 东, 4 南, 2 西, 1 北. Each new game arms the
    // continue prompt and stores the token as LoginTail.
    for (const Case& k : {Case{8, "东"}, Case{1, "北"}, Case{2, "西"}, Case{4, "南"}}) {
        c.st.dispatch.ContinueArmed = false;
        WireFrame f = NewGameWithToken(0x04030201, k.seat);
        dispatch(f);
        EXPECT_EQ(form->Zhuang.Caption(), QString::fromUtf8(k.wind)) << k.seat;
        EXPECT_TRUE(c.st.dispatch.ContinueArmed);
        EXPECT_TRUE(c.st.economy.InGameBuy);
        EXPECT_EQ(c.st.net.LoginTail, 0x04030201);
    }
}

TEST_F(RoundEndTest, ShortOfCoins) {
    auto& n = c.st.net;
    struct Case {
        int mask, byte11;
        QString line, dialog;
        bool leaves;
    };
    // The seat byte is 15 minus the mask of players short of coins. When our bit 1 is in the mask
    // we leave, and byte 11 picks the 更换房间 or 领取低保 wording. Otherwise the others' names go to the
    // system list and the table stays.
    const Case cases[] = {
        {1, 1, "", "您的金币不够，请更换房间或充值后继续游戏！", true},
        {1, 0, "", "您的金币不够，请领取低保或充值后继续游戏！", true},
        {1 | 2 | 8, 0, "", "玩家丙，甲以及您的金币不够，请领取低保或充值后继续游戏！", true},
        {2 | 8, 0, "玩家丙，甲金币不够，退出游戏！", "", false},
        {4, 0, "玩家乙金币不够，退出游戏！", "", false},
    };
    for (const Case& k : cases) {
        seatPlayers();
        c.st.mw.OtherExitText.clear();
        n.SessionOn = n.g_bCanRecon = true;
        n.TimerBong->setEnabled(true);
        n.ContinueWait = true;
        dispatch(RoundEndFrame(3, 15 - k.mask, k.byte11));
        EXPECT_EQ(c.st.mw.OtherExitText, k.dialog) << k.mask;
        EXPECT_EQ(sysmsg(0), k.line.isEmpty() ? QStringList{} : QStringList{k.line}) << k.mask;
        // The timer and the reconnect flag are switched off only when we leave, yet the continue
        // wait is always cleared.
        EXPECT_EQ(n.TimerBong->enabled(), !k.leaves);
        EXPECT_EQ(n.g_bCanRecon, !k.leaves);
        EXPECT_EQ(c.st.dispatch.OtherPlayers, k.leaves ? 0 : 3);
        EXPECT_FALSE(n.ContinueWait);
        if (k.leaves) {
            EXPECT_TRUE(form->Nid(2).Caption().isEmpty());
        }
    }
}

}  // namespace
}  // namespace lanyu::test
