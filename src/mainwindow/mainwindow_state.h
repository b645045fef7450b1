// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct MainWindowState {
    bool StartNotPressed = false;
    int16_t AIPlay = 0;           // the automatic player evaluates tiles
    bool SideSee = false;         // an onlooker's client
    bool ShuffleShown = false, ShuffleAnnounced = false, ShuffleWait = false;
    int16_t ShuffleFrame = 0;
};

}  // namespace lanyu
