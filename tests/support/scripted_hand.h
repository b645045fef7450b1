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
    // Overrides for a run with its own timing (-1: as the script says): the
    // countdown seconds of every offer, the milliseconds an expect step waits
    // (its "within") and the milliseconds of every pause.
    int offerSeconds = -1;
    int withinMs = -1;
    int pauseMs = -1;
    // The client's answers are told by the turn token of the offer they
    // answer (byte 7), as a server does: a command 2 or 7 that carries
    // another token than the last offer's answers an earlier offer and is let
    // by. An answer to the last offer that is not the one waited for ends the
    // expect step at once, as when its time runs out: a command 7 with
    // another operation (a pass, another claim), or a pass when a discard is
    // waited for and no discard follows it within a second.
    bool answersByToken = false;
    // How many times the hand is played: the steps from the first new-hand
    // to the client's first ready (expect 16) after it run again, a fresh
    // deal each time, until the client has been ready this many times; then
    // the script goes on after them.
    int hands = 1;
    // Called when the client is ready after a hand, with the hand's number
    // (from 1).
    std::function<void(int)> handEnded;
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
    // Ends the current expect step without its frame: on at its else label,
    // or at the next step.
    void leaveWait(const QString& why);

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
    int handStart_ = -1, handEnd_ = -1;  // steps of the hand's new-hand and ready
    int handsPlayed_ = 0;
    int offerToken_ = -1;  // the turn token of the last offer sent
    bool passed_ = false;  // the client passed where a discard is waited for
    QTimer limit_;
};

}  // namespace lanyu::test
