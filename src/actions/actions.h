// Procedures of the player actions that other subsystems call.
#pragma once

#include <cstdint>

#include "platform/fault.h"

namespace lanyu {

class Client;

// Draws a seat's action on the table: lx the action code, st the actor's seat
// bit, p the three tile words.
void DaoPu(Client& c, int16_t lx, uint8_t st, const VBArray<int16_t, 0, 2>& p);

}  // namespace lanyu
