// The local player's own matches (command 74) and the start and end of a
// round (command 75).
#include "client/client.h"
#include "match/match.h"
#include "match/match_commands.h"
#include "match/match_frame.h"
#include "match/match_panels.h"
#include "match/ranking.h"

namespace lanyu {

namespace {

// At most 28 entries of 9 bytes follow the count byte at 16.
constexpr int kMaxOwnEntries = 28;  // what fits in the frame

struct OwnEntry {
    int32_t id = 0, start = 0;
    bool running = false;
};

std::vector<OwnEntry> ReadOwnEntries(const Frame& msg) {
    const int n = FrameByte(msg, 16);
    if (n > kMaxOwnEntries) throw MalformedFrame("own match list of " + std::to_string(n));
    std::vector<OwnEntry> list(n);
    for (int k = 0; k < n; ++k)
        list[k] = {LeLong(msg, 17 + 9 * k), LeLong(msg, 21 + 9 * k), FrameByte(msg, 25 + 9 * k) == 2};
    return list;
}

// The current round of an entry from command 74's round (its time text T and
// its start on the server's clock): an earlier round becomes current and the
// current one next; a later one becomes next.
void TakeRound(MatchEntry& e, const QString& t, int64_t secs) {
    // Example: current 20:00 with a new round at 14:00 makes 14:00 current and 20:00 next. A new
    // 22:00 round becomes next instead.
    if (e.StratTime.isEmpty()) {
        e.StratTime = t;
        e.StratSecs = secs;
        return;
    }
    if (t == e.StratTime) {
        // A round the server calls running has begun: it is not tomorrow's.
        if (e.RunState == 1 && e.StratSecs > secs) e.StratSecs = secs;
        return;
    }
    if (secs < e.StratSecs) {
        e.NextTime = e.StratTime;
        e.NextSecs = e.StratSecs;
        e.StratTime = t;
        e.StratSecs = secs;
    } else {
        e.NextTime = t;
        e.NextSecs = secs;
    }
    // The next round takes the current round's duration.
    e.NextDuration = e.CDuration;
    e.NextStrDuration = e.CStrDuration;
}

void RoundStarts(Client& c, MatchEntry& e, const QString& t) {
    MatchState& m = c.st.match;
    AddSysMsg(c, t + QStringLiteral("比赛开始了！"));
    e.CLastFlg = false;
    e.LChampPrize.clear();
    e.LChampName.clear();
    e.LStratTime.clear();
    // CPstate 0 means the entry is not among the player's own matches, so its round times are
    // cleared and no ranking button is shown.
    if (e.CPstate == 0) {
        e.StratTime.clear();
        e.StratSecs = 0;
        e.StateTick = 0;
        m.MatchRunFlag = 0;
        return;
    }
    e.RunState = 1;
    ShowSortButton(c);
    e.EndStratTime.clear();
    e.EndPrize = EmptyPrizeTable();
    SetSortMatch(c, e.CId);
    // The ranking is reset to just the unused slot 0.
    e.SortList.assign(1, SortRow{});
    RoundStartedUnderPanel(c, e);
}

void RoundEnds(Client& c, MatchEntry& e, const QString& t, uint8_t state) {
    MatchState& m = c.st.match;
    e.CPstate = 0;
    e.RunState = 0;
    m.SortReqTime = 0;
    HideRefreshButton(c);
    e.CLastFlg = false;
    // State 2 is a normal end: the ranking stays viewable under the ended round's time and prize.
    // Any other state hides the button and panel and clears the ranking.
    if (state == 2) {
        AddSysMsg(c, t + QStringLiteral("比赛结束了！"));
        ShowSortButton(c);
        SetSortMatch(c, e.CId);
        if (!e.StratTime.isEmpty()) {
            e.EndStratTime = e.StratTime;
            e.CSignNum = 0;
            e.StratTime.clear();
            e.StratSecs = 0;
            e.EndPrize = e.CPrize;
        }
    } else {
        e.CSignNum = 0;
        HideSortButtonAndPanel(c);
        e.EndStratTime.clear();
        e.SortList.assign(1, SortRow{});
    }
    // A known next round is taken up as the entry's current round.
    if (!e.NextTime.isEmpty()) TakeNextRound(c, e);
    HideSortTimeLeft(c);
}

}  // namespace

void SwitchMatchOff(Client& c) {
    MatchState& m = c.st.match;
    m.MatchCfgOK = false;
    m.MatchListOK = false;
    m.MatchCfgLoading = false;
    MatchControlsOff(c);
}

void OnOwnMatches(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    if (!m.MatchCfgLoading && !m.MatchCfgOK) return;
    std::vector<OwnEntry> list;
    try {
        list = ReadOwnEntries(msg);
    } catch (const RuntimeFault&) {
        return;  // a malformed frame is dropped whole
    }
    // Without the server's hash or the configuration address, the whole match feature is turned
    // off.
    if (m.Md5_Server.isEmpty() || m.MatchCfgUrl.isEmpty()) {
        SwitchMatchOff(c);
        return;
    }
    for (const OwnEntry& own : list) {
        const int16_t i = FindMatch(c, own.id);
        if (i < 1) continue;
        MatchEntry& e = m.CurMatch(i);
        // Each listed entry is marked as the player's own, with the time it was marked.
        e.CPstate = 1;
        e.StateTick = c.clock().now();
        e.RunState = own.running ? 1 : 0;
        TakeRound(e, TimeNumToStr(own.start, true), RoundStartSecs(c, own.start, own.running));
        // The first running entry reached while the button is hidden claims the ranking button.
        if (!SortButtonVisible(c) && e.RunState == 1) {
            ShowSortButton(c);
            SetSortMatch(c, e.CId);
        }
    }
    // The list is built only once the configuration has been parsed and is no longer loading.
    if (m.MatchCfgLoading || !m.MatchCfgParsed) return;
    splitMatchInfo(c);
    int16_t page = 1;
    // page is passed by reference; a failure turns the match list off.
    if (!InitCurMatchShow(c, page)) {
        m.MatchCfgOK = false;
        m.MatchListOK = false;
        return;
    }
    m.MatchListOK = true;
    ShowMatchButtons(c);
}

void OnRoundStartEnd(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    if (!m.MatchCfgLoading && !m.MatchCfgOK) return;
    int32_t id = 0, start = 0;
    uint8_t state = 0;
    QString text;
    try {
        // The match id is at byte 16, the start at 20, the state byte at 24 and the GBK notice
        // from 25.
        id = LeLong(msg, 16);
        start = LeLong(msg, 20);
        state = FrameByte(msg, 24);
        text = FrameGbk(msg, 25, 255);
    } catch (const RuntimeFault&) {
        return;
    }
    const int16_t i = FindMatch(c, id);
    const QString t = TimeNumToStr(start, true);
    // The state applies only when the frame's round equals the entry's current round.
    if (i >= 1 && t == m.CurMatch(i).StratTime) {
        MatchEntry& e = m.CurMatch(i);
        e.RunState = state;
        m.MatchRunFlag = state;
        if (state == 1) RoundStarts(c, e, t);
        else if (state == 2 || state == 3) RoundEnds(c, e, t, state);
    }
    // The notice is always shown and the list refreshed, even for an unmatched round.
    AddSysMsg(c, text);
    splitMatchInfo(c);
    RefreshPanelKeepingDetail(c, id);
}

}  // namespace lanyu
