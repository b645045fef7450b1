// Procedures of the spectator view and automatic player that others call.
#pragma once

namespace lanyu {

class Client;

// Plays the timed-out turn (pass or a discard).
void AutoPlay(Client& c);
// The same, with the tile evaluator choosing.
void AutoPlayAI(Client& c);

}  // namespace lanyu
