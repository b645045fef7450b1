/*
 * Runs a one-connection TCP server on the test's thread. It slices the client's byte stream into
 * 272-byte frames, records each one and replies with frames scripted per command byte; the free
 * functions build the frames the server sends. Nothing moves except while Qt events are processed,
 * which pumpUntil does. Only the most recently accepted socket is read from or written to.
 */
#include "fake_game_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>

namespace lanyu::test {

FakeGameServer::FakeGameServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { onConnection(); });
}

FakeGameServer::~FakeGameServer() {
    if (client_) client_->abort();
}

bool FakeGameServer::listen(uint16_t port) { return server_.listen(QHostAddress::LocalHost, port); }
uint16_t FakeGameServer::port() const { return server_.serverPort(); }
void FakeGameServer::stopListening() { server_.close(); }

void FakeGameServer::answer(int cmd, std::vector<WireFrame> replies) { answers_[cmd] = std::move(replies); }

void FakeGameServer::send(const QByteArray& bytes) {
    if (!client_) return;
    client_->write(bytes);
    client_->flush();
}

void FakeGameServer::send(const WireFrame& f) { send(Bytes(f)); }

void FakeGameServer::dropClient() {
    if (!client_) return;
    client_->abort();
    client_->deleteLater();
    client_ = nullptr;
}

bool FakeGameServer::hasClient() const {
    return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

void FakeGameServer::onConnection() {
    // Drains every pending connection. Each one aborts and replaces the current client, so only
    // the newest link is read or answered.
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        if (client_) {
            client_->abort();
            client_->deleteLater();
        }
        client_ = s;
        // Frames go out as they are written: the tests' clock runs faster
        // than the real time a held-back frame would wait for.
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // A new link starts with an empty buffer, so half a frame from the old link never joins
        // the new stream. connections_ numbers the frames that arrive afterwards.
        partial_.clear();
        ++connections_;
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
            // Ignores data still arriving on a socket that has since been replaced.
            if (s == client_) onData();
        });
    }
}

void FakeGameServer::onData() {
    partial_ += client_->readAll();
    // Bytes build up until a whole frame is there, and a shorter tail waits for the next read. For
    // example, 600 bytes give two frames and leave 56 buffered.
    while (partial_.size() >= 272) {
        ReceivedFrame r;
        r.connection = connections_;
        for (int i = 0; i < 272; ++i) r.bytes[i] = static_cast<uint8_t>(partial_[i]);
        partial_.remove(0, 272);
        frames_.push_back(r);
        // For each frame: it is recorded, then onFrame is called, then that command's scripted
        // replies are sent, all before the next frame is sliced.
        if (onFrame) onFrame(r);
        auto it = answers_.find(r.cmd());
        if (it != answers_.end())
            for (const auto& f : it->second) send(f);
    }
}

bool FakeGameServer::pumpUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // The deadline is checked only between event rounds, and each round waits at most 5 ms.
        // The condition is tested once more before the function gives up.
        if (t.elapsed() > limitMs) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

bool FakeGameServer::waitForFrames(size_t n, int limitMs) {
    return pumpUntil([&] { return frames_.size() >= n; }, limitMs);
}

bool FakeGameServer::waitForConnections(int n, int limitMs) {
    return pumpUntil([&] { return connections_ >= n; }, limitMs);
}

WireFrame ServerFrame(int cmd, int kind, int seat, int extra, std::array<int, 4> values) {
    WireFrame f{};
    // The command goes big-endian in bytes 2-3, and kind, seat and extra in bytes 5-7. The four
    // values follow as big-endian 16-bit words in bytes 8-15. For example, values[1] = 300 gives
    // bytes 10-11 = 0x01, 0x2C.
    f[2] = static_cast<uint8_t>((cmd >> 8) & 0xFF);
    f[3] = static_cast<uint8_t>(cmd & 0xFF);
    f[5] = static_cast<uint8_t>(kind);
    f[6] = static_cast<uint8_t>(seat);
    f[7] = static_cast<uint8_t>(extra);
    for (int i = 0; i < 4; ++i) {
        f[8 + 2 * i] = static_cast<uint8_t>((values[i] >> 8) & 0xFF);
        f[9 + 2 * i] = static_cast<uint8_t>(values[i] & 0xFF);
    }
    return f;
}

WireFrame LoginReply(int result, int timeoutLimit, int halfTurnSeconds, const QByteArray& adUrl) {
    WireFrame f = ServerFrame(18, 0, 0, 0, {timeoutLimit, halfTurnSeconds, 0, result});
    // The address is copied into bytes 16 to 115 only, so anything past 100 bytes is dropped.
    for (int i = 0; i < adUrl.size() && 16 + i <= 115; ++i) f[16 + i] = static_cast<uint8_t>(adUrl[i]);
    return f;
}

WireFrame NewGameWithToken(uint32_t token, int dealerSeat) {
    WireFrame f = ServerFrame(16, 0, dealerSeat, 0, {0, 0, 0, 2});
    // For example, token 0x01020304 is written as 04 03 02 01 in bytes 268 to 271.
    for (int i = 0; i < 4; ++i) f[268 + i] = static_cast<uint8_t>(token >> (8 * i));
    return f;
}

QByteArray Bytes(const WireFrame& f) {
    return QByteArray(reinterpret_cast<const char*>(f.data()), static_cast<int>(f.size()));
}

}  // namespace lanyu::test
