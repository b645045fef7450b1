// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct TableState {
    int16_t LockedTile = -1;  // -1 during the opening deal, then 1 or a tile code
    bool TingOn = false;      // the local player has declared ting
};

}  // namespace lanyu
