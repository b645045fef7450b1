// The network pump: one 50 ms tick finishes a connection, sends at most one
// queued frame, hands at most one received frame to the dispatcher and then
// runs the clock phases. Also the keep-alive and chat rate-limit timers.
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "match/match.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "transport/pump_clocks.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

// Counts a connection wait for its whole length, also when it is left by an
// exception (the client ending inside it).
struct ConnectWaitScope {
    // Counting up on entry and down in the destructor keeps ConnectWaits above zero for exactly as
    // long as a blocking connection wait is on the stack.
    explicit ConnectWaitScope(TransportState& n) : n(n) { ++n.ConnectWaits; }
    ~ConnectWaitScope() { --n.ConnectWaits; }
    TransportState& n;
};

// DBQS_Num grows by one here on every tick; EmoticonPhase clears the emoticons when it reaches 60,
// which at 50 ms a tick is three seconds.
void PollOtherSubsystems(Client& c) {
    auto& e = c.st.economy;
    refreshLeftTime(c);
    if (e.AwardAniOn != 0) PrizeNumAniStep(c);
    if (e.JadeAniStep != 0) EndJadeFinishAni(c);
    if (e.JadeFinishAniOn) EndPrizeAni(c);
    if (e.AwardReadyPending) AwardAniStep(c);
    c.st.net.DBQS_Num += 1;
    if (e.PrizeAniOn != 0) RefreshPrizePool(c);
}

// ConnectTicks grows once per tick, so a pending connection is tried only on every fourth tick
// (200 ms), and only while the receive ring holds no unread bytes.
void ConnectPhase(Client& c) {
    auto& n = c.st.net;
    if (n.Connecting && n.ConnectTicks >= 4 && RingFill(n.RecvRead, n.RecvWrite) == 0) {
        PostToLobby(c, 0x16);
        if (!WaitForConnection(c)) {
            // Refused, broken or timed out: the attempt is over. A reconnection
            // in progress makes the next one.
            n.Connecting = false;
            n.ConnectTicks = 0;
            return;
        }
        n.ConnectStarted = true;
        // The login frame gets the echo bytes as queued frames do, but it is written straight to
        // the socket rather than through the send ring.
        n.LoginFrame[260] = n.EchoBytes[0];
        n.LoginFrame[261] = n.EchoBytes[1];
        n.Winsock1->SendData(n.LoginFrame.data(), kFrameSize);
        n.SessionOn = true;
        n.SessionTicks = 0;
        n.Connecting = false;
        n.ConnectTicks = 0;
        if (c.st.economy.Prop_GameDllState > 0) PropPlugin_rec_state(c, 3, true);
    }
    // Wraps the counter also when no attempt was made, so the next try comes four ticks later.
    if (n.ConnectTicks >= 4) n.ConnectTicks = 0;
}

void SendPhase(Client& c) {
    auto& n = c.st.net;
    // SendCmd and PutSendBuff reset SendIdleTicks to 0, so a frame queued earlier in this same
    // tick waits for the next one; otherwise one frame leaves per tick.
    if (!n.SendPending || n.SendIdleTicks < 1) return;
    if (RingFill(n.SendRead, n.SendWrite) < kFrameSize) {
        n.SendPending = false;
    } else {
        Frame f{};
        for (int i = 0; i < kFrameSize; ++i) {
            f[i] = at(n.SendRing, n.SendRead);
            n.SendRead = (n.SendRead + 1) % kRingSize;
        }
        // Bytes 8 and 9 are the first value, high byte first; dividing by 8 drops its low three
        // bits, so 1032 and 1039 both give 129.
        const unsigned subCode = static_cast<unsigned>(f[8] << 8 | f[9]) / 8;
        // Each hold flag catches one matching frame, which is kept in its copy instead of being
        // sent; the flag then clears so later frames pass.
        if (f[3] == 45 && n.HoldPropA && subCode == 129) {
            n.HoldPropA = false;
            n.FrameCopyA = f;
        } else if (f[3] == 45 && c.st.shared.PlayingHand == 0 && n.HoldPropB && subCode == 386) {
            n.HoldPropB = false;
            n.FrameCopyB = f;
        } else if (n.Winsock1->State() == Winsock::sckConnected) {
            n.Winsock1->SendData(f.data(), kFrameSize);
        } else {
            n.SendPending = false;  // dropped: it has left the ring
        }
    }
    n.SendIdleTicks = 0;
}

