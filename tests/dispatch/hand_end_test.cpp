// The end of a hand: the result frames (command 17), the score sheet, the
// score history file and the records window.
#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "dispatch/dispatch_fixture.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"
#include "platform/number_rules.h"
#include "shared/ini_file.h"

namespace lanyu::test {
namespace {

// Copies a list's entries in index order so a whole score-sheet column can be compared in one
// assertion; an empty list gives an empty QStringList.
QStringList Lines(const SheetList& list) {
    QStringList out;
    for (int j = 0; j < list.ListCount(); ++j) out << list.List(j);
    return out;
}

// A command 17 for a seat: the final score in 16..23 and the fields the
// tests set byte by byte.
WireFrame ResultFrame(int seatBit, int64_t score, std::array<int, 4> values = {0, 10, 0, 1}) {
    // The tests below read values[0] and values[1] back as values[0] * 256 + values[1] in result
    // slot 0, and values[3] as the unit flag in slot 1, where 1 is coins and 0 is gold bars.
    WireFrame f = ServerFrame(17, 0, seatBit, 0, {0, 0, 0, 0});
    for (int i = 0; i < 4; ++i) {
        // Each value goes in big-endian, high byte first; for example 10 at index 1 writes 0x00 at
        // byte 10 and 0x0A at byte 11.
        f[8 + 2 * i] = static_cast<uint8_t>(values[i] >> 8);
        f[9 + 2 * i] = static_cast<uint8_t>(values[i]);
    }
    // The score is laid in little-endian over bytes 16..23. Casting through uint64_t keeps the
    // two's-complement bits of a negative score, so -5 becomes 0xFB followed by seven 0xFF bytes.
    for (int j = 0; j < 8; ++j) f[16 + j] = static_cast<uint8_t>(static_cast<uint64_t>(score) >> (8 * j));
    return f;
}

class HandEndTest : public ArmTest {
protected:
    // Every hero entry gets a name of the form 玩家N号 and a number N, which the score window's ID
    // captions are checked against later.
    HandEndTest() {
        seatAt(0);
        // Seats run 0..3 inclusive, so all four sides of the table are named.
        for (int s = 0; s <= 3; ++s) c.st.dispatch.HeroList(s) = NamePair{QStringLiteral("玩家%1号").arg(s), QString::number(s)};
    }
    // Both forms are looked up through the client, so each call reaches the same window that
    // ShowResult and the dispatcher fill.
    ScoreForm& score() { return ScoreWindow(c); }
    HeroForm& hero() { return RecordsWindow(c); }

