// Window messages between top-level windows of different programs, the way the
// lobby and the client talk: a window is found by its title, messages are
// posted to it (fire and forget) or sent (the sender waits for the answer).
//
// Each window that takes messages listens on a local socket whose name is
// derived from its title, in the user's runtime folder and readable by the user
// only. One connection carries one message record:
//   uint32 kind (0 posted, 1 sent), uint32 msg, int32 wParam, int32 lParam,
// little-endian; a sent message is answered with one int32 result.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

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

// PostMessage: hands the message over and returns; false when no window of
// this title takes messages.
bool PostWindowMessage(const QString& title, uint32_t msg, int32_t wParam = 0, int32_t lParam = 0);

// SendMessage: hands the message over and blocks (no events run meanwhile)
// until the window has handled it. No value when no such window exists; the
// time-out keeps a hung peer from freezing us for ever, and counts as handled
// with result 0.
std::optional<int32_t> SendWindowMessage(const QString& title, uint32_t msg, int32_t wParam,
                                         int32_t lParam, int timeoutMs = 5000);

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
};

}  // namespace lanyu
