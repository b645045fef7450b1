// The match clock: the server's time (command 81), advanced by whole seconds
// on the pump's ticks, and every countdown of the match panels, the match
// strip of the table and the match button's rotating texts; with it the
// automatic sign-up and the requests of the time.
#include <QDateTime>
#include <algorithm>

#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_commands.h"
#include "match/match_frame.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int32_t kDaySecs = 86400;

// Seconds of the day of a time text "hh:mm:ss"; parts that are no number count 0.
int32_t secondsOfDay(const QString& text) {
    const QStringList parts = text.split(':');
    int64_t secs = 0;
    for (int i = 0; i < 3; ++i) {
        const int part = i < parts.size() ? parts[i].trimmed().toInt() : 0;
        secs = secs * 60 + std::clamp(part, 0, 99);
    }
    return static_cast<int32_t>(secs % kDaySecs);
}

QString twoDigits(int64_t n) { return QString::number(n).rightJustified(2, '0'); }

// Whole minutes, rounded up, of at least one second.
int32_t minutesUp(int32_t secs) { return (std::max(secs, int32_t(1)) + 59) / 60; }

}  // namespace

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

QString StrDuration(int32_t n) {
    if (n < 1) return "00:00:00";
    return twoDigits(n / 3600) + ":" + twoDigits((n % 3600) / 60) + ":" + twoDigits(n % 60);
}

// The texts carry no date: the nearer way round the clock is taken, so a
// start just after midnight seen just before it lies minutes ahead, not a day
// behind.
int32_t TimeTextDiff(const QString& a, const QString& b) {
    int32_t d = (secondsOfDay(b) - secondsOfDay(a)) % kDaySecs;
    if (d >= kDaySecs / 2) d -= kDaySecs;
    if (d < -kDaySecs / 2) d += kDaySecs;
    return d;
}

int32_t EntryCountdown(const MatchEntry& e, const QString& clockText) {
    const int32_t elapsed = TimeTextDiff(e.StratTime, clockText);
    if (e.RunState == 0) return elapsed < 0 ? -elapsed : elapsed == 0 ? 0 : 3;
    if (e.RunState == 1) return elapsed < 0 || elapsed > e.CDuration ? 3 : elapsed == 0 ? e.CDuration : e.CDuration - elapsed;
    if (elapsed < 0) return -elapsed;
    if (elapsed == 0) return e.CDuration;
    return elapsed <= e.CDuration ? e.CDuration - elapsed : elapsed - e.CDuration;
}

void OnServerTime(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    if (!m.MatchCfgLoading && !m.MatchCfgOK) return;
    int32_t t = 0;
    try {
        t = LeCount32(msg, 16);  // a time past 2038 cannot be held: the frame is dropped
    } catch (const MalformedFrame&) {
        return;
    }
    const int64_t now = c.clock().now();
    m.ServerTime = m.ServerTimeBase = t;
    m.TimeReqTick = 0;
    m.ServerTimeTick = now;
    m.ClockTick = now;
}

namespace {

// The match button's rotating texts.
void rotateMatchButton(Client& c, MainForm& f, const QString& clockText, int64_t now) {
    MatchState& m = c.st.match;
    inode_pic& button = *f.ImgShowMatch;
    std::vector<QString>& texts = m.ShowMatchText.items;
    const auto lastIndex = [&texts] { return static_cast<long long>(texts.size()) - 1; };
    const QString title = QString::fromUtf8("澜屿麻将");
    bool changed = false;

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
        if (lastIndex() != 4) {
            button.Tag = "0";
            changed = true;
        }
        const int32_t left = e.CDuration - TimeTextDiff(e.StratTime, clockText);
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
        const int32_t toStart = TimeTextDiff(clockText, e.StratTime);
        texts = {title, QString::number(e.CSignNum) + QString::fromUtf8("人已报名"),
                 QString::fromUtf8("剩") + QString::number(minutesUp(toStart)) + QString::fromUtf8("分开始"),
                 QString::fromUtf8("点击查看详细")};
    } else if (lastIndex() != 2) {
        changed = true;
        QString teaser = QString::fromUtf8("奖励丰富");
        if (m.AllMatchNum >= 1) {
            const PrizeTable& prizes = m.AllMatch(1).MPrizeTab;
            if (prizes.rowCount() > 0 && !TrimSpaces(prizes.cell(1, 0)).isEmpty())
                teaser = prizes.cell(1, 0).left(7) + "...";
        }
        texts = {title, teaser, QString::fromUtf8("点击报名")};
        button.Tag = "0";
    }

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
void rankingTimeLeft(Client& c, MainForm& f, const QString& clockText) {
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
        const int32_t elapsed = TimeTextDiff(e.StratTime, clockText);
        if (elapsed < 0 || elapsed > e.CDuration) {
            left.setCaption(QString());
            left.setVisible(false);
            return;
        }
        e.RowState = std::max(e.CDuration - elapsed, int32_t(1));
        left.setCaption(QString::fromUtf8("还有") + TimeNumToStr(e.RowState, false));
        if (!left.Visible()) left.setVisible(true);
        return;
    }
}

