// Hands played to their end through the scripted game server over a real
// socket, on the manual clock: the result, the score sheet, the continue
// countdown and the ready record, the next deal, and the ways a table ends.
#include <QCoreApplication>
#include <QFile>

#include "dispatch/dispatch.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"
#include "dispatch/sheet_list.h"
#include "platform/number_rules.h"
#include "support/test_files.h"
#include "table/scripted_table_fixture.h"

namespace lanyu::test {
namespace {

// The table of the scripted hand: the client (seat bit 1, bottom), zhao6
// (8, left), wang5 (4, top) and li4 (2, right).
const char* const kOpening = R"(
expect 18
send login 1 0 5
send seat 15 @me @me m1 1 5000
send seat 0 zhao6 赵六 m5 1 4400
send seat 0 wang5 王五 w2 0 2100
send seat 0 li4 李四 m3 1 3200
send name 1 @me
send name 2 li4
send name 4 wang5
send name 8 zhao6
send seat 1 @me @me m1 1 5000
send seat 2 li4 李四 m3 1 3200
send seat 4 wang5 王五 w2 0 2100
send seat 8 zhao6 赵六 m5 1 4400
send new-hand 1 3 4 2 5
send deal 1w 2w 3w 4b 5b 6b 7t 8t E E 9w 9w
send draw 1 C
send draw 2 0
send draw 4 0
send draw 8 0
send draw 1 P
send score 1 -8
send score 2 24
send score 4 -8
send score 8 -8
send result 1 -8
send result 4 -8
send result 8 -8
send result 2 24 12 0x10000 胡牌
send round-end 0 0 0
expect 16
)";

// A second hand: a deal, one draw each and a last draw of ours, all scores and results 0, then a
// wait for the client's command 16.
const char* const kSecondHand = R"(
send new-hand 2 1 1 1 1
send deal 1w 1w 2w 3b 3b 4b 7t 7t 8t S S N
send draw 2 0
send draw 4 0
send draw 8 0
send draw 1 C
send draw 2 0
send score 1 0
send score 2 0
send score 4 0
send score 8 0
send result 1 0
send result 2 0
send result 4 0
send result 8 0
send round-end 0 0 0
expect 16
)";

class HandEndNetTest : public ScriptedTableTest {
protected:
    // The fixture is named "handend" for its scripted table.
    HandEndNetTest() : ScriptedTableTest("handend") {}

    // A script that fails to load stops the test with its error message. Otherwise the client
    // connects as player1.
    void play(const QString& script) {
        ASSERT_TRUE(hand.load(script)) << hand.error().toStdString();
        connectAs("player1");
    }
    // Each tick checks done, gives the loopback socket one millisecond of real time and moves the
    // manual clock 50 ms on. 4000 ticks cover 200 s of clock time, and done is checked once more
    // after the last tick.
    bool playUntil(const std::function<bool()>& done, int maxTicks = 4000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return true;
            // A millisecond of real time for the loopback socket each tick.
            FakeGameServer::pumpUntil([] { return false; }, 1);
            clock().advance(50);
        }
        return done();
    }
    // Ready records (command 16, value(3) = 1, our seat bit) the server has.
    int readyRecords() const {
        int n = 0;
        for (const ReceivedFrame& f : server.frames())
            if (f.cmd() == 16 && f.bytes[6] == 1 && f.bytes[15] == 1) ++n;
        return n;
    }
    QStringList lines(int list) {
        QStringList out;
        // List 3 is the right side (li4), list 4 is the list checked for the other players' final
        // score, and list 0 is the hand's summary.
        const SheetList& l = ScoreWindow(c).State(list);
        for (int j = 0; j < l.ListCount(); ++j) out << l.List(j);
        return out;
    }
    QStringList sysmsg(int i) {
        QStringList out;
        for (int j = 0; j < form->Sysmsg(i).count(); ++j) out << form->Sysmsg(i).item(j)->text();
        return out;
    }

    // The first hand to its ready record.
    void firstHand(const QString& ending) {
        // The opening script ends with the winner's 24 and a wait for command 16. The ending text
        // follows it.
        play(QString::fromUtf8(kOpening) + ending);
        auto& n = c.st.net;
        // The prompt shows up with the countdown at 12, before any clock time runs on it.
        ASSERT_TRUE(playUntil([&] { return n.ContinueWait && n.CountDown == 12; })) << "script line " << hand.line();
        EXPECT_FALSE(n.HoldSeatCmds) << "the sheet let the continue prompt through";
        const QStringList li4 = lines(3);
        EXPECT_TRUE(li4.contains("   摸  宝： ×2"));
        EXPECT_TRUE(li4.contains("胡牌小计： 12"));
        EXPECT_TRUE(li4.contains("胡牌"));
        EXPECT_EQ(li4.last(), "最终分:24金币");
        EXPECT_EQ(lines(4), QStringList{"最终分：-8金币"});
        EXPECT_EQ(ScoreWindow(c).ID(3).Caption(), "李四");
        EXPECT_EQ(RecordsWindow(c).Grade(3).List(0), "24       金币");
        // li4's 3200 coins plus the 24 won.
        EXPECT_EQ(form->Cash(3).Caption(), "3224金币");
        EXPECT_EQ(sysmsg(0), QStringList{"请点击【继续】按钮继续游戏！"});
        // Twelve seconds on the manual clock, then the ready record goes out.
        EXPECT_EQ(readyRecords(), 0);
        // 400 ticks give 20 s of clock time. On failure, the countdown, the wait flag, and each
        // frame's command, byte 6 and byte 15 are printed.
        ASSERT_TRUE(playUntil([&] { return readyRecords() == 1; }, 400)) << [&] {
            std::string out = "countdown " + std::to_string(n.CountDown) + " wait " + std::to_string(n.ContinueWait) + ":";
            for (const ReceivedFrame& f : server.frames())
                out += " " + std::to_string(f.cmd()) + "/" + std::to_string(f.bytes[6]) + "/" + std::to_string(f.bytes[15]);
            return out;
        }();
        EXPECT_GE(clock().now(), 12000);
        EXPECT_FALSE(n.ContinueWait);
        EXPECT_TRUE(n.TableReady) << "the countdown reset the table";
    }

};

