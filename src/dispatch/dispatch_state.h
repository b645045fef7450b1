// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct DispatchState {
    VBArray<int32_t, 0, 3> SeatMoney;  // per-seat amounts from the server's frames
};

}  // namespace lanyu
