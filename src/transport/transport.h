// Procedures of the transport subsystem that other subsystems call.
#pragma once

#include <QString>
#include <cstdint>

#include "transport/lobby_link.h"

namespace lanyu {

class Client;

// ---- Leaving the table and returning to idle ---------------------------------------
void exitBianma(Client& c);   // sends the leave frame straight on the socket
void ResetToIdle(Client& c);  // idle, minimised, unconnected table

// ---- Rings, socket, pump and proxy --------------------------------------------------
void ResetNetBuffers(Client& c);  // empties both rings
void ProxyConnect(Client& c);     // starts the SOCKS5 handshake on the game socket
// The game socket Winsock1: State (0 closed, 6 connecting, 7 connected, 9 error),
// Close, and Connect to a host and port.
int16_t SocketState(Client& c);
void SocketClose(Client& c);
void SocketConnect(Client& c, const QString& host, int32_t port);
// Switches the 50 ms pump TimerBong on or off.
void SetTimerBong(Client& c, bool on);

}  // namespace lanyu
