// Game state kept by this subsystem; part of GameState.
#pragma once

#include "client/records.h"

namespace lanyu {

struct SpectatorState {
    VBArray<VBArray<int16_t, 0, 7>, 0, 3> MeldInfo;  // per-seat meld bookkeeping
};

}  // namespace lanyu