TEST_F(HandEndNetTest, TwoHandsThenADeparture) {
    // After the second hand, the script ends the round with "round-end 1 11". This leads to
    // wang5's departure and the end of the table.
    firstHand(QString::fromUtf8(kSecondHand) + "send round-end 1 11\n");
    auto& d = c.st.dispatch;
    // The hand count and the second ready record are awaited together. The long message dumps the
    // state that would show where the flow stopped.
    ASSERT_TRUE(playUntil([&] { return d.juNum == 2 && readyRecords() == 2; }))
        << "script line " << hand.line() << " hand " << d.juNum << " ready " << readyRecords() << " countdown "
        << c.st.net.CountDown << " wait " << c.st.net.ContinueWait << " unread "
        << RingFill(c.st.net.RecvRead, c.st.net.RecvWrite) << " exit " << c.st.mw.OtherExitText.toStdString() << " sheets " << RecordsWindow(c).Num.ListCount()
        << " hold " << c.st.net.HoldSeatCmds << " results " << d.ResultCount << " onTable " << c.st.shared.OnTable
        << " ready flag " << c.st.net.TableReady << " frames " << server.frames().size() << " sock " << c.st.net.Winsock1->State() << " client " << server.hasClient() << " pending " << c.st.net.RecvPending;
    EXPECT_TRUE(lines(0).contains("黄庄")) << "a drawn hand";
    EXPECT_EQ(RecordsWindow(c).Num.ListCount(), 2);
    EXPECT_EQ(RecordsWindow(c).sumScore(3).Caption(), "24金币");
    ASSERT_TRUE(playUntil([&] { return !c.st.mw.OtherExitText.isEmpty(); }));
    EXPECT_EQ(c.st.mw.OtherExitText, "玩家王五退出了游戏！游戏结束！");
    EXPECT_TRUE(sysmsg(0).isEmpty());
    EXPECT_EQ(d.OtherPlayers, 0);
    EXPECT_FALSE(c.st.net.SessionOn);
    EXPECT_TRUE(RecordsWindow(c).isVisible());
    EXPECT_TRUE(ScoreWindow(c).isVisible());
    EXPECT_TRUE(hand.finished());
}

