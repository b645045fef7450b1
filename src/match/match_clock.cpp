// The match clock: the server's time (command 81), advanced by whole seconds
// on the pump's ticks, and every countdown of the match panels, the match
// strip of the table and the match button's rotating texts; with it the
// automatic sign-up and the requests of the time.
#include <QDateTime>
#include <algorithm>
#include <limits>

#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_commands.h"
#include "match/match_frame.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// Seconds in one day; used to split a duration into days and the rest, and to fold a start time
// onto the server's day.
constexpr int32_t kDaySecs = 86400;

// Pads to at least two digits but never cuts a longer number, so 125 hours stays "125".
QString twoDigits(int64_t n) { return QString::number(n).rightJustified(2, '0'); }

// Whole minutes, rounded up, of at least one second.
int64_t minutesUp(int64_t secs) { return (std::max<int64_t>(secs, 1) + 59) / 60; }

}  // namespace

// With Flg, timeNum is read as seconds since the epoch and shown as a UTC clock time. Without it,
// it is a duration in days, hours, minutes and seconds, and zero parts are left out: 90061 gives d
// = 1 and r = 3661, which becomes "1小时1分1秒" and then "1天1小时1分1秒".
QString TimeNumToStr(int32_t timeNum, bool Flg) {
    if (Flg) {
        const QDateTime t = QDateTime::fromSecsSinceEpoch(timeNum, Qt::UTC);
        return t.toString("HH:mm:ss");
    }
    if (timeNum < 1) return QString::fromUtf8("0秒");
    const int32_t d = timeNum / kDaySecs;
    const int32_t r = timeNum % kDaySecs;
    QString s;
    if (r < 1) {
        s = QString::fromUtf8("0秒");
    } else {
        int32_t rest = r;
        // Below one hour, rest keeps the whole remainder, so only minutes and seconds are written.
        if (r >= 3600) {
            s += QString::number(r / 3600) + QString::fromUtf8("小时");
            rest = r % 3600;
        }
        if (rest >= 60) s += QString::number(rest / 60) + QString::fromUtf8("分");
        if (rest % 60 > 0) s += QString::number(rest % 60) + QString::fromUtf8("秒");
    }
    if (d > 0) s = QString::number(d) + QString::fromUtf8("天") + s;
    return s;
}

// Hours do not wrap at 24, so 90061 gives "25:01:01".
QString StrDuration(int32_t n) {
    if (n < 1) return "00:00:00";
    return twoDigits(n / 3600) + ":" + twoDigits((n % 3600) / 60) + ":" + twoDigits(n % 60);
}

// Reduces startSecs to a time of day, then sets it on the server's current UTC day. A started
// round must not lie in the future, so it moves back a day; a round not yet started must not lie
// in the past, so it moves forward a day. Example: clock is midnight + 80000 and the time of day
// is 3600. That lands before the clock, so an unstarted round moves to the next day and a started
// one stays. With no server time yet (0), only the time of day is returned.
int64_t StartOnServerClock(int32_t serverTime, int64_t startSecs, bool started) {
    // The double modulo keeps the result in 0..86399 even for negative input: -60 gives 86340.
    const int64_t ofDay = ((startSecs % kDaySecs) + kDaySecs) % kDaySecs;
    if (serverTime == 0) return ofDay;
    const int64_t clock = serverTime;
    // clock - clock % kDaySecs is midnight of the server's day.
    int64_t at = clock - clock % kDaySecs + ofDay;
    if (started) {
        if (at > clock) at -= kDaySecs;
    } else if (at < clock) {
        at += kDaySecs;
    }
    return at;
}

int64_t RoundStartSecs(Client& c, int64_t startSecs, bool started) {
    return StartOnServerClock(c.st.match.ServerTime, startSecs, started);
}

// Turns start and next-round times that are still held as a time of day (below kDaySecs) into
// absolute server seconds, in both the own list and the shown list. Values already at or above
// kDaySecs are left alone, so a second call changes nothing. Next-round times are always treated
// as not started, so they land at or after the clock.
void PlaceRoundsOnClock(Client& c) {
    MatchState& m = c.st.match;
    if (m.ServerTime == 0) return;
    // Only starts kept without a clock hold a time of day alone.
    const auto place = [&m](MatchEntry& e) {
        if (!e.StratTime.isEmpty() && e.StratSecs < kDaySecs)
            e.StratSecs = StartOnServerClock(m.ServerTime, e.StratSecs, e.RunState == 1);
        if (!e.NextTime.isEmpty() && e.NextSecs < kDaySecs)
            e.NextSecs = StartOnServerClock(m.ServerTime, e.NextSecs, false);
    };
    // Both lists are 1-based up to their counts.
    for (int i = 1; i <= m.CurMatchNum; ++i) place(m.CurMatch(i));
    for (int i = 1; i <= m.CurMatchShowNum; ++i) place(m.CurMatchShow(i));
}

