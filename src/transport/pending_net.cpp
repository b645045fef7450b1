// Least definitions of transport procedures still being built; each goes when
// the real one lands.
#include "transport/client.h"
#include "transport/transport.h"

namespace lanyu {

// Will send the leave frame and close the socket.
void exitBianma(Client&) {}
// Will stop the pump, close the socket, empty the table and minimise the window.
void ResetToIdle(Client& c) { c.st.shared.PlayingHand = 0; c.st.shared.AnNiuOn(2) = true; }
// Will empty the receive and send rings.
void ResetNetBuffers(Client&) {}
// Will start the SOCKS5 handshake.
void ProxyConnect(Client&) {}
// Will report the game socket's state; no socket yet, so closed.
int16_t SocketState(Client&) { return 0; }
// Will close the game socket.
void SocketClose(Client&) {}
// Will open the game socket.
void SocketConnect(Client&, const QString&, int32_t) {}
// Will switch the pump timer.
void SetTimerBong(Client&, bool) {}

}  // namespace lanyu
