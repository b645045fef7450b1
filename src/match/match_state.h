// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>

#include "client/records.h"

namespace lanyu {

// One player of the match table.
struct MatchName {
    QString username;
    int32_t match_score = 0;
    int32_t match_sort = 0;
};

struct MatchState {
    VBArray<MatchName, 0, 3> MatchNames;  // the players at the table (command 47)
};

}  // namespace lanyu
