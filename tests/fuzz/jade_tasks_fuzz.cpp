// jadetask.xml beside the program: any file is read into the jade levels and
// tasks, and every entry read is then looked at as the jade award does.
#include <QFile>
#include <QTemporaryDir>

#include "client/client.h"
#include "economy/economy.h"
#include "fuzz_common.h"
#include "platform/fault.h"

using namespace lanyu;

namespace {

std::vector<QByteArray> seeds() {
    return {
        QByteArray("<jade>\n"
                   "  <task n=\"3\">\n"
                   "    <task_1 id=\"11\" des=\"\xBA\xFA\xC5\xC6\" des2=\"d\" prize=\"5:1;10:2\"/>\n"
                   "    <task_2 id=\"12\" des=\"x\" des2=\"\" prize=\"7:3\"/>\n"
                   "    <task_3 id=\"13\" des=\"x\" des2=\"y\" prize=\"\"/>\n"
                   "  </task>\n"
                   "  <rank n=\"3\"><lvl1 color=\"255\" mutiple=\"2.5\"/><lvl3 color=\"-1\" mutiple=\"3.5\"/></rank>\n"
                   "</jade>"),
        QByteArray("<?xml version=\"1.0\" encoding=\"GBK\"?><jade><rank n=\"1\"><lvl1 color=\"&H10\" "
                   "mutiple=\"1e2\"/></rank><task n=\"2\"><task_1 id=\"2147483647\" des=\"a\" des2=\"b\" "
                   "prize=\"1:2:3;4\"/><task_2 id=\"1\" des=\"\" des2=\"\" prize=\";\"/></task></jade>"),
        QByteArray("<jade><task n=\"10000\"/><rank n=\"255\"/></jade>"),
        QByteArray("<jade><rank n=\"-1\"/><task n=\"x\"><task_1/></task></jade>"),
    };
}

QTemporaryDir& dir() {
    static QTemporaryDir* d = new QTemporaryDir;
    return *d;
}

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Client* client = Client::forTests(dir().path()).release();  // lives as long as the process
    Client& c = *client;
    if (!lanyu::fuzz::writeInput(c.folders().programFile("jadetask.xml"), data, size)) return 0;
    LoadJadeTaskXml(c);
    // What was read must hold together: one count per prize pair.
    const auto& b = c.st.economy.bets;
    if (b.JadeLevels.empty() || b.JadeTasks.empty()) std::abort();
    for (const JadeTask& t : b.JadeTasks)
        if (t.prizeCount < 0 || size_t(t.prizeCount) != t.prizeFirst.size() ||
            t.prizeFirst.size() != t.prizeSecond.size())
            std::abort();
    return 0;
}
