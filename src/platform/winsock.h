// The client's one TCP socket, with the properties, methods, states and events
// that the transport expects of it, on QTcpSocket.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QTcpSocket;

namespace lanyu {

class Winsock {
public:
    enum StateCode { sckClosed = 0, sckConnecting = 6, sckConnected = 7, sckError = 9 };

    Winsock();
    ~Winsock();
    Winsock(const Winsock&) = delete;
    Winsock& operator=(const Winsock&) = delete;

    QString RemoteHost;
    int32_t RemotePort = 0;

    // Starts connecting to RemoteHost:RemotePort; State becomes 6, then 7 or 9.
    void Connect();
    // Queues bytes for sending; ignored unless connected.
    void SendData(const QByteArray& bytes);
    void SendData(const uint8_t* bytes, int n);
    // Every byte received and not yet taken.
    QByteArray GetData();
    // Drops the connection at once; State becomes 0. Raises no Close event.
    void Close();
    int State() const;

    // Raised when bytes have arrived (argument: how many are waiting).
    std::function<void(int64_t)> DataArrival;
    // Raised when the peer has closed the connection.
    std::function<void()> CloseEvent;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace lanyu
