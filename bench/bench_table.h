// A client with its main window laid out as start-up lays it out, on the
// manual clock, for the benchmarks that play server frames into it.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

#include "client/client.h"
#include "dispatch/dispatch.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "shared/pictures.h"
#include "support/fake_game_server.h"
#include "table/table.h"
#include "transport/transport.h"

namespace lanyu::bench {

struct BenchTable {
    BenchTable(int w, int h) : client(Client::forTests(dir.path())), c(*client) {
        auto& screen = dynamic_cast<FixedScreen&>(c.screen());
        screen.w = w;
        screen.h = h;
        InitNetwork(c);
        form = std::make_unique<MainForm>(c);
        LayoutByScreen(c);
        InitPicIds(c);
        InitDeskLayout(c);
        InitPlayAreaLayout(c);
        reset();
    }
    // A table between hands: records reset, rings empty.
    void reset() {
        ResetNetBuffers(c);
        InitDesk(c);
        OperInit(c);
        c.st.net.ProxyDone = true;
    }
    // One frame through the intake and the dispatcher, as the pump hands it on.
    void play(const test::WireFrame& f) {
        Winsock1_DataArrival(c, QByteArray(reinterpret_cast<const char*>(f.data()), qsizetype(f.size())));
        GetMsg(c);
        MsgProcess(c, c.st.shared.info);
    }

    QTemporaryDir dir;
    std::unique_ptr<Client> client;
    Client& c;
    std::unique_ptr<MainForm> form;
};

inline QApplication& application(int& argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

}  // namespace lanyu::bench

// The main of a benchmark that needs the application object.
#define LANYU_BENCH_MAIN()                          \
    int main(int argc, char** argv) {               \
        lanyu::bench::application(argc, argv);     \
        benchmark::Initialize(&argc, argv);         \
        benchmark::RunSpecifiedBenchmarks();        \
        benchmark::Shutdown();                      \
        return 0;                                   \
    }
