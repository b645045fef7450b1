// Procedures of the table subsystem that other subsystems call.
#pragma once

namespace lanyu {

class Client;

void SetInit(Client& c);    // per-hand reset of the table view
void InitDesk(Client& c);   // the table back to its empty state, walls laid out
void OperInit(Client& c);   // the per-game reset of the seats
void OperInit2(Client& c);  // the per-game reset that also logs out

}  // namespace lanyu
