// Procedures of the match code that other subsystems call.
#pragma once

#include <QString>
#include <cstdint>

#include "client/records.h"

namespace lanyu {

class Client;

void initMatchData(Client& c);
// The match type of that match in the match list; 1 when it holds none.
int16_t GetMatchType(Client& c, int32_t matchId);
void ShowMainFormByMatchType(Client& c);
// Reads the goods catalogue that InitGoodsPic named; false when the file does
// not exist or has no document element.
bool GetAllGoods(Client& c);
void refreshLeftTime(Client& c);
void MsgDecode_47(Client& c, Frame& msg);
void MatchMsgDecode(Client& c, Frame& msg);
// Stamps the echo bytes into the frame and queues it in the send ring.
void SendMatchMsg(Client& c, Frame& msg);
// One system message for the player: the message window's list and the main
// window's two-line display; a blank text adds nothing.
void AddSysMsg(Client& c, const QString& text);

}  // namespace lanyu
