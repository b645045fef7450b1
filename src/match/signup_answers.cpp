// Commands 72 and 73: the server's answers about the player's sign-up for a
// round of a match.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_commands.h"
#include "match/match_frame.h"
#include "match/match_panels.h"

namespace lanyu {

namespace {

// With the match panel open on a current round of this match, its detail is
// drawn again.
void refreshOpenDetail(Client& c, int32_t matchId) {
    MainForm* f = c.mainForm;
    const MatchState& m = c.st.match;
    // Nothing is redrawn unless the detail panel is showing a named match and the current list has
    // entries.
    if (!f || !f->Pic_matchDetail.Visible() || f->LblShowName.Caption().isEmpty() || m.CurMatchShowNum <= 0) return;
    for (int k = 1; k <= m.CurMatchShowNum; ++k) {
        const MatchEntry& e = m.CurMatchShow(k);
        // Only the first entry that is not a last round and matches the panel's name and start
        // time is looked at. If its CId differs from matchId, the loop returns without redrawing.
        if (e.CLastFlg) continue;
        if (f->LblShowName.Caption() != QString::fromUtf8("澜屿麻将") + m.AllMatch(e.InfoIdx).MName) continue;
        if (f->LblShowInfo(0).Caption() != e.StratTime) continue;
        if (e.CId == matchId) ShowMatchDetail(c, static_cast<int16_t>(k));
        return;
    }
}

}  // namespace

void OnSignUpAnswer(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    // Both the match configuration and the match list must have loaded; otherwise matches are
    // switched off and the answer is dropped.
    if (!m.MatchCfgOK || !m.MatchListOK) {
        SwitchMatchOff(c);
        return;
    }
    QString text;
    int32_t id = 0, start = 0, multiplier = 0;
    int count = 0;
    bool signedUp = false;
    try {
        // The count and multiplier are read only when the byte at offset 24 is 1. A malformed
        // frame drops the answer, so no message is shown.
        text = FrameGbk(msg, 31, 255);
        id = LeLong(msg, 16);
        start = LeLong(msg, 20);
        signedUp = FrameByte(msg, 24) == 1;
        if (signedUp) {
            count = static_cast<int16_t>(LeWord(msg, 25));
            multiplier = LeLong(msg, 27);
        }
    } catch (const MalformedFrame&) {
        return;
    }
    const int16_t i = FindMatch(c, id);
    // An answer for a match not in the list shows no message.
    if (i < 1) return;
    const QString round = TimeNumToStr(start, true);
    if (signedUp) {
        MatchEntry& e = m.CurMatch(i);
        const int64_t secs = RoundStartSecs(c, start);
        const bool current = round == e.StratTime;
        // A round counts as later when it is the stored next round or starts after the current
        // one. Example: StratSecs 1000, round at 2000 makes it later, and StratSecs becomes 2000.
        const bool later = !current && (round == e.NextTime || (!e.StratTime.isEmpty() && secs > e.StratSecs));
        if (current || later) {
            e.CSignNum = count;
            e.CPstate = 1;
            e.StateTick = c.clock().now();
            if (later) {
                // For the stored next round, its kept NextSecs is used rather than the recomputed
                // seconds.
                e.StratSecs = round == e.NextTime ? e.NextSecs : secs;
                e.StratTime = round;
                e.RunState = 0;
            }
            GetMatchPrizeText(c, e.CId, multiplier, round);
            // A sign-up for a later round changes the list as much as one for
            // the current round: both are shown again.
            splitMatchInfo(c);
            refreshOpenDetail(c, id);
        }
    }
    // The message is added even when no entry changed.
    AddSysMsg(c, QString::fromUtf8("报名(") + round + QString::fromUtf8(")：") + text);
}

void OnSignUpRemoved(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    if (!m.MatchCfgOK || !m.MatchListOK) {
        SwitchMatchOff(c);
        return;
    }
    QString text;
    int32_t id = 0;
    bool removed = false;
    try {
        text = FrameGbk(msg, 25, 255);
        id = LeLong(msg, 16);
        removed = FrameByte(msg, 24) == 1;
    } catch (const MalformedFrame&) {
        return;
    }
    const int16_t i = FindMatch(c, id);
    if (i < 1) return;
    // Only a confirmed removal clears the sign-up state; the server's text is shown either way.
    if (removed) {
        MatchEntry& e = m.CurMatch(i);
        e.CPstate = 0;
        e.StateTick = c.clock().now();
        splitMatchInfo(c);
        refreshOpenDetail(c, id);
    }
    AddSysMsg(c, text);
}

}  // namespace lanyu
