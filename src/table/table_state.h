// Game state kept by this subsystem; part of GameState.
#pragma once

#include "client/records.h"

namespace lanyu {

// LastDiscardSide after a table restore, until a discard arrives: no seat.
inline constexpr uint8_t kNoDiscarder = 4;

struct TableState {
    int16_t LockedTile = -1;  // -1 during the opening deal, then 1 or a tile code
    bool TingOn = false;      // the local player has declared ting

    // ---- Working tile size and the last discard --------------------------------
    // Per side the size the next picture is given: table tiles while discards
    // are shown and laid, hand tiles after a draw.
    BoundedArray<int16_t, 0, 3> TileW, TileH;
    int16_t MJlp = -1;             // tile slot of the last discard, -1 none
    int16_t ownMJLock = 0;         // an own discard waits for the server
    int16_t ownMJLockTile = 0;     // the tile code of that discard
    int16_t LastDiscardTile = 0;   // tile code of the last discard
    uint8_t LastDiscardSide = 0;   // side that made the last discard; kNoDiscarder none
    bool DealDone = false;         // true: the next draw leaves the last discard where it is
    int16_t LaidLeft = 0, LaidTop = 0;  // row place the last laid discard took
    bool CanDiscard = false;       // the local player may discard now
    bool DrawDone = true;          // false: the next single draw comes from the back of the wall

    // ---- Wall -----------------------------------------------------------------------
    int16_t WallFront = 0, WallBack = 0;  // next slots of the front and back draws
    BoundedArray<int16_t, 0, 135> WallSlot;    // marks of slots the draws skip (bao tile)
    int16_t SingleDrawCount = 0;
    BoundedArray<int16_t, 0, 23> DrawList;     // slots laid into side 3's discard columns
    int16_t DrawCount = 0;

    // ---- Bao tile and ting ------------------------------------------------------------
    int16_t BaoCount = 0;
    BoundedArray<int16_t, 0, 3> BaoSlots, BaoList;
    int16_t g_bao = 0;          // tile code of the bao tile
    int16_t BaoSlot = -1;       // its wall slot
    int16_t BaoSlotFirst = -1;  // the first bao slot of the hand
    int16_t g_firstTing = -1;   // side of the first ting of the hand, -1 none

    // ---- Melds shown face down -----------------------------------------------------
    BoundedArray<int16_t, 0, 15> HiddenKongImg, HiddenKongTile;  // other sides' concealed kongs
    BoundedArray<uint8_t, 0, 15> HiddenKongSeat;
    uint8_t HiddenKongCount = 0;
    // Tile codes and slots of chi tiles laid face down: room for five chis of
    // every seat, and a full list takes no more.
    BoundedArray<int16_t, 0, 19> MeldImgA, MeldImgB;
    uint8_t MeldCount = 0;

    // ---- Claims of the local seat, between the choice and the server's answer ----
    BoundedArray<int16_t, 0, 5> ChiPos;    // chi options as position pairs; 0 and 1 the pair sent
    BoundedArray<int16_t, 0, 9> GangPos;   // kong candidates; 0 the position claimed
    BoundedArray<BoundedArray<int16_t, 0, 2>, 0, 6> DaoPuTab;  // egg candidates; row 0 the egg sent
    int16_t OperMask = 0;       // operation bits of the last turn offer
    int16_t AutoGangTile = 0;   // the kong tile named after a ting declaration, 0 none

    // ---- Layout offsets of the multiplier marks -----------------------------------
    int16_t LayoutDX = 0;   // 2 x XScale, rounded
    int16_t LayoutTop = 0;  // 310 x YScale, rounded

    int16_t DrawFlash = 0;         // blink steps of the last discard left
    int16_t AutoDiscardCount = 0;  // tiles allowed for the automatic discard
};

}  // namespace lanyu
