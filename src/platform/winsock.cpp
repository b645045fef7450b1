/*
 * Puts a QTcpSocket behind Impl, turns its signals into the DataArrival and CloseEvent callbacks,
 * and maps its states onto four codes. failed records an error so that State reports 9 once the
 * socket is unconnected. closing marks the aborts this class makes itself, so the disconnected
 * signal they raise produces no CloseEvent.
 */
#include "platform/winsock.h"

#include <QTcpSocket>

namespace lanyu {

struct Winsock::Impl {
    QTcpSocket sock;
    bool failed = false;   // the last connection attempt or connection broke with an error
    bool closing = false;  // Close() is dropping the socket: no Close event
};

Winsock::Winsock() : d(std::make_unique<Impl>()) {
    QObject::connect(&d->sock, &QTcpSocket::readyRead, [this] {
        if (DataArrival) DataArrival(d->sock.bytesAvailable());
    });
    // A peer close is kept out of failed, so State gives 0 instead of 9 afterwards.
    QObject::connect(&d->sock, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
        // A peer closing the link is the Close event, not an error.
        if (e != QAbstractSocket::RemoteHostClosedError) d->failed = true;
    });
    QObject::connect(&d->sock, &QTcpSocket::disconnected, [this] {
        if (d->closing) return;
        if (CloseEvent) CloseEvent();
    });
}

Winsock::~Winsock() {
    d->closing = true;
    d->sock.abort();
}

void Winsock::Connect() {
    // The old connection is aborted with closing set, so dropping it raises no CloseEvent, and
    // clearing failed starts the new attempt without an old error.
    d->closing = true;
    d->sock.abort();
    d->closing = false;
    d->failed = false;
    // The port is masked to 16 bits; for example, 65616 (65536 + 80) connects to port 80.
    d->sock.connectToHost(RemoteHost, static_cast<quint16>(RemotePort & 0xFFFF));
}

void Winsock::SendData(const QByteArray& bytes) {
    if (d->sock.state() != QAbstractSocket::ConnectedState) return;
    d->sock.write(bytes);
    d->sock.flush();
}

void Winsock::SendData(const uint8_t* bytes, int n) {
    SendData(QByteArray(reinterpret_cast<const char*>(bytes), n));
}

QByteArray Winsock::GetData() { return d->sock.readAll(); }

void Winsock::Close() {
    d->closing = true;
    d->sock.abort();
    d->closing = false;
    d->failed = false;
}

// Host lookup counts as connecting. Every other unconnected state gives 9 only if an error
// occurred since the last Connect or Close.
int Winsock::State() const {
    switch (d->sock.state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return sckConnecting;
    case QAbstractSocket::ConnectedState:
        return sckConnected;
    case QAbstractSocket::UnconnectedState:
        return d->failed ? sckError : sckClosed;
    default:  // bound, listening, closing
        return d->failed ? sckError : sckClosed;
    }
}

}  // namespace lanyu
