// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct DispatchState {
};

}  // namespace lanyu
