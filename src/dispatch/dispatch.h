// The command dispatcher and the hand-end procedures other subsystems call.
#pragma once

#include "client/records.h"

namespace lanyu {

class Client;

// Dispatches one decoded server command (info, with the frame in Msg).
void MsgProcess(Client& c, CmdRec& info);
// Decodes the user record of a command-20 frame into Dinfo; every field of the
// record is built afresh (voice_variant and FacesVisible are left alone). A
// count past 2147483647 faults.
void GetDetailInfo(PlayerDetail& Dinfo, const Frame& Msg);
// An onlooker's four saved seat records fill all four panels at once.
void ShowPlayerInfo(Client& c);
// The multiplier label lbwealth shows a multiplier, set lower and smaller
// from three digits on, with its picture; HideWealth hides both.
void ShowWealth(Client& c, int32_t multiplier);
void HideWealth(Client& c);
// Whether the ready marks of sides 1 to 3 all show.
bool OtherReadyMarksShown(Client& c);
// The table starts afresh for the players present.
void ResetTable(Client& c);
// The start/continue button is enabled and the table starts afresh.
void StartTableForReadySeats(Client& c);
// Ends a table that a player has left: the other seats emptied, the
// connection closed, the records shown, the rings emptied and the
// other-player-exit dialog (its text set by the caller) shown on top.
void ClearTable(Client& c);
// Up to four concealed tiles of another seat at the end of a hand (values
// taken from value(3) down); the hands are laid open once all have come.
void MsgDecode_15(Client& c, int seat, const BoundedArray<int16_t, 0, 3>& values);
// Face picture index 0..19 of a face code.
int FaceIndex(const QString& face);
// The records window shows a seat's nickname and face.
// Empties what a seat's player record shows of a player who has gone; the
// coins, account, title, voice and grade stay for the records shown now.
void ClearSeatDetail(PlayerDetail& d);
void ShowSeatInRecordWindows(Client& c, int side, const QString& name, int faceIndex);
// The Score window shows a seat's nickname and face.
void ShowSeatInScoreWindow(Client& c, int side, const QString& name, int faceIndex);
// The hand's first win marks its seat on the Score window (made if need be):
// the winner's name red, the others' green.
void MarkWinnerOnScoreWindow(Client& c, int side);
// The Score window keeps a seat's face index (in its face picture's tag).
void SetScoreFaceTag(Client& c, int side, int faceIndex);
// The records window, then the Score window, are shown.
void ShowRecordAndScoreWindows(Client& c);
// The records window Hero and the Score window are hidden.
void HideRecordAndScoreWindows(Client& c);
// Builds and books the end-of-hand score sheet in the Score window, starts
// the continue countdown and keeps the sheet in the score history; the award
// steps show the window.
void ShowResult(Client& c);
// Shows the filled and placed Score window modeless, owned by the main
// window; centred on the table picture Pic1 first when asked. The award
// sequence calls it once the hand's awards have played.
void ShowScoreSheet(Client& c, bool centreOnTable);
// The score sheet window Score and the records window Hero: shown, hidden,
// or shown centred over an area of the screen (twips).
bool ScoreWindowShown(Client& c);
void HideScoreWindow(Client& c);
void ShowScoreWindowOver(Client& c, double left, double top, double width, double height);
bool HeroWindowShown(Client& c);
void HideHeroWindow(Client& c);
void ShowHeroWindowOver(Client& c, double left, double top, double width, double height);
// The score history info.qr: the Score window's sheet written as the section
// of that hand, or read back from it (hand 0 reads nothing).
void SaveScoreSheet(Client& c, int16_t hand);
void LoadScoreSheet(Client& c, int16_t hand);
// The return to idle: both windows emptied and hidden.
void ClearRecordWindows(Client& c);
// Both windows unloaded (the main window closes).
void UnloadRecordWindows(Client& c);

// The dispatcher's handlers, one per command; each reads info and Msg.
void OnDeal(Client& c);   // deal
void OnDiscard(Client& c);   // a discard
void OnSeatName(Client& c);   // a seat's name
void OnNewHand(Client& c);   // new hand
void OnDraw(Client& c);   // a draw
void OnTurnOptions(Client& c);   // the local player's options
void OnAction(Client& c);   // action broadcast
void OnHandScore(Client& c);   // a seat's hand score
void OnBaoTile(Client& c);  // bao tile
void OnStartCountdown(Client& c);  // start countdown
void OnOtherTiles(Client& c);  // other seats' tiles
void OnRoundEnd(Client& c);  // round end and continue
void OnResult(Client& c);  // hand result
void OnLoginReply(Client& c);  // login reply
void OnSeated(Client& c);  // a player sits down
void OnDeparture(Client& c);  // a player leaves
void OnQuitMidHand(Client& c);  // a user quit mid-hand
void OnReady(Client& c);  // a player is ready
void OnReconnectReply(Client& c);  // reconnect reply
void OnRestore(Client& c);  // full table restore
void OnDealerSetUp(Client& c);  // dealer set-up

}  // namespace lanyu
