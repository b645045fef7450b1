// A client with its main window at a table of the fake server, which plays
// the scripted hand of tools/fake-server/hand.script over a real socket; the
// pump runs on the manual clock.
#pragma once

#include <QCoreApplication>

#include "mainwindow/command_line.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"
#include "support/scripted_hand.h"
#include "table/table_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {

class SeatedTest : public TableTest {
protected:
    void seat(int w = 1280, int h = 1024) {
        InitNetwork(c);
        clock().setRealWaitMs(1);
        startUp(w, h);
        auto& n = c.st.net;
        n.SoundOn = false;
        n.LobbyTitle = lobby.title;
        ASSERT_TRUE(server.listen());
        n.ServerHost = "127.0.0.1";
        n.ServerPort = server.port();
        c.st.mw.UserAccount = "player1";
        c.st.mw.UserKey = "k";
        c.st.shared.custom(0).name = "player1";
        BuildLoginFrame(c);
        ASSERT_TRUE(hand.loadFile(QStringLiteral(LANYU_SOURCE_DIR) + "/tools/fake-server/hand.script"))
            << hand.error().toStdString();
        hand.timeouts = false;  // the test answers every offer itself
        server.onFrame = [this](const ReceivedFrame& f) { hand.clientFrame(f); };
        hand.start();
        n.Winsock1->RemoteHost = n.ServerHost;
        n.Winsock1->RemotePort = n.ServerPort;
        n.Winsock1->Connect();
        n.Connecting = true;
        n.ConnectTicks = 0;
        n.TimerBong->setEnabled(true);
    }

    // Pump ticks, with the socket's events between them, until done() holds
    // or the script waits for the client with nothing left in the rings.
    bool playUntil(const std::function<bool()>& done, int maxTicks = 4000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            clock().advance(50);
        }
        return done();
    }
    // Until the script waits for the client's frame of command cmd and every
    // frame sent so far has been handled.
    bool playToWait(int cmd) {
        return playUntil([&] {
            return hand.waitingFor() == cmd && RingFill(c.st.net.RecvRead, c.st.net.RecvWrite) == 0 &&
                   settledEcho();
        });
    }
    // The last frame the client handled is the last one the server sent.
    bool settledEcho() const {
        const auto& e = c.st.net.EchoBytes;
        return (e[0] << 8 | e[1]) == hand.lastEcho();
    }

    FakeLobby lobby{uniqueTitle("seated")};
    FakeGameServer server;
    ScriptedHand hand{server};
};

}  // namespace lanyu::test
