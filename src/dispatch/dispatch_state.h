// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct DispatchState {
    VBArray<int32_t, 0, 3> SeatMoney;  // per-seat amounts from the server's frames
    VBArray<QByteArray, 0, 3> SeatName;  // names of command 3, by seat
    VBArray<VBArray<int32_t, 0, 21>, 0, 3> result;  // per-seat result fields of the hand
    VBArray<double, 0, 3> SeatScore;
    VBArray<VBArray<int16_t, 0, 17>, 1, 3> OtherRows;  // the other seats' tile rows (command 15)
    int16_t ResultCount = 0;   // result frames received this hand
    int16_t HandDealt = 0;     // 1 from a new hand until the login reply or a full reset
    int16_t SeatMsgCount = 0;  // counter of the four-frame seat bursts
    int32_t beishu = 0;        // the room's wealth multiplier, 0 none
    bool FirstContinuePrompt = true;
    bool SeatInfoPending = false;
    bool FirstHand = false;    // no hand started yet
};

}  // namespace lanyu
