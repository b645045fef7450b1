// Game state kept by this subsystem; part of GameState.
#pragma once

#include "client/records.h"

namespace lanyu {

struct ChatState {
};

}  // namespace lanyu
