// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/lobby_channel.h"
#include "platform/sound_device.h"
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
    QString ProxyHost;
    int32_t ProxyPort = 0;
    QString ProxyUser, ProxyPass;
    uint8_t ProxyUserLen = 0, ProxyPassLen = 0;
    Frame LoginFrame{};           // command 18, built once at start-up
    bool SessionOn = false;       // the link is watched
    int32_t SessionTicks = 0;
    bool TableReady = false;      // the table was laid out for the first connection

    // ---- Lobby link ----------------------------------------------------------------
    QString LobbyTitle;           // title of the lobby's window
    int32_t LobbyHwnd = 0;        // kept by some callers; messages always go by title
    // The main window's own handling of messages that are not the lobby's.
    std::function<int32_t(uint32_t msg, int32_t wParam, int32_t lParam)> OldWndProc;
    std::unique_ptr<WindowChannel> MainWindowChannel;  // where the lobby's messages arrive

    // ---- Sound -------------------------------------------------------------------------
    VBArray<QString, 1, 7> SoundFile;  // effects; entry 7 is asked for but never set
    QString CommonPath;                // voice folder, ends in '/'
    bool MusicOn = true, Flag2 = true, SoundOn = true;
    std::unique_ptr<lanyu::SoundDevice> SoundDevice;  // declared before the buffers it outlives
    std::unique_ptr<SoundBuffer> EffectBuffer;   // music and effects share it
    std::array<std::unique_ptr<SoundBuffer>, 4> VoiceBuffer;  // one per screen side

    // ---- Picture id tables (resource ids as text) --------------------------------
    VBArray<QString, 0, 19> PicIdTable1;    // table buttons, (normal, hover) pairs

    // ---- Pump flags and turn time ----------------------------------------------------
    bool SendPending = false, RecvPending = false;
    bool BlinkOn = false, CountdownOn = false, ContinueWait = false;
    bool ActionWordOn = false;
    bool ChatAllowed = true;
    bool g_bCanRecon = false;
    bool HoldSeatCmds = false;
    int16_t ChatBlink = 0;
    int16_t LitDiscardImage = -1;
    int16_t TimeoutCount = 0;
    int16_t ActionTime = 0;
};

}  // namespace lanyu
