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
// A system message: added to the message window Talk (44 bytes a line) and
// shown as the newest line of the strip Sysmsg; a blank text does nothing.
void AddSysMsg(Client& c, const QString& text);

}  // namespace lanyu
