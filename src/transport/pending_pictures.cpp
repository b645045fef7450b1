// Least definitions of picture procedures still being built; each goes when
// the real one lands.
#include "transport/pictures.h"

#include "transport/client.h"

namespace lanyu {

void SetMJPicture(Client&, int, int) {}  // will load the tile picture onto the slot

// Will load the resource onto the control.
int16_t LoadResGif(Client&, int, const QString&, Image&) { return 0; }

// Will fill every picture id table; these three are what the layouts read.
void InitPicIds(Client& c) {
    TransportState& n = c.st.net;
    const bool full = c.st.shared.XScale == 1.0f;
    for (int k = 0; k <= 19; ++k)
        n.PicIdTable1(k) = QString::number(full || k < 2 ? 101 + k : 379 + k);
    for (int k = 0; k <= 17; ++k) n.OperationPics(k) = QString::number(141 + k);
    const int tail[6] = {159, 160, 1500, 138, 139, 140};
    for (int k = 18; k <= 23; ++k) n.OperationPics(k) = QString::number(tail[k - 18]);
    for (int k = 0; k <= 15; ++k) n.PicIdTable3(k) = QString::number(161 + k);
}

}  // namespace lanyu
