// The ranking of a round: the page arithmetic, the prize of a place, the
// texts of the information labels and the drawing of one page, and the
// ranking panel's side of the place, score and ranking commands.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "client/records.h"
#include "match/match_state.h"

namespace lanyu {

class Client;
class PictureBox;

// The page of a ranking whose highest place is `upper`, asked to start at
// place firstRow (corrected to the last page when it is no page start or
// lies at or past the end). drawn is false for an empty ranking.
struct SortPage {
    int16_t firstRow = 1;
    QString curPage, pageCount, pageLabel;
    bool multiple = false;
    bool drawn = false;
};
SortPage SortPageOf(long long upper, int16_t firstRow);

// The prize text of the first prize row whose place text ("第3名",
// "第4-10名") covers the place; none when no row does.
QString PlacePrize(const PrizeTable& prize, int place, const QString& none = QString());

// The texts of LblSortInfo(0) to (2): own place and players ("无排名"
// without a place), own score, points behind the leader.
struct SortInfoTexts {
    QString place, score, behind;
};
SortInfoTexts SortInfoOf(const MatchEntry& e);

// The ranking page on a copy of the panel's background picture: the header
// and up to ten rows from place firstRow.
QImage DrawSortPage(const QImage& back, QSize size, const std::vector<SortRow>& list, int16_t firstRow,
                    const MatchState& m);

// Draws a ranking page on pic (nothing but the background for an empty
// ranking, which answers false and leaves the texts as they are). True when
// the ranking has more than one page.
bool DrawSortList(Client& c, PictureBox& pic, const std::vector<SortRow>& list, QString& curPage,
                  QString& pageCount, QString& pageLabel, int16_t& firstRow);

// Payloads.
struct PlaceScore {
    int32_t place = 0, score = 0;
};
PlaceScore ReadPlaceScore(const Frame& msg);
struct RankingRows {
    int first = 0;
    std::vector<SortRow> rows;
};
// At most six rows and a first place of 1 or more; else MalformedFrame.
RankingRows ReadRankingRows(const Frame& msg);

// ---- the ranking panel's controls ----
// ListSort's Tag: the match whose ranking the panel shows (0 when none).
void SetSortMatch(Client& c, int32_t matchId);
int32_t SortMatchId(Client& c);
// ImgRefresh's state by its Tag: "0" normal, "1" hover, "2" waiting (disabled).
void SetRefreshState(Client& c, const QString& tag);
// Page 1 of the entry's ranking on the panel, with its paging.
void DrawSortFirstPage(Client& c, const MatchEntry& e);
// ImgShowSort shown, enabled and brought to the front.
void ShowSortButton(Client& c);
bool SortButtonVisible(Client& c);
// ImgShowSort hidden and disabled, the ranking panel closed.
void HideSortButtonAndPanel(Client& c);
// A round the player takes part in starts: an open ranking panel is reset
// (refresh button armed, page cleared, the round's start shown) and closed.
void RoundStartedUnderPanel(Client& c, const MatchEntry& e);
// A round ended: the open panel's time-left label LblSortInfo(3) goes.
void HideSortTimeLeft(Client& c);
// ImgRefresh hidden and disabled.
void HideRefreshButton(Client& c);
// LblSortInfo(0) to (2) from the entry, and shown.
void ShowSortInfo(Client& c, const MatchEntry& e);
// LblInfoLMatch(4) reads "无" when it is empty.
void FillEmptyPrizeLine(Client& c);
// Rows of a ranking arrived from place `first`: the open panel redraws its
// first page, or only counts the pages for a later page.
void RankingRowsArrived(Client& c, const MatchEntry& e, int first);
// The page buttons and the page label after a page was drawn.
void ShowSortPaging(Client& c, bool multiple, const QString& curPage, const QString& pageCount,
                    const QString& pageLabel);

}  // namespace lanyu
