// One running client: its game state and the services it reaches the world
// through. Every subsystem's procedures take a Client&; nothing mutable lives
// at namespace scope, so each test builds a client of its own.
#pragma once

#include <functional>
#include <cstdlib>
#include <memory>

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/services.h"
#include "platform/sound_device.h"
#include "client/game_state.h"

namespace lanyu {

class MainForm;  // the main window, built by the mainwindow subsystem

class Client {
public:
    struct Services {
        std::unique_ptr<Clock> clock;
        std::unique_ptr<Ending> ending;
        std::unique_ptr<Dialogs> dialogs;
        std::unique_ptr<Screen> screen;
        std::unique_ptr<Browser> browser;
        Folders folders;
        // Opens the sound device; null when there is no audio output.
        std::function<std::unique_ptr<SoundDevice>()> openSound;
    };

private:
    // Declared before the state, so it is destroyed after it: timers and
    // sockets kept in the state need the clock until they are gone.
    Services svc_;

public:

    explicit Client(Services s);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The program's services: Qt clock, real message boxes, process exit.
    static std::unique_ptr<Client> forProgram();
    // A test's services: manual clock, recording dialogs, ClientEnded, a
    // 1280x1024 screen, folders under dir.
    static std::unique_ptr<Client> forTests(const QString& dir);

    GameState st;

    Clock& clock() { return *svc_.clock; }
    Ending& ending() { return *svc_.ending; }
    Dialogs& dialogs() { return *svc_.dialogs; }
    Screen& screen() { return *svc_.screen; }
    Browser& browser() { return *svc_.browser; }
    const Folders& folders() const { return svc_.folders; }
    Folders& folders() { return svc_.folders; }
    std::unique_ptr<SoundDevice> openSoundDevice() { return svc_.openSound ? svc_.openSound() : nullptr; }
    void setSoundOpener(std::function<std::unique_ptr<SoundDevice>()> f) { svc_.openSound = std::move(f); }

    // Test access; null when the client runs on other services.
    ManualClock* manualClock() { return dynamic_cast<ManualClock*>(svc_.clock.get()); }
    RecordingDialogs* recordingDialogs() { return dynamic_cast<RecordingDialogs*>(svc_.dialogs.get()); }
    RecordingBrowser* recordingBrowser() { return dynamic_cast<RecordingBrowser*>(svc_.browser.get()); }

    // Ends the client through the ending service.
    [[noreturn]] void End(const std::string& reason, int code = 0) {
        svc_.ending->end(reason, code);
        std::abort();  // an ending service must not come back
    }

    // The main window, when one has been built.
    MainForm* mainForm = nullptr;
};

}  // namespace lanyu
