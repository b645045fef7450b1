// All game state of one client: one block of records,
// split by the subsystem that chiefly keeps each part. Every subsystem may read
// and write any part through Client::st.
#pragma once

#include "actions/actions_state.h"
#include "chat/chat_state.h"
#include "controls/controls_state.h"
#include "dispatch/dispatch_state.h"
#include "economy/economy_state.h"
#include "mainwindow/mainwindow_state.h"
#include "match/match_state.h"
#include "spectator/spectator_state.h"
#include "table/table_state.h"
#include "client/records.h"
#include "transport/transport_state.h"

namespace lanyu {

// Records shared by every subsystem (the Overview's shared types).
struct SharedState {
    BoundedArray<PlayerRec, 0, 3> custom;      // seat records by screen side
    BoundedArray<PlayerDetail, 0, 3> Detail;   // player records by screen side
    Frame Msg{};                          // the frame being handled
    CmdRec info;                          // its decoded header
    OfferStateArray OfferState;
    bool OnTable = false;
    int16_t TurnState = 0;
    bool OperSent = false;
    bool TableHidden = false;
    BoundedArray<bool, 0, 8> AnNiuOn;     // per table button: clicks are ignored while set
    BoundedArray<bool, 0, 8> AnNiuHover;  // per table button: the hover picture shows
    int16_t HuSeat = -1;             // side of the hand's first winner, -1 none
    int16_t PlayingHand = 0;              // non-zero while a hand is being played
    float XScale = 1.0f, YScale = 1.0f;
    int16_t G_MatchType = 1;
    int32_t G_MatchID = 0;
};

struct GameState {
    SharedState shared;
    TransportState net;
    MainWindowState mw;
    TableState table;
    DispatchState dispatch;
    SpectatorState spectator;
    ActionsState actions;
    ControlsState controls;
    ChatState chat;
    EconomyState economy;
    MatchState match;
};

}  // namespace lanyu
