// Window messages between top-level windows of different programs, the way the
// lobby and the client talk: a window is found by its title, messages are
// posted to it (fire and forget) or sent (the sender waits for the answer).
//
// Each window that takes messages listens on a local socket whose name is
// derived from its title, in the user's runtime folder and readable by the user
// only. A connection carries message records one after another:
//   uint32 kind (0 posted, 1 sent), uint32 msg, int32 wParam, int32 lParam,
// little-endian; a sent message is answered with one int32 result before the
// sender writes its next record.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace lanyu {

struct WindowMessage {
    uint32_t msg = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
    bool sent = false;  // the sender waits for the answer
};

constexpr uint32_t WM_SYSCOMMAND = 0x112;
constexpr int32_t SC_MINIMIZE = 0xF020;
constexpr int32_t SC_RESTORE = 0xF120;

// The socket name of the window with this title (a full path).
QString windowChannelPath(const QString& title);  // empty when no safe folder exists

// FindWindow: true when a window of this title takes messages now.
bool FindWindowByTitle(const QString& title);

// The sending side of one thread. A window handles the messages given to it
// in the order they were given, so everything this messenger posts or sends to
// one title travels on one connection, kept open for the next message and
// opened again when the window behind it went away. Use it from one thread.
class WindowMessenger {
public:
    WindowMessenger();
    ~WindowMessenger();
    WindowMessenger(WindowMessenger&&) noexcept;
    WindowMessenger& operator=(WindowMessenger&&) noexcept;

    // PostMessage: hands the message over and returns; false when no window
    // of this title takes messages.
    bool post(const QString& title, uint32_t msg, int32_t wParam = 0, int32_t lParam = 0);

    // SendMessage: hands the message over and blocks (no events run
    // meanwhile) until the window has handled it. No value when no such
    // window exists; the time-out keeps a hung peer from freezing us for
    // ever, and counts as handled with result 0.
    std::optional<int32_t> send(const QString& title, uint32_t msg, int32_t wParam, int32_t lParam,
                                int timeoutMs = 5000);

    // FindWindow for a window this messenger talks to: true while a window of
    // this title takes messages. The link is kept, so asking again and again
    // costs no new connection while the window stays.
    bool reachable(const QString& title);

private:
    QLocalSocket* deliver(const QString& title, const QByteArray& record);
    void drop(const QString& title);

    std::map<QString, std::unique_ptr<QLocalSocket>> links_;
};

// The message endpoint of one top-level window. Messages are handed to the
// window procedure on the thread that owns the channel, as its event loop
// runs; a sent message's answer is the procedure's result.
class WindowChannel : public QObject {
    Q_OBJECT
public:
    using WindowProc = std::function<int32_t(const WindowMessage&)>;

    explicit WindowChannel(WindowProc proc, QObject* parent = nullptr);
    ~WindowChannel() override;

    // Takes the title. False when the title is empty or another live window
    // holds it; a socket left behind by a dead window is taken over.
    bool open(const QString& title);
    // The window goes away: nothing reaches it any more.
    void close();
    bool isOpen() const;
    QString title() const { return title_; }

    void setWindowProc(WindowProc proc) { proc_ = std::move(proc); }

private:
    void onNewConnection();
    void onReadable(QLocalSocket* s);

    WindowProc proc_;
    QString title_;
    std::unique_ptr<QLocalServer> server_;
    // The senders' connections; they are not children of the channel, as one
    // may be in the middle of a message when the window goes away.
    std::vector<QPointer<QLocalSocket>> links_;
};

}  // namespace lanyu
