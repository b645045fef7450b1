// The goods catalogue iteminfo.xml: every kind of goods with its name, unit,
// price for this site and picture. Goods whose picture is not in the local
// picture folder are queued for the goods shop's picture downloads.
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include "client/client.h"
#include "economy/economy.h"
#include "match/child_elements.h"
#include "match/match.h"
#include "match/match_frame.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

constexpr qint64 kCatalogueMaxBytes = 8 * 1024 * 1024;
constexpr qint64 kGoodsPictureMaxBytes = 2 * 1024 * 1024;

// A missing attribute is a fault: start-up then ends with its own message.
QString Attr(const QDomElement& e, const QString& name) {
    if (!e.hasAttribute(name)) fault("goods catalogue: missing attribute " + name.toStdString());
    return e.attribute(name);
}
int32_t AttrLong(const QDomElement& e, const QString& name) { return ToInt32(LeadingNumber(Attr(e, name))); }
int16_t AttrInt(const QDomElement& e, const QString& name) { return ToInt16(LeadingNumber(Attr(e, name))); }
// Counts go up to 32767: a loop up to one counts in int, which cannot wrap there.
int16_t AttrCount(const QDomElement& e, const QString& name) {
    const int16_t n = AttrInt(e, name);
    if (n < 0) fault("goods catalogue: negative count");
    return n;
}

// A stored picture is shown only when it is one the download would keep: one
// cut off by an earlier run is fetched again.
QImage LoadLocalPicture(const QString& path) {
    if (QFileInfo(path).size() > kGoodsPictureMaxBytes) return {};
    return ReadGoodsPicture(path);
}

void ReadQuality(MatchState& m, const QDomElement& section) {
    const int16_t n = AttrCount(section, "n");
    m.GoodsQuality.redim(n);
    const ChildElements entries(section);
    for (int k = 1; k <= n; ++k) {
        const QDomElement q = entries(QStringLiteral("q%1").arg(k));
        if (q.isNull()) continue;
        m.GoodsQuality(k).QId = AttrLong(q, "id");
        m.GoodsQuality(k).QColor = AttrLong(q, "color");
        m.GoodsQuality(k).QDes = Attr(q, "des");
    }
}

void ReadItem(Client& c, const QDomElement& e, int k) {
    MatchState& m = c.st.match;
    if (e.isNull()) fault("goods catalogue: item " + std::to_string(k) + " missing");
    GoodsItem& g = at(m.GoodsTable, k);
    g.ItemId = AttrLong(e, "id");
    g.ItemName = Attr(e, "na");
    g.ItemDes = Attr(e, "des");
    g.ItemUnit = Attr(e, "un");
    g.PicName = Attr(e, "sid1");
    g.PicExt = QStringLiteral(".gif");
    if (SafeGoodsPicName(g.PicName)) {
        const QString local = c.st.economy.GoodsPicPath + g.PicName + g.PicExt;
        if (!g.PicName.isEmpty() && QFileInfo(local).isFile()) {
            g.ItemPicture = LoadLocalPicture(local);
            g.HasPicture = !g.ItemPicture.isNull();
        }
        // A picture that is missing or does not load is fetched (again).
        if (!g.HasPicture)
            QueueGoodsPic(c, g.ItemId, m.GoodsResUrl + g.PicName + g.PicExt, g.PicName, static_cast<int16_t>(k));
    }
    g.ItemQuality = ToInt16(Attr(e, "qlt"));
    g.ItemExchange = AttrInt(e, "exchange");
    g.ItemPrice = AttrLong(e, QStringLiteral("price%1").arg(c.st.mw.SiteNumber));
}

}  // namespace

bool GetAllGoods(Client& c) {
    MatchState& m = c.st.match;
    m.GoodsCount = 0;
    m.GoodsTable.assign(1, GoodsItem{});
    m.AllMatchNum = 0;
    m.AllMatch.clear();

    QFile file(c.st.economy.GoodsCatalogPath);
    if (!QFileInfo(file).isFile() || file.size() > kCatalogueMaxBytes || !file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    // Read as large as it is: asking for the cap would allocate the cap.
    if (!doc.setContent(file.read(std::min(file.size(), kCatalogueMaxBytes)))) return false;
    const QDomElement root = doc.documentElement();
    if (root.isNull()) return false;

    const QDomElement download = root.firstChildElement("download");
    if (!download.isNull()) m.GoodsResUrl = TrimSpaces(Attr(download, "res"));
    if (m.GoodsResUrl.isEmpty()) return false;

    const QDomElement quality = root.firstChildElement("quality");
    if (!quality.isNull()) ReadQuality(m, quality);

    const QDomElement items = root.firstChildElement("item");
    if (items.isNull()) return true;
    const int16_t n = AttrCount(items, "n");
    m.GoodsCount = n;
    m.GoodsTable.assign(static_cast<size_t>(n) + 1, GoodsItem{});
    const ChildElements entries(items);
    for (int k = 1; k <= n; ++k) ReadItem(c, entries(QStringLiteral("i%1").arg(k)), k);
    return true;
}

int16_t GoodsIndex(Client& c, int32_t goodsId) {
    const MatchState& m = c.st.match;
    for (int k = 1; k <= m.GoodsCount; ++k)
        if (at(m.GoodsTable, k).ItemId == goodsId) return static_cast<int16_t>(k);
    return 0;
}

}  // namespace lanyu
