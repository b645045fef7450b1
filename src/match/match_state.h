// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "client/records.h"

namespace lanyu {

// One player of the match table.
struct MatchName {
    QString username;
    int32_t match_score = 0;
    int32_t match_sort = 0;
};

// ---- goods catalogue and the player's goods (the least the goods shop needs;
// the catalogue reader and the goods commands fill them) ----

// One kind of goods of the catalogue iteminfo.xml.
struct GoodsItem {
    int32_t ItemId = 0;
    QString ItemName, ItemDes, PicName, PicExt;
    int32_t ItemPrice = 0;
    QString ItemUnit;
    int16_t ItemQuality = 0, ItemExchange = 0;
    QImage ItemPicture;
    bool HasPicture = false;
};

// One kind of the player's goods, or one display entry of the goods shop.
struct MyGoodsRec {
    int32_t GoodsId = 0, GoodsNum = 0;
    int16_t GoodsIdx = 0;  // index in GoodsTable, 0 none
};

struct MatchState {
    std::vector<GoodsItem> GoodsTable{GoodsItem{}};   // entry 0 stays empty
    std::vector<MyGoodsRec> MyGoods{MyGoodsRec{}};    // entries from 1
    std::vector<MyGoodsRec> GoodsShow{MyGoodsRec{}};  // display entries from 1
    VBArray<MatchName, 0, 3> MatchNames;  // the players at the table (command 47)
};

}  // namespace lanyu
