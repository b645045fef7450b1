// The transport's procedures that other subsystems call: frames and rings, the
// network pump and its timers, the SOCKS5 handshake, reconnection, leaving the
// table.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "shared/lobby_link.h"
#include "client/records.h"

namespace lanyu {

class Client;

// ---- frames and rings ----
// Builds the frame of r and queues it in the send ring.
void SendCmd(Client& c, CmdRec& r);
// Stamps the echo bytes into buf(260..261) and queues the frame.
void PutSendBuff(Client& c, Frame& buf);
void ResetNetBuffers(Client& c);
// Takes the frame at the receive ring's read index into Msg and info.
void GetMsg(Client& c);
// Decodes a frame's header as the receiving side reads it.
CmdRec DecodeHeader(const Frame& f);
// Bytes waiting in a ring with these indexes.
int32_t RingFill(int32_t read, int32_t write);
void Winsock1_DataArrival(Client& c, const QByteArray& bytes);
void Winsock1_Close(Client& c);
// The socket's whole intake: reads what waits and hands it on.
void Winsock1_DataArrivalEvent(Client& c, int64_t bytesTotal);

// ---- the game socket Winsock1 ----
// State (0 closed, 6 connecting, 7 connected, 9 error), Close, and Connect to
// a host and port.
int16_t SocketState(Client& c);
void SocketClose(Client& c);
void SocketConnect(Client& c, const QString& host, int32_t port);
// Switches the 50 ms pump TimerBong on or off.
void SetTimerBong(Client& c, bool on);

// ---- network pump ----
// Creates the socket and the main window's network timers (all off), once.
void InitNetwork(Client& c);
void TimerBong_Timer(Client& c);
void TimerKeepAlive_Timer(Client& c);
void TimerChat_Timer(Client& c);
// Waits, letting events run, until the socket is connected or has given up;
// a wait that runs out closes the socket. Returns whether it is connected.
bool WaitForConnection(Client& c);
constexpr int kConnectTimeoutMs = 10000;
constexpr int kCloseTimeoutMs = 3000;

// ---- SOCKS5 ----
void ProxyResetBuffer(Client& c);
void ProxyConnect(Client& c);
void ProxySend(Client& c);
void ProxyReceive(Client& c);

// ---- reconnection ----
void LoadReconnectDialog(Client& c);
void UnloadReconnectDialog(Client& c);
void TimerReconnect_Timer(Client& c);
void TimerCount_Timer(Client& c);
void ReconnectServer(Client& c, Frame& buf);

// ---- leaving the table ----
void exitBianma(Client& c);
void ResetToIdle(Client& c);
// The watch on the lobby window, at the pump's pace, whatever else the client
// waits for (a connection, a login reply, a reconnection): until the server
// accepts a login, and again from every return to idle, a client whose lobby
// window has gone ends, since nothing can bring it to a table any more and it
// would hold the single-instance lock. A client at a table plays on.
void TimerLobbyWatch_Timer(Client& c);
// Start-up and the return to idle: the client lives with its lobby window.
void WatchLobbyWindow(Client& c);
// An accepted login or reconnection: the client plays on without its lobby.
void LobbyLoginAccepted(Client& c);
constexpr int kLobbyWatchMs = 50;

// ---- incoming chat (command 19 body) ----
// Runs inside GetMsg for every command 19, before the read index moves on.
void GetMsgChat(Client& c);

}  // namespace lanyu
