// The SOCKS5 handshake (user name and password method) that opens the link to
// the game server through a proxy.
#include <QStringList>

#include "mainwindow/mainwindow.h"
#include "platform/gbk.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

int32_t ProxyFill(const TransportState& n) {
    return ((n.ProxyWrite - n.ProxyRead) % kProxyRingSize + kProxyRingSize) % kProxyRingSize;
}

uint8_t ProxyByte(const TransportState& n, int i) {
    return n.ProxyRing[static_cast<size_t>((n.ProxyRead + i) % kProxyRingSize)];
}

// One byte per character, its code in the client's code page (GBK); a
// character that takes two bytes there becomes 0.
void AppendSingleBytes(QByteArray& out, const QString& text, int count) {
    for (int i = 0; i < count; ++i) {
        const QByteArray code = i < text.size() ? toGbk(QString(text[i])) : QByteArray();
        out.append(code.size() == 1 ? code[0] : '\0');
    }
}

uint8_t AddressPart(const QStringList& parts, int i) {
    if (i >= parts.size()) return 0;
    bool ok = false;
    const int v = parts[i].trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : 0;
}

void ProxyFailed(Client& c, const QString& text) {
    c.dialogs().msgBox(text, kBoxOkOnly);
    c.st.net.Winsock1->Close();
}

// Length of a whole connect reply, 0 while it cannot be told yet, -1 for an
// address type that does not exist.
int ConnectReplyLength(const TransportState& n) {
    const int fill = ProxyFill(n);
    if (fill < 4) return 0;
    switch (ProxyByte(n, 3)) {
    case 1: return 10;
    case 4: return 22;
    case 3: return fill < 5 ? 0 : 7 + ProxyByte(n, 4);
    default: return -1;
    }
}

void ProxySucceeded(Client& c, int replyLength) {
    auto& n = c.st.net;
    // Whatever followed the reply already belongs to the game server's stream.
    QByteArray rest;
    for (int i = replyLength; i < ProxyFill(n); ++i) rest.append(static_cast<char>(ProxyByte(n, i)));
    ProxyResetBuffer(c);
    n.ProxyDone = true;
    if (!rest.isEmpty()) Winsock1_DataArrival(c, rest);
    PostToLobby(c, 0x303);
    SysmsgClear(c, 0);
    SysmsgAdd(c, 0, QStringLiteral("连接代理服务器成功！"));
    n.Winsock1->SendData(n.LoginFrame.data(), kFrameSize);
    n.TimerBong->setEnabled(true);
}

}  // namespace

void ProxyResetBuffer(Client& c) {
    c.st.net.ProxyWrite = 0;
    c.st.net.ProxyRead = 0;
}

void ProxyConnect(Client& c) {
    auto& n = c.st.net;
    InitNetwork(c);
    ResetNetBuffers(c);
    n.ProxyDone = false;
    n.Winsock1->RemoteHost = n.ProxyHost;
    n.Winsock1->RemotePort = n.ProxyPort;
    n.Winsock1->Connect();
    if (!WaitForConnection(c)) {
        // A reconnection simply tries again; otherwise the user learns why
        // nothing happens.
        if (!n.frmReconnect) c.dialogs().msgBox(QStringLiteral("请求代理失败！"), kBoxOkOnly);
        return;
    }
    n.ConnectStarted = true;
    n.ProxyStep = 0;
    ProxyResetBuffer(c);
    n.ProxyStep = 1;
    ProxySend(c);
    n.SessionOn = true;
    n.SessionTicks = 0;
}

void ProxySend(Client& c) {
    auto& n = c.st.net;
    QByteArray m;
    switch (n.ProxyStep) {
    case 1:
        m = QByteArray("\x05\x02\x00\x02", 4);
        n.ProxyStep = 2;
        break;
    case 3:
        m.append('\x01');
        m.append(static_cast<char>(n.ProxyUserLen));
        AppendSingleBytes(m, n.ProxyUser, n.ProxyUserLen);
        m.append(static_cast<char>(n.ProxyPassLen));
        AppendSingleBytes(m, n.ProxyPass, n.ProxyPassLen);
        n.ProxyStep = 4;
        break;
    case 5: {
        m = QByteArray("\x05\x01\x00\x01", 4);
        const QStringList parts = n.ServerHost.split('.');
        for (int i = 0; i < 4; ++i) m.append(static_cast<char>(AddressPart(parts, i)));
        m.append(static_cast<char>((n.ServerPort / 256) & 0xFF));
        m.append(static_cast<char>(n.ServerPort & 0xFF));
        n.ProxyStep = 6;
        break;
    }
    default:
        return;
    }
    ProxyResetBuffer(c);
    n.Winsock1->SendData(m);
}

// A reply is judged once all of its bytes are in, however the proxy's answer
// was split across deliveries.
void ProxyReceive(Client& c) {
    auto& n = c.st.net;
    if (ProxyFill(n) < 2) return;
    const uint8_t b0 = ProxyByte(n, 0), b1 = ProxyByte(n, 1);
    switch (n.ProxyStep) {
    case 2:
        if (b0 == 0x05 && (b1 == 0x00 || b1 == 0x02)) {
            n.ProxyStep = b1 == 0x02 ? 3 : 5;
            ProxySend(c);
        } else {
            ProxyFailed(c, QStringLiteral("请求代理失败！"));
        }
        break;
    case 4:
        if (b0 == 0x01 && b1 == 0x00) {
            n.ProxyStep = 5;
            ProxySend(c);
        } else {
            ProxyFailed(c, QStringLiteral("代理服务器用户验证失败！"));
        }
        break;
    case 6: {
        if (b0 != 0x05 || b1 != 0x00) {
            ProxyFailed(c, QStringLiteral("通过代理连接主站失败！"));
            break;
        }
        const int length = ConnectReplyLength(n);
        if (length < 0) {
            ProxyFailed(c, QStringLiteral("通过代理连接主站失败！"));
        } else if (length > 0 && ProxyFill(n) >= length) {
            n.ProxyStep = 0;
            ProxySucceeded(c, length);
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace lanyu
