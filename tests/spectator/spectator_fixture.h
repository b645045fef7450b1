// A client with its main window laid out, its socket on a scripted game server
// on 127.0.0.1, and helpers that move the pump until the server holds frames.
#pragma once

#include <initializer_list>
#include <memory>

#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/net_fixture.h"
#include "table/table.h"
#include "table/table_fixture.h"
#include "shared/pictures.h"

namespace lanyu::test {

class SpectatorNetTest : public NetTest {
protected:
    SpectatorNetTest() {
        form = LaidOutWindow(c, 1280, 1024);
        c.st.net.SoundOn = false;
        SetInit(c);
        InitDesk(c);
        OperInit(c);
    }

    float X() const { return c.st.shared.XScale; }
    float Y() const { return c.st.shared.YScale; }
    Image& slot(int i) { return form->MJ_Image(i); }
    PlayerRec& side(int s) { return c.st.shared.custom(s); }

    // Logged in: the login reply with the time-out limit, turns of 2 x 4 s.
    void logIn(int timeoutLimit = 0) {
        ASSERT_TRUE(connectDirect());
        deliver(Bytes(LoginReply(1, timeoutLimit, 4)));
        runUntil([&] { return c.st.shared.OnTable; });
    }

    // Ticks the pump (with the socket events between ticks) until done holds;
    // false after maxTicks.
    bool runUntil(const std::function<bool()>& done, int maxTicks = 2000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return true;
            tick();
            FakeGameServer::pumpUntil(done, 1);
        }
        return done();
    }
    bool serverHolds(size_t n) {
        return runUntil([&] { return server.frames().size() >= n; });
    }

    // The local hand as given on slots from firstSlot on, in its row.
    void giveOwnHand(std::initializer_list<int16_t> codes, int firstSlot = 100) {
        PlayerRec& r = side(0);
        int i = r.First;
        for (int16_t code : codes) {
            r.mj(i) = {0, code, static_cast<int16_t>(firstSlot + i - r.First)};
            slot(r.mj(i).image).Move(r.HandLeft + i * 48.0 * X(), r.HandTop, 48 * X(), 78 * Y());
            SetMJPicture(c, r.mj(i).image, TilePictureNumber(code, 4));
            ++i;
        }
        r.sum = static_cast<int16_t>(codes.size());
    }

    std::unique_ptr<MainForm> form;
};

}  // namespace lanyu::test
