// The prize table of a round (jade amounts worked out with the multiplier)
// and the prize notices of command 95.
#include <gtest/gtest.h>

#include "economy/economy_state.h"
#include "mainwindow/main_form.h"
#include "match/round_fixture.h"

namespace lanyu::test {
namespace {

using PrizeTextTest = RoundTest;

// Each case replaces the only prize row and the base, rebuilds the round's table and checks that
// only the prize column changes. Worked numbers: 48×10 gives 480; a multiplier of 0 falls back to
// the base, so 5×10 gives 50; 3×2.5 gives 7.5, shown as 7; 100000×50000 gives 5000000000, which is
// past the 32-bit range and is still printed whole. A marker with a space after × is not
// recognised.
TEST_F(PrizeTextTest, JadeAmountsAreWorkedOutWithTheMultiplierOrTheBase) {
    struct Case {
        int32_t multiplier;
        int16_t base;
        QString prize, jade, expected;
    } cases[] = {
        {48, 1, "100金币+翡翠奖励×10", "10", "100金币+480个翡翠"},
        {0, 5, "翡翠奖励×10", "10", "50个翡翠"},                 // 0 takes the match's base
        {0, 0, "翡翠奖励×10", "10", "0个翡翠"},
        {3, 1, "翡翠奖励×2.5", "2.5", "7个翡翠"},                // 7.5 cut toward zero
        {3, 1, "翡翠奖励× 10", "10", "翡翠奖励× 10"},           // written otherwise: kept
        {3, 1, "50金币", "", "50金币"},                          // no jade in the row
        {2, 1, "翡翠奖励×1+翡翠奖励×1", "1", "2个翡翠+2个翡翠"},  // every occurrence
        {100000, 1, "翡翠奖励×50000", "50000", "5000000000个翡翠"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.prize.toStdString() + " x" + std::to_string(k.multiplier));
        // The configured row holds place, prize text and the jade count column, in that order.
        c.st.match.AllMatch(1).MPrizeTab.rows = {{"第1名", k.prize, k.jade}};
        entry().CPrizeBase = k.base;
        ASSERT_TRUE(GetMatchPrizeText(c, kId, k.multiplier, ""));
        ASSERT_EQ(entry().CPrize.rowCount(), 1);
        // cell takes the column first and the row second: column 0 is the place, 1 the prize and 2
        // the jade count.
        EXPECT_EQ(entry().CPrize.cell(1, 0), k.expected);
        EXPECT_EQ(entry().CPrize.cell(0, 0), "第1名");
        EXPECT_EQ(entry().CPrize.cell(2, 0), k.jade);
    }
}

// With multiplier 4 the fixture's three rows become 100金币+40个翡翠 (4×10), an unchanged 50金币 and 8个翡翠
// (4×2). The last check shows that the configured table in AllMatch keeps its marker text.
TEST_F(PrizeTextTest, AllRowsAreCopiedAndTheConfigurationStaysAsItWas) {
    ASSERT_TRUE(GetMatchPrizeText(c, kId, 4, entry().StratTime));
    const PrizeTable& p = entry().CPrize;
    ASSERT_EQ(p.rowCount(), 3);
    EXPECT_EQ(p.cell(1, 0), "100金币+40个翡翠");
    EXPECT_EQ(p.cell(0, 1), "第2-3名");
    EXPECT_EQ(p.cell(1, 1), "50金币");
    EXPECT_EQ(p.cell(1, 2), "8个翡翠");
    EXPECT_EQ(c.st.match.AllMatch(1).MPrizeTab.rows[0][1], "100金币+翡翠奖励×10");
}

// A false return leaves CPrize as it was. It fails for match id 0, for the unlisted id 8 and for a
// start time other than the round's.
TEST_F(PrizeTextTest, AnUnknownMatchRoundOrConfigurationBuildsNothing) {
    entry().CPrize.rows = {{"old", "old", ""}};
    EXPECT_FALSE(GetMatchPrizeText(c, 0, 4, ""));
    EXPECT_FALSE(GetMatchPrizeText(c, 8, 4, ""));
    EXPECT_FALSE(GetMatchPrizeText(c, kId, 4, "21:00:00"));
    // InfoIdx indexes AllMatch, which here has its single entry at 1, so 0 and 2 both miss.
    entry().InfoIdx = 0;
    EXPECT_FALSE(GetMatchPrizeText(c, kId, 4, ""));
    entry().InfoIdx = 2;
    EXPECT_FALSE(GetMatchPrizeText(c, kId, 4, ""));
    EXPECT_EQ(entry().CPrize.cell(1, 0), "old");
}

// Builds a command 95 frame: the notice type as a little-endian 16-bit value at byte 16, and the
// text at byte 18, or at byte 19 for types 7 and 8.
WireFrame notice(int type, const QString& text) {
    WireFrame f = matchFrame(95);
    putLe16(f, 16, static_cast<uint16_t>(type));
    putText(f, type == 7 || type == 8 ? 19 : 18, text);
    return f;
}

// Type 5 replaces every exact, case-sensitive "XX游戏XX" with the game's name. Types 2, 3, 4, 9 and
// 65535 (written from -1) show the text unchanged. Type 6 drops a leading XX…XX tag, so "XXXX"
// leaves nothing, while a lone XX keeps the text whole.
TEST_F(PrizeTextTest, NoticesOfTheSystemListGoThereWithTheGameNamed) {
    struct Case {
        int type;
        QString text, shown;
    } cases[] = {
        {5, "欢迎来到XX游戏XX!", "欢迎来到澜屿麻将!"},
        {5, "XX游戏XX和XX游戏XX", "澜屿麻将和澜屿麻将"},
        {5, "xx游戏xx", "xx游戏xx"},  // case matters
        {2, "XX游戏XX 维护", "XX游戏XX 维护"},
        {3, "三", "三"},
        {4, "四", "四"},
        {9, "九", "九"},
        {-1, "负", "负"},  // a type above 32767
        {6, "XX12XX恭喜发财", "恭喜发财"},
        {6, "XX只有一个", "XX只有一个"},
        {6, "没有标记", "没有标记"},
        {6, "XXXX", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        // Clearing the list first means talk() sees only this notice.
        TalkText1(c).clear();
        dispatch(notice(k.type, k.text));
        EXPECT_EQ(talk(), k.shown);
    }
}

// Type 1 carries the pool as decimal text. The first amount is stored without starting the
// animation. The same amount again changes nothing, and a different amount sets PrizeAniOn to 1.
// Text that is not a number leaves the pool and the system list untouched.
TEST_F(PrizeTextTest, ThePoolIsShownAtOnceFirstAndRolledToANewAmount) {
    auto& e = c.st.economy;
    dispatch(notice(1, "123456"));
    EXPECT_EQ(e.bets.PoolValue, 123456);
    EXPECT_EQ(e.PrizeAniOn, 0);
    dispatch(notice(1, "123456"));
    EXPECT_EQ(e.PrizeAniOn, 0);
    dispatch(notice(1, "200000"));
    EXPECT_EQ(e.bets.PoolValue, 200000);
    EXPECT_EQ(e.PrizeAniOn, 1);
    dispatch(notice(1, "lots"));  // not a number: dropped
    EXPECT_EQ(e.bets.PoolValue, 200000);
    EXPECT_EQ(talk(), "");
}

// Type 7 text has four ';'-separated fields: the second is the won amount and the fourth the jade.
// An amount of 800 gives PrizeWon 0, no animation, and PrizeAniOn is cleared; 1500 is taken with
// its jade.
TEST_F(PrizeTextTest, TheDrawResultSetsTheWonAmountAndTheJadeAward) {
    auto& e = c.st.economy;
    e.PrizeAniOn = 1;
    dispatch(notice(7, "a;800;b;0"));
    EXPECT_EQ(e.bets.PrizeWon, 0);  // below 1000
    EXPECT_FALSE(e.bets.PrizeAniRunning);
    EXPECT_EQ(e.PrizeAniOn, 0);

    dispatch(notice(7, "a;1500;b;200"));
    EXPECT_EQ(e.bets.PrizeWon, 1500);
    EXPECT_EQ(e.bets.JadeAmountText, "200");
    EXPECT_TRUE(e.bets.PrizeAniRunning);

    // The marker value 7 shows that no malformed text writes PrizeWon: not three fields, not a
    // non-numeric amount or jade, not an empty text.
    e.bets.PrizeWon = 7;
    for (const char* bad : {"a;1500;b", "a;x;b;2", "a;1500;b;y", ""}) {
        dispatch(notice(7, bad));
        EXPECT_EQ(e.bets.PrizeWon, 7) << bad;
    }
}

TEST_F(PrizeTextTest, TheWealthMultiplierTextGoesToItsLabelAndTheScoreSheet) {
    // Type 8 puts its text at byte 19, so the 'Z' written at byte 18 must not appear in the
    // caption.
    WireFrame f = notice(8, "财富×3");
    f[18] = 'Z';  // byte 18 is not part of the text
    dispatch(f);
    EXPECT_EQ(form->lbwealth.Caption(), "财富×3");
    EXPECT_EQ(c.st.dispatch.ScoreText, "财富×3");
    EXPECT_EQ(talk(), "");
}

}  // namespace
}  // namespace lanyu::test
