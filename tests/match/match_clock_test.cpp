// The match clock: the formatters, the countdown rule, command 81 and the
// once-a-second step with its sign-ups, time requests and texts.
#include <QTime>
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_fixture.h"

namespace lanyu::test {
namespace {

TEST(MatchTimeTexts, DurationsTimesOfDayAndClockTexts) {
    const struct {
        int32_t n;
        const char* duration;
        const char* clock;
    } cases[] = {
        {-5, "0秒", "00:00:00"},         {0, "0秒", "00:00:00"},
        {59, "59秒", "00:00:59"},        {60, "1分", "00:01:00"},
        {3600, "1小时", "01:00:00"},     {3605, "1小时5秒", "01:00:05"},
        {3661, "1小时1分1秒", "01:01:01"}, {86400, "1天0秒", "24:00:00"},
        {90061, "1天1小时1分1秒", "25:01:01"}, {360000, "4天4小时", "100:00:00"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(TimeNumToStr(k.n, false), QString::fromUtf8(k.duration)) << k.n;
        EXPECT_EQ(StrDuration(k.n), QString::fromUtf8(k.clock)) << k.n;
    }
    const struct {
        int32_t t;
        const char* text;
    } times[] = {{0, "00:00:00"}, {13 * 3600 + 5, "13:00:05"}, {86400 + 61, "00:01:01"}, {1765843199, "23:59:59"}};
    for (const auto& k : times) EXPECT_EQ(TimeNumToStr(k.t, true), QString(k.text)) << k.t;
}

TEST(MatchTimeTexts, StartsArePlacedOnTheServersClock) {
    constexpr int64_t day = 20437LL * 86400;  // a midnight of the server's clock
    const struct {
        int64_t clock, start;  // seconds of the day
        bool started;
        int64_t at;  // where the start lies, from the clock's midnight
    } cases[] = {
        {10 * 3600, 10 * 3600, false, 10 * 3600},                      // now
        {10 * 3600, 10 * 3600 + 1, false, 10 * 3600 + 1},              // a second ahead
        {10 * 3600, 21 * 3600 + 59 * 60, false, 21 * 3600 + 59 * 60},  // 11 h 59 ahead
        {10 * 3600, 22 * 3600 + 60, false, 22 * 3600 + 60},            // 12 h 01 ahead: still today
        {10 * 3600, 9 * 3600 + 59 * 60, false, 86400 + 9 * 3600 + 59 * 60},  // earlier in the day: tomorrow
        {23 * 3600 + 50 * 60, 10 * 60, false, 86400 + 10 * 60},        // across midnight
        {23 * 3600 + 50 * 60, 23 * 3600 + 40 * 60, true, 23 * 3600 + 40 * 60},  // started ten minutes ago
        {10 * 60, 23 * 3600 + 50 * 60, true, -10 * 60},                // started before midnight
        {10 * 3600, 10 * 3600, true, 10 * 3600},
    };
    for (const auto& k : cases) {
        const auto clock = static_cast<int32_t>(day + k.clock);
        EXPECT_EQ(StartOnServerClock(clock, k.start, k.started), day + k.at) << k.clock << " " << k.start;
        // A start given with any date reads by its time of day.
        EXPECT_EQ(StartOnServerClock(clock, day - 3 * 86400 + k.start, k.started), day + k.at);
    }
    // Without the server's time: the time of day alone.
    EXPECT_EQ(StartOnServerClock(0, day + 3600, false), 3600);
}

TEST(MatchTimeTexts, CountdownByRunStateAndElapsed) {
    // start 10:00:00, length 600 s; the clock text is the row's time now.
    const struct {
        int runState;
        const char* now;
        int32_t secs;
    } cases[] = {
        {0, "09:59:00", 60}, {0, "10:00:00", 0},  {0, "10:05:00", 3},  {0, "10:20:00", 3},
        {1, "09:59:00", 3},  {1, "10:00:00", 600}, {1, "10:05:00", 300}, {1, "10:20:00", 3},
        {2, "09:59:00", 60}, {2, "10:00:00", 600}, {2, "10:05:00", 300}, {2, "10:20:00", 600},
    };
    for (const auto& k : cases) {
        MatchEntry e;
        e.StratTime = "10:00:00";
        e.StratSecs = 36000;
        e.CDuration = 600;
        e.RunState = static_cast<uint8_t>(k.runState);
        const int64_t now = QTime(0, 0).secsTo(QTime::fromString(k.now, "HH:mm:ss"));
        EXPECT_EQ(EntryCountdown(e, now), k.secs) << k.runState << " " << k.now;
    }
}

class MatchClockTest : public MatchTest {
protected:
    static constexpr int32_t kNoon = 1765800000 - 1765800000 % 86400 + 12 * 3600;  // 12:00:00

    MatchClockTest() {
        initMatchUI(c);
        MatchState& m = c.st.match;
        m.MatchCfgOK = true;
        m.MatchListOK = true;
        c.st.shared.OnTable = true;
        clock().advance(1000);
    }
    void tick(int64_t ms) {
        clock().advance(ms);
        refreshLeftTime(c);
    }
    // An entry of the server's list and of the shown list alike.
    MatchEntry& addEntry(int32_t id, const char* start, int runState, int pState = 0) {
        MatchState& m = c.st.match;
        MatchEntry e;
        e.CId = id;
        e.StratTime = start;
        e.StratSecs = ofDay(start);  // placed on the clock when the server's time comes
        e.CDuration = 1800;
        e.RunState = static_cast<uint8_t>(runState);
        e.CPstate = static_cast<uint8_t>(pState);
        e.CSignNum = 12;
        m.CurMatch.resize(++m.CurMatchNum);
        m.CurMatch(m.CurMatchNum) = e;
        m.CurMatchShow.resize(++m.CurMatchShowNum);
        m.CurMatchShow(m.CurMatchShowNum) = e;
        return m.CurMatch(m.CurMatchNum);
    }
    static int64_t ofDay(const char* text) { return QTime(0, 0).secsTo(QTime::fromString(text, "HH:mm:ss")); }
    std::vector<int> queuedCommands() const {
        std::vector<int> out;
        for (const WireFrame& f : queued()) out.push_back(f[3]);
        return out;
    }
    void openListPage1() {
        MainForm& f = *c.mainForm;
        f.Pic_matchDetail.setVisible(true);
        f.Pic_matchDetail.Tag = "1";
        for (int j = 0; j < c.st.match.CurMatchShowNum && j <= 4; ++j) f.ImgMatch(j).setVisible(true);
    }
};

TEST_F(MatchClockTest, StepsByWholeSecondsWithoutLosingTheRest) {
    MainForm& f = *c.mainForm;
    serverTime(kNoon);
    tick(0);  // the first tick steps at once
    EXPECT_EQ(c.st.match.ServerTime, kNoon);
    EXPECT_TRUE(f.LblServerTime.Caption().endsWith("12:00:00"));
    EXPECT_EQ(f.LblServerTime.Caption().size(), 19);
    tick(900);
    EXPECT_EQ(c.st.match.ServerTime, kNoon);
    tick(1600);  // 2500 ms since the time came: two seconds
    EXPECT_EQ(c.st.match.ServerTime, kNoon + 2);
    tick(500);  // the 500 ms left over count at the next step
    EXPECT_EQ(c.st.match.ServerTime, kNoon + 2);
    tick(500);
    EXPECT_EQ(c.st.match.ServerTime, kNoon + 3);
    // An hour of late 70 ms ticks keeps the server's pace.
    for (int i = 0; i < 3600 * 1000 / 70; ++i) tick(70);
    // (the last step came at ClockTick; the clock shows that moment's second)
    const int64_t passed = c.st.match.ClockTick - c.st.match.ServerTimeTick;
    EXPECT_GT(passed, 3599000);
    EXPECT_EQ(c.st.match.ServerTime, kNoon + passed / 1000);
}

TEST_F(MatchClockTest, TimeIgnoredWithoutConfigurationAndClockOffAwayFromTable) {
    c.st.match.MatchCfgOK = false;
    serverTime(kNoon);
    EXPECT_EQ(c.st.match.ServerTime, 0);
    c.st.match.MatchCfgLoading = true;
    serverTime(kNoon);
    EXPECT_EQ(c.st.match.ServerTime, kNoon);
    c.st.shared.OnTable = false;
    tick(5000);
    EXPECT_EQ(c.st.match.ServerTime, kNoon);
    EXPECT_TRUE(c.mainForm->LblServerTime.Caption().isEmpty());
}

TEST_F(MatchClockTest, TimeAskedEveryThreeMinutesWhileTheListShowsAndAgainWhenLost) {
    addEntry(7, "13:00:00", 0);
    serverTime(kNoon);
    tick(0);
    tick(180000);  // exactly three minutes: not yet
    EXPECT_TRUE(queuedCommands().empty());
    tick(1000);  // no panel open: none
    EXPECT_TRUE(queuedCommands().empty());
    openListPage1();
    tick(1000);
    EXPECT_EQ(queuedCommands(), std::vector<int>({81}));
    tick(kTimeReplyTimeoutMs - 1000);  // outstanding: none
    EXPECT_EQ(queuedCommands().size(), 1u);
    tick(1000);  // unanswered for the time-out: asked again
    EXPECT_EQ(queuedCommands(), std::vector<int>({81, 81}));
    serverTime(kNoon + 300);  // the answer clears the request
    EXPECT_EQ(c.st.match.TimeReqTick, 0);
    tick(60000);
    EXPECT_EQ(queuedCommands().size(), 2u);
    // The ranking panel open instead: none.
    c.mainForm->Pic_sortDetail.setVisible(true);
    tick(200000);
    EXPECT_EQ(queuedCommands().size(), 2u);
}

TEST_F(MatchClockTest, AutomaticSignUpOncePerEligibleEntry) {
    c.st.match.AutoSignSecs = 120;
    addEntry(1, "12:01:00", 0);           // 60 s away: signs up
    addEntry(2, "12:01:00", 0, 1);        // takes part already
    addEntry(3, "12:01:00", 1);           // running
    addEntry(4, "12:05:00", 0);           // too far
    addEntry(5, "12:00:00", 0);           // starting now
    addEntry(6, "12:01:00", 0).StateTick = 5;  // asked before
    serverTime(kNoon);
    tick(0);
    ASSERT_EQ(queuedCommands(), std::vector<int>({72}));
    const WireFrame sent = queued().at(0);
    EXPECT_EQ(sent[16] | sent[17] << 8, 1);
    EXPECT_EQ(c.st.match.CurMatch(1).StateTick, clock().now());
    tick(1000);
    EXPECT_EQ(queuedCommands().size(), 1u);
    c.st.match.AutoSignSecs = 0;
    c.st.match.CurMatch(4).StratTime = "12:01:30";
    c.st.match.CurMatch(4).StratSecs = kNoon + 90;
    tick(1000);
    EXPECT_EQ(queuedCommands().size(), 1u);
}

TEST_F(MatchClockTest, ListRowsStripAndMatchButtonFollowTheClock) {
    MainForm& f = *c.mainForm;
    addEntry(1, "12:10:00", 0, 1);  // signed up, starts in 10 minutes
    addEntry(2, "11:50:00", 1);     // running, 20 minutes left
    addEntry(3, "", 0);
    openListPage1();
    f.ImgShowMatch->setEnabled(true);
    serverTime(kNoon);
    tick(0);
    EXPECT_EQ(f.LblMathLeft(0).Caption(), QString::fromUtf8("距离开赛时间：10分"));
    EXPECT_EQ(f.LblMathNum(0).Caption(), QString::fromUtf8("12人已报名"));
    EXPECT_EQ(f.LblMathLeft(1).Caption(), QString::fromUtf8("距离结束时间：20分"));
    EXPECT_EQ(f.LblMathLeft(2).Caption(), QString::fromUtf8("已结束"));
    EXPECT_TRUE(f.LblMathNum(2).Caption().isEmpty());
    EXPECT_EQ(c.st.match.CurMatchShow(1).RowState, 600);
    // The strip of the player's entry, not yet running.
    EXPECT_TRUE(f.lbl_matchtime.Visible());
    EXPECT_EQ(f.lbl_matchinfo(1).Caption(), "12");
    // Signed-up texts, shown from the first one on and turning every 14.5 s.
    EXPECT_EQ(f.ImgShowMatch->iCaption(), QString::fromUtf8("澜屿麻将"));
    tick(14500);
    EXPECT_EQ(f.ImgShowMatch->iCaption(), QString::fromUtf8("12人已报名"));
    tick(14500);
    EXPECT_EQ(f.ImgShowMatch->iCaption(), QString::fromUtf8("剩10分开始"));  // 9 min 31 s rounds up
    // Running: the texts change set at once.
    c.st.match.CurMatch(1).RunState = 1;
    c.st.match.CurMatch(1).MyPlace = 2;
    c.st.match.CurMatchShow(1).RunState = 1;
    tick(1000);
    EXPECT_EQ(c.st.match.ShowMatchText.ubound(), 4);
    EXPECT_EQ(f.ImgShowMatch->iCaption(), QString::fromUtf8("澜屿麻将"));
    EXPECT_EQ(c.st.match.ShowMatchText(2), QString::fromUtf8("第2名"));
    EXPECT_FALSE(f.lbl_matchtime.Visible());
}

TEST_F(MatchClockTest, RefreshButtonComesBackAfterTheRankingWait) {
    MainForm& f = *c.mainForm;
    serverTime(kNoon);
    tick(0);
    f.Pic_sortDetail.setVisible(true);
    f.ImgRefresh.setVisible(true);
    c.st.match.SortReqTime = clock().now();
    tick(15000);
    EXPECT_FALSE(f.ImgRefresh.Enabled());
    tick(1000);
    EXPECT_TRUE(f.ImgRefresh.Enabled());
    EXPECT_EQ(f.ImgRefresh.Tag, "0");
    EXPECT_EQ(c.st.match.SortReqTime, 0);
}

}  // namespace
}  // namespace lanyu::test
