// The match requests: sign-up (72), ranking (79) and the server's time (81).
#include "client/client.h"
#include "match/match.h"
#include "transport/transport.h"

namespace lanyu {

void SendMatchMsg(Client& c, Frame& buf) { PutSendBuff(c, buf); }

namespace {

// The command byte goes at 3 and the id little-endian at 16..19; id 0x01020304 gives bytes 04 03
// 02 01, and a negative id goes in its two's-complement bits.
void SendWithId(Client& c, uint8_t cmd, int32_t id) {
    Frame f{};
    f[3] = cmd;
    const auto u = static_cast<uint32_t>(id);
    for (int k = 0; k < 4; ++k) f[16 + k] = static_cast<uint8_t>(u >> (8 * k));
    SendMatchMsg(c, f);
}

}  // namespace

void Send72(Client& c, int32_t matchId) { SendWithId(c, 72, matchId); }
void Send79(Client& c, int32_t matchId) { SendWithId(c, 79, matchId); }

void Send81(Client& c) {
    Frame f{};
    f[3] = 81;
    SendMatchMsg(c, f);
    // Records when the time request was sent.
    c.st.match.TimeReqTick = c.clock().now();
}

}  // namespace lanyu
