// Procedures of the table set-up that other subsystems call.
#pragma once

#include <cstdint>

#include "platform/fault.h"

namespace lanyu {

class Client;

// ---- Resets ----------------------------------------------------------------------
// The table is put back only by these sequences:
//   start/continue, end of the continue countdown: SetInit, InitDesk, OperInit;
//   new hand (onlooker), seating, table set-up, the lobby's first connect:
//     SetInit, InitDesk, OperInit2;
//   leaving the table: ResetToIdle, OperInit2, InitDesk.
// Before the main window exists these reset the records only.

// The view of a new hand: working tile sizes, last-discard and lock markers,
// tile pictures, claim buttons, ting marks and the bao tile hidden.
void SetInit(Client& c);
// The game state of the four seat records and the per-hand tables.
void OperInit(Client& c);
// OperInit that also clears the dealt-hand mark.
void OperInit2(Client& c);

// ---- Desk and wall --------------------------------------------------------------
// Idle table: hand controls hidden, the 136 tile slots sized and placed in the
// four walls, the seats' row origins set.
void InitDesk(Client& c);
// A new hand's walls, face down, in a short animation; clears the per-hand
// tables and tells the lobby. Ends the client on any fault.
void BuildWall(Client& c);

// ---- Draws and discards ------------------------------------------------------------
// A discard the server announces (command 2): the tile leaves the discarder's
// hand and stands face up in the middle of the table. For the local seat a
// tile the player already put down is confirmed, or corrected when the server
// names another. The last argument is not used.
void PlayerDiscard(Client& c, uint8_t seatBit, int16_t tile, int16_t lastImage);
// Tiles from the wall into a hand: count 1 a single draw (tiles(3) the drawn
// tile, tiles(1) = 1 keeps the last discard where it is), any other count a
// deal group of four tiles (tiles(0..3)). It first lays the last discard into
// its discarder's rows. For the local seat each tile used in tiles becomes its
// face index (9 x suit index + face - 1).
void PlayerDraw(Client& c, uint8_t seatBit, uint8_t count, BoundedArray<int16_t, 0, 3>& tiles);

// ---- Seat draw and compass ----------------------------------------------------------
// Four backs in the middle of the table, one turning over to show the local
// seat's wind (seat 0 北 .. seat 3 东), then gone; seat is the local seat number.
void ShowWindDraw(Client& c, int seat);
// The compass of the local seat in the table's top-left corner; a seat not yet
// known is taken as seat 0.
void ShowZhiNan(Client& c);

// ---- Start-up layout ----------------------------------------------------------
// Status bar, seat panels and table buttons; once, after the picture tables
// are filled and before the command line is read.
void InitDeskLayout(Client& c);
// Play area: tile slots, claim buttons, countdown, message lists, banner and
// multiplier marks; once, after the main window is shown.
void InitPlayAreaLayout(Client& c);


// ---- Claims of the local seat -----------------------------------------------------
// A sender books the claimed tiles as copies into the next meld entries
// mj(MeldCursor - 2 .. MeldCursor), queues the command-7 claim and sets
// OperSent; nothing moves until the server confirms. The confirmation handler
// then calls the matching layout below and moves the counters on itself.

// Chi: finds the ways the hand completes a chi of tile; one way is sent at
// once, several are offered on the Chi buttons with half the turn time.
void ShowChiChoice(Client& c, int16_t tile);
// first < second: the two concealed positions of the chi (ChiPos(0), ChiPos(1)).
void SendChi(Client& c, int16_t first, int16_t second);
// A hand without the pair answers with a pass.
void SendPeng(Client& c, int16_t tile);
// Confirmed chi and peng; p holds the broadcast's three tile codes, p(2) the
// claimed discard.
void ShowChi(Client& c, int16_t first, int16_t second, const BoundedArray<int16_t, 0, 2>& p);
void ShowPeng(Client& c, const BoundedArray<int16_t, 0, 2>& p);

// Ting and hu: claims without tiles.
void SendTing(Client& c);
void SendHu(Client& c);

// Kongs. The hand is sorted, so equal tiles stand together. ShowGangChoice
// claims a lone candidate at once (the first one when the automatic player
// answers, TurnState 3) and offers several on the Gang buttons; AutoGang
// claims the kong of the tile named after a ting declaration. GangPos(0)
// holds the position claimed.
void ShowGangChoice(Client& c);
void AutoGang(Client& c, int16_t tile);
// On the discard with mj(pos .. pos + 2); concealed with mj(pos .. pos + 3);
// added with mj(pos).
void SendKong10(Client& c, int16_t pos);
void SendKong20(Client& c, int16_t pos);
void SendKong40(Client& c, int16_t pos);
// Confirmed kongs; p holds the broadcast's three tile codes.
void ShowKong10(Client& c, int16_t pos, const BoundedArray<int16_t, 0, 2>& p);
void ShowKong20(Client& c, int16_t pos, const BoundedArray<int16_t, 0, 2>& p);
void ShowKong40(Client& c, int16_t pos);

// Eggs. ShowFGangChoice lists every egg the hand can lay now into DaoPuTab
// (a lone one is claimed at once, several are offered as rows on the FGang
// buttons); SendFengGang claims the egg at three hand positions (row 0).
void ShowFGangChoice(Client& c);
void SendFengGang(Client& c, int16_t first, int16_t second, int16_t third);
// Confirmed egg of the local seat at those three positions; a first tile
// that begins no egg changes nothing.
void ShowDaoPu(Client& c, int16_t p1, int16_t p2, int16_t p3);

}  // namespace lanyu