void ReceivePhase(Client& c) {
    auto& n = c.st.net;
    auto& info = c.st.shared.info;
    // RecvIdleTicks reaches 2 on every second tick, so with no backlog a frame is taken at most
    // every 100 ms.
    if (n.RecvPending && n.RecvIdleTicks >= 2) {
        if (RingFill(n.RecvRead, n.RecvWrite) < kFrameSize) {
            n.RecvIdleTicks = 0;
            return;
        }
        const int32_t head = n.RecvRead;
        GetMsg(c);
        // Commands 16 and 21 are not dispatched during the hold: rewinding RecvRead leaves the
        // frame at the ring's head, so it is read again on later passes and every frame behind it
        // waits too.
        if (n.HoldSeatCmds && (info.cmd == 16 || info.cmd == 21)) {
            n.RecvRead = head;
            if ((info.seat & 15) != c.st.shared.custom(0).seat && !n.TimerKeepAlive->enabled())
                n.TimerKeepAlive->setEnabled(true);
        } else {
            MsgProcess(c, info);
        }
        // 1 makes the next tick's increment reach 2, draining a backlog one frame per tick; 0
        // makes the next frame wait two ticks.
        n.RecvIdleTicks = RingFill(n.RecvRead, n.RecvWrite) >= kFrameSize ? 1 : 0;
    }
    if (n.RecvIdleTicks >= 2) n.RecvIdleTicks = 0;
}

}  // namespace

void InitNetwork(Client& c) {
    auto& n = c.st.net;
    // The socket and timers are made only once; SocketConnect and SetTimerBong call this so they
    // work before any other setup.
    if (n.Winsock1) return;
    n.Winsock1 = std::make_unique<Winsock>();
    // The socket's events run under the last guard, as the timers do.
    n.Winsock1->DataArrival = [&c](int64_t total) { c.clock().runGuarded([&] { Winsock1_DataArrivalEvent(c, total); }); };
    n.Winsock1->CloseEvent = [&c] { c.clock().runGuarded([&] { Winsock1_Close(c); }); };
    n.TimerBong = std::make_unique<Timer>(c.clock(), 50, [&c] { TimerBong_Timer(c); });
    n.TimerKeepAlive = std::make_unique<Timer>(c.clock(), 5000, [&c] { TimerKeepAlive_Timer(c); });
    n.TimerChat = std::make_unique<Timer>(c.clock(), 800, [&c] { TimerChat_Timer(c); });
    n.TimerLobbyWatch = std::make_unique<Timer>(c.clock(), kLobbyWatchMs, [&c] { TimerLobbyWatch_Timer(c); });
}

// Blocks while the clock runs until the socket leaves the connecting state or kConnectTimeoutMs
// passes; a socket that did not end up connected is closed.
bool WaitForConnection(Client& c) {
    auto& n = c.st.net;
    Winsock& sock = *n.Winsock1;
    {
        ConnectWaitScope scope(n);
        c.clock().waitUntil([&sock] { return sock.State() != Winsock::sckConnecting; },
                            kConnectTimeoutMs);
    }
    if (sock.State() == Winsock::sckConnected) return true;
    sock.Close();
    return false;
}

// The pump is off for the length of the tick, since the connection wait runs the clock inside it.
// The counters grow before any phase, so each phase sees this tick counted.
void TimerBong_Timer(Client& c) {
    auto& n = c.st.net;
    n.TimerBong->setEnabled(false);
    n.frmReconnectClosed.reset();
    n.SendIdleTicks += 1;
    n.RecvIdleTicks += 1;
    n.ConnectTicks += 1;
    n.TickCounter4 += 1;
    n.SessionTicks += 1;
    n.ActionAniTicks += 1;
    PollOtherSubsystems(c);
    ConnectPhase(c);
    SendPhase(c);
    ReceivePhase(c);
    PumpClockPhases(c);
    n.TimerBong->setEnabled(true);
}

// Goes through the send ring, so it leaves on a later pump tick.
void TimerKeepAlive_Timer(Client& c) {
    CmdRec r;
    r.cmd = 24;
    r.seat = c.st.shared.custom(0).seat;
    SendCmd(c, r);
}

// One-shot: it stops itself and allows chat again 800 ms after being started.
void TimerChat_Timer(Client& c) {
    c.st.net.TimerChat->setEnabled(false);
    c.st.net.ChatAllowed = true;
}

}  // namespace lanyu

namespace lanyu {

int16_t SocketState(Client& c) {
    return c.st.net.Winsock1 ? static_cast<int16_t>(c.st.net.Winsock1->State()) : 0;
}

void SocketClose(Client& c) {
    if (c.st.net.Winsock1) c.st.net.Winsock1->Close();
}

void SocketConnect(Client& c, const QString& host, int32_t port) {
    InitNetwork(c);
    c.st.net.Winsock1->RemoteHost = host;
    c.st.net.Winsock1->RemotePort = port;
    c.st.net.Winsock1->Connect();
}

void SetTimerBong(Client& c, bool on) {
    InitNetwork(c);
    c.st.net.TimerBong->setEnabled(on);
}

}  // namespace lanyu
