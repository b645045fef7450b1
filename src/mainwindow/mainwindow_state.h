// Game state kept by this subsystem; part of GameState.
#pragma once

#include "transport/records.h"

namespace lanyu {

struct MainWindowState {
    // ---- from the command line ----
    QString UserAccount;          // the player's account
    QString UserKey;              // the second credential: never logged or shown
    bool SideSee = false;         // an onlooker's client
    bool LobbyMode = false;       // field 11 was 1: lobby caption, 15-second turns
    QString LobbyCaption;
    int16_t Prop_swicth = 0;      // 1: the props plug-in is loaded
    int16_t PropArg15 = 0;        // last argument of the plug-in's start
    QString GoodsSitePath;
    int16_t SiteNumber = 0;
    // The two pieces before the last "$"-piece, kept for the goods catalogue.
    QString GoodsPieceSite, GoodsPiecePath;
    bool GoodsPiecesPresent = false;
};

}  // namespace lanyu
