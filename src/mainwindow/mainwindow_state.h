// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "client/records.h"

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

    // ---- start-up and the window ----
    std::unique_ptr<QLockFile> InstanceLock;  // held while this client runs
    bool Unloaded = false;        // the main window has let everything go
    bool LayoutBusy = false;      // start-up is laying out the status bar and seat panels
    bool StartNotPressed = false;
    int16_t AIPlay = 0;           // the automatic player evaluates tiles
    bool HandAnnounced = false;   // command 4 counted a hand, no command 9 yet
    bool OtherExitShown = false;  // another player left mid-round
    QString OtherExitText;        // the message of the other-player-exit dialog
    bool PrivateCancel = false;
    BoundedArray<QString, 1, 3> RoomNames;
    int16_t RoomKind = 0;
    // The turn time in force when F1 took it away; -1 none.
    int16_t ActionTimeKept = -1;

    // ---- the local player's input ----
    BoundedArray<int16_t, 0, 135> TilePointer;  // per tile slot: 0 the arrow, 99 a playable tile
    BoundedArray<int16_t, 0, 1> AltCKeys;       // Alt, then C, pressed on a table picture
    bool ChatFocused = false;              // the chat box has the focus

    // ---- seat-shuffle banner ----
    bool ShuffleShown = false;      // the continue prompt laid the banner out
    bool ShuffleAnnounced = false;  // the seats are drawn again at the next start (commands 3 and 4 clear it)
    bool ShuffleWait = false;       // the banner shows: the seats are being drawn
    int16_t ShuffleFrame = 0;
    BoundedArray<QString, 0, 3> ShuffleText;

    // ---- advertisement views ----
    bool Web1Error = false, Web2Error = false;  // a navigation failed since start-up
    QString M_Dom1, M_Dom2;                     // the documents loaded in them

};

}  // namespace lanyu
