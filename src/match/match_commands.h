// The handlers of the match, goods and prize commands, one per command; the
// decoder hands each the current frame.
#pragma once

#include "client/records.h"

namespace lanyu {

class Client;

void OnSignUpAnswer(Client& c, const Frame& msg);     // 72
void OnSignUpRemoved(Client& c, const Frame& msg);    // 73
void OnOwnMatches(Client& c, const Frame& msg);       // 74
void OnRoundStartEnd(Client& c, const Frame& msg);    // 75
void OnPlaceScore(Client& c, const Frame& msg);       // 77, 78
void OnRankingPage(Client& c, const Frame& msg);      // 79
void OnServerTime(Client& c, const Frame& msg);       // 81
void OnMatchList(Client& c, const Frame& msg);        // 82
void OnNextRound(Client& c, const Frame& msg);        // 83
void OnSignCount(Client& c, const Frame& msg);        // 87
void OnPrizeMultiplier(Client& c, const Frame& msg);  // 88
void OnChampion(Client& c, const Frame& msg);         // 89
void OnAutoSignWindow(Client& c, const Frame& msg);   // 90
void OnMatchNotice(Client& c, const Frame& msg);      // 93
void OnPrizeWinners(Client& c, const Frame& msg);     // 94
void OnPrizeNotice(Client& c, const Frame& msg);      // 95

}  // namespace lanyu
