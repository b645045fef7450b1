// Game state kept by this subsystem; part of GameState: the match tables, the
// match configuration, the goods catalogue and the player's goods.
//
// The tables are 1-based, as the frames number their entries: slot 0 exists
// and stays empty, the count is held apart, lookups take the first hit from 1.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/records.h"

namespace lanyu {

class FileDownload;
class EntryPassPanel;

// A 1-based table: slot 0 exists and is never filled; element access is checked.
template <class T>
struct OneBasedTable {
    std::vector<T> items = std::vector<T>(1);

    T& operator()(long long i) { return at(items, i); }
    const T& operator()(long long i) const { return at(items, i); }
    long long ubound() const { return static_cast<long long>(items.size()) - 1; }
    // ReDim (0 To n), entries emptied.
    void redim(long long n) { items.assign(static_cast<size_t>(n < 0 ? 0 : n) + 1, T{}); }
    // ReDim Preserve (0 To n).
    void resize(long long n) { items.resize(static_cast<size_t>(n < 0 ? 0 : n) + 1); }
    void clear() { redim(0); }
};

// A prize table (0 To 2, 0 To rows - 1): per row the place text, the prize
// text and the jade factor.
struct PrizeTable {
    std::vector<std::array<QString, 3>> rows;
    int rowCount() const { return static_cast<int>(rows.size()); }
    QString& cell(int col, int row) { return at(at(rows, row), col); }
    const QString& cell(int col, int row) const { return at(at(rows, row), col); }
};

// A prize table of one empty row (0 To 2, 0 To 0), as a match entry starts
// with it and a round's start empties it.
inline PrizeTable EmptyPrizeTable() {
    PrizeTable t;
    t.rows.resize(1);
    return t;
}

// One match definition of the configuration file.
struct MatchInfo {
    int32_t MId = 0;
    QString MName;
    QString MFee;       // as written: key:value items separated by ";"
    QString MFeeText;   // the fee as shown
    int32_t MUserMin = 0;
    int32_t MUserMax = 0;
    QString MDes;
    QString MRule;
    QString MPrize;     // as written: rows separated by "|"
    PrizeTable MPrizeTab;
    int16_t MType = 0;  // 1 an ordinary table, 2 and more match modes
    QString MRoom;
};

// One ranking row.
struct SortRow {
    QString SortName;
    int32_t SortScore = 0;
};

// InfoIdx of an entry whose match the configuration does not name.
inline constexpr int16_t kNotConfigured = -1;

// One match of the server's list (CurMatch) or one shown row (CurMatchShow).
struct MatchEntry {
    int32_t CId = 0;
    int16_t CPrizeBase = 0;
    bool CLastFlg = false;
    QString EndStratTime;
    PrizeTable EndPrize;
    QString LStratTime;
    QString LChampPrize;
    QString LChampName;
    QString StratTime;
    int64_t StratSecs = 0;  // that start on the server's clock (StartOnServerClock)
    int32_t CDuration = 0;
    QString CStrDuration;
    uint8_t CPstate = 0;
    int32_t CSignNum = 0;
    PrizeTable CPrize;
    QString NextTime;
    int64_t NextSecs = 0;
    int32_t NextDuration = 0;
    QString NextStrDuration;
    int16_t InfoIdx = 0;  // its place in AllMatch; 0 not looked up yet, kNotConfigured not there
    uint8_t RunState = 0;
    int32_t RowState = 0;
    double MyScore = 0;
    int16_t MyPlace = 0;
    std::vector<SortRow> SortList = std::vector<SortRow>(1);  // row k = place k, slot 0 empty
    int64_t StateTick = 0;
};

// One player at the match table (command 47).
struct MatchName {
    QString username;         // MsName
    int32_t match_score = 0;  // MsScore
    int32_t match_sort = 0;   // MsSort
};

// One room bet limit of the configuration file.
struct RoomChipRec {
    QString RoomId;       // a room level as text, or "other"
    int32_t RoomNum = 0;  // bet limit in cigarettes
};

// One kind of goods of the catalogue iteminfo.xml.
struct GoodsItem {
    int32_t ItemId = 0;
    QString ItemName;
    QString ItemDes;
    QString PicName;      // "sid1"; the picture is PicName + PicExt
    QString PicExt;       // always ".gif"
    int32_t ItemPrice = 0;  // the price of this site
    QString ItemUnit;
    int16_t ItemQuality = 0;
    int16_t ItemExchange = 0;
    QImage ItemPicture;
    bool HasPicture = false;
};

struct QualityRec {
    int32_t QId = 0;
    int32_t QColor = 0;
    QString QDes;
};

// One kind of the player's goods, or one cell of the goods shop.
struct MyGoodsRec {
    int32_t GoodsId = 0;
    int32_t GoodsNum = 0;
    int16_t GoodsIdx = 0;  // index in GoodsTable, 0 when the catalogue lacks it
};

struct MatchState {
    // ---- match tables ----
    OneBasedTable<MatchInfo> AllMatch;
    int16_t AllMatchNum = 0;
    OneBasedTable<MatchEntry> CurMatch;
    int16_t CurMatchNum = 0;
    OneBasedTable<MatchEntry> CurMatchShow;
    int16_t CurMatchShowNum = 0;

