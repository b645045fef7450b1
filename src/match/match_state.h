// Game state kept by this subsystem; part of GameState.
#pragma once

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

// One goods of the catalogue iteminfo.xml (as far as the economy reads it).
struct GoodsItem {
    int32_t ItemId = 0;
    QString ItemName;
    int32_t ItemPrice = 0;  // price for this site
};

// One kind of goods the player owns.
struct MyGoodsRec {
    int32_t GoodsId = 0;
    int32_t GoodsNum = 0;
    int16_t GoodsIdx = 0;  // index in GoodsTable, 0 when absent
};

// One row of the room bet table of the match configuration.
struct RoomChipRec {
    QString RoomId;       // a room level as text, or "other"
    int32_t RoomNum = 0;  // the bet limit in cigarettes
};

struct MatchState {
    VBArray<MatchName, 0, 3> MatchNames;  // the players at the table (command 47)
    // Goods catalogue, the player's goods and the room bet table; element 0
    // of each stays empty.
    std::vector<GoodsItem> GoodsTable = std::vector<GoodsItem>(1);
    std::vector<MyGoodsRec> MyGoods = std::vector<MyGoodsRec>(1);
    std::vector<RoomChipRec> RoomChip = std::vector<RoomChipRec>(1);
    double roombase = 200;  // the room's base stake (command 80)
};

}  // namespace lanyu
