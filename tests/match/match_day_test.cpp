// Match start times over a scripted day of the server's clock: the rounds
// come as frames, the clock ticks on, and the countdowns, the automatic
// sign-up and the order of the rounds follow the start's place on the clock,
// across midnight and half a day ahead alike.
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "match/match_fixture.h"

namespace lanyu::test {
namespace {

constexpr int32_t kDay = 20437 * 86400;  // a midnight of the server's clock
constexpr int32_t hms(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

class MatchDayTest : public MatchTest {
protected:
    MatchDayTest() {
        initMatchUI(c);
        MatchState& m = c.st.match;
        m.MatchCfgOK = m.MatchCfgParsed = m.MatchListOK = true;
        m.MatchCfgUrl = "http://127.0.0.1/m.xml";
        m.Md5_Server = "00";
        for (int32_t id = 1; id <= 4; ++id) {
            MatchInfo info;
            info.MId = id;
            info.MName = QStringLiteral("赛%1").arg(id);
            m.AllMatch.resize(++m.AllMatchNum);
            m.AllMatch(m.AllMatchNum) = info;
        }
        c.st.shared.OnTable = true;
        clock().advance(1000);
    }
    // Command 82: the server's matches, each with its current round.
    struct Listed {
        int32_t id, start, length;
    };
    void matchList(std::initializer_list<Listed> list) {
        WireFrame f = matchFrame(82);
        f[16] = static_cast<uint8_t>(list.size());
        int k = 0;
        for (const Listed& e : list) {
            putLe32(f, 17 + 14 * k, static_cast<uint32_t>(e.id));
            putLe32(f, 21 + 14 * k, static_cast<uint32_t>(e.start));
            putLe32(f, 25 + 14 * k, static_cast<uint32_t>(e.length));
            ++k;
        }
        dispatch(f);
        splitMatchInfo(c);
    }
    // Command 83: the next round of a match.
    void nextRound(int32_t id, int32_t start, int32_t length = 1800) {
        WireFrame f = matchFrame(83);
        putLe32(f, 16, static_cast<uint32_t>(id));
        putLe32(f, 20, static_cast<uint32_t>(start));
        putLe32(f, 24, static_cast<uint32_t>(length));
        dispatch(f);
    }
    // Command 74: a round the player takes part in.
    void ownRound(int32_t id, int32_t start, bool running = false) {
        WireFrame f = matchFrame(74);
        f[16] = 1;
        putLe32(f, 17, static_cast<uint32_t>(id));
        putLe32(f, 21, static_cast<uint32_t>(start));
        f[25] = running ? 2 : 0;
        dispatch(f);
    }
    // Command 72: signed up for a round.
    void signedUp(int32_t id, int32_t start) {
        WireFrame f = matchFrame(72);
        putLe32(f, 16, static_cast<uint32_t>(id));
        putLe32(f, 20, static_cast<uint32_t>(start));
        f[24] = 1;
        putLe16(f, 25, 9);
        dispatch(f);
    }
    void tick(int64_t ms) {
        clock().advance(ms);
        refreshLeftTime(c);
    }
    MatchEntry& entry(int i) { return c.st.match.CurMatch(i); }
    int signUpsSent() const {
        int n = 0;
        for (const WireFrame& f : queued()) n += f[3] == 72;
        return n;
    }
    void openList() {
        MainForm& f = *c.mainForm;
        f.Pic_matchDetail.setVisible(true);
        f.Pic_matchDetail.Tag = "1";
        for (int j = 0; j < c.st.match.CurMatchShowNum && j <= 4; ++j) f.ImgMatch(j).setVisible(true);
    }
    QString rowCountdown(int row) { return c.mainForm->LblMathLeft(row).Caption(); }
};

TEST_F(MatchDayTest, CountdownsAcrossMidnightAndHalfADayAhead) {
    serverTime(kDay + hms(23, 50));
    // The server names its rounds' times of day; the dates it sends do not
    // matter: a start earlier in the day than the clock is tomorrow's.
    matchList({{1, kDay + hms(0, 10), 1800},     // 20 minutes ahead, after midnight
               {2, kDay + hms(11, 49), 1800},    // 11 h 59 ahead
               {3, kDay + hms(11, 51), 1800},    // 12 h 01 ahead
               {4, kDay - 86400 + hms(23, 55), 1800}});  // 5 minutes ahead, dated yesterday
    openList();
    tick(0);
    const char* want[] = {"距离开赛时间：20分", "距离开赛时间：11小时59分", "距离开赛时间：12小时1分",
                          "距离开赛时间：5分"};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(rowCountdown(row), QString::fromUtf8(want[row])) << row;

    // The clock passes midnight; the rounds keep their places.
    tick(21 * 60 * 1000);  // 00:11
    EXPECT_EQ(c.st.match.ServerTime, kDay + 86400 + hms(0, 11));
    EXPECT_EQ(rowCountdown(0), QString::fromUtf8("距离开赛时间：3秒"));  // started, not yet reported
    EXPECT_EQ(rowCountdown(1), QString::fromUtf8("距离开赛时间：11小时38分"));
    EXPECT_EQ(rowCountdown(2), QString::fromUtf8("距离开赛时间：11小时40分"));
}

TEST_F(MatchDayTest, TheAutomaticSignUpComesBeforeAStartAfterMidnight) {
    c.st.match.AutoSignSecs = 300;
    serverTime(kDay + hms(23, 50));
    matchList({{1, kDay + hms(0, 3), 1800},      // 13 minutes ahead
               {2, kDay + hms(11, 51), 1800}});  // 12 h 01 ahead: not near
    tick(0);
    EXPECT_EQ(signUpsSent(), 0);
    tick(7 * 60 * 1000);  // 23:57, six minutes to go
    EXPECT_EQ(signUpsSent(), 0);
    tick(61 * 1000);  // 23:58:01, 4 min 59 s to go
    EXPECT_EQ(signUpsSent(), 1);
    EXPECT_EQ(queued().back()[16], 1);
    tick(10 * 60 * 1000);
    EXPECT_EQ(signUpsSent(), 1);
}

TEST_F(MatchDayTest, RoundsAreOrderedByTheirPlaceOnTheClock) {
    serverTime(kDay + hms(9, 0));
    matchList({{1, kDay + hms(10, 0), 1800}});
    // A round 12 h 01 after the current one comes after it.
    ownRound(1, kDay + hms(22, 1));
    EXPECT_EQ(entry(1).StratTime, "10:00:00");
    EXPECT_EQ(entry(1).NextTime, "22:01:00");
    // An earlier one becomes current, the current one next.
    entry(1).NextTime.clear();
    ownRound(1, kDay + hms(9, 30));
    EXPECT_EQ(entry(1).StratTime, "09:30:00");
    EXPECT_EQ(entry(1).NextTime, "10:00:00");

    // A sign-up for a round half a day later makes it current.
    serverTime(kDay + hms(9, 10));
    entry(1).NextTime.clear();
    entry(1).CPstate = 0;
    signedUp(1, kDay + hms(21, 40));
    EXPECT_EQ(entry(1).StratTime, "21:40:00");
    EXPECT_EQ(entry(1).CPstate, 1);
    // One earlier in the day than the clock is tomorrow's, so later too.
    signedUp(1, kDay + hms(8, 0));
    EXPECT_EQ(entry(1).StratTime, "08:00:00");
    EXPECT_EQ(entry(1).StratSecs, kDay + 86400 + hms(8, 0));
}

TEST_F(MatchDayTest, TheClockMovingBetweenRoundsPlacesEachWhereItArrives) {
    serverTime(kDay + hms(23, 30));
    matchList({{1, kDay + hms(23, 45), 600}});
    EXPECT_EQ(entry(1).StratSecs, kDay + hms(23, 45));
    // After midnight the server names the next round at 23:00: tonight's,
    // not last night's.
    serverTime(kDay + 86400 + hms(0, 20));
    nextRound(1, kDay + hms(23, 0));
    EXPECT_EQ(entry(1).StratTime, "23:00:00");  // no round running: it is current at once
    EXPECT_EQ(entry(1).StratSecs, kDay + 86400 + hms(23, 0));
    // A round the server reports running lies behind the clock: it goes
    // before tonight's.
    ownRound(1, kDay + hms(23, 45), true);
    EXPECT_EQ(entry(1).StratSecs, kDay + hms(23, 45));
    EXPECT_EQ(entry(1).NextSecs, kDay + 86400 + hms(23, 0));
    EXPECT_EQ(entry(1).RunState, 1);
    openList();
    tick(0);
    EXPECT_EQ(rowCountdown(0), QString::fromUtf8("距离结束时间：3秒"));  // past its 10 minutes
}

TEST_F(MatchDayTest, RoundsThatCameBeforeTheClockArePlacedWhenItComes) {
    matchList({{1, kDay + hms(0, 10), 1800}});
    EXPECT_EQ(entry(1).StratSecs, hms(0, 10));
    serverTime(kDay + hms(23, 50));
    EXPECT_EQ(entry(1).StratSecs, kDay + 86400 + hms(0, 10));
    openList();
    tick(0);
    EXPECT_EQ(rowCountdown(0), QString::fromUtf8("距离开赛时间：20分"));
}

}  // namespace
}  // namespace lanyu::test
