// Least definitions of table procedures still being built; each goes when the
// real one lands.
#include "table/table.h"

namespace lanyu {

// Will show the seat-wind draw on the table.
void ShowWindDraw(Client&, int) {}
// Will show the seat-wind compass.
void ShowZhiNan(Client&) {}

}  // namespace lanyu
