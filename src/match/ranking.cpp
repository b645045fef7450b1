// The player's place and score (commands 77 and 78), the ranking rows
// (command 79) and the ranking page drawn ten rows at a time.
#include <QFontMetrics>
#include <QPainter>

#include "client/client.h"
#include "match/match.h"
#include "match/match_commands.h"
#include "match/match_panels.h"
#include "match/match_frame.h"
#include "match/ranking.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

// Ten places per page; SortPageOf's page arithmetic and DrawSortPage's row loop both depend on it.
constexpr int kRowsPerPage = 10;
// A ranking frame carries at most six rows of 36 bytes each, starting at byte 28.
constexpr int kMaxRowsPerFrame = 6;

// The entry of a per-round frame: its match and its round must be the
// current ones; 0 otherwise.
int16_t RoundEntry(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    // Per-round frames are ignored unless the match configuration is loading or loaded.
    if (!m.MatchCfgLoading && !m.MatchCfgOK) return 0;
    const int16_t i = FindMatch(c, LeLong(msg, 16));
    if (i < 1) return 0;
    // The round start at byte 20, turned into text, must equal the entry's StratTime, so frames
    // for any other round are dropped.
    if (TimeNumToStr(LeLong(msg, 20), true) != m.CurMatch(i).StratTime) return 0;
    return i;
}

// Lists several families so that a font with the Chinese header glyphs is likely to be found.
QFont SortFont(int points) {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPointSize(points);
    return font;
}

}  // namespace

// upper is the highest place; slot 0 of the list is unused, so upper is the list size minus 1. The
// page count is upper/10 rounded up. Example: upper 23 gives 3 pages; firstRow 11 is kept (page 2,
// label "2/3"). firstRow 25, or 5 (not a page start), is moved to (3-1)*10+1 = 21, the last page.
SortPage SortPageOf(long long upper, int16_t firstRow) {
    SortPage p;
    p.firstRow = firstRow;
    // An empty ranking keeps drawn false and leaves all the texts empty.
    if (upper < 1) return p;
    const long long count = upper / kRowsPerPage + (upper % kRowsPerPage != 0 ? 1 : 0);
    if (firstRow >= upper || firstRow < 1 || (firstRow - 1) % kRowsPerPage != 0)
        p.firstRow = static_cast<int16_t>(std::min<long long>((count - 1) * kRowsPerPage + 1, 32767));
    p.pageCount = QString::number(count);
    p.curPage = QString::number((p.firstRow - 1) / kRowsPerPage + 1);
    p.pageLabel = p.curPage + "/" + p.pageCount;
    p.multiple = count > 1;
    p.drawn = true;
    return p;
}

// The place text loses its first and last character, so "第4-10名" becomes "4-10" and is split on
// '-'. Place 7 matches 4 <= 7 <= 10. Texts of two characters or fewer are skipped, and the first
// matching row wins.
QString PlacePrize(const PrizeTable& prize, int placeNo, const QString& none) {
    for (const auto& row : prize.rows) {
        const QString& s = row[0];
        if (s.size() <= 2) continue;
        const QStringList parts = s.mid(1, s.size() - 2).split(u'-');
        bool hit = false;
        if (parts.size() == 1) hit = LeadingNumber(parts[0]) == placeNo;
        else if (parts.size() == 2) hit = LeadingNumber(parts[0]) <= placeNo && placeNo <= LeadingNumber(parts[1]);
        if (hit) return row[1];
    }
    return none;
}

// Example: MyPlace 5 with CSignNum 120 gives "5/120".
SortInfoTexts SortInfoOf(const MatchEntry& e) {
    SortInfoTexts t;
    t.place = e.MyPlace == 0 ? QStringLiteral("无排名")
                             : QString::number(e.MyPlace) + "/" + QString::number(e.CSignNum);
    t.score = NumberText(e.MyScore);
    // SortList[1] holds place 1, so behind is the leader's score minus the player's. It is "0"
    // when no leader row has arrived or the player leads.
    if (e.SortList.size() > 1 && e.MyPlace != 1) t.behind = NumberText(double(e.SortList[1].SortScore) - e.MyScore);
    else t.behind = QStringLiteral("0");
    return t;
}

QImage DrawSortPage(const QImage& back, QSize size, const std::vector<SortRow>& list, int16_t firstRow,
                    const MatchState& m) {
    // Each page is drawn on a fresh copy, so the background passed in stays unmarked for later
    // pages.
    QImage img = back.isNull() ? QImage(size, QImage::Format_ARGB32_Premultiplied) : back.copy();
    if (back.isNull()) img.fill(Qt::transparent);
    // The list index is the place, so the highest place is the size minus 1.
    const long long upper = static_cast<long long>(list.size()) - 1;
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The three column x positions come from SortLeft and the widths of the first two columns.
    const double x0 = m.SortLeft, x1 = x0 + m.SortColWidth(0), x2 = x1 + m.SortColWidth(1);
    auto line = [&](double y, const QStringList& cols) {
        const double xs[3] = {x0, x1, x2};
        // drawText takes a baseline, so the ascent is added to turn y into the top of the text.
        for (int k = 0; k < 3; ++k) p.drawText(QPointF(xs[k], y + p.fontMetrics().ascent()), cols[k]);
    };
    p.setFont(SortFont(12));
    double h = std::round(QFontMetricsF(p.font()).height());
    p.setPen(ColorFromBgr(static_cast<uint32_t>(m.SortTitleColor)));
    // The header is centred vertically in the first band of height SortRowHeight.
    line(m.SortTop + (m.SortRowHeight - h) / 2, {QStringLiteral("名次"), QStringLiteral("昵称"), QStringLiteral("积分")});
    p.setFont(SortFont(11));
    h = std::round(QFontMetricsF(p.font()).height());
    for (int r = 0; r < kRowsPerPage; ++r) {
        const long long place = firstRow + r;
        if (place < 1 || place > upper) break;
        // Places 1 to 3 use SortColors(0) to (2); every later place uses SortColors(3).
        p.setPen(ColorFromBgr(static_cast<uint32_t>(m.SortColors(place <= 3 ? place - 1 : 3))));
        const SortRow& row = list[static_cast<size_t>(place)];
        // Row r sits in band r+1 below the header, centred and shifted 3 pixels down.
        line(m.SortTop + (r + 1) * m.SortRowHeight + (m.SortRowHeight - h) / 2 + 3,
             {QString::number(place), row.SortName, QString::number(row.SortScore)});
        if (place >= upper) break;
    }
    return img;
}

