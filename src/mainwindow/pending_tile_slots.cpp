// Least definitions of main-window procedures still being built; each goes
// when the real one lands.
#include "mainwindow/tile_slots.h"

namespace lanyu {

double MJImageTop(Client&, int) { return 0; }  // will read MJ_Image(slot).Top
void SetMJImageTop(Client&, int, double) {}    // will move MJ_Image(slot)

}  // namespace lanyu
