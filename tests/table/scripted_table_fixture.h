// A client with its main window, connected over a real socket to the scripted
// game server, which plays the hand loaded into `hand`; the pump runs on the
// manual clock.
#pragma once

#include "mainwindow/command_line.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"
#include "support/net_fixture.h"
#include "support/scripted_hand.h"
#include "table/table_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {

class ScriptedTableTest : public TableTest {
protected:
    explicit ScriptedTableTest(const char* lobbyName) : lobby{uniqueTitle(lobbyName)} {}

    // Lays the window out for a w x h screen, logs in as account and starts
    // the hand already loaded. A player's own record carries its account; an
    // onlooker (SideSee set before) has none yet.
    void connectAs(const QString& account, int w = 1280, int h = 1024) {
        InitNetwork(c);
        clock().setRealWaitMs(1);
        startUp(w, h);
        auto& n = c.st.net;
        n.SoundOn = false;
        n.LobbyTitle = lobby.title;
        ASSERT_TRUE(server.listen());
        n.ServerHost = "127.0.0.1";
        n.ServerPort = server.port();
        c.st.mw.UserAccount = account;
        c.st.mw.UserKey = "k";
        if (!c.st.mw.SideSee) c.st.shared.custom(0).name = account.toLatin1();
        BuildLoginFrame(c);
        hand.timeouts = false;  // the test answers every offer itself
        server.onFrame = [this](const ReceivedFrame& f) { hand.clientFrame(f); };
        hand.start();
        StartConnecting(c);
    }

    // One pump tick on the manual clock. A tick that sends a frame waits (in
    // real time, at most a second) until the server has it: the client's
    // socket holds a small frame back until the server has acknowledged the
    // one before (Nagle), which the manual clock would otherwise run past.
    void tickAndDeliver() {
        const int32_t sendRead = c.st.net.SendRead;
        const size_t received = server.frames().size();
        clock().advance(50);
        if (c.st.net.SendRead != sendRead)
            FakeGameServer::pumpUntil([&] { return server.frames().size() > received; }, 1000);
    }

    FakeLobby lobby;
    FakeGameServer server;
    ScriptedHand hand{server};
};

}  // namespace lanyu::test
