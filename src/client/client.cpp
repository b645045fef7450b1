/*
 * Builds a client from a set of services. forProgram wires the real Qt clock, process ending,
 * message boxes, screen, desktop browser, program folders and Qt sound device. forTests swaps in a
 * manual clock, a throwing ending, recording dialogs and browser, a fixed screen, folders under
 * dir, and a sound opener that gives a silent device.
 */
#include "client/client.h"

namespace lanyu {

Client::Client(Services s) : svc_(std::move(s)) {}
Client::~Client() = default;

std::unique_ptr<Client> Client::forProgram() {
    Services s;
    s.clock = std::make_unique<QtClock>();
    s.ending = std::make_unique<ProcessEnding>();
    s.dialogs = std::make_unique<QtDialogs>();
    s.screen = std::make_unique<QtScreen>();
    s.browser = std::make_unique<DesktopBrowser>();
    s.folders = Folders::forProgram();
    s.openSound = openQtSoundDevice;
    return std::make_unique<Client>(std::move(s));
}

std::unique_ptr<Client> Client::forTests(const QString& dir) {
    Services s;
    s.clock = std::make_unique<ManualClock>();
    s.ending = std::make_unique<ThrowingEnding>();
    s.dialogs = std::make_unique<RecordingDialogs>();
    s.screen = std::make_unique<FixedScreen>();
    s.browser = std::make_unique<RecordingBrowser>();
    s.folders = Folders::under(dir);
    s.openSound = [] { return std::make_unique<SilentSoundDevice>(); };
    return std::make_unique<Client>(std::move(s));
}

}  // namespace lanyu
