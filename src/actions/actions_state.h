// Game state kept by this subsystem; part of GameState.
#pragma once

#include <cstdint>

#include "client/records.h"

namespace lanyu {

struct ActionsState {
    // Fore colours (&HBBGGRR) of the score window's name labels ID(0..3) by
    // side, set by the hand's first win: the winner red, the others green.
    // The score window takes them when it fills its labels; 0 until a win.
    BoundedArray<uint32_t, 0, 3> ScoreNameColour;
};

}  // namespace lanyu
