// SOCKS5 peers for the tests: a real microsocks with user and password, and a
// scripted proxy whose replies the test writes byte by byte.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>

namespace lanyu::test {

// microsocks -i 127.0.0.1 -p PORT -u USER -P PASS, on a free loopback port.
class Microsocks {
public:
    ~Microsocks();
    // Starts it and waits until it takes connections; false when it cannot.
    bool start(const QString& user, const QString& pass);
    uint16_t port() const { return port_; }
    static bool available();

private:
    QProcess proc_;
    uint16_t port_ = 0;
};

// Accepts one connection at a time, records what the client sends and sends
// only what the test tells it to.
class ScriptedProxy : public QObject {
public:
    ScriptedProxy();
    ~ScriptedProxy() override;
    bool listen();
    uint16_t port() const { return server_.serverPort(); }
    void send(const QByteArray& bytes);
    void dropClient();
    const QByteArray& received() const { return received_; }
    bool waitForBytes(int n, int limitMs = 5000);
    bool hasClient() const;

private:
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    QByteArray received_;
};

// A free port on 127.0.0.1 that nothing listens on.
uint16_t FreeLoopbackPort();

// A port on 127.0.0.1 that takes no new connection: its listen queue holds one
// connection that is never accepted, so the kernel drops every further
// connection request and a client stays connecting until it gives up.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    uint16_t port() const { return port_; }
    bool ok() const { return port_ != 0; }

private:
    int listener_ = -1;
    int filler_ = -1;
    uint16_t port_ = 0;
};

}  // namespace lanyu::test
