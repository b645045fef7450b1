// Stand-ins until the match code is built.
#include "match/match.h"

namespace lanyu {

// Will refresh the server clock and match countdown labels.
void refreshLeftTime(Client&) {}
// Will empty the match tables.
void initMatchData(Client&) {}
// Will read the players of a match table.
void MsgDecode_47(Client&, Frame&) {}
// Will decode the match, goods and prize commands.
void MatchMsgDecode(Client&, Frame&) {}

}  // namespace lanyu