// The hand's first win marks its seat on the score sheet, the winner red and
// the others green; the score history keeps each hand's colours.
TEST_F(HandEndNetTest, TheWinnerIsMarkedOnTheSheetAndInTheHistory) {
    QString first = QString::fromUtf8(kOpening), second = QString::fromUtf8(kSecondHand);
    // Win actions (128) are inserted into the hands: li4 (2) wins first and wang5 (4) after him;
    // in the second hand we (1) win.
    first.replace("send score 1 -8\n", "send action 2 128\nsend action 4 128\nsend score 1 -8\n");
    second.replace("send score 1 0\n", "send action 1 128\nsend score 1 0\n");
    play(first + second);
    auto& n = c.st.net;
    auto& d = c.st.dispatch;
    ScoreForm& sheet = ScoreWindow(c);
    auto colours = [&] {
        std::vector<int32_t> v;
        for (int s = 0; s <= 3; ++s) v.push_back(ColorValue(sheet.ID(s).ForeColor));
        return v;
    };
    // The colour values compared through ColorValue.
    constexpr int32_t red = 0x0000FF, green = 0x00FF00;
    const std::vector<int32_t> li4Won = {green, green, green, red}, iWon = {red, green, green, green};
    ASSERT_TRUE(playUntil([&] { return d.juNum == 1 && n.ContinueWait; })) << "script line " << hand.line();
    EXPECT_EQ(colours(), li4Won) << "li4 (right) won first; wang5's later win changes nothing";
    ASSERT_TRUE(playUntil([&] { return d.juNum == 2 && n.ContinueWait; })) << "script line " << hand.line();
    EXPECT_EQ(colours(), iWon) << "our own win";

    // Every name is painted white, so the colours can only come back from the history that
    // LoadScoreSheet reads for hands 1 and 2.
    for (int s = 0; s <= 3; ++s) sheet.ID(s).ForeColor = ColorFromBgr(0xFFFFFF);
    LoadScoreSheet(c, 1);
    EXPECT_EQ(colours(), li4Won) << "the first hand read back from the history";
    LoadScoreSheet(c, 2);
    EXPECT_EQ(colours(), iWon);
}

// A score history that is there but cannot be read keeps every section it
// holds: the hand's sheet is shown, and the file is not written over.
TEST_F(HandEndNetTest, AnUnreadableHistoryIsLeftAsItIs) {
    const QString path = c.folders().writableFile("info.qr");
    // A history with two sections, written before the table starts.
    const QByteArray before = "[juNum:7]\r\nname( 0 )=old\r\n\r\n[other]\r\nk=v\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    {
        // The file stays unreadable only inside this scope, while the whole first hand is played.
        UnreadableFile locked(path);
        ASSERT_FALSE(locked.readable());
        play(QString::fromUtf8(kOpening));
        ASSERT_TRUE(playUntil([&] { return c.st.net.ContinueWait; })) << "script line " << hand.line();
        EXPECT_EQ(lines(3).last(), "最终分:24金币");
    }
    QFile f(path);
    // Once readable again, the file must hold the same bytes it started with.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(HandEndNetTest, AQuitMidRoundClearsTheTable) {
    // Command 22 arrives after the first hand's ready record. Afterwards side 2's details are
    // empty and no other players remain.
    firstHand("send frame 22 0\n");
    ASSERT_TRUE(playUntil([&] { return !c.st.mw.OtherExitText.isEmpty(); }));
    EXPECT_EQ(c.st.mw.OtherExitText, "有用户退出，请退出重新开始游戏!");
    EXPECT_TRUE(c.st.shared.Detail(2).username.isEmpty());
    EXPECT_EQ(c.st.dispatch.OtherPlayers, 0);
    EXPECT_FALSE(c.st.net.HoldSeatCmds);
}

TEST_F(HandEndNetTest, ACoinShortageEndsTheTable) {
    // After the ready record, the round ends with a coin shortage. The session stops, the socket
    // is not connected, reconnection is off, and side 1's name label is cleared.
    firstHand("send round-end 3 14 1\n");
    ASSERT_TRUE(playUntil([&] { return !c.st.mw.OtherExitText.isEmpty(); }))
        << "script line " << hand.line() << " " << sysmsg(0).join("|").toStdString();
    EXPECT_EQ(c.st.mw.OtherExitText, "您的金币不够，请更换房间或充值后继续游戏！");
    EXPECT_FALSE(c.st.net.SessionOn);
    EXPECT_NE(c.st.net.Winsock1->State(), Winsock::sckConnected);
    EXPECT_FALSE(c.st.net.g_bCanRecon);
    EXPECT_TRUE(form->Nid(1).Caption().isEmpty());
}

}  // namespace
}  // namespace lanyu::test
