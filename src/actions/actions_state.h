// Game state kept by this subsystem; part of GameState.
#pragma once

#include <cstdint>

#include "client/records.h"

namespace lanyu {

// The action handlers work on the seat records and the table's state; the
// hand's first win marks the Score window itself.
struct ActionsState {};

}  // namespace lanyu
