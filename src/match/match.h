// Procedures of the match code that other subsystems call.
#pragma once

#include "transport/records.h"

namespace lanyu {

class Client;

void refreshLeftTime(Client& c);
void initMatchData(Client& c);
void MsgDecode_47(Client& c, Frame& msg);
void MatchMsgDecode(Client& c, Frame& msg);

}  // namespace lanyu
