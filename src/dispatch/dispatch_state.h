// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>

#include "transport/records.h"

namespace lanyu {

struct DispatchState {
    VBArray<int32_t, 0, 3> SeatMoney;  // per-seat amounts from the server's frames
    int16_t juNum = 0;              // hands since the login
    int16_t OtherPlayers = 0;
    int16_t LoggedIn = 0;
    bool ShuffleFast = false;
    QString GameAdUrl, GameAdUrl2;  // the advertisement page of the login reply, and the banner's
    int16_t DiceDouble = 0;         // the dice of this hand doubled the stake
    int32_t beishu = 0;             // the room's wealth multiplier, 0 none
};

}  // namespace lanyu
