// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct TableState {
    int16_t LockedTile = -1;  // -1 during the opening deal, then 1 or a tile code
    bool TingOn = false;      // the local player has declared ting
    int16_t MJlp = -1;             // tile slot of the last discard, -1 none
    int16_t AutoDiscardCount = 0;  // tiles allowed for the automatic discard
};

}  // namespace lanyu
