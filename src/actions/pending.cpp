// Stand-ins until the action handler is built.
#include "actions/actions.h"

namespace lanyu {

// Will draw the chi, peng, kong, egg, ting or hu of a seat.
void DaoPu(Client&, int16_t, uint8_t, const VBArray<int16_t, 0, 2>&) {}

}  // namespace lanyu
