// The match configuration file: any file, named by the server and matching
// its digest, is read into the match definitions, their fee and prize texts
// and the room bet limits, against a goods table with one entry.
#include <QFile>
#include <QTemporaryDir>

#include "client/client.h"
#include "fuzz_common.h"
#include "match/match.h"
#include "platform/fault.h"
#include "platform/gbk.h"

using namespace lanyu;

namespace {

std::vector<QByteArray> seeds() {
    const QByteArray config = toGbk(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"GBK\"?>"
        "<cfg>"
        "<room_chip n=\"3\"><roomchipnum1 id=\"2\" num=\"499\"/><roomchipnum3 id=\"other\" num=\"99\"/></room_chip>"
        "<matchinfo n=\"2\">"
        "<m1 id=\"11\" na=\"周赛\" rm=\"一区\" mtype=\"2\" ex=\"g:100;1001:2\" ut=\"64\" utl=\"8\" des=\"每周\" "
        "rl=\"积分\" pz=\"1;g:100;1:2;g:0|2-3;1001:1|4;x\"/>"
        "<m2 id=\"12\" na=\"日赛\" rm=\"\" mtype=\"3\" ex=\"g:5;bad;1001:2\" ut=\"4.5\" utl=\"12abc\" des=\"\" "
        "rl=\"\" pz=\"\"/>"
        "<m3 id=\"13\" na=\"x\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"\"/>"
        "</matchinfo></cfg>"));
    return {
        config,
        QByteArray("<cfg><matchinfo n=\"1\"><m1 id=\"1\" na=\"a\" rm=\"r\" mtype=\"1\" ex=\" ;g:1\" ut=\"1\" "
                   "utl=\"1\" des=\"\" rl=\"\" pz=\"|1;|;1:|2;1001:x;g:-1\"/></matchinfo></cfg>"),
        QByteArray("<cfg><room_chip n=\"1\"><roomchipnum1 id=\"1\"/></room_chip><matchinfo n=\"0\"/></cfg>"),
        QByteArray("<cfg><matchinfo n=\"2\"><m1 id=\"3000000000\"/></matchinfo></cfg>"),
    };
}

QTemporaryDir& dir() {
    static QTemporaryDir* d = new QTemporaryDir;
    return *d;
}

Client& client() {
    static Client* c = [] {
        Client* c = Client::forTests(dir().path()).release();  // lives as long as the process
        GoodsItem ticket;
        ticket.ItemId = 1001;
        ticket.ItemName = QStringLiteral("门票");
        ticket.ItemUnit = QStringLiteral("张");
        c->st.match.GoodsTable = {GoodsItem{}, ticket};
        c->st.match.GoodsCount = 1;
        return c;
    }();
    return *c;
}

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Client& c = client();
    MatchState& m = c.st.match;
    m.MatchFileName = QStringLiteral("match.xml");
    if (!lanyu::fuzz::writeInput(MatchConfigPath(c), data, size)) return 0;
    // A broken file answers false; it never raises.
    if (!GetAllMatch(c)) {
        if (m.AllMatchNum != 0) std::abort();
        return 0;
    }
    if (m.AllMatchNum < 1 || m.AllMatch.ubound() != m.AllMatchNum) std::abort();
    for (int i = 1; i <= m.AllMatchNum; ++i) {
        const PrizeTable& tab = m.AllMatch(i).MPrizeTab;
        for (int j = 0; j < tab.rowCount(); ++j) (void)tab.cell(2, j).size();
    }
    return 0;
}
