// What the arms of the action broadcast share: the call's actor and tiles,
// the place of a tile in a side's meld row, and the checks that keep a frame
// the table cannot take from changing anything.
#pragma once

#include <QPointF>
#include <cstdint>

#include "platform/fault.h"

namespace lanyu {

class Client;
class MainForm;
struct PlayerRec;

// One action broadcast after the entry has turned the seat bit into a side.
struct ActionCall {
    int16_t lx = 0;  // action code
    int st = 0;      // actor's side, 0 the local seat
    BoundedArray<int16_t, 0, 2> p;  // the three tile codes
    BoundedArray<int, 0, 2> PM;     // faces, p(i) Mod 16
    BoundedArray<int, 0, 2> HS;     // suit bits, (p(i) \ 16) Mod 16
};

// A side seat's meld row runs from its hand origin: down and slightly left on
// the left, right to left at the top, up and 10 units further left on the
// right. Place k of side st (1..3) at the side's current tile size.
QPointF MeldPlace(Client& c, int st, double k);
// The tile control moved to meld place k of side st, at the side's tile size.
void MoveToSideMeld(Client& c, MainForm& f, int st, int image, double k);
// Side 1 brings a later meld tile to the front, side 3 sends it to the back,
// the top row keeps its order.
void StackSideMeld(MainForm& f, int st, int image);

// Picture number of tile i of the call face up in the actor's block.
int FaceUp(const ActionCall& a, int i);

// Checks before anything moves. Entry indices stay within a seat's 18
// entries and tile slots within the 136 controls.
bool EntryOk(int i);
bool SlotOk(int image);
// Entries from..to exist and each holds a tile control.
bool EntriesHoldTiles(const PlayerRec& r, int from, int to);

// The arms: each checks first whether the table can take the action
// (nothing changes when it cannot), then shows it and keeps the counters.
bool ChiPengFits(Client& c, const ActionCall& a);
void ChiPeng(Client& c, MainForm& f, const ActionCall& a);
bool KongFits(Client& c, const ActionCall& a);
void Kong(Client& c, MainForm& f, const ActionCall& a);
bool AddedTileFits(Client& c, const ActionCall& a);
void AddedTile(Client& c, MainForm& f, const ActionCall& a);
bool EggFits(Client& c, const ActionCall& a);
void LayEgg(Client& c, MainForm& f, const ActionCall& a);

// The face-down honours of chis, as the tile click finds them once the hand
// has a winner; a full list takes no more.
void NoteFaceDownHonour(Client& c, int16_t tile, int16_t image);

}  // namespace lanyu
