// A client whose dispatcher is fed frames built in the test, as the pump
// hands them over.
#pragma once

#include <QByteArray>

#include "dispatch/dispatch.h"
#include "support/fake_game_server.h"
#include "table/table_fixture.h"
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu::test {

// Hands a server frame to the dispatcher as the pump does.
inline void DispatchFrame(Client& c, const WireFrame& f) {
    std::copy(f.begin(), f.end(), c.st.shared.Msg.begin());
    c.st.shared.info = DecodeHeader(c.st.shared.Msg);
    MsgProcess(c, c.st.shared.info);
}

// A client with its main window whose dispatcher the test feeds.
class FrameTest : public TableTest {
protected:
    void dispatch(const WireFrame& f) { DispatchFrame(c, f); }
};

class ArmTest : public FrameTest {
protected:
    // The table as a seated client has it before a hand: laid out, records reset.
    ArmTest() {
        InitNetwork(c);
        startUp(1024, 768);
        InitDesk(c);
        OperInit(c);
    }

    // The local player sits at seat index own; the sides get their seat bits.
    void seatAt(int own) {
        for (int side = 0; side <= 3; ++side)
            c.st.shared.custom(side).seat = static_cast<uint8_t>(1 << ((own + 4 - side) % 4));
    }
    int32_t sendFill() const { return RingFill(c.st.net.SendRead, c.st.net.SendWrite); }
};

}  // namespace lanyu::test
