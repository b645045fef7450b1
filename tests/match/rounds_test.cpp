// The player's own matches (74) and the start and end of rounds (75).
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "match/round_fixture.h"

namespace lanyu::test {
namespace {

// The helpers build the frames of command 74 (the player's own matches) and command 75 (round
// start and end).
class RoundsTest : public RoundTest {
protected:
    struct Own {
        int32_t id, start;
        uint8_t state;
    };
    // The record count is at byte 16, then 9-byte records from byte 17: a 4-byte id, a 4-byte
    // start and a 1-byte state. Record 1, for example, covers bytes 26 to 34.
    static WireFrame ownFrame(std::initializer_list<Own> list) {
        WireFrame f = matchFrame(74);
        f[16] = static_cast<uint8_t>(list.size());
        int k = 0;
        for (const Own& o : list) {
            putLe32(f, 17 + 9 * k, static_cast<uint32_t>(o.id));
            putLe32(f, 21 + 9 * k, static_cast<uint32_t>(o.start));
            f[25 + 9 * k] = o.state;
            ++k;
        }
        return f;
    }
    // The round state goes at byte 24 and its text from byte 25.
    static WireFrame startEnd(uint8_t state, const QString& text = "", int32_t start = kStart) {
        WireFrame f = roundFrame(75, kId, start);
        f[24] = state;
        putText(f, 25, text);
        return f;
    }
    static QString at(int32_t secs) { return TimeNumToStr(secs, true); }
};

// A start 600 s earlier becomes the current round and the old start moves to NextTime. A start 600
// s later becomes NextTime, and the same start changes nothing. State 0 gives CPstate 1 and
// RunState 0.
TEST_F(RoundsTest, OwnMatchesTakePartAndOrderTheirRounds) {
    const QString now = entry().StratTime;
    struct Case {
        int32_t start;
        QString current, next;
    } cases[] = {
        {kStart, now, ""},                         // the same round: no change
        {kStart - 600, at(kStart - 600), now},     // earlier: current, the old one next
        {kStart + 600, now, at(kStart + 600)},     // later: next
    };
    for (const Case& k : cases) {
        entry().StratTime = now;
        entry().StratSecs = kStart;
        entry().NextTime.clear();
        dispatch(ownFrame({{kId, k.start, 0}}));
        EXPECT_EQ(entry().StratTime, k.current) << k.start;
        EXPECT_EQ(entry().NextTime, k.next) << k.start;
        EXPECT_EQ(entry().CPstate, 1);
        EXPECT_EQ(entry().RunState, 0);
    }
    EXPECT_EQ(entry().NextDuration, entry().CDuration);

    entry().StratTime.clear();
    // The clock is advanced so that StateTick must match a time after the start, not the initial
    // value.
    clock().advance(1000);
    // State 2 marks the round as running and stamps StateTick. The record for id 99 is skipped.
    dispatch(ownFrame({{kId, kStart + 60, 2}, {99, kStart, 2}}));  // 99 is not listed
    EXPECT_EQ(entry().StratTime, at(kStart + 60));
    EXPECT_EQ(entry().RunState, 1);
    EXPECT_EQ(entry().StateTick, c.clock().now());
}

// While the configuration is loading, entries are updated but the shown list is not built. Once
// loading ends, even an empty command 74 builds it. With neither loaded nor loading, the frame
// does nothing.
TEST_F(RoundsTest, TheListIsBuiltOnlyOnceTheConfigurationIsParsedAndNotLoading) {
    MatchState& m = c.st.match;
    m.MatchCfgLoading = true;
    dispatch(ownFrame({{kId, kStart, 0}}));
    EXPECT_EQ(entry().CPstate, 1);
    EXPECT_FALSE(m.MatchListOK);
    EXPECT_EQ(m.CurMatchShowNum, 0);

    m.MatchCfgLoading = false;
    dispatch(ownFrame({}));
    EXPECT_TRUE(m.MatchListOK);
    EXPECT_EQ(m.CurMatchShowNum, 1);

    m.MatchCfgOK = false;  // neither loaded nor loading: ignored
    entry().CPstate = 0;
    dispatch(ownFrame({{kId, kStart, 0}}));
    EXPECT_EQ(entry().CPstate, 0);
}

// Entry 2 has id 99, which the configuration does not list. Both dispatches build a list holding
// only kId, keep MatchCfgOK and show the match button, and entry 2 gets InfoIdx kNotConfigured.
TEST_F(RoundsTest, AMatchTheConfigurationDoesNotNameLeavesTheListBuilt) {
    MatchState& m = c.st.match;
    m.CurMatch.resize(++m.CurMatchNum);
    MatchEntry& unknown = m.CurMatch(2);
    unknown.CId = 99;
    unknown.StratTime = at(kStart + 3600);
    entry().InfoIdx = 0;  // a fresh list: nothing looked up yet
    for (int i = 0; i < 2; ++i) {
        dispatch(ownFrame({{kId, kStart, 0}}));
        EXPECT_TRUE(m.MatchListOK) << i;
        EXPECT_TRUE(m.MatchCfgOK) << i;
        ASSERT_EQ(m.CurMatchShowNum, 1) << i;
        EXPECT_EQ(m.CurMatchShow(1).CId, kId);
        EXPECT_FALSE(c.mainForm->ImgShowMatch->isHidden()) << i;
    }
    EXPECT_EQ(m.CurMatch(2).InfoIdx, kNotConfigured);
}

TEST_F(RoundsTest, OwnMatchesWithoutAConfigurationNamedSwitchTheFeatureOff) {
    MatchState& m = c.st.match;
    m.MatchListOK = true;
    // With no configuration checksum from the server, the match flags are cleared and the entry
    // loses its CPstate.
    m.Md5_Server.clear();
    dispatch(ownFrame({{kId, kStart, 0}}));
    EXPECT_FALSE(m.MatchCfgOK);
    EXPECT_FALSE(m.MatchListOK);
    EXPECT_FALSE(m.MatchCfgLoading);
    EXPECT_EQ(entry().CPstate, 0);
}

TEST_F(RoundsTest, AnOwnListLongerThanTheFrameIsDropped) {
    WireFrame f = ownFrame({{kId, kStart, 2}});
    // A count of 29 records would run from byte 17 to byte 278, so the whole frame is dropped and
    // CPstate stays 0.
    f[16] = 29;
    dispatch(f);
    EXPECT_EQ(entry().CPstate, 0);
}

// State 1 for a player who takes part sets RunState and MatchRunFlag to 1 and takes StratTime from
// the frame. It clears the last round's fields, cuts EndPrize to one row and the ranking to its
// placeholder, and says the start time, 比赛开始了！ and the frame's text.
TEST_F(RoundsTest, ARoundStartsForAPlayerWhoTakesPart) {
    MatchEntry& e = entry();
    e.CPstate = 1;
    e.EndStratTime = "19:00:00";
    e.EndPrize.rows = {{"a", "b", "c"}, {"d", "e", "f"}};
    e.SortList = {{}, {"甲", 3}};
    e.LChampName = "冠军";
    e.LStratTime = "19:00:00";
    e.CLastFlg = true;
    dispatch(startEnd(1, "祝您好运"));
    EXPECT_EQ(e.RunState, 1);
    EXPECT_EQ(c.st.match.MatchRunFlag, 1);
    EXPECT_EQ(e.StratTime, "20:00:00");
    EXPECT_TRUE(e.EndStratTime.isEmpty());
    EXPECT_EQ(e.EndPrize.rowCount(), 1);
    EXPECT_EQ(e.SortList.size(), 1u);
    EXPECT_FALSE(e.CLastFlg);
    EXPECT_TRUE(e.LChampName.isEmpty() && e.LStratTime.isEmpty());
    EXPECT_EQ(talk(), "20:00:00比赛开始了！祝您好运");
}

// Without the player taking part, the start clears StratTime and StateTick and leaves MatchRunFlag
// at 0, while the round is still marked as running.
TEST_F(RoundsTest, ARoundStartsWithoutThePlayer) {
    MatchEntry& e = entry();
    e.StateTick = 5;
    dispatch(startEnd(1));
    EXPECT_TRUE(e.StratTime.isEmpty());
    EXPECT_EQ(e.RunState, 1);
    EXPECT_EQ(e.StateTick, 0);
    EXPECT_EQ(c.st.match.MatchRunFlag, 0);
    EXPECT_EQ(talk(), "20:00:00比赛开始了！");
}

// State 2 moves the current start and its prize table (multiplier 4, hence 40) into the End
// fields. NextTime, NextDuration and NextStrDuration become current and are then cleared, and the
// counters are zeroed. CPrize is rebuilt with base 1 (10), SortReqTime is zeroed and MatchRunFlag
// becomes 2.
TEST_F(RoundsTest, ARoundEndsAndTheNextOneBecomesCurrent) {
    MatchEntry& e = entry();
    e.CPstate = 1;
    e.RunState = 1;
    e.CSignNum = 30;
    ASSERT_TRUE(GetMatchPrizeText(c, kId, 4, ""));
    e.NextTime = "21:00:00";
    e.NextDuration = 900;
    e.NextStrDuration = "15分";
    c.st.match.SortReqTime = 77;
    dispatch(startEnd(2, "下次再来"));
    EXPECT_EQ(e.EndStratTime, "20:00:00");
    EXPECT_EQ(e.EndPrize.cell(1, 0), "100金币+40个翡翠");
    EXPECT_EQ(e.StratTime, "21:00:00");
    EXPECT_EQ(e.CDuration, 900);
    EXPECT_EQ(e.CStrDuration, "15分");
    EXPECT_TRUE(e.NextTime.isEmpty());
    EXPECT_EQ(e.NextDuration, 0);
    EXPECT_EQ(e.CPstate, 0);
    EXPECT_EQ(e.RunState, 0);
    EXPECT_EQ(e.StateTick, 0);
    EXPECT_EQ(e.CSignNum, 0);
    EXPECT_EQ(e.CPrize.cell(1, 0), "100金币+10个翡翠");  // the base multiplier again
    EXPECT_EQ(c.st.match.SortReqTime, 0);
    EXPECT_EQ(c.st.match.MatchRunFlag, 2);
    EXPECT_EQ(talk(), "20:00:00比赛结束了！下次再来");
}

// State 3 drops EndStratTime and the ranking, zeroes CSignNum and CPstate, and shows no message.
TEST_F(RoundsTest, ARoundEndsWithItsRankingDropped) {
    MatchEntry& e = entry();
    e.CPstate = 1;
    e.CSignNum = 12;
    e.EndStratTime = "19:00:00";
    e.SortList = {{}, {"甲", 3}};
    dispatch(startEnd(3));
    EXPECT_EQ(e.StratTime, "20:00:00");  // no next round: kept
    EXPECT_TRUE(e.EndStratTime.isEmpty());
    EXPECT_EQ(e.SortList.size(), 1u);
    EXPECT_EQ(e.CSignNum, 0);
    EXPECT_EQ(e.CPstate, 0);
    EXPECT_EQ(talk(), "");
}

// State 0 clears RunState and MatchRunFlag and shows only the text. A frame for another round's
// start (an hour later) shows its text and changes nothing else.
TEST_F(RoundsTest, OtherStatesAndOtherRoundsOnlyShowTheText) {
    MatchEntry& e = entry();
    e.RunState = 1;
    c.st.match.MatchRunFlag = 1;
    dispatch(startEnd(0, "状态零"));
    EXPECT_EQ(e.RunState, 0);
    EXPECT_EQ(c.st.match.MatchRunFlag, 0);
    EXPECT_EQ(talk(), "状态零");

    TalkText1(c).clear();
    dispatch(startEnd(1, "别的场次", kStart + 3600));
    EXPECT_EQ(e.RunState, 0);
    EXPECT_EQ(e.StratTime, "20:00:00");
    EXPECT_EQ(talk(), "别的场次");
}

}  // namespace
}  // namespace lanyu::test
