// Least definitions of picture procedures still being built; each goes when
// the real one lands.
#include "transport/pictures.h"

#include "transport/client.h"

namespace lanyu {

void SetMJPicture(Client&, int, int) {}  // will load the tile picture onto the slot

// Will load the resource onto the control.
int16_t LoadResGif(Client&, int, const QString&, Image&) { return 0; }

// Will fill every picture id table; the table buttons' is what start-up reads.
void InitPicIds(Client& c) {
    TransportState& n = c.st.net;
    const bool full = c.st.shared.XScale == 1.0f;
    for (int k = 0; k <= 19; ++k) n.PicIdTable1(k) = QString::number(full || k < 2 ? 101 + k : 379 + k);
}

}  // namespace lanyu
