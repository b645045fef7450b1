// The match tables: the reset, the lookups and the shown rows.
#include "support/client_fixture.h"
#include "match/match.h"

namespace lanyu::test {
namespace {

using RecordsTest = ClientTest;

// Builds a configuration record with only an id and a type.
MatchInfo Info(int32_t id, int16_t type) {
    MatchInfo m;
    m.MId = id;
    m.MType = type;
    return m;
}

TEST_F(RecordsTest, ResetEmptiesTablesAndFlagsAndRestoresTheRankingConstants) {
    MatchState& m = c.st.match;
    m.AllMatch.redim(2);
    m.AllMatchNum = 2;
    m.CurMatch.redim(1);
    m.CurMatchNum = m.CurMatchShowNum = 1;
    m.MyGoods.resize(4);
    m.MatchCfgOK = m.MatchCfgParsed = m.MatchCfgLoading = m.MatchListOK = true;
    m.MatchCfgUrl = m.MatchFileName = m.Md5_Server = "x";
    m.SortRowHeight = 5;
    m.SortColors(3) = 1;
    m.ServerTime = 99;
    m.GoodsCount = 4;
    m.RoomChipCount = 2;
    c.st.shared.G_MatchType = 3;

    // The reset empties both tables, their counts, the flags, the strings and the server time. It
    // leaves MyGoods at one element and restores the ranking-table colours and layout.
    initMatchData(c);

    EXPECT_EQ(m.AllMatchNum, 0);
    EXPECT_EQ(m.CurMatchNum, 0);
    EXPECT_EQ(m.CurMatchShowNum, 0);
    EXPECT_EQ(m.AllMatch.ubound(), 0);
    EXPECT_EQ(m.MyGoods.size(), 1u);
    EXPECT_FALSE(m.MatchCfgOK || m.MatchCfgParsed || m.MatchCfgLoading || m.MatchListOK);
    EXPECT_TRUE(m.MatchCfgUrl.isEmpty() && m.MatchFileName.isEmpty() && m.Md5_Server.isEmpty());
    EXPECT_EQ(m.ServerTime, 0);
    EXPECT_EQ(m.SortTitleColor, 0xFFFE00);
    EXPECT_EQ(m.SortColors(0), 0xE5FF);
    EXPECT_EQ(m.SortColors(3), 0xFFFFFF);
    EXPECT_EQ(m.SortRowHeight, 28);
    EXPECT_EQ(m.SortColWidth(1), 160);
    EXPECT_FLOAT_EQ(m.SortLeft, 25.0f);
    EXPECT_FLOAT_EQ(m.SortTop, 68.0f);
    // The catalogue, the room bet table and the mode are not the reset's.
    EXPECT_EQ(m.GoodsCount, 4);
    EXPECT_EQ(m.RoomChipCount, 2);
    EXPECT_EQ(c.st.shared.G_MatchType, 3);
}

// With an empty table, GetMatchType falls back to 1.
TEST_F(RecordsTest, LookupsTakeTheFirstHitAndIdZeroOnlyForTheType) {
    MatchState& m = c.st.match;
    EXPECT_EQ(GetMatchType(c, 5), 1);  // an empty table
    m.AllMatch.redim(4);
    m.AllMatch(1) = Info(0, 4);
    m.AllMatch(2) = Info(5, 2);
    m.AllMatch(3) = Info(5, 3);
    m.AllMatch(4) = Info(7, 9);
    m.AllMatchNum = 4;
    m.CurMatch.redim(3);
    m.CurMatch(1).CId = 0;
    m.CurMatch(2).CId = 8;
    m.CurMatch(3).CId = 8;
    m.CurMatchNum = 3;

    struct Case { int32_t id; int16_t info, type, match; };
    // The fields are id, FindMatchInfo, GetMatchType, FindMatch. Id 5 hits AllMatch(2) before (3),
    // and id 8 hits CurMatch(2) before (3). A miss gives 0 for both finds and type 1.
    const Case cases[] = {
        {0, 0, 4, 0},  // id 0 is never found, but its type is
        {5, 2, 2, 0},
        {7, 4, 9, 0},
        {8, 0, 1, 2},
        {99, 0, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(FindMatchInfo(c, k.id), k.info);
        EXPECT_EQ(GetMatchType(c, k.id), k.type);
        EXPECT_EQ(FindMatch(c, k.id), k.match);
    }
    // Entries beyond the count are not looked at.
    m.AllMatchNum = 3;
    EXPECT_EQ(FindMatchInfo(c, 7), 0);
}

TEST_F(RecordsTest, ShownRowsFollowTheListCurrentRoundFirst) {
    MatchState& m = c.st.match;
    m.CurMatch.redim(3);
    m.CurMatchNum = 3;
    m.CurMatch(1).CId = 1;  // no round at all: no row
    MatchEntry& both = m.CurMatch(2);
    both.CId = 2;
    both.StratTime = "2026-12-13 20:00:00";
    both.LStratTime = "2026-12-13 19:00:00";
    both.CLastFlg = true;
    both.CPstate = 1;
    both.RunState = 1;
    both.CSignNum = 40;
    both.SortList.push_back({"a", 3});
    MatchEntry& notKnown = m.CurMatch(3);
    notKnown.CId = 3;
    notKnown.StratTime = "2026-12-13 21:00:00";
    notKnown.LStratTime = "2026-12-13 18:00:00";  // champion not known yet: no last-round row

    // Entry 1 has no round and yields no row. Entry 2 yields its current round and then its last
    // round. Entry 3, without CLastFlg, yields only its current round.
    splitMatchInfo(c);

    ASSERT_EQ(m.CurMatchShowNum, 3);
    const MatchEntry& current = m.CurMatchShow(1);
    EXPECT_EQ(current.CId, 2);
    EXPECT_FALSE(current.CLastFlg);
    EXPECT_EQ(current.StratTime, both.StratTime);
    EXPECT_EQ(current.CSignNum, 40);
    const MatchEntry& last = m.CurMatchShow(2);
    EXPECT_EQ(last.CId, 2);
    EXPECT_TRUE(last.CLastFlg);
    // The last-round row takes LStratTime as its start. It zeroes CPstate, RunState and the
    // sign-up count but keeps the ranking list.
    EXPECT_EQ(last.StratTime, both.LStratTime);
    EXPECT_EQ(last.CPstate, 0);
    EXPECT_EQ(last.RunState, 0);
    EXPECT_EQ(last.CSignNum, 0);
    ASSERT_EQ(last.SortList.size(), 2u);
    EXPECT_EQ(m.CurMatchShow(3).CId, 3);
    // Rows are copies: changing the list leaves them alone.
    both.SortList[1].SortName = "b";
    EXPECT_EQ(last.SortList[1].SortName, "a");
}

}  // namespace
}  // namespace lanyu::test
