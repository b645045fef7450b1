// The local player's answers to a ready-hand or a win offer.
#include "table/claim_helpers.h"
#include "table/table.h"

namespace lanyu {

void SendTing(Client& c) { SendClaim(c, kOpTing, 0, 0, 0); }

void SendHu(Client& c) { SendClaim(c, kOpHu, 0, 0, 0); }

}  // namespace lanyu
