// The main window's tile slots MJ_Image(0 To 135), for the helpers that move
// them without owning the window.
#pragma once

namespace lanyu {

class Client;

// Top of tile slot MJ_Image(slot) in the table's units; 0 while no main window exists.
double MJImageTop(Client& c, int slot);
void SetMJImageTop(Client& c, int slot, double top);

}  // namespace lanyu
