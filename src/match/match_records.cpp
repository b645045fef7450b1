// The match tables: the reset, the lookups and the shown rows of the match list.
#include "client/client.h"
#include "match/match.h"

namespace lanyu {

// Every table keeps only its empty slot 0 and every count and flag drops to zero; the ranking
// colours and layout get fixed defaults.
void initMatchData(Client& c) {
    MatchState& m = c.st.match;
    m.AutoSignSecs = 0;
    m.ShowMatchText.clear();

    m.AllMatchNum = 0;
    m.AllMatch.clear();
    m.CurMatchNum = 0;
    m.CurMatch.clear();
    m.CurMatchShowNum = 0;
    m.CurMatchShow.clear();
    m.GoodsShow.assign(1, MyGoodsRec{});
    m.MyGoods.assign(1, MyGoodsRec{});

    m.MatchRunFlag = 0;
    m.MatchCfgUrl.clear();
    m.MatchFileName.clear();
    m.MatchListOK = false;
    m.MatchCfgOK = false;
    m.Md5_Server.clear();
    m.MatchCfgLoading = false;
    m.MatchCfgParsed = false;

    m.SortReqTime = m.ShowMatchTick = m.TimeReqTick = 0;
    m.ServerTime = 0;
    m.ServerTimeTick = m.ClockTick = 0;

    m.SortTitleColor = 0xFFFE00;
    m.SortColors(0) = 0xE5FF;
    m.SortColors(1) = 0xFF03;
    m.SortColors(2) = 0xFFFE00;
    m.SortColors(3) = 0xFFFFFF;
    m.SortRowHeight = 28;
    m.SortColWidth(0) = 55;
    m.SortColWidth(1) = 160;
    m.SortColWidth(2) = 90;
    m.SortLeft = 25.0f;
    m.SortTop = 68.0f;
}

namespace {

template <class Table, class Key>
int16_t FirstWith(const Table& table, int16_t count, Key key, int32_t id) {
    // Linear scan from 1; the first hit wins, so a duplicate id never gets found at its later
    // slot.
    for (int i = 1; i <= count; ++i)  // int: a count of 32767 must not wrap
        if (key(table(i)) == id) return static_cast<int16_t>(i);
    return 0;
}

}  // namespace

int16_t FindMatchInfo(Client& c, int32_t id) {
    const MatchState& m = c.st.match;
    // Id 0 is never looked up, so 0 always means no match.
    if (id == 0 || m.AllMatchNum < 1) return 0;
    return FirstWith(m.AllMatch, m.AllMatchNum, [](const MatchInfo& e) { return e.MId; }, id);
}

int16_t FindMatch(Client& c, int32_t id) {
    const MatchState& m = c.st.match;
    if (id == 0 || m.CurMatchNum < 1) return 0;
    return FirstWith(m.CurMatch, m.CurMatchNum, [](const MatchEntry& e) { return e.CId; }, id);
}

int16_t GetMatchType(Client& c, int32_t matchId) {
    const MatchState& m = c.st.match;
    // With no configuration or an unknown id, the match counts as type 1, an ordinary table;
    // unlike the lookups above, id 0 is searched here.
    if (m.AllMatchNum < 1) return 1;
    const int16_t i = FirstWith(m.AllMatch, m.AllMatchNum, [](const MatchInfo& e) { return e.MId; }, matchId);
    return i == 0 ? 1 : m.AllMatch(i).MType;
}

void TakeNextRound(Client& c, MatchEntry& e) {
    // The next round becomes the current one, and the next-round fields and states are cleared so
    // the same round is not taken twice.
    e.StratTime = e.NextTime;
    e.StratSecs = e.NextSecs;
    e.CDuration = e.NextDuration;
    e.CStrDuration = e.NextStrDuration;
    e.NextTime.clear();
    e.NextSecs = 0;
    e.NextStrDuration.clear();
    e.NextDuration = 0;
    e.RunState = 0;
    e.CPstate = 0;
    e.StateTick = 0;
    // Called with a zero multiplier and an empty start.
    GetMatchPrizeText(c, e.CId, 0, QString());
}

// Each entry gives up to two rows: its current round when it has a start, then its finished round
// when a champion was announced. For example, entries A (both), B (current only) and C (not
// configured) give rows A, A finished, B, so CurMatchShowNum is 3.
void splitMatchInfo(Client& c) {
    MatchState& m = c.st.match;
    m.CurMatchShowNum = 0;
    m.CurMatchShow.clear();
    for (int i = 1; i <= m.CurMatchNum; ++i) {
        const MatchEntry& e = m.CurMatch(i);
        // InfoIdx 0 (not looked up yet) is still listed.
        if (e.InfoIdx == kNotConfigured) continue;  // a match the configuration does not name
        if (!e.StratTime.isEmpty()) {
            // resize keeps the rows already copied.
            m.CurMatchShow.resize(++m.CurMatchShowNum);
            MatchEntry& row = m.CurMatchShow(m.CurMatchShowNum);
            row = e;
            row.CLastFlg = false;
        }
        if (!e.LStratTime.isEmpty() && e.CLastFlg) {
            m.CurMatchShow.resize(++m.CurMatchShowNum);
            MatchEntry& row = m.CurMatchShow(m.CurMatchShowNum);
            row = e;
            // The finished round's row shows its own start, with states and sign-up count zeroed.
            row.StratTime = e.LStratTime;
            row.CLastFlg = true;
            row.CPstate = 0;
            row.RunState = 0;
            row.CSignNum = 0;
        }
    }
}

}  // namespace lanyu
