// A client with its main window at a table of the fake server, which plays
// the scripted hand of tools/fake-server/hand.script over a real socket; the
// pump runs on the manual clock.
#pragma once

#include <QCoreApplication>

#include "table/scripted_table_fixture.h"

namespace lanyu::test {

class SeatedTest : public ScriptedTableTest {
protected:
    SeatedTest() : ScriptedTableTest("seated") {}

    // The hand of tools/fake-server, or a script of the tests.
    void seat(int w = 1280, int h = 1024,
              const QString& script = QStringLiteral(LANYU_SOURCE_DIR) + "/tools/fake-server/hand.script") {
        ASSERT_TRUE(hand.loadFile(script)) << hand.error().toStdString();
        connectAs("player1", w, h);
    }

    // Pump ticks, with the socket's events between them, until done() holds
    // or the script waits for the client with nothing left in the rings.
    bool playUntil(const std::function<bool()>& done, int maxTicks = 4000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            tickAndDeliver();
        }
        return done();
    }
    // Until the script waits for the client's frame of command cmd and every
    // frame sent so far has been handled.
    // A step answered before counts once: the next call waits for a later one.
    bool playToWait(int cmd) {
        const bool ok = playUntil([&] {
            return hand.waitingFor() == cmd && hand.line() != answeredLine_ &&
                   RingFill(c.st.net.RecvRead, c.st.net.RecvWrite) == 0 && settledEcho();
        });
        answeredLine_ = hand.line();
        return ok;
    }
    // The last frame the client handled is the last one the server sent.
    bool settledEcho() const {
        const auto& e = c.st.net.EchoBytes;
        return (e[0] << 8 | e[1]) == hand.lastEcho();
    }

    // The short hand whose every answer the tests give themselves.
    static QString playedHand() { return QStringLiteral(LANYU_SOURCE_DIR) + "/tests/mainwindow/played_hand.script"; }


private:
    int answeredLine_ = -1;
};

}  // namespace lanyu::test
