/*
 * Provides loopback network peers for tests. FreeLoopbackPort lets the kernel pick a port by
 * listening on port 0, then releases it. Microsocks runs the external proxy on such a port and
 * polls until the proxy accepts connections. UnansweredPort fills a zero-backlog listen queue with
 * one connection that is never accepted. ScriptedProxy keeps only the newest client, records that
 * client's bytes and writes what the test hands it; those bytes arrive only while events are
 * pumped, which waitForBytes does through FakeGameServer::pumpUntil.
 */
#include "socks_proxies.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QStandardPaths>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "fake_game_server.h"

namespace lanyu::test {

uint16_t FreeLoopbackPort() {
    QTcpServer s;
    // Port 0 makes the kernel choose a free port; serverPort() reads it before close() releases
    // it, and it is 0 if listen failed.
    s.listen(QHostAddress::LocalHost, 0);
    const uint16_t p = s.serverPort();
    s.close();
    return p;
}

UnansweredPort::UnansweredPort() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Any failing step below returns early with port_ still 0, which ok() reports as false;
    // getsockname fills in the port the kernel chose for the port-0 bind.
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Backlog 0: the queue is full as soon as one connection waits in it.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // A blocking connect completes in the kernel without accept(), taking the single queue slot;
    // port_ is set only after it succeeds.
    if (filler_ < 0 || ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    port_ = ntohs(a.sin_port);
}

UnansweredPort::~UnansweredPort() {
    if (filler_ >= 0) ::close(filler_);
    if (listener_ >= 0) ::close(listener_);
}

// findExecutable searches PATH and returns an empty string when microsocks is not found.
bool Microsocks::available() { return !QStandardPaths::findExecutable("microsocks").isEmpty(); }

Microsocks::~Microsocks() {
    if (proc_.state() != QProcess::NotRunning) {
        // kill() then a bounded wait, so the child is reaped before proc_ is destroyed.
        proc_.kill();
        proc_.waitForFinished(2000);
    }
}

bool Microsocks::start(const QString& user, const QString& pass) {
    port_ = FreeLoopbackPort();
    proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_.start("microsocks", {"-i", "127.0.0.1", "-p", QString::number(port_), "-u", user, "-P", pass});
    // Fails if the process does not start within 3 s, exits before it listens, or no probe
    // connects within 5 s; each probe waits up to 200 ms.
    if (!proc_.waitForStarted(3000)) return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        if (probe.waitForConnected(200)) {
            // abort() drops the probe at once, without any SOCKS handshake.
            probe.abort();
            return true;
        }
        if (proc_.state() == QProcess::NotRunning) return false;
    }
    return false;
}

ScriptedProxy::ScriptedProxy() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            // A new client replaces the old one and clears received_, so received() only ever
            // holds the latest client's bytes.
            if (client_) client_->abort();
            client_ = s;
            received_.clear();
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                // Checking s == client_ keeps a replaced socket that still emits readyRead from
                // adding to received_.
                if (s == client_) received_ += s->readAll();
            });
        }
    });
}

ScriptedProxy::~ScriptedProxy() {
    if (client_) client_->abort();
}

bool ScriptedProxy::listen() { return server_.listen(QHostAddress::LocalHost, 0); }

void ScriptedProxy::send(const QByteArray& bytes) {
    if (!client_) return;
    client_->write(bytes);
    client_->flush();
}

void ScriptedProxy::dropClient() {
    if (client_) client_->abort();
}

bool ScriptedProxy::hasClient() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }

bool ScriptedProxy::waitForBytes(int n, int limitMs) {
    // n counts all bytes from the current client, not only new ones; the result is pumpUntil's,
    // true once the condition holds within limitMs.
    return FakeGameServer::pumpUntil([&] { return received_.size() >= n; }, limitMs);
}

}  // namespace lanyu::test
