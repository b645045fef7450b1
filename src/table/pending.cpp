// Stand-ins until the table resets are built.
#include "table/table.h"

namespace lanyu {

// Will reset the table view for a new hand.
void SetInit(Client&) {}
// Will return the table to its empty state.
void InitDesk(Client&) {}
// Will reset the seats' game state.
void OperInit(Client&) {}
// Will reset the seats' game state and the login flag.
void OperInit2(Client&) {}

}  // namespace lanyu
