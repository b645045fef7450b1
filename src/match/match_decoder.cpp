// MatchMsgDecode: every server frame of commands 72 to 99 is handed to the
// handler of its command (byte 3); the others are ignored.
#include "client/client.h"
#include "match/match.h"
#include "match/match_commands.h"

namespace lanyu {

void MatchMsgDecode(Client& c, Frame& msg) {
    switch (msg[3]) {
    case 72: return OnSignUpAnswer(c, msg);
    case 73: return OnSignUpRemoved(c, msg);
    case 74: return OnOwnMatches(c, msg);
    case 75: return OnRoundStartEnd(c, msg);
    case 77:
    case 78: return OnPlaceScore(c, msg);
    case 79: return OnRankingPage(c, msg);
    case 80: return OnMatchConfig(c, msg);
    case 81: return OnServerTime(c, msg);
    case 82: return OnMatchList(c, msg);
    case 83: return OnNextRound(c, msg);
    case 85: return OnGoodsList(c, msg);
    case 86: return OnGoodsCount(c, msg);
    case 87: return OnSignCount(c, msg);
    case 88: return OnPrizeMultiplier(c, msg);
    case 89: return OnChampion(c, msg);
    case 90: return OnAutoSignWindow(c, msg);
    case 91: return OnOwnCoins(c, msg);
    case 92: return OnOtherCoins(c, msg);
    case 93: return OnMatchNotice(c, msg);
    case 94: return OnPrizeWinners(c, msg);
    case 95: return OnPrizeNotice(c, msg);
    default: return;  // 76, 84 and 96 to 99 carry nothing for the client
    }
}

}  // namespace lanyu
