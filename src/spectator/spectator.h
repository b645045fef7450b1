// Procedures of the spectator view and automatic player that others call.
#pragma once

#include <cstdint>

#include "platform/fault.h"

namespace lanyu {

class Client;

// The onlooker's twins of the table's draw and discard, and its drawing of
// a seat's action (action code, actor's seat bit, three tile words).
void ShowHandTiles(Client& c, uint8_t seatBit, uint8_t count, const BoundedArray<int16_t, 0, 3>& tiles);
void ShowDiscard(Client& c, uint8_t seatBit, int16_t tile, int16_t prevImage);
void ShowAction(Client& c, int16_t lx, uint8_t st, const BoundedArray<int16_t, 0, 2>& p);

// Plays the timed-out turn (pass or a discard).
void AutoPlay(Client& c);
// The same, with the tile evaluator choosing.
void AutoPlayAI(Client& c);

}  // namespace lanyu
