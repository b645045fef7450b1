// A scripted game server on 127.0.0.1: it records every frame it receives,
// answers frames of given commands with given frames, and closes or drops the
// link when told. It runs on the test's own thread, so the client and the
// server both move whenever Qt events are processed.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace lanyu::test {

using WireFrame = std::array<uint8_t, 272>;

// Copies bytes into a frame from offset on (a test's own frame, so in range).
inline void putBytes(WireFrame& f, int offset, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i) f.at(size_t(offset + i)) = static_cast<uint8_t>(bytes[i]);
}

struct ReceivedFrame {
    int connection = 0;  // 1 for the first accepted connection, and so on
    WireFrame bytes{};
    int cmd() const { return bytes[3]; }
};

class FakeGameServer : public QObject {
public:
    FakeGameServer();
    ~FakeGameServer() override;

    // Listens on 127.0.0.1 at a free port (or the one given).
    bool listen(uint16_t port = 0);
    uint16_t port() const;
    // Stops accepting new connections (the current one stays).
    void stopListening();

    // Frames sent back whenever a frame of that command arrives.
    void answer(int cmd, std::vector<WireFrame> replies);
    // Sends bytes on the current connection.
    void send(const QByteArray& bytes);
    void send(const WireFrame& f);
    // Drops the current connection.
    void dropClient();

    // Called for every whole frame as it arrives, before it is answered.
    std::function<void(const ReceivedFrame&)> onFrame;

    const std::vector<ReceivedFrame>& frames() const { return frames_; }
    int connections() const { return connections_; }
    bool hasClient() const;

    // Processes Qt events until the condition holds or limitMs of real time
    // have passed (a safety bound, not a measurement); returns the condition.
    static bool pumpUntil(const std::function<bool()>& done, int limitMs = 5000);
    bool waitForFrames(size_t n, int limitMs = 5000);
    bool waitForConnections(int n, int limitMs = 5000);

private:
    void onConnection();
    void onData();

    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    QByteArray partial_;
    std::vector<ReceivedFrame> frames_;
    std::map<int, std::vector<WireFrame>> answers_;
    int connections_ = 0;
};

// Frame builders as the server writes them.
WireFrame ServerFrame(int cmd, int kind = 0, int seat = 0, int extra = 0,
                      std::array<int, 4> values = {0, 0, 0, 0});
// Command 18: result in byte 15, time-out limit in byte 9, half the turn
// seconds in byte 11, an advertisement address from byte 16.
WireFrame LoginReply(int result, int timeoutLimit = 0, int halfTurnSeconds = 5,
                     const QByteArray& adUrl = {});
// Command 16 kind 2 (a new game) carrying the reconnection token in 268..271,
// least significant byte first.
WireFrame NewGameWithToken(uint32_t token, int dealerSeat = 1);
QByteArray Bytes(const WireFrame& f);

}  // namespace lanyu::test