// ---- the commands ----

PlaceScore ReadPlaceScore(const Frame& msg) {
    // The place is at byte 24 and the score at byte 28.
    return {LeLong(msg, 24), LeLong(msg, 28)};
}

RankingRows ReadRankingRows(const Frame& msg) {
    RankingRows r;
    r.first = LeWord(msg, 24);
    const int16_t n = static_cast<int16_t>(LeWord(msg, 26));
    // The count is read as signed, so a negative count is rejected as well as more than six.
    if (n < 0 || n > kMaxRowsPerFrame) throw MalformedFrame("ranking frame of " + std::to_string(n) + " rows");
    if (n > 0 && r.first < 1) throw MalformedFrame("ranking frame from place 0");
    for (int k = 0; k < n; ++k) {
        SortRow row;
        // Row k's GBK name spans bytes 28+36k to 59+36k; its score follows at 60+36k.
        row.SortName = FrameGbk(msg, 28 + 36 * k, 59 + 36 * k);
        row.SortScore = LeLong(msg, 60 + 36 * k);
        r.rows.push_back(row);
    }
    return r;
}

void OnPlaceScore(Client& c, const Frame& msg) {
    int16_t i = 0;
    PlaceScore ps;
    try {
        i = RoundEntry(c, msg);
        if (i < 1) return;
        ps = ReadPlaceScore(msg);
        // The place must fit the int16_t MyPlace.
        if (ps.place < 0 || ps.place > 32767) throw MalformedFrame("place out of range");
    } catch (const RuntimeFault&) {
        return;  // a malformed frame is dropped whole
    }
    MatchState& m = c.st.match;
    MatchEntry& e = m.CurMatch(i);
    // A frame whose byte 3 is 78 is the final result; any other frame is an interim update.
    const bool final = msg[3] == 78;
    // An interim place of 0 keeps the place already known. The final frame writes even 0.
    if (ps.place > 0 || final) e.MyPlace = static_cast<int16_t>(ps.place);
    e.MyScore = ps.score;
    SetSortMatch(c, e.CId);
    if (!SortButtonVisible(c)) ShowSortButton(c);
    if (final) {
        // The round is over, so no ranking request stays pending and the refresh button goes.
        m.SortReqTime = 0;
        HideRefreshButton(c);
    }
    ShowSortInfo(c, e);
    if (!final) return;

    // The congratulation is written only when the final place wins a non-blank prize.
    const QString prize = PlacePrize(e.CPrize, e.MyPlace);
    if (!TrimSpaces(prize).isEmpty()) {
        AddSysMsg(c, QStringLiteral("恭喜您在") + e.StratTime + QStringLiteral("开始的比赛中取得第") +
                         QString::number(e.MyPlace) + QStringLiteral("名!"));
        AddSysMsg(c, QStringLiteral("获得") + prize + "!");
    }
    FillEmptyPrizeLine(c);
}

void OnRankingPage(Client& c, const Frame& msg) {
    int16_t i = 0;
    RankingRows r;
    try {
        i = RoundEntry(c, msg);
        if (i < 1) return;
        r = ReadRankingRows(msg);
    } catch (const RuntimeFault&) {
        return;
    }
    MatchState& m = c.st.match;
    MatchEntry& e = m.CurMatch(i);
    SetSortMatch(c, e.CId);
    const int n = static_cast<int>(r.rows.size());
    // A frame with no rows leaves the stored ranking untouched.
    if (n == 0) return;

    // Resizing to first+n also drops any places past this frame's last one. Example: first 7 with
    // 6 rows gives size 13, holding places 7 to 12.
    e.SortList.resize(static_cast<size_t>(r.first) + n);
    // A row bearing the logged-in player's own name also sets their place and score.
    const QString& me = c.st.shared.Detail(0).username;
    for (int k = 0; k < n; ++k) {
        e.SortList[static_cast<size_t>(r.first) + k] = r.rows[k];
        if (r.rows[k].SortName == me) {
            e.MyPlace = static_cast<int16_t>(std::min(r.first + k, 32767));
            e.MyScore = r.rows[k].SortScore;
        }
    }
    RankingRowsArrived(c, e, r.first);
    if (!SortButtonVisible(c)) ShowSortButton(c);
}

}  // namespace lanyu