    // ---- the match configuration ----
    QString MatchCfgUrl;
    QString MatchFileName;
    QString Md5_Server;
    bool MatchCfgOK = false;
    bool MatchCfgParsed = false;
    bool MatchCfgLoading = false;
    bool MatchListOK = false;
    int16_t MatchRunFlag = 0;
    double roombase = 0;                 // the room's base stake (command 80)
    OneBasedTable<RoomChipRec> RoomChip;
    int16_t RoomChipCount = 0;
    std::shared_ptr<FileDownload> Inet1;  // the configuration's download, made on first use

    // ---- match clock ----
    int32_t ServerTime = 0;
    int32_t ServerTimeBase = 0;          // the time of the last command 81
    int64_t ServerTimeTick = 0, ClockTick = 0, ShowMatchTick = 0, TimeReqTick = 0;
    int32_t AutoSignSecs = 0;
    bool ShowMatchBusy = false;          // the match button's opening runs
    float PanelDragX = 0, PanelDragY = 0;  // where a drag of a match panel began
    OneBasedTable<QString> ShowMatchText;

    // ---- ranking list ----
    int64_t SortReqTime = 0;
    int32_t SortTitleColor = 0;
    BoundedArray<int32_t, 0, 3> SortColors;
    int16_t SortRowHeight = 0;
    BoundedArray<int16_t, 0, 2> SortColWidth;
    float SortLeft = 0, SortTop = 0;
    QImage SortBack;           // the ranking panel's own picture, under the drawn page
    qint64 SortDrawnKey = 0;   // cache key of the last page drawn onto the panel
    bool ShowSortBusy = false;  // the ranking button's handler runs
    double SortDragX = 0, SortDragY = 0;  // where in the ranking panel a drag began

    // ---- the match table (command 47) ----
    BoundedArray<MatchName, 0, 3> MatchNames;

    // ---- goods catalogue (entry 0 stays empty) ----
    std::vector<GoodsItem> GoodsTable{GoodsItem{}};
    int16_t GoodsCount = 0;
    OneBasedTable<QualityRec> GoodsQuality;
    QString GoodsResUrl;                 // base address of the goods pictures

    // ---- the player's goods (entries from 1) ----
    std::vector<MyGoodsRec> MyGoods{MyGoodsRec{}};
    std::vector<MyGoodsRec> GoodsShow{MyGoodsRec{}};  // display entries of the goods shop
    QPointer<EntryPassPanel> EntryPass;  // pic_gskh_back, made on first use; the table owns it
};

}  // namespace lanyu
