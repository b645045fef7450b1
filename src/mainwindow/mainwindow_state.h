// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct MainWindowState {
    bool SideSee = false;  // an onlooker's client
    // Blinking of the VIP badges, driven by the pump.
    VBArray<int16_t, 0, 3> VipBlinkTicks, VipBlinkPhase;
    bool VipBlinkOn = false;
};

}  // namespace lanyu
