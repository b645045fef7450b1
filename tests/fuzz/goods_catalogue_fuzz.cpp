// The goods catalogue iteminfo.xml: any file is read into the goods table and
// the picture queue, with a good and a broken picture in the picture folder.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "client/client.h"
#include "economy/economy.h"
#include "fuzz_common.h"
#include "match/match.h"
#include "platform/fault.h"

using namespace lanyu;

namespace {

QByteArray item(int k, const QByteArray& id, const QByteArray& sid1, const QByteArray& extra = {}) {
    return "<i" + QByteArray::number(k) + " id=\"" + id + "\" na=\"n" + id + "\" des=\"d\" un=\"\xB8\xF6\" sid1=\"" +
           sid1 + "\" qlt=\"2\" exchange=\"1\" price1=\"30\" price2=\"45\" " + extra + "/>";
}

QByteArray catalogue(const QByteArray& body, const QByteArray& res = " http://pic.example/res/ ") {
    return "<?xml version=\"1.0\" encoding=\"GBK\"?><root><download res=\"" + res + "\"/>" + body + "</root>";
}

std::vector<QByteArray> seeds() {
    return {
        catalogue("<quality n=\"3\"><q1 id=\"1\" color=\"255\" des=\"a\"/><q3 id=\"3\" color=\"65280\" des=\"b\"/>"
                  "</quality><item n=\"5\">" + item(1, "10", "p10") + item(2, "12abc", "p12") +
                  item(3, "3", "broken") + item(4, "4", "") + item(5, "5", "../../evil") + "</item>"),
        catalogue("<item n=\"2\">" + item(1, "1", "a", "qlt=\"\"") + item(2, "3000000000", "b") + "</item>"),
        catalogue("<item n=\"1\">" + item(1, "&H7FFF", "p10") + "</item><quality n=\"0\"/>"),
        catalogue("<item n=\"0\"/>", "   "),
        QByteArray("<root><download/><item n=\"0\"/></root>"),
    };
}

QTemporaryDir& dir() {
    static QTemporaryDir* d = new QTemporaryDir;
    return *d;
}

Client& client() {
    static Client* c = [] {
        Client* c = Client::forTests(dir().path()).release();  // lives as long as the process
        c->st.mw.GoodsSitePath = "goods";
        c->st.mw.SiteNumber = 1;
        InitGoodsPic(*c);
        QDir().mkpath(QFileInfo(c->st.economy.GoodsCatalogPath).path());
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(c->st.economy.GoodsPicPath + "p10.gif", "PNG");  // the loader goes by content
        QFile broken(c->st.economy.GoodsPicPath + "broken.gif");
        if (broken.open(QIODevice::WriteOnly)) broken.write("GIF89a nonsense");
        return c;
    }();
    return *c;
}

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Client& c = client();
    InitGoodsPic(c);
    if (!lanyu::fuzz::writeInput(c.st.economy.GoodsCatalogPath, data, size)) return 0;
    try {
        if (!GetAllGoods(c)) return 0;
    } catch (const RuntimeFault&) {
        // a broken catalogue ends start-up with its own message by design
        return 0;
    }
    const MatchState& m = c.st.match;
    if (m.GoodsCount < 0 || size_t(m.GoodsCount) + 1 != m.GoodsTable.size()) std::abort();
    (void)GoodsIndex(c, 10);
    // The picture queue only ever holds names inside the picture folder.
    const auto& pics = c.st.economy.e2.pics;
    for (int k = 1; k <= pics.GoodsPicCount; ++k) {
        const QString& name = pics.GoodsPicQueue.at(size_t(k)).PicName;
        if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral(".."))) std::abort();
    }
    return 0;
}
