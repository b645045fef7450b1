// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <functional>

#include "platform/clock.h"
#include "platform/lobby_channel.h"
#include "platform/sound_device.h"
#include "platform/winsock.h"
#include "client/records.h"

namespace lanyu {

constexpr int kProxyRingSize = 1024;
// A clock mark before any step: the first countdown step comes at once.
constexpr int64_t kLongAgo = -1000000000000LL;

// The hidden reconnection dialog: only its two timers and counters exist.
struct ReconnectDialog {
    std::unique_ptr<Timer> TimerReconnect;  // 1 ms countdown before the attempts
    std::unique_ptr<Timer> TimerCount;      // one attempt per 3000 ms tick
    int16_t ReconnectTries = 0;
    int16_t ReconnectCountdown = 0;
};

struct TransportState {
    // ---- Connection flags read by the lobby link, the pump and the proxy --------
    bool ConnectStarted = false;  // a connection is being opened and not yet answered
    bool Connecting = false;      // the pump's pending-connection switch
    int32_t ConnectTicks = 0;
    bool ProxyDone = true;        // socket data goes to the receive ring (not the proxy's)
    int16_t ProxyType = 0;        // 0 direct, 5 SOCKS5, anything else: no connection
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
    WindowMessenger LobbyMessenger;  // what goes to the lobby, kept in order

    // ---- Picture id tables (InitPicIds): resource ids as decimal text ---------------
    BoundedArray<QString, 0, 19> PicIdTable1;     // table buttons, (normal, hover) pairs
    BoundedArray<QString, 0, 179> MJPicNames;     // tile pictures by picture number
    BoundedArray<QString, 0, 23> OperationPics;   // claim buttons, three states per action
    BoundedArray<QString, 0, 15> PicIdTable3;     // dice
    BoundedArray<BoundedArray<QString, 0, 8>, 0, 2> PicIdTable5;  // action words by side and action
    BoundedArray<QString, 0, 19> FacePicIds;      // portraits
    BoundedArray<QString, 0, 11> DialogButtonPics;
    BoundedArray<QString, 0, 3> PicIdTable8;      // seat compass

    // ---- Sound -------------------------------------------------------------------------
    BoundedArray<QString, 1, 7> SoundFile;  // effects; entry 7 is asked for but never set
    QString CommonPath;                // voice folder, ends in '/'
    bool MusicOn = true, Flag2 = true, SoundOn = true;
    std::unique_ptr<lanyu::SoundDevice> SoundDevice;  // declared before the buffers it outlives
    std::unique_ptr<SoundBuffer> EffectBuffer;   // music and effects share it
    std::array<std::unique_ptr<SoundBuffer>, 4> VoiceBuffer;  // one per screen side

    // ---- frames and rings ----
    std::vector<uint8_t> RecvRing = std::vector<uint8_t>(kRingSize);
    std::vector<uint8_t> SendRing = std::vector<uint8_t>(kRingSize);
    int32_t RecvRead = 0, RecvWrite = 0;
    int32_t SendRead = 0, SendWrite = 0;
    std::array<uint8_t, 2> EchoBytes{};
    uint8_t FrameByte7 = 0;
    QString ChatText;
    BoundedArray<QByteArray, 0, 3> SeatName;

    // ---- pump ----
    bool SendPending = false, RecvPending = false;
    int32_t SendIdleTicks = 0, RecvIdleTicks = 0;
    int32_t TickCounter4 = 0, ActionAniTicks = 0;
    int32_t DBQS_Num = 0;
    bool g_bCanRecon = false;
    bool ChatAllowed = true;
    bool HoldPropA = false, HoldPropB = false;
    Frame FrameCopyA{}, FrameCopyB{};
    bool HoldSeatCmds = false;
    // The client lives only as long as its lobby window: from start-up until
    // the server accepts a login, and again after every return to idle.
    bool LivesWithLobby = true;
    // Connection waits in progress (the pump's, the proxy's); a reconnection
    // attempt never starts inside one.
    int ConnectWaits = 0;


    // ---- SOCKS5 handshake ----
    std::array<uint8_t, kProxyRingSize> ProxyRing{};
    int32_t ProxyWrite = 0, ProxyRead = 0;
    uint8_t ProxyStep = 0;

    // ---- reconnection ----
    int32_t LoginTail = 0;
    std::unique_ptr<ReconnectDialog> frmReconnect;  // loaded while reconnecting
    // An unloaded dialog is kept until the next pump tick: its timer may still
    // be running the handler that unloaded it.
    std::unique_ptr<ReconnectDialog> frmReconnectClosed;
    bool ReconnectAttempting = false;

    // ---- clock phases of the pump ----
    bool BlinkOn = false;
    int16_t LitDiscardImage = -1;
    int16_t ChatBlink = 0;
    bool CountdownOn = false;
    int16_t CountDown = 0;
    bool ContinueWait = false;
    int64_t TurnSecondMark = kLongAgo;      // ms of the clock of the last step
    int64_t ContinueSecondMark = kLongAgo;
    int16_t TimeoutCount = 0;
    int16_t TimeoutLimit = 0;
    int16_t ActionTime = 0;
    bool ActionWordOn = false;
    int16_t ActionWordSide = 0;
    bool DBQS_flag = false;
    int64_t DBQ_click_time = 0;
    bool VipAniOn = false;
    BoundedArray<int16_t, 0, 3> VipAniTicks, VipAniFrame;
    bool ChestOpen = false;
    int16_t ChestTicks = 0, ChestSeconds = 0;

    // ---- timers and socket of the main window ----
    std::unique_ptr<Timer> TimerBong;       // the pump, 50 ms
    std::unique_ptr<Timer> TimerKeepAlive;  // command 24 every 5000 ms
    std::unique_ptr<Timer> TimerChat;       // chat rate limit, 800 ms one-shot
    std::unique_ptr<Timer> TimerLobbyWatch; // the lobby window, 50 ms, on while LivesWithLobby
    std::unique_ptr<Winsock> Winsock1;
};

}  // namespace lanyu