// The countdowns of the rows on the page of the match list shown; false when
// the page lies past the list.
bool listCountdowns(Client& c, MainForm& f, const QString& clockText, int page) {
    MatchState& m = c.st.match;
    const int first = (page - 1) * 5 + 1;
    if (first > m.CurMatchShowNum) return false;
    const QString ended = QString::fromUtf8("已结束");
    for (int j = 0; j <= 4 && first + j <= m.CurMatchShowNum; ++j) {
        MatchEntry& e = m.CurMatchShow(first + j);
        Label& left = f.LblMathLeft(j);
        Label& num = f.LblMathNum(j);
        if (e.StratTime.isEmpty() || !f.ImgMatch(j).Visible()) {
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
        e.RowState = EntryCountdown(e, clockText);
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

void refreshLeftTime(Client& c) {
    MatchState& m = c.st.match;
    if (!m.MatchListOK || m.ServerTime == 0 || m.ServerTimeTick == 0 || !c.st.shared.OnTable) return;
    const int64_t now = c.clock().now();
    if (m.ClockTick != m.ServerTimeTick && now - m.ClockTick < 1000) return;

    // Whole seconds since the last command 81, so no step loses the
    // milliseconds it leaves over.
    m.ServerTime = static_cast<int32_t>(m.ServerTimeBase + (now - m.ServerTimeTick) / 1000);
    MainForm* fp = c.mainForm;
    if (fp) {
        fp->LblServerTime.setCaption(
            QDateTime::fromSecsSinceEpoch(m.ServerTime, Qt::UTC).toString("yyyy-MM-dd HH:mm:ss"));
    }
    const QString clockText = TimeNumToStr(m.ServerTime, true);
    m.ClockTick = now;

    if (m.SortReqTime > 0 && now - m.SortReqTime >= 15500) {
        m.SortReqTime = 0;
        if (fp && fp->Pic_sortDetail.Visible() && fp->ImgRefresh.Visible() && !fp->ImgRefresh.Enabled()) {
            fp->ImgRefresh.Tag = "0";
            LoadResGif(c, 552, "GIF", fp->ImgRefresh);
            fp->ImgRefresh.setEnabled(true);
        }
    }

    if (m.AutoSignSecs >= 1) {
        for (int i = 1; i <= m.CurMatchNum; ++i) {
            MatchEntry& e = m.CurMatch(i);
            if (e.CPstate != 0 || e.RunState != 0 || e.StateTick != 0 || e.StratTime.isEmpty()) continue;
            const int32_t toStart = TimeTextDiff(clockText, e.StratTime);
            if (toStart < 1 || toStart > m.AutoSignSecs) continue;
            Send72(c, e.CId);
            e.StateTick = now;
        }
    }

    for (int i = 1; i <= m.CurMatchShowNum; ++i) {
        MatchEntry& e = m.CurMatchShow(i);
        if (e.StratTime.isEmpty() || e.CLastFlg) continue;
        e.RowState = EntryCountdown(e, clockText);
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

    if (f.ImgShowMatch->Enabled()) rotateMatchButton(c, f, clockText, now);

    if (f.Pic_sortDetail.Visible()) {
        rankingTimeLeft(c, f, clockText);
        return;
    }
    const double page = LeadingNumber(f.Pic_matchDetail.Tag);
    if (!f.Pic_matchDetail.Visible() || page < 1) return;
    if (!listCountdowns(c, f, clockText, static_cast<int>(page))) return;

    // The time is asked again every three minutes while the list is shown,
    // and again when a request has gone unanswered for a while.
    if (m.TimeReqTick == 0 ? now - m.ServerTimeTick > 180000 : now - m.TimeReqTick >= kTimeReplyTimeoutMs)
        Send81(c);
}

}  // namespace lanyu
