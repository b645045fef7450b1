// Stand-ins for the dispatcher's arms whose handlers are not built yet; each
// will be replaced by its handler.
#include "dispatch/dispatch.h"

namespace lanyu {

void MsgArm1(Client&) {}   // will deal the tiles
void MsgArm2(Client&) {}   // will show a seat's discard
void MsgArm3(Client&) {}   // will seat the names of the burst
void MsgArm4(Client&) {}   // will open a new hand
void MsgArm5(Client&) {}   // will draw a tile for a seat
void MsgArm6(Client&) {}   // will offer the turn's claims
void MsgArm7(Client&) {}   // will show a seat's action
void MsgArm9(Client&) {}   // will book a seat's hand score
void MsgArm10(Client&) {}  // will show the bao tile
void MsgArm13(Client&) {}  // will run the start countdown animation
void MsgArm15(Client&) {}  // will lay open another seat's tiles
void MsgArm17(Client&) {}  // will book a seat's result
void MsgArm40(Client&) {}  // will restore a seat's table state
void MsgArm41(Client&) {}  // will set the dealer up
void RoundEndAndContinue(Client&) {}  // will run the rest of command 16
void ShowResult(Client&) {}           // will show the score sheet
// Will put the name and face into the records window and the Score window.
void ShowSeatInRecordWindows(Client&, int, const QString&, int) {}
// Will tag the Score window's face picture.
void SetScoreFaceTag(Client&, int, int) {}
// Will show the records window and the Score window.
void ShowRecordAndScoreWindows(Client&) {}

}  // namespace lanyu
