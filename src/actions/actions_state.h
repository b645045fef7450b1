// Game state kept by this subsystem; part of GameState.
#pragma once

#include "client/records.h"

namespace lanyu {

struct ActionsState {
};

}  // namespace lanyu
