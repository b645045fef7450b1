// A hand played by script over a FakeGameServer: the script's steps send
// server frames and wait for the client's answers. The script language is
// described at the top of tools/fake-server/hand.script.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "fake_game_server.h"

namespace lanyu::test {

class ScriptedHand : public QObject {
public:
    explicit ScriptedHand(FakeGameServer& server);

    // Reads a script; false with error() set (line number and reason) when a
    // line does not parse or a frame cannot be built.
    bool load(const QString& text);
    bool loadFile(const QString& path);
    QString error() const { return error_; }

    // Milliseconds between two frames sent (0: all at once) and whether the
    // "within" limits of expect steps run (real time).
    int pace = 0;
    bool timeouts = true;
    // One line per step taken, for people.
    std::function<void(const QString&)> log;

    // Runs from the first step; call it when the server has its client.
    void start();
    // Hand every frame the client sends to this (from FakeGameServer::onFrame).
    void clientFrame(const ReceivedFrame& f);

    bool finished() const { return pc_ >= static_cast<int>(steps_.size()) && !busy_; }
    // The command the script waits for, -1 when it waits for none.
    int waitingFor() const { return waiting_ ? steps_[size_t(pc_)].cmd : -1; }
    // The operation code a command-7 wait asks for, -1 when it asks for none.
    int waitingOp() const { return waiting_ ? steps_[size_t(pc_)].op : -1; }
    // The script's line number of the current step (1-based), 0 at the end.
    int line() const;
    // Echo bytes (260, 261) of the last frame sent: a running count.
    int lastEcho() const { return sent_; }
    // Server frames sent so far.
    const std::vector<WireFrame>& sentFrames() const { return sentFrames_; }

private:
    struct Step {
        enum Kind { Send, Expect, Label, Goto, Pause } kind = Send;
        int line = 0;
        QStringList args;  // builder name and its arguments (Send)
        QString label;     // Label, Goto; the else label of Expect
        int cmd = -1, op = -1, withinMs = -1, pauseMs = 0;
    };

    bool parseLine(const QString& text, int lineNo);
    WireFrame build(const QStringList& args) const;
    void run();
    void jump(const QString& label);
    void timedOut();

    FakeGameServer& server_;
    std::vector<Step> steps_;
    std::map<QString, int> labels_;
    QString error_;
    int pc_ = 0;
    bool waiting_ = false;
    bool busy_ = false;   // a paced send or a pause is under way
    int sent_ = 0;
    std::vector<WireFrame> sentFrames_;
    QByteArray account_ = "me";  // from the login frame
    int clientTile_ = -1;        // the tile of the client's last discard
    QTimer limit_;
};

}  // namespace lanyu::test
