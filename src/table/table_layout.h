// Helpers shared by the table's layout procedures.
#pragma once

#include <cstdint>

#include "platform/fault.h"
#include "platform/forms.h"
#include "platform/number_rules.h"

namespace lanyu {

class Client;
class MainForm;
struct TableState;

// A layout constant times a scale, rounded as an Integer: the product is
// taken in single precision and rounded half to even.
inline int16_t Nearest(float constantTimesScale) { return ToInt16(static_cast<double>(constantTimesScale)); }

// TileW/TileH of the four sides at their table-tile sizes.
void SetTableTileSizes(Client& c);
// TileW/TileH of one side at its table-tile size.
void SetTableTileSize(Client& c, int side);
// TileW/TileH of the four sides at their hand-tile sizes.
void SetHandTileSizes(Client& c);

// The place of a tile among the 36 of a picture block: 9 x suit index + face - 1.
// Only the code's low byte counts.
int FaceIndex(int tileCode);

// The first step of every draw: the last discard, still in the middle of the
// table, goes into its discarder's rows (PlayerDraw's own arguments).
void LayLastDiscard(Client& c, uint8_t seatBit, int count, const BoundedArray<int16_t, 0, 3>& tiles);
// The side's next discard place, after the tile just laid at the current one.
void advancePlace(Client& c, int d);
// Side 3's discard columns restacked after a tile was added to DrawList.
void restackRightColumns(MainForm& f, const TableState& t);
// A tile just laid into side 3's discard columns: listed in DrawList while the
// list has room (its three columns), then the columns are restacked. A tile
// beyond them is laid all the same; it only keeps the order it was given.
void ListRightDiscard(MainForm* f, TableState& t, int16_t slot);

// The wind egg's tile laid at step 0, 1, 2 of laying it. The right side's
// tiles run up the screen and each is brought to the front as it is laid,
// so that side lays its egg from the top down and the lower tile ends in
// front; the others lay it in the order the tiles came.
inline int WindEggTileAt(int side, int step) { return side == 3 ? 2 - step : step; }

// Screen side of a seat bit, counted from the local seat (0 bottom, 1 left,
// 2 top, 3 right).
int SideOfSeat(Client& c, uint8_t seatBit);

// The main window; the layouts have nothing to lay out without it.
MainForm& RequireMainForm(Client& c);

// Element i of a control array, created (hidden, as a copy of the lowest
// element) the first time only, so a layout that runs again adds nothing.
template <class T>
T& LoadOnce(ControlArray<T>& a, int i) {
    return a.exists(i) ? a(i) : a.Load(i);
}

}  // namespace lanyu
