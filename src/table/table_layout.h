// Helpers shared by the table's layout procedures.
#pragma once

#include <cstdint>

#include "platform/vb.h"

namespace lanyu {

class Client;

// A layout constant times a scale, rounded as an Integer: the product is
// taken in single precision and rounded half to even.
inline int16_t Nearest(float constantTimesScale) { return CInt(static_cast<double>(constantTimesScale)); }

// TileW/TileH of the four sides at their table-tile sizes.
void SetTableTileSizes(Client& c);

}  // namespace lanyu
