// Least definitions of picture procedures still being built; each goes when
// the real one lands.
#include "transport/pictures.h"

namespace lanyu {

void SetMJPicture(Client&, int, int) {}  // will load the tile picture onto the slot

}  // namespace lanyu
