// Stand-ins until the automatic player is built.
#include "spectator/spectator.h"

namespace lanyu {

// Will show the drawn tiles on an onlooker's table.
void ShowHandTiles(Client&, uint8_t, uint8_t, const VBArray<int16_t, 0, 3>&) {}
// Will lay the discard into its row on an onlooker's table.
void ShowDiscard(Client&, uint8_t, int16_t, int16_t) {}
// Will draw a seat's action on an onlooker's table.
void ShowAction(Client&, int16_t, uint8_t, const VBArray<int16_t, 0, 2>&) {}

}  // namespace lanyu
