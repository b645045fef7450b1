// The onlooker's table: the procedures the action display and the restore
// share. Every hand is shown face down; the tiles that leave a hand are taken
// by position and get their faces from the server's tile codes.
#pragma once

#include <cstdint>

#include "client/records.h"

namespace lanyu {

class Client;
class Image;

// An action's three tile codes, split into faces and suit bits.
struct ActionTiles {
    BoundedArray<int16_t, 0, 2> values;
    BoundedArray<int16_t, 0, 2> PM;  // faces
    BoundedArray<int16_t, 0, 2> HS;  // suit bits: 1 honours, 2 条, 4 万, 8 筒
};

// The face of tile i in the picture block of a side.
int ActionFace(const ActionTiles& a, int i, int side);

// The arms of the action display; each runs before the display's common tail.
void ChiPengArm(Client& c, int side, int16_t lx, const ActionTiles& a);
void KongArm(Client& c, int side, int16_t lx, const ActionTiles& a);
void AddedTileArm(Client& c, int side, const ActionTiles& a);
void EggArm(Client& c, int side, const ActionTiles& a);

// A claimed discard's place goes back to its discarder, so that its next
// discard fills it.
void GiveBackClaimedPlace(Client& c);

// The face-up watched hand's moves by tile code (used only while
// Detail(0).FacesVisible is set). Each is false, and changes nothing, when the
// hand lacks the tiles it names.
bool MoveMeldPair(Client& c, uint8_t codeA, uint8_t codeB);
bool MoveMeldTile(Client& c, uint8_t code);
bool MoveKongTiles(Client& c, uint8_t code);
bool MoveAddKongTile(Client& c, uint8_t code);
bool MarkHandTile(Client& c, uint8_t code);

// ---- the table restore ----
// Orders codes(0 .. n - 1): suit bits from 筒 down to the honours, faces
// ascending within a suit.
void SortTileCodes(BoundedArray<int16_t, 0, 23>& codes, int n);
// Lays every side's restored discard count face down into its rows.
void RestoreDiscardRows(Client& c);
// The next wall slot a restore hands out.
int16_t NextRestoreSlot(Client& c);

}  // namespace lanyu
