// Game state kept by this subsystem; part of GameState.
#pragma once

#include "client/records.h"

namespace lanyu {

struct SpectatorState {
    // Per side: entries 0..3 the slots of the 中 tiles laid aside, 4..7 those
    // of the tiles equal to LockedTile.
    BoundedArray<BoundedArray<int16_t, 0, 7>, 0, 3> MeldInfo;

    // ---- the evaluating automatic player ----
    int16_t AIMeld = 0;    // the last claim choice: first partner position, or the peng tile
    int16_t AIChiPos = 0;  // second partner position of a chi

    // ---- the table restore (command 40) ----
    int16_t RestoreMsgCount = 0;  // frames of the current burst
    int16_t RestoreFront = 0;     // largest front value of the burst
    int16_t RestoreBack = 0;      // smallest back value of the burst
    BoundedArray<int16_t, 0, 3> RestoreSeatInfo;  // discards made, per side
    int16_t RestoreIndex = 0;     // wall slots the burst has handed out
    bool ShowActionOn = false;    // a restore has completed: the onlooker's pauses are on
};

}  // namespace lanyu
