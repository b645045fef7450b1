// The prize commands of the lottery (94 the winners list, 95 the notices) and
// the prize table of a match's round with its jade amounts worked out.
#include <cmath>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_commands.h"
#include "match/match_frame.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

const QString kJadeMarker = QStringLiteral("翡翠奖励×");

// The jade amount of a prize row: factor times the row's jade count, its
// fraction cut off toward zero.
QString JadeAmountText(double factor, double count) {
    const double v = std::trunc(factor * count);
    return QString::number(v, 'f', 0) + QStringLiteral("个翡翠");
}

// Type 6: a text "XX<id>XX<message>" keeps only its message.
QString AfterSecondMarker(const QString& text) {
    const qsizetype p1 = text.indexOf(QStringLiteral("XX"));
    if (p1 < 0) return text;
    const qsizetype p2 = text.indexOf(QStringLiteral("XX"), p1 + 2);
    if (p2 < 0) return text;
    return text.mid(p2 + 2);
}

// A draw result must have the amount (field 1) and the jade amount (field 3)
// as numbers; a result that does not is dropped.
bool DrawResultUsable(const QString& text) {
    const QStringList fields = text.split(u';');
    if (fields.size() < 4) return false;
    try {
        NumberFromText(fields.at(1));
        NumberFromText(fields.at(3));
    } catch (const RuntimeFault&) {
        return false;
    }
    return true;
}

}  // namespace

bool GetMatchPrizeText(Client& c, int32_t matchId, int32_t multiplier, const QString& startText) {
    MatchState& m = c.st.match;
    if (matchId < 1) return false;
    const int16_t i = FindMatch(c, matchId);
    if (i < 1) return false;
    MatchEntry& e = m.CurMatch(i);
    if (!startText.isEmpty() && startText != e.StratTime) return false;
    const int16_t info = e.InfoIdx;
    if (info < 1 || info > m.AllMatch.ubound()) return false;

    PrizeTable prize = m.AllMatch(info).MPrizeTab;
    const double factor = multiplier != 0 ? multiplier : e.CPrizeBase;
    for (auto& row : prize.rows) {
        const double count = LeadingNumber(row[2]);
        if (count <= 0) continue;
        row[1].replace(kJadeMarker + row[2], JadeAmountText(factor, count), Qt::CaseInsensitive);
    }
    e.CPrize = std::move(prize);
    return true;
}

void OnPrizeWinners(Client& c, const Frame& msg) { MsgDecode_94(c, msg); }

void OnPrizeNotice(Client& c, const Frame& msg) {
    const int16_t type = static_cast<int16_t>(LeWord(msg, 16));
    const QString text = FrameGbk(msg, type == 7 || type == 8 ? 19 : 18, 255);
    switch (type) {
    case 1: {
        double amount = 0;
        try {
            amount = NumberFromText(text);
        } catch (const RuntimeFault&) {
            return;  // a pool amount that is not a number is dropped
        }
        PrizePoolNotice(c, amount);
        return;
    }
    case 5: {
        QString t = text;
        AddSysMsg(c, t.replace(QStringLiteral("XX游戏XX"), QStringLiteral("澜屿麻将")));
        return;
    }
    case 6: {
        const uint32_t color = FrameByte(msg, 9) | FrameByte(msg, 10) << 8 | FrameByte(msg, 11) << 16;
        const QString t = AfterSecondMarker(text);
        MatchTicker(c, t, color);
        AddSysMsg(c, t);
        return;
    }
    case 7:
        if (!DrawResultUsable(text)) return;
        DrawResultNotice(c, text);
        if (c.st.economy.bets.PrizeWon <= 0) c.st.economy.PrizeAniOn = 0;
        return;
    case 8:
        if (MainForm* f = c.mainForm) {
            f->lbwealth.setCaption(text);
            c.st.dispatch.ScoreText = f->lbwealth.Caption();
        } else {
            c.st.dispatch.ScoreText = text;
        }
        return;
    default:
        AddSysMsg(c, text);
        return;
    }
}

}  // namespace lanyu
