// The program: one client with the real services, its main window, the
// start-up with the lobby's command line, and the event loop.
#include <QApplication>

#include "mainwindow/command_line.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("lanyu-mahjong");
    // The client ends only through its own unload or ending service.
    QApplication::setQuitOnLastWindowClosed(false);

    auto client = lanyu::Client::forProgram();
    lanyu::Client& c = *client;
    lanyu::MainForm form(c);
    if (auto* ending = dynamic_cast<lanyu::ProcessEnding*>(&c.ending()))
        ending->beforeExit.push_back([&c] { lanyu::UnloadMainWindow(c); });

    QStringList args = QApplication::arguments();
    args.removeFirst();
    lanyu::MainForm_Load(c, lanyu::CommandLineOf(args));
    return QApplication::exec();
}
