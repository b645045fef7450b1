// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>

#include "transport/records.h"

namespace lanyu {

struct EconomyState {
    int16_t Prop_GameDllState = 0;  // -1 unavailable, 0 not loaded, 1 loaded, 2 with chests
    bool InGameBuy = false, WealthShown = false;
    int32_t g_buy_smoke_num = 0;
    QString GoodsPicPath;           // folder of the goods pictures
    QString GoodsCatalogPath;       // the goods catalogue iteminfo.xml
};

}  // namespace lanyu
