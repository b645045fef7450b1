// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct EconomyState {
    bool PropExitPending = false;  // a leave waits for the props plug-in's result
    int16_t ResultPhase = 0;       // 0 none, 1 waiting for the plug-in's scores, 2 shown
    bool UsePropResult = false;
};

}  // namespace lanyu
