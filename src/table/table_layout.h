// Helpers shared by the table's layout procedures.
#pragma once

#include <cstdint>

#include "platform/fault.h"
#include "platform/forms.h"
#include "platform/vb.h"

namespace lanyu {

class Client;
class MainForm;

// A layout constant times a scale, rounded as an Integer: the product is
// taken in single precision and rounded half to even.
inline int16_t Nearest(float constantTimesScale) { return CInt(static_cast<double>(constantTimesScale)); }

// TileW/TileH of the four sides at their table-tile sizes.
void SetTableTileSizes(Client& c);

// The main window; the layouts have nothing to lay out without it.
MainForm& RequireMainForm(Client& c);

// Element i of a control array, created (hidden, as a copy of the lowest
// element) the first time only, so a layout that runs again adds nothing.
template <class T>
T& LoadOnce(ControlArray<T>& a, int i) {
    return a.exists(i) ? a(i) : a.Load(i);
}

}  // namespace lanyu
