// Game state kept by this subsystem; part of GameState.
#pragma once

#include <memory>

#include "controls/three_image_animation.h"
#include "client/records.h"

namespace lanyu {

struct ControlsState {
    std::unique_ptr<Animation> AniObj;  // the start countdown's three digits; made on first use
};

}  // namespace lanyu
