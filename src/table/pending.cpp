// Least definitions of table procedures still being built; each goes when the
// real one lands.
#include "table/table.h"

namespace lanyu {

void SetInit(Client&) {}    // will reset the table view for a hand
void InitDesk(Client&) {}   // will empty the table and lay the walls out
void OperInit2(Client&) {}  // will reset the game and log out
void InitDeskLayout(Client&) {}      // will lay out the status bar, seat panels and table buttons
void InitPlayAreaLayout(Client&) {}  // will lay out the play area

}  // namespace lanyu
