// What the handlers of the local player's input share: the pass answer, the
// turn countdown and the claim bar Operation(0..6).
#pragma once

#include <cstdint>

namespace lanyu {

class Client;

// Queues the pass answer (command 7, value(0) = 1) to the pending offer.
void SendPass(Client& c);
// Stops the turn countdown: CountDown back to ActionTime, clock hidden.
void StopTurnCountdown(Client& c);
// Claim button i shows its dim picture.
void DimClaimButton(Client& c, int i);
// Each of the seven buttons: dim picture, disabled, hidden.
void ClearClaimBar(Client& c);
// The seven buttons hidden (pictures and state kept).
void HideClaimBar(Client& c);
// The pointer shown over the table picture for a tile slot's pointer value
// (0 the arrow, 99 the playable-tile hand).
void ShowTilePointer(Client& c, int16_t pointer);

}  // namespace lanyu
