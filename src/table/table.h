// Procedures of the table subsystem that other subsystems call.
#pragma once

namespace lanyu {

class Client;

void SetInit(Client& c);    // per-hand reset of the table view
void InitDesk(Client& c);   // the table back to its empty state, walls laid out
void OperInit2(Client& c);  // the per-game reset that also logs out

// Status bar, seat panels and table buttons; once, after the picture tables
// are filled and before the command line is read.
void InitDeskLayout(Client& c);
// Play area: tile slots, claim buttons, countdown, message lists, banner and
// multiplier marks; once, after the main window is shown.
void InitPlayAreaLayout(Client& c);

}  // namespace lanyu
