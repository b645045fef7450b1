// Stand-ins until the automatic player is built.
#include "spectator/spectator.h"

namespace lanyu {

// Will answer a pending offer with pass or discard a tile.
void AutoPlay(Client&) {}
// Will do the same with the tile evaluator.
void AutoPlayAI(Client&) {}

}  // namespace lanyu