    // A hand won by side 0 with a self-drawn 七对 on the bao: the sheet of the
    // table's usual case, wealth multiplier 10 and dice total 2.
    void winningHand() {
        auto& d = c.st.dispatch;
        auto& sh = c.st.shared;
        // Every seat first gets a loser's baseline: result 0 packs room base 10 as 1 * 256 + 10,
        // the unit flag is coins, the starting purse is 1000, the total is -80 and the final score
        // is -100.
        for (int s = 0; s <= 3; ++s) {
            d.result(s).fill(0);
            d.result(s)(0) = 266;  // 1 * 256 + 10
            d.result(s)(1) = 1;
            sh.Detail(s).gold = 1000;
            sh.custom(s).coins = -80;
            d.SeatScore(s) = -100;
            f().Cash(s).setCaption("1000金币");
        }
        // Seat 0 is then made the winner. Slots 16 and 18 pick the hand's pattern lines, slot 20
        // is the hu subtotal of 96, and slot 6 is the wind eggs out of the 7 egg and kong points
        // in slot 5, which gives a kong line of 7 - 3 = 4.
        auto& r = d.result(0);
        r(3) = 1;
        r(13) = 1;
        r(16) = 0x20;
        r(18) = 0x21;
        r(20) = 96;
        r(6) = 3;
        r(5) = 7;
        r(4) = -10;
        d.SeatScore(0) = 300;
        sh.custom(0).coins = 250;
        d.ResultText = "胡牌";
        // The sheet's subtotal divides the total by the wealth multiplier and the dice total: 250
        // / (10 * 2) = 12.5, which is shown as 12, and a loser's -80 / 20 is shown as -4.
        d.beishu = 10;
        d.ScoreText = "10";
        f().lblDifen.setCaption("2");
        d.DiceDouble = 1;
        d.juNum = 1;
    }
    MainForm& f() { return *form; }
};

TEST_F(HandEndTest, ResultFramesFillTheTable) {
    seatAt(2);  // our seat bit is 4; seat bit 1 sits across the table
    auto& d = c.st.dispatch;
    // The frame carries seat bit 1, but everything lands in side 2 of our own view, including
    // result row 2, SeatScore(2) and the Level(2) label.
    WireFrame f = ResultFrame(1, -5, {1, 10, 0, 1});
    // The byte offsets that follow map to result slots: 41 goes to slot 2, 42 to slot 3, 43..45 to
    // slot 4, 46..47 to slot 5, 48 to slot 6, 58 to slot 16, 62..64 to slot 20 and 65 to slot 21.
    // The three-byte subtotals are a little-endian 16-bit value followed by a sign byte, where 2
    // means negative.
    f[41] = 3;
    f[42] = 1;
    putBytes(f, 43, QByteArray("\x0C\x00\x02", 3));       // egg subtotal -12
    putBytes(f, 46, QByteArray("\xFF\x7F", 2));           // 32767 egg and kong points
    f[48] = 3;
    f[58] = 0x20;
    putBytes(f, 62, QByteArray("\x60\x00\x00", 3));       // hu subtotal 96
    f[65] = 9;
    putBytes(f, 25, QByteArray("\xB8\xDF\xCA\xD6", 4));   // 高手
    // The spaces around the text are trimmed, so ResultText becomes "ABC".
    putBytes(f, 235, QByteArray("  ABC "));
    dispatch(f);
    const auto& r = d.result(2);
    EXPECT_EQ(c.st.shared.info.seat, 2);
    EXPECT_EQ(r(0), 266);
    EXPECT_EQ(r(1), 1);
    EXPECT_EQ(r(2), 3);
    EXPECT_EQ(r(3), 1);
    EXPECT_EQ(r(4), -12);
    EXPECT_EQ(r(5), 32767);
    EXPECT_EQ(r(6), 3);
    EXPECT_EQ(r(16), 0x20);
    EXPECT_EQ(r(20), 96);
    EXPECT_EQ(r(21), 9);
    EXPECT_EQ(d.SeatScore(2), -5);
    EXPECT_EQ(d.ResultText, "ABC");
    EXPECT_EQ(c.st.shared.Detail(2).level_name, "高手");
    EXPECT_EQ(form->Level(2).Caption(), "高手");

    // Byte 24 is the sign flag of command 17. Flag 0 takes the eight bytes as a signed 64-bit
    // value, and flag 2 negates it. For example, 0xFFFFFFFFFFFFFFFB with flag 0 reads as -5, and
    // 0x100000000 keeps its full value instead of being cut to 32 bits.
    struct Case { uint64_t bytes; int sign; double score; };
    const Case cases[] = {{5, 0, 5}, {5, 2, -5}, {0xFFFFFFFFFFFFFFFBull, 0, -5}, {0x100000000ull, 0, 4294967296.0}};
    for (const Case& k : cases) {
        WireFrame g = ResultFrame(1, static_cast<int64_t>(k.bytes));
        g[24] = static_cast<uint8_t>(k.sign);
        dispatch(g);
        EXPECT_EQ(d.SeatScore(2), k.score) << std::hex << k.bytes;
    }
    // Sums that overflowed 16 bits are taken whole in 32.
    WireFrame big = ResultFrame(1, 0, {0x7FFF, 0xFF, 0, 0});
    // With 0xFFFF and sign byte 2, the egg subtotal reads as -65535.
    putBytes(big, 43, QByteArray("\xFF\xFF\x02", 3));
    dispatch(big);
    // 0x7FFF * 256 + 0xFF does not fit in 16 bits, so slot 0 must be held wider.
    EXPECT_EQ(d.result(2)(0), 0x7FFF * 256 + 0xFF);
    EXPECT_EQ(d.result(2)(4), -65535);
    EXPECT_EQ(d.result(2)(1), 0) << "unit flag 0: gold bars";
}

TEST_F(HandEndTest, OnlyTheFourthResultStartsTheSheet) {
    auto& d = c.st.dispatch;
    auto& e = c.st.economy;
    // The hold is set as it would be during a hand end, so the test can see that only the fourth
    // result releases it.
    c.st.net.HoldSeatCmds = true;
    // Three seats' frames are only counted; none of them builds the sheet.
    for (int seat = 0; seat < 3; ++seat) dispatch(ResultFrame(1 << seat, 1));
    EXPECT_EQ(score().State(0).ListCount(), 0);
    EXPECT_TRUE(c.st.net.HoldSeatCmds);
    dispatch(ResultFrame(8, 1));
    EXPECT_GT(score().State(0).ListCount(), 10) << "the direct route shows the sheet at once";
    EXPECT_FALSE(e.ResultPending) << "set only on the plug-in route";
    EXPECT_FALSE(c.st.net.HoldSeatCmds);
    // The direct route leaves ResultPhase at 2, while the plug-in route below stops at 1.
    EXPECT_EQ(e.ResultPhase, 2);
    // The records window still has one line after this, so the fifth frame builds no second sheet.
    dispatch(ResultFrame(8, 1));
    EXPECT_EQ(d.ResultCount, 5) << "a fifth frame starts nothing";
    EXPECT_EQ(hero().Num.ListCount(), 1);

    // The plug-in route: the pump's props step shows the sheet later.
    d.ResultCount = 0;
    e.Prop_GameDllState = 1;
    e.PropReady = true;
    // Prop text and gold are planted on side 1 so the test can show that the fourth frame of this
    // route clears them.
    e.e2.props.PropScoreText(1) = "x";
    e.PropScoreGold(1) = 7;
    for (int seat = 0; seat < 4; ++seat) dispatch(ResultFrame(1 << seat, 1));
    EXPECT_TRUE(e.ResultPending);
    EXPECT_EQ(e.ResultPhase, 1);
    EXPECT_TRUE(e.e2.props.PropScoreText(1).isEmpty());
    EXPECT_EQ(e.PropScoreGold(1), 0);
    // The sheet has not been shown yet, so the records window gains no line.
    EXPECT_EQ(hero().Num.ListCount(), 1);
}

TEST_F(HandEndTest, SheetOfAWinningHand) {
    winningHand();
    // The hold is set so the test can check, further down, that ShowResult releases it.
    c.st.net.HoldSeatCmds = true;
    ShowResult(c);
    // The winner's column has 25 lines. The main sheet uses a half-width colon in 最终分, while the
    // one-line lists at index s + 4 use a full-width one.
    const QStringList winner = {
        "   初始：1000 金币", "   房间底金： 10", " -------------------  ", "",
        "   庄  家： ×2", "   摸  宝： ×2", "   七  对： ×16", "   卡  张： ×2", "",
        "胡牌小计： 96（封顶）", "  ------------------  ", " ", "   风  蛋： 3", "   杠  ： 4", "",
        "   蛋小计  ： -10", "====================", "小计:12金币", "财富加倍 ×10", "总分：250金币", "",
        "胡牌", "", "", "最终分:300金币"};
    EXPECT_EQ(Lines(score().State(0)), winner);
    // The columns stay level: every part starts on the same row.
    for (int s = 1; s <= 3; ++s) {
        const QStringList col = Lines(score().State(s));
        ASSERT_EQ(col.size(), winner.size()) << s;
        EXPECT_EQ(col[10], "  ------------------  ");
        EXPECT_EQ(col[16], "====================");
        EXPECT_EQ(col[17], "小计:-4金币");
        EXPECT_EQ(col[21], " ") << "no result text for a loser";
        EXPECT_EQ(col[24], "最终分:-100金币");
        EXPECT_EQ(Lines(score().State(s + 4)), QStringList{"最终分：-100金币"});
    }
    EXPECT_EQ(score().ID(2).Caption(), "玩家2号");
    EXPECT_FALSE(score().Tou(3).Picture().isNull());
    // The books: coins, counts, running totals, seat panels, records window.
    const auto& sh = c.st.shared;
    // The new purse is 1000 plus the final score of 300. The records window pads the hand number
    // and the grades with spaces to a fixed width.
    EXPECT_EQ(sh.Detail(0).gold, 1300);
    EXPECT_EQ(sh.Detail(0).win_count, 1);
    EXPECT_EQ(sh.Detail(1).lose_count, 1);
    EXPECT_EQ(form->Cash(0).Caption(), "1300金币");
    EXPECT_EQ(c.st.dispatch.SeatCoins(0), 300);
    EXPECT_EQ(sh.HuSeat, 0);
    EXPECT_EQ(hero().Num.List(0), "1           ");
    EXPECT_EQ(hero().Grade(0).List(0), "300      金币");
    EXPECT_EQ(hero().Grade(1).List(0), "-100     金币");
    EXPECT_EQ(hero().sumScore(0).Caption(), "300金币");
    // The continue prompt and its countdown, the held commands let go.
    auto& n = c.st.net;
    EXPECT_FALSE(n.HoldSeatCmds);
    EXPECT_TRUE(n.ContinueWait);
    // The continue countdown starts at 15 seconds, and the prompt text shows the same number.
    EXPECT_EQ(n.CountDown, 15);
    EXPECT_EQ(form->Number.Caption(), "15");
    EXPECT_TRUE(form->Number.Visible());
    EXPECT_EQ(form->Sysmsg(0).item(0)->text(), "请点击【继续】按钮继续游戏！");
    EXPECT_EQ(form->Sysmsg(1).item(0)->text(), "游戏将在15秒内开始");
    EXPECT_TRUE(c.st.economy.JadeFinishAniOn);
    EXPECT_FALSE(n.TableReady);
    EXPECT_FALSE(score().isVisible()) << "the award steps show the window";
}

TEST_F(HandEndTest, SheetLinesByCase) {
    // Each case changes one thing after a fresh winningHand and then checks only the column of the
    // side it touched.
    struct Case {
        const char* name;
        std::function<void(Client&)> set;
        int side;
        QStringList present, absent;
    };
    // 250 / 20 = 12.5 is shown as 12, while 270 / 20 = 13.5 is shown as 14, so halves go to the
    // even neighbour. Zeroing beishu removes the multiplier line and divides by the dice only (250
    // / 2 = 125). An empty ScoreText keeps the line but also divides by the dice only.
    const Case cases[] = {
        {"0x12: 对宝 and 边张", [](Client& c) { c.st.dispatch.result(1)(18) = 0x12; }, 1,
         {"   对  宝： ×2", "   边  张： ×2"}, {"   摸  宝： ×2"}},
        {"自摸 wins over 点炮", [](Client& c) { c.st.dispatch.result(1)(13) = c.st.dispatch.result(1)(12) = 1; }, 1,
         {"   自  摸： ×2"}, {"   点  炮： ×2"}},
        {"漂胡 capped by flag 2",
         [](Client& c) { auto& r = c.st.dispatch.result(1); r(16) = 0x10; r(2) = 2; r(20) = 96; }, 1,
         {"   漂  胡： ×4", "胡牌小计： 96（封顶）"}, {"金币封顶"}},
        {"coins capped only",
         [](Client& c) { auto& r = c.st.dispatch.result(1); r(16) = 0x10; r(2) = 1; r(20) = 96; }, 1,
         {"胡牌小计： 96", "金币封顶"}, {"胡牌小计： 96（封顶）"}},
        {"no kong line when all points are wind eggs",
         [](Client& c) { auto& r = c.st.dispatch.result(1); r(5) = 3; r(6) = 3; }, 1,
         {"   风  蛋： 3"}, {"   杠  ： 0"}},
        {"W 10 D 2 total 270", [](Client& c) { c.st.shared.custom(2).coins = 270; }, 2, {"小计:14金币"}, {}},
        {"no dice double", [](Client& c) { c.st.dispatch.DiceDouble = 0; c.st.shared.custom(2).coins = 250; }, 2,
         {"小计:25金币", "财富加倍 ×10"}, {}},
        {"no multiplier", [](Client& c) { c.st.dispatch.beishu = 0; c.st.shared.custom(2).coins = 250; }, 2,
         {"小计:125金币"}, {"财富加倍 ×10"}},
        {"empty multiplier text reads as 0",
         [](Client& c) { c.st.dispatch.ScoreText.clear(); c.st.shared.custom(2).coins = 250; }, 2,
         {"小计:125金币", "财富加倍 ×"}, {}},
        {"gold bars", [](Client& c) { c.st.dispatch.result(3)(1) = 0x100; }, 3, {"总分： -80金条", "最终分:-100金条"}, {}},
        {"drawn hand",
         [](Client& c) { for (int s = 0; s <= 3; ++s) c.st.dispatch.result(s)(20) = 0; }, 0,
         {"黄庄", "   风  蛋： 3"}, {"   庄  家： ×2", "胡牌小计： 96（封顶）"}},
    };
    // Re-running winningHand before each case stops one case's change from leaking into the next.
    for (const Case& k : cases) {
        winningHand();
        k.set(c);
        ShowResult(c);
        const QStringList col = Lines(score().State(k.side));
        for (const QString& line : k.present) EXPECT_TRUE(col.contains(line)) << k.name << ": " << line.toStdString();
        for (const QString& line : k.absent) EXPECT_FALSE(col.contains(line)) << k.name << ": " << line.toStdString();
    }
    winningHand();
    // With every total at zero, no subtotal or multiplier line is written for any column.
    for (int s = 0; s <= 3; ++s) c.st.shared.custom(s).coins = 0;
    ShowResult(c);
    for (const QString& line : Lines(score().State(0)))
        EXPECT_FALSE(line.startsWith("小计") || line.startsWith("财富加倍")) << "a hand without totals";
}

TEST_F(HandEndTest, BooksAndProps) {
    winningHand();
    auto& sh = c.st.shared;
    // Side 1 ends below zero (3 - 8), so its points are raised to 1 and its coins to 0.
    sh.Detail(1).points = 3;
    sh.Detail(1).gold = 3;
    c.st.dispatch.SeatScore(1) = -8;
    // Side 2 has no final score but a positive total, which counts as a win; side 3 has zero of
    // both, which counts as a loss.
    c.st.dispatch.SeatScore(2) = 0;
    sh.custom(2).coins = 5;
    c.st.dispatch.SeatScore(3) = 0;
    sh.custom(3).coins = 0;
    auto& e = c.st.economy;
    // Prop text is split at '|'. Each part drops its trailing eight digits and uses them as the
    // list colour, and the last part's colour, 255000, is the one that stays.
    e.e2.props.PropScoreText(2) = "红包一个00000255|金币两枚00255000";
    // The prop gold becomes side 2's final score: the one-line list shows 50, the purse becomes
    // 1000 + 50, and SeatCoins is set to 50.
    e.PropScoreGold(2) = 50;
    // Parts that do not end in a number are shown whole, and the colour stays 0.
    e.e2.props.PropScoreText(3) = "坏颜色zz|ab";
    ShowResult(c);
    EXPECT_EQ(sh.Detail(1).points, 1) << "points below 0 become 1";
    EXPECT_EQ(sh.Detail(1).gold, 0) << "coins below 0 become 0";
    EXPECT_EQ(sh.Detail(2).win_count, 1) << "no score but a positive total";
    EXPECT_EQ(sh.Detail(3).lose_count, 1);
    const QStringList col2 = Lines(score().State(2));
    EXPECT_EQ(col2.mid(col2.size() - 4), (QStringList{"", "红包一个", "金币两枚", ""}));
    EXPECT_EQ(score().State(2).ForeColor(), 255000);
    EXPECT_EQ(Lines(score().State(6)), QStringList{"最终分：50金币"});
    EXPECT_EQ(sh.Detail(2).gold, 1050);
    EXPECT_EQ(c.st.dispatch.SeatCoins(2), 50);
    EXPECT_TRUE(e.e2.props.PropScoreText(2).isEmpty());
    EXPECT_EQ(score().State(3).ForeColor(), 0) << "a colour that is no number colours nothing";
    EXPECT_TRUE(Lines(score().State(3)).contains("坏颜色zz"));
    EXPECT_TRUE(Lines(score().State(3)).contains("ab"));
}

TEST_F(HandEndTest, OnlookerAndMinimisedWindow) {
    winningHand();
    // For an onlooker the countdown is not started, though the start prompt is still written.
    c.st.mw.SideSee = true;
    ShowResult(c);
    EXPECT_FALSE(c.st.net.ContinueWait) << "an onlooker counts nothing down";
    EXPECT_EQ(form->Sysmsg(1).item(0)->text(), "游戏将在15秒内开始");

    c.st.mw.SideSee = false;
    c.st.economy.JadeFinishAniOn = false;
    // Window state 1 is the minimised state. The finish animation is not started, but the sheet is
    // still saved to the history.
    form->setWindowStateCode(1);
    c.st.dispatch.juNum = 4;
    ShowResult(c);
    EXPECT_FALSE(c.st.economy.JadeFinishAniOn);
    classIniFile ini;
    ini.INIFileName(c.folders().readableFile("info.qr"));
    // The file records the number of lines in column 0; the winner's column has 25.
    EXPECT_EQ(ini.GetIniKey("juNum:4", "count( 0 )"), "25") << "saved all the same";
}

TEST_F(HandEndTest, HistoryRoundTripAndRecordsWindow) {
    winningHand();
    ShowResult(c);
    const QStringList first = Lines(score().State(0));
    // The colours are changed before saving so that loading can be shown to bring them back.
    score().ID(1).ForeColor = ColorFromBgr(0x123456);
    score().State(1).setForeColor(0x00FF00);
    SaveScoreSheet(c, 1);

    // A second hand with a server text that tries to open a section of its own.
    winningHand();
    c.st.dispatch.juNum = 2;
    // The line breaks and the '[' are stripped on saving, so the text cannot start a section of
    // its own and reads back as 赢juNum:1]count( 0 )=0.
    c.st.dispatch.ResultText = "赢\r\n[juNum:1]\r\ncount( 0 )=0";
    c.st.dispatch.HeroList(3).name = "坏[名字]\n";
    ShowResult(c);
    const QStringList second = Lines(score().State(0));

    // All lists are cleared, and list 5 is given extra lines, so the load has to both refill the
    // lists and shorten them.
    for (int i = 0; i <= 7; ++i) score().State(i).Clear();
    score().State(5).AddItem("extra");
    score().State(5).AddItem("extra");
    LoadScoreSheet(c, 1);
    QStringList expected;
    // Each saved line comes back trimmed, and a line that was blank or only spaces comes back as a
    // single space.
    for (const QString& line : first) expected << (line.trimmed().isEmpty() ? " " : line.trimmed());
    EXPECT_EQ(Lines(score().State(0)), expected) << "blanks around a value do not survive the file";
    EXPECT_EQ(Lines(score().State(5)), QStringList{"最终分：-100金币"}) << "longer lists lose their extra lines";
    EXPECT_EQ(score().ID(1).Caption(), "玩家1号");
    EXPECT_EQ(ColorValue(score().ID(1).ForeColor), 0x123456);
    EXPECT_EQ(score().State(1).ForeColor(), 0x00FF00);

    LoadScoreSheet(c, 2);
    EXPECT_TRUE(Lines(score().State(0)).contains("赢juNum:1]count( 0 )=0"));
    EXPECT_EQ(score().ID(3).Caption(), "坏名字]");

    // Hand 0 loads nothing; a hand never saved empties the names and stops.
    LoadScoreSheet(c, 0);
    EXPECT_EQ(score().ID(3).Caption(), "坏名字]");
    LoadScoreSheet(c, 9);
    EXPECT_EQ(score().ID(3).Caption(), "");
    EXPECT_EQ(Lines(score().State(0)).size(), second.size()) << "the lists stay as they were";

    // The records window: one line per hand, a double-click shows its sheet.
    HeroForm& h = hero();
    // Two hands were shown, so the running total is 300 + 300.
    ASSERT_EQ(h.Num.ListCount(), 2);
    EXPECT_EQ(h.sumScore(0).Caption(), "600金币");
    // Clicking a grade row moves the selection in the number list and the other grade lists to the
    // same row.
    h.Grade(2).setListIndex(0);
    h.Grade_Click(2);
    EXPECT_EQ(h.Num.ListIndex(), 0);
    EXPECT_EQ(h.Grade(0).ListIndex(), 0);
    // A double-click loads the saved sheet for the selected hand, hand 1, and shows the window.
    h.Grade_DblClick(2);
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(score().ID(1).Caption(), "玩家1号");
    EXPECT_EQ(Lines(score().State(0)), expected);
    h.Image1_Click(0);
    EXPECT_FALSE(h.isVisible());
}

// The history is read from the file it is written to, not from a copy an
// earlier run left in the user's data folder.
TEST_F(HandEndTest, HistoryIsReadWhereItIsWritten) {
    const QString stale = QDir::cleanPath(c.folders().data + "/info.qr");
    // If both paths were the same, a pass here would prove nothing.
    ASSERT_NE(stale, c.folders().writableFile("info.qr"));
    QDir().mkpath(c.folders().data);
    {
        classIniFile old;
        old.INIFileName(stale);
        old.WriteIniKey("juNum:1", "name( 1 )", "旧的");
    }
    winningHand();
    ShowResult(c);
    SaveScoreSheet(c, 1);
    // The caption is cleared so that only the load can put the name back.
    score().ID(1).setCaption("");
    LoadScoreSheet(c, 1);
    EXPECT_EQ(score().ID(1).Caption(), "玩家1号");
}

TEST_F(HandEndTest, AKillWhileSavingLeavesAReadableHistory) {
    winningHand();
    ShowResult(c);
    // 300 extra lines make every save long, which makes it more likely that the kill lands in the
    // middle of a write.
    for (int j = 0; j < 300; ++j) score().State(0).AddItem(QString("行%1").arg(j));
    SaveScoreSheet(c, 1);
    const QString path = c.folders().writableFile("info.qr");
    // Kill delays from 0 to 8 ms move the point in the child's run of saves at which it stops.
    for (int delayUs : {0, 300, 2000, 8000}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child rewrites hands 2..199 in order. _exit ends it without running the parent's
            // exit handlers or destructors.
            for (int16_t hand = 2; hand < 200; ++hand) SaveScoreSheet(c, hand);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Every section in the file is whole: its last key is there.
        classIniFile ini;
        ini.INIFileName(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Hands are written in order from 1, so every section count from 1 up to the number of
        // sections found names a hand that must be complete.
        const int sections = text.count("[juNum:");
        ASSERT_GE(sections, 1);
        for (int hand = 1; hand <= sections; ++hand)
            EXPECT_EQ(ini.GetIniKey(QString("juNum:%1").arg(hand), "count( 3 ) ForeColor"), "0") << hand;
    }
}

TEST_F(HandEndTest, ScoreWindowCloseAndF1) {
    ScoreForm& w = score();
    w.show();
    // Hovering image 1 swaps in image 0 and hides image 1, and a move over the form brings image 1
    // back.
    w.Image1_MouseMove(1);
    EXPECT_TRUE(w.Image1(0).Visible());
    EXPECT_FALSE(w.Image1(1).Visible());
    w.Form_MouseMove();
    EXPECT_TRUE(w.Image1(1).Visible());
    w.State(0).AddItem("kept");
    w.Image1_MouseMove(1);
    // Closing only hides the window, so the line added before closing is still there after it is
    // shown again.
    w.Image1_Click(0);
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(w.State(0).List(0), "kept");
    // Form_KeyDown takes the key by reference, so it is passed through a variable. F1 minimises
    // both the score window and the main form.
    int key = kKeyF1;
    w.Form_KeyDown(key, 0);
    EXPECT_EQ(w.WindowState(), 1);
    EXPECT_EQ(form->WindowState(), 1);
}

TEST_F(HandEndTest, CommandNineClearsTheSidesLists) {
    ScoreForm& w = score();
    for (int i = 0; i <= 7; ++i) w.State(i).AddItem("old");
    // Seat bit 8 is side 1 of our view. Command 9 clears that side's list and its one-line list at
    // index 5, leaves side 0's list alone, and sets the hold.
    WireFrame f = ServerFrame(9, 0, 8, 0, {0, 1, 0, 0});  // seat bit 8 sits at our left
    dispatch(f);
    EXPECT_EQ(w.State(1).ListCount(), 0);
    EXPECT_EQ(w.State(5).ListCount(), 0);
    EXPECT_EQ(w.State(0).ListCount(), 1);
    EXPECT_TRUE(c.st.net.HoldSeatCmds);
}

}  // namespace
}  // namespace lanyu::test
