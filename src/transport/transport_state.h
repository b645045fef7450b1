// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/lobby_channel.h"
#include "transport/records.h"

namespace lanyu {

struct TransportState {
    // ---- Connection flags read by the lobby link, the pump and the proxy --------
    bool ConnectStarted = false;  // a connection is being opened and not yet answered
    bool Connecting = false;      // the pump's pending-connection switch
    int32_t ConnectTicks = 0;
    bool ProxyDone = false;       // socket data goes to the receive ring
    int16_t ProxyType = 0;        // 0 direct, 5 SOCKS5
    QString ServerHost;
    int32_t ServerPort = 0;
    bool SessionOn = false;       // the link is watched
    int32_t SessionTicks = 0;
    bool TableReady = false;      // the table was laid out for the first connection

    // ---- Lobby link ----------------------------------------------------------------
    QString LobbyTitle;           // title of the lobby's window
    int32_t LobbyHwnd = 0;        // kept by some callers; messages always go by title
    // The main window's own handling of messages that are not the lobby's.
    std::function<int32_t(uint32_t msg, int32_t wParam, int32_t lParam)> OldWndProc;
    std::unique_ptr<WindowChannel> MainWindowChannel;  // where the lobby's messages arrive

    // ---- Picture id tables (resource ids as text) --------------------------------
    VBArray<QString, 0, 19> PicIdTable1;    // table buttons, (normal, hover) pairs
    VBArray<QString, 0, 23> OperationPics;  // claim buttons, three per action
    VBArray<QString, 0, 15> PicIdTable3;    // dice
};

}  // namespace lanyu
