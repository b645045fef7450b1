// Services through which the client reaches the world outside its own logic.
// The program gets the real ones; tests get ones they can drive and inspect.
#pragma once

#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lanyu {

// ---- Ending the process ------------------------------------------------------

// Thrown by the test ending service instead of leaving the process.
class ClientEnded : public std::runtime_error {
public:
    explicit ClientEnded(const std::string& reason, int code = 0)
        : std::runtime_error(reason), code(code) {}
    int code;
};

// Exit codes: an end that the player or the lobby chose, and one that is a
// failure (start-up, a refused login, a full ring, a fault, reconnection
// given up).
constexpr int kEndChosen = 0;
constexpr int kEndFailed = 1;

class Ending {
public:
    virtual ~Ending() = default;
    // Ends the client. Never returns.
    [[noreturn]] virtual void end(const std::string& reason, int code = 0) = 0;
};

// Tests: throws ClientEnded.
class ThrowingEnding : public Ending {
public:
    [[noreturn]] void end(const std::string& reason, int code = 0) override {
        ended = true;
        lastReason = reason;
        throw ClientEnded(reason, code);
    }
    bool ended = false;
    std::string lastReason;
};

// Program: runs the hooks (unload the main window and so on), then exits.
class ProcessEnding : public Ending {
public:
    [[noreturn]] void end(const std::string& reason, int code = 0) override;
    std::vector<std::function<void()>> beforeExit;
};

// ---- Message boxes -------------------------------------------------------------

// Message box button sets and answers that the client uses.
enum MsgBoxStyle { kBoxOkOnly = 0, kBoxOkCancel = 1, kBoxYesNo = 4, kBoxQuestion = 32, kBoxExclamation = 48,
                   kBoxInformation = 64 };
enum MsgBoxResult { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box; returns the button pressed.
    virtual int msgBox(const QString& text, int style = kBoxOkOnly, const QString& title = {}) = 0;
};

// Tests: records every box and answers from a queue (kAnswerOk / kAnswerYes by default).
class RecordingDialogs : public Dialogs {
public:
    struct Shown { QString text; int style; QString title; };
    int msgBox(const QString& text, int style = kBoxOkOnly, const QString& title = {}) override;
    std::vector<Shown> shown;
    std::deque<int> answers;
    bool saw(const QString& text) const;
};

// Program: QMessageBox.
class QtDialogs : public Dialogs {
public:
    int msgBox(const QString& text, int style = kBoxOkOnly, const QString& title = {}) override;
};

// ---- Opening pages in the user's browser -----------------------------------------

class Browser {
public:
    virtual ~Browser() = default;
    // Opens url in the user's browser; only http and https addresses are taken.
    virtual bool open(const QUrl& url) = 0;
    static bool allowed(const QUrl& url);
};

// Tests: records the addresses it was asked to open.
class RecordingBrowser : public Browser {
public:
    bool open(const QUrl& url) override;
    std::vector<QString> opened;
};

// Program: QDesktopServices.
class DesktopBrowser : public Browser {
public:
    bool open(const QUrl& url) override;
};

// ---- Screen -------------------------------------------------------------------

// The screen size in pixels, as the layout sees it; tests set it.
class Screen {
public:
    virtual ~Screen() = default;
    virtual int widthPx() const = 0;
    virtual int heightPx() const = 0;
};

class FixedScreen : public Screen {
public:
    FixedScreen(int w = 1280, int h = 1024) : w(w), h(h) {}
    int widthPx() const override { return w; }
    int heightPx() const override { return h; }
    int w, h;
};

class QtScreen : public Screen {
public:
    int widthPx() const override;
    int heightPx() const override;
};

}  // namespace lanyu
