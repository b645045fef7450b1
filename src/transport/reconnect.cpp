// Reconnection after a lost link: a hidden dialog whose timers make one attempt
// every 3000 ms, each sending the reconnect frame on a fresh connection.
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "transport/transport.h"

namespace lanyu {

namespace {
constexpr int kLastAttempt = 2000;  // attempts are counted 1 to 2001
}

void LoadReconnectDialog(Client& c) {
    auto& n = c.st.net;
    if (n.frmReconnect) return;  // loaded already: its timers go on
    auto d = std::make_unique<ReconnectDialog>();
    d->TimerReconnect = std::make_unique<Timer>(c.clock(), 1, [&c] { TimerReconnect_Timer(c); });
    d->TimerCount = std::make_unique<Timer>(c.clock(), 3000, [&c] { TimerCount_Timer(c); });
    d->ReconnectTries = 0;
    d->ReconnectCountdown = 0;
    d->TimerReconnect->setEnabled(true);
    n.frmReconnect = std::move(d);
}

void UnloadReconnectDialog(Client& c) {
    auto& n = c.st.net;
    if (!n.frmReconnect) return;
    n.frmReconnect->TimerReconnect->setEnabled(false);
    n.frmReconnect->TimerCount->setEnabled(false);
    n.frmReconnectClosed = std::move(n.frmReconnect);
}

void TimerReconnect_Timer(Client& c) {
    ReconnectDialog* d = c.st.net.frmReconnect.get();
    if (!d) return;
    d->ReconnectCountdown -= 1;
    if (d->ReconnectCountdown < 1) {
        d->TimerReconnect->setEnabled(false);
        d->ReconnectCountdown = 0;
        d->TimerCount->setEnabled(true);
    }
}

void TimerCount_Timer(Client& c) {
    auto& n = c.st.net;
    ReconnectDialog* d = n.frmReconnect.get();
    if (!d) return;
    // An attempt still waiting for its connection is not interrupted by the next.
    if (n.ConnectWaits > 0 || n.ReconnectAttempting) return;
    if (n.Winsock1->State() == Winsock::sckConnected) {
        d->TimerCount->setEnabled(false);
        UnloadReconnectDialog(c);
        return;
    }
    if (d->ReconnectTries <= kLastAttempt) {
        d->ReconnectTries += 1;
        n.ReconnectAttempting = true;
        struct Done {
            bool& f;
            ~Done() { f = false; }
        } done{n.ReconnectAttempting};
        ReconnectServer(c, n.LoginFrame);
        return;
    }
    c.dialogs().msgBox(QStringLiteral("重连失败，请检查您的网络！"), kBoxOkOnly);
    RestoreLobbyWindow(c);
    c.End("reconnection failed", kEndFailed);
}

void ReconnectServer(Client& c, Frame& buf) {
    auto& n = c.st.net;
    SysmsgClear(c, 0);
    SysmsgClear(c, 1);
    SysmsgAdd(c, 0, QStringLiteral("正在重新连接服务器..."));
    buf[3] = 28;
    buf[260] = n.EchoBytes[0];
    buf[261] = n.EchoBytes[1];
    const auto tail = static_cast<uint32_t>(n.LoginTail);
    for (int i = 0; i < 4; ++i) buf[268 + i] = static_cast<uint8_t>(tail >> (8 * i));
    n.ProxyDone = true;
    n.Winsock1->Close();
    if (n.ProxyType == 0) {
        // A frame cut off by the lost link would never complete: the new
        // connection's stream starts with a whole frame. Whole frames still
        // waiting are dispatched as usual.
        const int32_t partial = RingFill(n.RecvRead, n.RecvWrite) % kFrameSize;
        n.RecvWrite = (n.RecvWrite - partial + kRingSize) % kRingSize;
        n.Winsock1->RemoteHost = n.ServerHost;
        n.Winsock1->RemotePort = n.ServerPort;
        n.Winsock1->Connect();
        n.Connecting = true;
        n.ConnectTicks = 0;
    } else if (n.ProxyType == 5) {
        n.Connecting = false;
        ProxyConnect(c);
    }
}

}  // namespace lanyu
