// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>

#include "transport/records.h"

namespace lanyu {

struct DispatchState {
    int16_t OtherPlayers = 0;
    VBArray<int32_t, 0, 3> SeatMoney;
    int16_t juNum = 0;              // hands since the login
    bool ContinueArmed = true;
    int16_t LoggedIn = 0;
    int16_t HandDealt = 0;
    VBArray<double, 0, 3> SeatCoins;
    int16_t GoodsPicFlag = 0;
    bool PropReinitDue = false;
    QString GameAdUrl, GameAdUrl2;
    bool ShuffleFast = false;
    bool AniPlaying = false;
    int16_t ResultCount = 0;
};

}  // namespace lanyu
