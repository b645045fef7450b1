// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QListWidget>
#include <memory>

#include "client/records.h"

namespace lanyu {

struct ChatState {
    std::unique_ptr<QListWidget> PendingText1;  // stands in for Talk.Text1 until Talk exists
};

}  // namespace lanyu
