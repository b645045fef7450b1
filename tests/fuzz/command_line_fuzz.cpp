// The lobby's command line: any text is read, then the goods pieces and the
// login frame are built from whatever was accepted.
#include <QTemporaryDir>

#include "client/client.h"
#include "fuzz_common.h"
#include "mainwindow/command_line.h"
#include "platform/fault.h"
#include "platform/gbk.h"

using namespace lanyu;

namespace {

std::vector<QByteArray> seeds() {
    const QString player = QStringLiteral(
        "zhang3$k3y$10.0.0.5$6000$东区$0$$0$$$1$青篁山庄$澜屿麻将$1$7$");
    return {toGbk(player), toGbk(player + QStringLiteral("12$goods$")),
            toGbk(QStringLiteral("zhang3$k3y$10.0.0.5$6000$东区$5$127.0.0.1$1080$u$p$0$t$c$0$0$$90210")),
            QByteArray("a$b$c")};
}

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* dir = new QTemporaryDir;
    auto client = Client::forTests(dir->path());
    Client& c = *client;
    // The lobby hands the line over as text in the client's code page.
    const QString line = fromGbk(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        ReadCommandLine(c, line);
        ReadGoodsPieces(c);
        BuildLoginFrame(c);
    } catch (const RuntimeFault&) {
        // a malformed line fails start-up; that is the designed answer
    } catch (const ClientEnded&) {
        // an empty line ends the client
    }
    return 0;
}
