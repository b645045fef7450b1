// The program: one client with the real services, its main window, the
// start-up with the lobby's command line, and the event loop.
#include <QApplication>

#include "mainwindow/command_line.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"

namespace {

// The last guard also covers what reaches the client's code past the
// platform's own dispatch (signals and event filters of its controls): a
// fault there ends the client through the main window's guard rather than
// aborting inside Qt's event loop.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    lanyu::LastGuardAction lastGuard;

    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& fault) {
            if (lastGuard) lastGuard(fault);
            std::terminate();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("lanyu-mahjong");
    // The client ends only through its own unload or ending service.
    QApplication::setQuitOnLastWindowClosed(false);

    auto client = lanyu::Client::forProgram();
    lanyu::Client& c = *client;
    lanyu::MainForm form(c);
    app.lastGuard = form.LastGuard;
    if (auto* ending = dynamic_cast<lanyu::ProcessEnding*>(&c.ending()))
        ending->beforeExit.push_back([&c] { lanyu::UnloadMainWindow(c); });

    QStringList args = QApplication::arguments();
    args.removeFirst();
    lanyu::MainForm_Load(c, lanyu::CommandLineOf(args));
    return QApplication::exec();
}
