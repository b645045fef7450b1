// Procedures of the player actions that other subsystems call.
#pragma once

#include <cstdint>

#include "platform/fault.h"

namespace lanyu {

class Client;

// Draws a seat's action on the table: lx the action code, st the actor's seat
// bit, p the three tile words.
void DaoPu(Client& c, int16_t lx, uint8_t st, const BoundedArray<int16_t, 0, 2>& p);

// Whether the table can take that action: a seat bit of a side, tiles that
// exist, a meld that fits the seat's entries and hand, an egg of one kind.
// A broadcast that fails is dropped whole, before anything changes.
bool ActionFits(Client& c, int16_t lx, uint8_t st, const BoundedArray<int16_t, 0, 2>& p);

}  // namespace lanyu
