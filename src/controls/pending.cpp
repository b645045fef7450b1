// Stand-ins until the three-image animation is built.
#include "controls/controls.h"

namespace lanyu {

// Will stop AniObj's timer and hide its three images.
void StopCountdownAnimation(Client&) {}

}  // namespace lanyu
