// The server's match list (82), the next round (83), sign-up counts (87),
// prize multipliers (88), champions (89), the automatic sign-up window (90)
// and free notices (93).
#include "client/client.h"
#include "match/match.h"
#include "match/match_commands.h"
#include "match/match_frame.h"
#include "match/match_panels.h"

namespace lanyu {

namespace {

// A count above this throws MalformedFrame before the table is sized, so the list never grows past
// 18 entries; the eighteenth entry ends at byte 17 + 14 * 18 = 269.
constexpr int kMaxListEntries = 18;  // what fits in the frame

// A start time whose top byte is 0x80 or more: the entry has no round.
QString StartText(const Frame& msg, int at) {
    // Byte at + 3 is the top byte of the little-endian long read at `at`. The empty result also
    // tells callers to skip RoundStartSecs, and splitMatchInfo to give the entry no current-round
    // row.
    return FrameByte(msg, at + 3) > 0x7F ? QString() : TimeNumToStr(LeLong(msg, at), true);
}

}  // namespace

// Byte 16 holds the count, and entries of 14 bytes follow from byte 17: id, start, duration (4
// bytes each), then a 2-byte prize base. Entry k = 2 starts at 17 + 28 = 45. The new table
// replaces CurMatch only after every entry parsed; its entries start from defaults, so next
// rounds, champions, sign-up counts and InfoIdx of the old list are not carried over.
void OnMatchList(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    const int n = FrameByte(msg, 16);
    // The list needs a known configuration (checksum and address) that is loaded or loading; an
    // empty list also switches the feature off.
    if (m.Md5_Server.isEmpty() || m.MatchCfgUrl.isEmpty() || n == 0 || (!m.MatchCfgOK && !m.MatchCfgLoading)) {
        SwitchMatchOff(c);
        return;
    }
    OneBasedTable<MatchEntry> list;
    try {
        if (n > kMaxListEntries) throw MalformedFrame("match list of " + std::to_string(n));
        list.redim(n);
        for (int k = 0; k < n; ++k) {
            MatchEntry& e = list(k + 1);
            const int at = 17 + 14 * k;
            e.CId = LeCount32(msg, at);
            e.StratTime = StartText(msg, at + 4);
            // Without a round, StratSecs keeps its default 0.
            if (!e.StratTime.isEmpty()) e.StratSecs = RoundStartSecs(c, LeLong(msg, at + 4));
            e.CDuration = LeCount32(msg, at + 8);
            e.CStrDuration = TimeNumToStr(e.CDuration, false);
            // The word is read as signed, so a value of 0x8000 or more turns negative and the
            // whole frame is rejected.
            e.CPrizeBase = static_cast<int16_t>(LeWord(msg, at + 12));
            if (e.CPrizeBase < 0) throw MalformedFrame("negative prize base");
            e.EndPrize = EmptyPrizeTable();
            e.CPrize = EmptyPrizeTable();
        }
    } catch (const RuntimeFault&) {
        return;  // a malformed frame is dropped whole
    }
    // The shown rows are not rebuilt here; they still follow the old list until splitMatchInfo
    // runs.
    m.CurMatch = std::move(list);
    m.CurMatchNum = static_cast<int16_t>(n);
}

// Match id at byte 16, next start at 20, duration at 24; an unknown id leaves everything as it
// was.
void OnNextRound(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    if (!m.MatchCfgOK && !m.MatchCfgLoading) {
        SwitchMatchOff(c);
        return;
    }
    int16_t i = 0;
    QString next;
    int64_t nextSecs = 0;
    int32_t duration = 0;
    try {
        i = FindMatch(c, LeLong(msg, 16));
        if (i < 1) return;
        next = StartText(msg, 20);
        if (!next.isEmpty()) nextSecs = RoundStartSecs(c, LeLong(msg, 20));
        duration = LeCount32(msg, 24);
    } catch (const RuntimeFault&) {
        return;
    }
    MatchEntry& e = m.CurMatch(i);
    e.NextTime = next;
    e.NextSecs = nextSecs;
    e.NextDuration = duration;
    e.NextStrDuration = TimeNumToStr(duration, false);
    // MatchRunFlag 1 only stores the next round; otherwise it becomes the current round at once,
    // with its sign-up count zeroed. The flag is cleared after either case, so it affects only one
    // such frame.
    if (m.MatchRunFlag != 1) {
        e.CSignNum = 0;
        TakeNextRound(c, e);
    }
    m.MatchRunFlag = 0;
    splitMatchInfo(c);
    RefreshPanelKeepingDetail(c, e.CId);
}

// Id at 16, start at 20, count as a word at 24, multiplier at 26. The count applies only when the
// start equals the entry's current StratTime, so a count for another round is ignored; the rows
// and panel are still refreshed then.
void OnSignCount(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    try {
        const int32_t id = LeLong(msg, 16);
        const QString t = TimeNumToStr(LeLong(msg, 20), true);
        const int16_t count = static_cast<int16_t>(LeWord(msg, 24));
        const int32_t multiplier = LeCount32(msg, 26);
        const int16_t i = FindMatch(c, id);
        if (i >= 1 && t == m.CurMatch(i).StratTime) {
            if (count < 0) throw MalformedFrame("negative sign-up count");
            m.CurMatch(i).CSignNum = count;
            GetMatchPrizeText(c, id, multiplier, t);
        }
    } catch (const RuntimeFault&) {
        return;
    }
    splitMatchInfo(c);
    // true: the page's first row is taken from before the rebuild and is shown only when one was
    // showing.
    RefreshPanelFirstDetail(c, true);
}

void OnPrizeMultiplier(Client& c, const Frame& msg) {
    try {
        const int32_t id = LeLong(msg, 16);
        const QString t = TimeNumToStr(LeLong(msg, 20), true);
        const int32_t multiplier = LeCount32(msg, 24);
        // The panel is redrawn only when GetMatchPrizeText returns true.
        if (!GetMatchPrizeText(c, id, multiplier, t)) return;
    } catch (const RuntimeFault&) {
        return;
    }
    splitMatchInfo(c);
    ShowFirstRowDetail(c);
}

// Id at 16, start at 20, winner name from byte 24 and prize text from byte 56. Setting CLastFlg
// makes splitMatchInfo add a second row for the finished round.
void OnChampion(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    int16_t i = 0;
    QString start, name, prize;
    try {
        i = FindMatch(c, LeLong(msg, 16));
        if (i < 1) return;
        start = TimeNumToStr(LeLong(msg, 20), true);
        name = FrameGbk(msg, 24, 55);
        prize = FrameGbk(msg, 56, 255);
    } catch (const RuntimeFault&) {
        return;
    }
    MatchEntry& e = m.CurMatch(i);
    e.LStratTime = start;
    e.LChampName = name;
    e.LChampPrize = prize;
    e.CLastFlg = true;
    AddSysMsg(c, QStringLiteral("冠军(") + e.LStratTime + QStringLiteral(")：") + e.LChampName);
    AddSysMsg(c, QStringLiteral("冠军奖励：") + e.LChampPrize);
    AddSysMsg(c, QStringLiteral("下一场比赛开始接受报名!"));
    MatchTicker(c, e.LStratTime + QStringLiteral("的比赛已经结束，玩家") + e.LChampName +
                       QStringLiteral("夺得了冠军，获得了") + e.LChampPrize + QStringLiteral("奖励！"));
    // The open sign-up is announced only when the finished round's start equals EndStratTime and
    // the entry already has a current start.
    if (e.EndStratTime == e.LStratTime && !e.StratTime.isEmpty())
        MatchTicker(c, e.StratTime + QStringLiteral("的比赛开始接受报名，请大家点击左上按钮参与报名！"));
    splitMatchInfo(c);
    RefreshPanelFirstDetail(c, false);
}

void OnAutoSignWindow(Client& c, const Frame& msg) {
    try {
        // A short frame leaves the previous window unchanged.
        c.st.match.AutoSignSecs = LeCount32(msg, 16);
    } catch (const RuntimeFault&) {
    }
}

// The notice text begins at byte 16.
void OnMatchNotice(Client& c, const Frame& msg) { MatchTicker(c, FrameGbk(msg, 16, 255)); }

}  // namespace lanyu