// The seconds an entry shows at now, which is server seconds. Not started (RunState 0): seconds
// until the start, or 3 once the start has passed. Running (1): the rest of CDuration, or 3
// outside that window. Any other state: seconds to the start, the rest of the round, or seconds
// since its end. Example: with d = 3600, elapsed 600 in state 1 gives 3000; elapsed 4000 in state
// 2 gives 400.
int32_t EntryCountdown(const MatchEntry& e, int64_t now) {
    const int64_t elapsed = now - e.StratSecs;
    const int64_t d = e.CDuration;
    int64_t secs = 0;
    if (e.RunState == 0)
        secs = elapsed < 0 ? -elapsed : elapsed == 0 ? 0 : 3;
    else if (e.RunState == 1)
        secs = elapsed < 0 || elapsed > d ? 3 : elapsed == 0 ? d : d - elapsed;
    else
        secs = elapsed < 0 ? -elapsed : elapsed == 0 ? d : elapsed <= d ? d - elapsed : elapsed - d;
    // The work is done in 64 bits, so the result is clamped into the int32 range that callers
    // store.
    return static_cast<int32_t>(std::clamp<int64_t>(secs, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Ignored unless the configuration is loading or loaded. The time becomes both the shown time and
// the base the seconds are counted from.
void OnServerTime(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    if (!m.MatchCfgLoading && !m.MatchCfgOK) return;
    int32_t t = 0;
    try {
        t = LeCount32(msg, 16);  // a time past 2038 cannot be held: the frame is dropped
    } catch (const MalformedFrame&) {
        return;
    }
    // now is in milliseconds; refreshLeftTime divides the ticks since this moment by 1000.
    const int64_t now = c.clock().now();
    m.ServerTime = m.ServerTimeBase = t;
    // Zero marks that no time request is outstanding.
    m.TimeReqTick = 0;
    m.ServerTimeTick = now;
    // Setting ClockTick equal to ServerTimeTick lets the next refreshLeftTime run at once instead
    // of waiting a second.
    m.ClockTick = now;
    PlaceRoundsOnClock(c);
}

namespace {

// The match button's rotating texts.
void rotateMatchButton(Client& c, MainForm& f, int64_t clock, int64_t now) {
    MatchState& m = c.st.match;
    inode_pic& button = *f.ImgShowMatch;
    std::vector<QString>& texts = m.ShowMatchText.items;
    // Taken as a signed value, so an empty list gives -1 rather than a wrapped unsigned size.
    const auto lastIndex = [&texts] { return static_cast<long long>(texts.size()) - 1; };
    const QString title = QString::fromUtf8("澜屿麻将");
    bool changed = false;

    // signedUp keeps the first entry the player signed up for; the loop stops at the first
    // signed-up entry that is running, and a running entry takes priority.
    int running = 0, signedUp = 0;
    for (int i = 1; i <= m.CurMatchNum; ++i) {
        const MatchEntry& e = m.CurMatch(i);
        if (e.CPstate != 1) continue;
        if (!signedUp) signedUp = i;
        if (e.RunState == 1) {
            running = i;
            break;
        }
    }
    if (running) {
        const MatchEntry& e = m.CurMatch(running);
        // The number of texts tells which set is shown: five while running, four while signed up,
        // three when idle. A change of set resets the next index in Tag to 0 and forces the new
        // text at once.
        if (lastIndex() != 4) {
            button.Tag = "0";
            changed = true;
        }
        // minutesUp rounds up and never gives less than 1: 61 s gives 2, and 0 or a negative value
        // gives 1.
        const int64_t left = e.CDuration - (clock - e.StratSecs);
        texts = {title, NumberText(e.MyScore) + QString::fromUtf8("积分"),
                 e.MyPlace != 0 ? QString::fromUtf8("第") + QString::number(e.MyPlace) + QString::fromUtf8("名")
                                : QString::fromUtf8("无排名"),
                 QString::fromUtf8("剩") + QString::number(minutesUp(left)) + QString::fromUtf8("分结束"),
                 QString::fromUtf8("点击查看排名")};
    } else if (signedUp) {
        const MatchEntry& e = m.CurMatch(signedUp);
        if (lastIndex() != 3) {
            button.Tag = "0";
            changed = true;
        }
        const int64_t toStart = e.StratSecs - clock;
        texts = {title, QString::number(e.CSignNum) + QString::fromUtf8("人已报名"),
                 QString::fromUtf8("剩") + QString::number(minutesUp(toStart)) + QString::fromUtf8("分开始"),
                 QString::fromUtf8("点击查看详细")};
    } else if (lastIndex() != 2) {
        changed = true;
        QString teaser = QString::fromUtf8("奖励丰富");
        if (m.AllMatchNum >= 1) {
            const PrizeTable& prizes = m.AllMatch(1).MPrizeTab;
            // The teaser is the prize text of the first place of the first match definition, cut
            // to 7 characters plus "...".
            if (prizes.rowCount() > 0 && !TrimSpaces(prizes.cell(1, 0)).isEmpty())
                teaser = prizes.cell(1, 0).left(7) + "...";
        }
        texts = {title, teaser, QString::fromUtf8("点击报名")};
        button.Tag = "0";
    }

    // now is in milliseconds, so the text turns every 14.5 s, or at once after a change. Tag holds
    // the index to show next and wraps by the count: with three texts it runs 0, 1, 2, 0.
    if (changed || now - m.ShowMatchTick >= 14500) {
        m.ShowMatchTick = now;
        if (lastIndex() >= 2) {
            const long long k = static_cast<long long>(LeadingNumber(button.Tag));
            button.setICaption(at(texts, k));
            button.Tag = QString::number((k + 1) % static_cast<long long>(texts.size()));
        }
    }
}

// The ranking panel's time left of the running round it shows.
void rankingTimeLeft(Client& c, MainForm& f, int64_t clock) {
    // Handles only the entry whose CId matches the number in the ranking list's Tag, and stops at
    // the first match.
    MatchState& m = c.st.match;
    const double shown = LeadingNumber(f.ListSort->Tag);
    for (int i = 1; i <= m.CurMatchNum; ++i) {
        MatchEntry& e = m.CurMatch(i);
        if (e.CId != shown) continue;
        Label& left = f.LblSortInfo(3);
        if (!e.EndStratTime.isEmpty() && e.StratTime.isEmpty() && e.CLastFlg) {
            left.setCaption(QString());
            left.setVisible(false);
            return;
        }
        if (e.StratTime.isEmpty() || e.RunState != 1) return;
        const int64_t elapsed = clock - e.StratSecs;
        if (elapsed < 0 || elapsed > e.CDuration) {
            left.setCaption(QString());
            left.setVisible(false);
            return;
        }
        // The time left is held at one second or more, so a running round never reads as zero at
        // its last second.
        e.RowState = static_cast<int32_t>(std::max<int64_t>(e.CDuration - elapsed, 1));
        left.setCaption(QString::fromUtf8("还有") + TimeNumToStr(e.RowState, false));
        if (!left.Visible()) left.setVisible(true);
        return;
    }
}

// The countdowns of the rows on the page of the match list shown; false when
// the page lies past the list.
bool listCountdowns(Client& c, MainForm& f, int64_t clock, int page) {
    MatchState& m = c.st.match;
    // Pages hold five rows: page 2 covers show entries 6 to 10, on labels 0 to 4.
    const int first = (page - 1) * 5 + 1;
    if (first > m.CurMatchShowNum) return false;
    const QString ended = QString::fromUtf8("已结束");
    for (int j = 0; j <= 4 && first + j <= m.CurMatchShowNum; ++j) {
        MatchEntry& e = m.CurMatchShow(first + j);
        Label& left = f.LblMathLeft(j);
        Label& num = f.LblMathNum(j);
        if (e.StratTime.isEmpty() || !f.ImgMatch(j).Visible()) {
            // The comparison avoids rewriting labels that already read as ended.
            if (left.Caption() != ended) {
                left.setCaption(ended);
                num.setCaption(QString());
            }
            continue;
        }
        if (e.CLastFlg) {
            left.setCaption(ended);
            num.setCaption(QString());
            continue;
        }
        e.RowState = EntryCountdown(e, clock);
        const QString signedUp = QString::number(e.CSignNum) + QString::fromUtf8("人已报名");
        if (e.RunState == 0) {
            left.setCaption(QString::fromUtf8("距离开赛时间：") + TimeNumToStr(e.RowState, false));
            num.setCaption(signedUp);
        } else if (e.RunState == 1) {
            left.setCaption(QString::fromUtf8("距离结束时间：") + TimeNumToStr(e.RowState, false));
            num.setCaption(signedUp);
        } else {
            left.setCaption(QString());
            num.setCaption(QString());
        }
        const MatchInfo& info = m.AllMatch(e.InfoIdx);
        // Only when the detail view shows this very round, by the name and start ShowMatchDetail
        // wrote, and the round is running. The room label is then turned into an 18-point white
        // countdown.
        if (f.LblShowName.Caption() == QString::fromUtf8("澜屿麻将") + info.MName &&
            f.LblShowInfo(0).Caption() == e.StratTime && e.RunState == 1) {
            Label& time = f.LblShowLeftTime;
            if (!time.Visible()) time.setVisible(true);
            if (time.Font.pointSizeF() != 18) {
                time.Font.setPointSizeF(18);
                time.ForeColor = ColorFromBgr(0xFFFFFF);
            }
            time.setCaption(QString::fromUtf8("剩余时间：") + TimeNumToStr(e.RowState, false));
        }
    }
    return true;
}

}  // namespace

// Does nothing until the list is loaded, a server time has arrived and the player is at a table.
void refreshLeftTime(Client& c) {
    MatchState& m = c.st.match;
    if (!m.MatchListOK || m.ServerTime == 0 || m.ServerTimeTick == 0 || !c.st.shared.OnTable) return;
    const int64_t now = c.clock().now();
    // Runs at most once a second, except for the first call after a command 81.
    if (m.ClockTick != m.ServerTimeTick && now - m.ClockTick < 1000) return;

    // Whole seconds since the last command 81, so no step loses the
    // milliseconds it leaves over.
    m.ServerTime = static_cast<int32_t>(m.ServerTimeBase + (now - m.ServerTimeTick) / 1000);
    MainForm* fp = c.mainForm;
    if (fp) {
        fp->LblServerTime.setCaption(
            QDateTime::fromSecsSinceEpoch(m.ServerTime, Qt::UTC).toString("yyyy-MM-dd HH:mm:ss"));
    }
    const int64_t clock = m.ServerTime;
    m.ClockTick = now;

    // Fifteen and a half seconds after a ranking request, the refresh button is given back if the
    // ranking panel still shows it disabled.
    if (m.SortReqTime > 0 && now - m.SortReqTime >= 15500) {
        m.SortReqTime = 0;
        if (fp && fp->Pic_sortDetail.Visible() && fp->ImgRefresh.Visible() && !fp->ImgRefresh.Enabled()) {
            fp->ImgRefresh.Tag = "0";
            LoadResGif(c, 552, "GIF", fp->ImgRefresh);
            fp->ImgRefresh.setEnabled(true);
        }
    }

    // Auto sign-up. An entry qualifies if it is not signed up, not started, has no sign-up pending
    // (StateTick 0), and starts between 1 and AutoSignSecs seconds from now. With AutoSignSecs
    // 300, a start 120 s away sends command 72 once; StateTick then blocks a repeat.
    if (m.AutoSignSecs >= 1) {
        for (int i = 1; i <= m.CurMatchNum; ++i) {
            MatchEntry& e = m.CurMatch(i);
            if (e.CPstate != 0 || e.RunState != 0 || e.StateTick != 0 || e.StratTime.isEmpty()) continue;
            const int64_t toStart = e.StratSecs - clock;
            if (toStart < 1 || toStart > m.AutoSignSecs) continue;
            Send72(c, e.CId);
            e.StateTick = now;
        }
    }

    // Every shown entry's countdown is updated even while the panels are closed. Signed-up entries
    // also drive the table's match strip.
    for (int i = 1; i <= m.CurMatchShowNum; ++i) {
        MatchEntry& e = m.CurMatchShow(i);
        if (e.StratTime.isEmpty() || e.CLastFlg) continue;
        e.RowState = EntryCountdown(e, clock);
        if (e.CPstate != 1 || !fp) continue;
        if (e.RunState == 1) {
            fp->lbl_matchtime.setCaption(QString());
            fp->lbl_matchtime.setVisible(false);
            fp->lbl_matchinfo(0).setCaption(StrDuration(e.RowState));
            fp->lbl_matchinfo(1).setCaption(QString::number(e.CSignNum));
        } else if (e.RunState == 0) {
            fp->lbl_matchtime.setVisible(true);
            fp->lbl_matchinfo(0).setCaption(QString());
            fp->lbl_matchinfo(1).setCaption(QString::number(e.CSignNum));
        }
    }
    if (!fp || !fp->ImgShowMatch) return;
    MainForm& f = *fp;

    if (f.ImgShowMatch->Enabled()) rotateMatchButton(c, f, clock, now);

    // An open ranking panel takes the place of the list countdowns and of the time request below.
    if (f.Pic_sortDetail.Visible()) {
        rankingTimeLeft(c, f, clock);
        return;
    }
    // Pic_matchDetail's Tag holds the page of the list shown.
    const double page = LeadingNumber(f.Pic_matchDetail.Tag);
    if (!f.Pic_matchDetail.Visible() || page < 1) return;
    // A page past the end of the list also skips the time request.
    if (!listCountdowns(c, f, clock, static_cast<int>(page))) return;

    // The time is asked again every three minutes while the list is shown,
    // and again when a request has gone unanswered for a while.
    if (m.TimeReqTick == 0 ? now - m.ServerTimeTick > 180000 : now - m.TimeReqTick >= kTimeReplyTimeoutMs)
        Send81(c);
}

}  // namespace lanyu
