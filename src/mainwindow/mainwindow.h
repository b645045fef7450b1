// Procedures of the main window that other subsystems call.
#pragma once

namespace lanyu {

class Client;

// The table is about to connect: the start button AnNiu(2) shows its start
// picture and the countdown Time_Img and Number are hidden.
void ShowStartButtonForConnect(Client& c);

}  // namespace lanyu
