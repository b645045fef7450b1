// The whole frame path: bytes from the game server, cut into arbitrary
// deliveries, go through the socket's intake, the 50 ms pump and the
// dispatcher of a client with its main window laid out. The first byte picks
// the client's state: idle, seated, mid-hand, an onlooker, or in a match; its
// top bit has the main window painted once the frames are taken in.
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "client/client.h"
#include "dispatch/dispatch.h"
#include "frame_seeds.h"
#include "fuzz_common.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/fault.h"
#include "shared/pictures.h"
#include "table/table.h"
#include "transport/transport.h"

using namespace lanyu;
using lanyu::fuzz::FrameState;

namespace {

// A client as start-up leaves it on a 1024 x 768 screen. Building the main
// window costs far more than a run, so each state keeps its client from run
// to run and puts it back into the state before each; a client that ended is
// built afresh.
struct Table {
    Table() : client(Client::forTests(dir.path())), c(*client) {
        auto& screen = dynamic_cast<FixedScreen&>(c.screen());
        screen.w = 1024;
        screen.h = 768;
        InitNetwork(c);
        form = std::make_unique<MainForm>(c);
        LayoutByScreen(c);
        InitPicIds(c);
        InitDeskLayout(c);
        InitPlayAreaLayout(c);
    }
    void enter(FrameState state) {
        // Windows an earlier run left open are closed: every wait of the
        // frame path repaints the open windows, and a run starts from its
        // state alone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->hide();
        ResetNetBuffers(c);
        InitDesk(c);
        OperInit(c);
        c.st.net.ProxyDone = true;
        c.recordingDialogs()->shown.clear();
        lanyu::fuzz::enterState(c, state);
    }
    void paint() {
        // One canvas serves every table: a table built afresh needs no new one.
        static QImage* canvas = new QImage;  // lives as long as the process, like the tables
        if (canvas->size() != form->size()) *canvas = QImage(form->size(), QImage::Format_ARGB32_Premultiplied);
        form->render(canvas);
    }
    QTemporaryDir dir;
    std::unique_ptr<Client> client;
    Client& c;
    std::unique_ptr<MainForm> form;
};

// The tables live until the process ends and are never destroyed: the fuzzer
// leaves through exit(), after Qt's own statics are gone, and a main window
// torn down then would touch them.
std::unique_ptr<Table>& tableFor(FrameState state) {
    static auto* tables = new std::unique_ptr<Table>[lanyu::fuzz::kFrameStates];
    return tables[static_cast<int>(state)];
}

}  // namespace

LANYU_FUZZ_INITIALIZE(lanyu::fuzz::frameSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto state = static_cast<FrameState>(data[0] % lanyu::fuzz::kFrameStates);
    std::unique_ptr<Table>& table = tableFor(state);
    try {
        if (!table) table = std::make_unique<Table>();
        table->enter(state);
        Client& c = table->c;
        for (const QByteArray& piece : lanyu::fuzz::deliveries(data + 1, size - 1)) {
            Winsock1_DataArrival(c, piece);
            // Three pump ticks: the intake waits two before it takes a frame.
            c.manualClock()->advance(150);
        }
        // Let whatever was taken in run out, as a few more seconds would.
        for (int i = 0; i < 40 && RingFill(c.st.net.RecvRead, c.st.net.RecvWrite) >= kFrameSize; ++i)
            c.manualClock()->advance(150);
        // The top bit of the first byte also paints the table as it now stands.
        if (data[0] & 0x80) table->paint();
    } catch (const ClientEnded&) {
        // a fault in a handler restores the lobby and ends the client by design
        table.reset();
    }
    return 0;
}
