// Stand-ins for table procedures still being built; each goes when the real
// one lands.
#include "table/table.h"

namespace lanyu {

// Will take the tiles from the wall and show them in the seat's hand.
void PlayerDraw(Client&, uint8_t, uint8_t, const VBArray<int16_t, 0, 3>&) {}
// Will take the tile out of the seat's hand and show it as the last discard.
void PlayerDiscard(Client&, uint8_t, int16_t, int16_t) {}

}  // namespace lanyu
