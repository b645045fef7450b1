// Least definitions of table procedures still being built; each goes when the
// real one lands.
#include "table/table.h"

namespace lanyu {

void SetInit(Client&) {}    // will reset the table view for a hand
void InitDesk(Client&) {}   // will empty the table and lay the walls out
void OperInit(Client&) {}   // will reset the seats' game state
void OperInit2(Client&) {}  // will reset the game and log out

}  // namespace lanyu
