// The goods catalogue iteminfo.xml.
#include <QBuffer>
#include <QImage>

#include "controls/gif_codec.h"
#include "economy/economy.h"
#include "match/match_fixture.h"
#include "platform/gbk.h"
#include "support/test_files.h"

namespace lanyu::test {
namespace {

// InitGoodsPic runs once the site is set; TheSiteNumberPicksThePrice calls it again after moving
// to site 2.
class CatalogueTest : public MatchTest {
protected:
    CatalogueTest() {
        c.st.mw.GoodsSitePath = "goods";
        c.st.mw.SiteNumber = 1;
        InitGoodsPic(c);
    }
    // The file goes to goods/site<N>/iteminfo.xml and is encoded in GBK to match the encoding that
    // catalogue() declares.
    void writeCatalogue(const QByteArray& xml) {
        // Written as the platform writes it, in GBK.
        writeProgramFile(QStringLiteral("goods/site%1/iteminfo.xml").arg(c.st.mw.SiteNumber),
                         toGbk(QString::fromUtf8(xml)));
    }
    void writePicture(const QString& name, const QByteArray& bytes) {
        writeProgramFile("goods/res/" + name, bytes);
    }
    // item(3, "id=\"1\"") gives <i3 id="1"/>, so the tag name carries the item's position.
    static QByteArray item(int k, const QByteArray& attrs) {
        return "<i" + QByteArray::number(k) + " " + attrs + "/>";
    }
    // price1 and price2 differ, 30 and 45, so a test can tell which site's price was read; extra
    // is appended as given.
    static QByteArray full(int k, const QByteArray& id, const QByteArray& sid1, const QByteArray& extra = {}) {
        return item(k, "id=\"" + id + "\" na=\"n" + id + "\" des=\"d\" un=\"个\" sid1=\"" + sid1 +
                           "\" qlt=\"2\" exchange=\"1\" price1=\"30\" price2=\"45\" " + extra);
    }
    // A catalogue with this item section under a picture address.
    QByteArray catalogue(const QByteArray& items, const QByteArray& res = " http://pic.example/res/ ") {
        // The default address is padded with spaces, and the read is expected to trim them.
        return "<?xml version=\"1.0\" encoding=\"GBK\"?><root><download res=\"" + res + "\"/>" + items + "</root>";
    }
    // The read's answer, or "fault" when it raises a run-time error.
    std::string read() {
        // Mapping the three outcomes to one string lets the table cases compare a single value.
        try {
            return GetAllGoods(c) ? "true" : "false";
        } catch (const RuntimeFault&) {
            return "fault";
        }
    }
    QStringList queuedUrls() const {
        QStringList out;
        const auto& pics = c.st.economy.e2.pics;
        // The picture queue is 1-based and holds GoodsPicCount entries.
        for (int k = 1; k <= pics.GoodsPicCount; ++k) out << pics.GoodsPicQueue.at(k).Url;
        return out;
    }
};

TEST_F(CatalogueTest, ReadsItemsAndQueuesPicturesNotInTheFolder) {
    QByteArray gif;
    {
        QBuffer buf(&gif);
        solid(4, 4, Qt::red).save(&buf, "PNG");  // the loader goes by content
    }
    writePicture("p10.gif", gif);
    // This file is in the folder but does not decode as a picture.
    writePicture("broken.gif", "GIF89a nonsense");
    writePicture(".gif", gif);
    // There are five items: p10 is in the folder and loads; id "12abc" reads as 12 and p12 is
    // absent; broken is present but fails; an empty name looks for ".gif"; "../../evil" leaves the
    // folder.
    writeCatalogue(catalogue("<quality n=\"3\"><q1 id=\"1\" color=\"255\" des=\"普通\"/><q3 id=\"3\" color=\"65280\" "
                             "des=\"稀有\"/></quality><item n=\"5\">" +
                             full(1, "10", "p10") + full(2, "12abc", "p12") + full(3, "3", "broken") +
                             full(4, "4", "") + full(5, "5", "../../evil") + "</item>"));
    ASSERT_EQ(read(), "true");
    const MatchState& m = c.st.match;
    EXPECT_EQ(m.GoodsResUrl, "http://pic.example/res/");
    ASSERT_EQ(m.GoodsCount, 5);
    const GoodsItem& a = m.GoodsTable.at(1);
    EXPECT_EQ(a.ItemId, 10);
    EXPECT_EQ(a.ItemName, "n10");
    EXPECT_EQ(a.ItemUnit, QStringLiteral("个"));
    EXPECT_EQ(a.PicExt, ".gif");
    EXPECT_EQ(a.ItemPrice, 30);
    EXPECT_EQ(a.ItemQuality, 2);
    EXPECT_EQ(a.ItemExchange, 1);
    EXPECT_TRUE(a.HasPicture);
    EXPECT_EQ(a.ItemPicture.size(), QSize(4, 4));
    EXPECT_EQ(m.GoodsTable.at(2).ItemId, 12);
    EXPECT_FALSE(m.GoodsTable.at(3).HasPicture);  // a picture that does not load is fetched again
    EXPECT_FALSE(m.GoodsTable.at(4).HasPicture);  // no name never loads ".gif"
    EXPECT_FALSE(m.GoodsTable.at(5).HasPicture);
    // Catalogue order, position as index; a name leaving the folder is never fetched.
    EXPECT_EQ(queuedUrls(), (QStringList{"http://pic.example/res/p12.gif", "http://pic.example/res/broken.gif",
                                         "http://pic.example/res/.gif"}));
    // Queue entries keep the item's catalogue position: p12 belongs to item 2, and the ".gif" of
    // item 4 is the third entry.
    const auto& queue = c.st.economy.e2.pics.GoodsPicQueue;
    EXPECT_EQ(queue.at(1).Index, 2);
    EXPECT_EQ(queue.at(1).GoodsId, 12);
    EXPECT_EQ(queue.at(1).PicName, "p12");
    EXPECT_FALSE(queue.at(1).Done);
    EXPECT_EQ(queue.at(3).Index, 4);
    // ubound follows the declared count n=3, not the two quality entries that are present.
    ASSERT_EQ(m.GoodsQuality.ubound(), 3);
    EXPECT_EQ(m.GoodsQuality(1).QColor, 255);
    EXPECT_EQ(m.GoodsQuality(2).QDes, "");  // q2 missing: left empty
    EXPECT_EQ(m.GoodsQuality(3).QDes, QStringLiteral("稀有"));
    // GoodsIndex turns an item id into its catalogue position, and an unknown id gives 0.
    EXPECT_EQ(GoodsIndex(c, 12), 2);
    EXPECT_EQ(GoodsIndex(c, 99), 0);
}

// A picture an earlier run kept cut off is not shown but fetched again; a
// whole one is shown from the folder.
TEST_F(CatalogueTest, APictureStoredCutOffIsFetchedAgain) {
    // This is a two-frame animation at 100 ms per frame; cutting it in half or dropping its last
    // byte must both count as cut off.
    const QByteArray anim = gif::encodeAnimation({solid(16, 12, Qt::red), solid(16, 12, Qt::blue)}, {100, 100}, 0);
    QByteArray jpeg;
    {
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        solid(16, 12, Qt::green).save(&buf, "JPG");
    }
    const struct {
        const char* name;
        QByteArray bytes;
        bool shown;
    } cases[] = {
        {"anim", anim, true},
        {"anim50", anim.left(anim.size() / 2), false},
        {"animnotrailer", anim.chopped(1), false},
        {"jpeg", jpeg, true},
        {"jpeg90", jpeg.left(jpeg.size() * 9 / 10), false},
    };
    QByteArray items;
    QStringList refetched;
    // Item k uses id k and the case's name as its picture, so position, id and file agree.
    for (int k = 1; k <= int(std::size(cases)); ++k) {
        const auto& p = cases[k - 1];
        writePicture(QString(p.name) + ".gif", p.bytes);
        items += full(k, QByteArray::number(k), p.name);
        // Each case that should not load is expected in the queue under its own name, in catalogue
        // order.
        if (!p.shown) refetched << QStringLiteral("http://pic.example/res/%1.gif").arg(p.name);
    }
    writeCatalogue(catalogue("<item n=\"" + QByteArray::number(int(std::size(cases))) + "\">" + items + "</item>"));
    ASSERT_EQ(read(), "true");
    for (int k = 1; k <= int(std::size(cases)); ++k)
        EXPECT_EQ(c.st.match.GoodsTable.at(k).HasPicture, cases[k - 1].shown) << cases[k - 1].name;
    EXPECT_EQ(queuedUrls(), refetched);
}

// answer is read()'s outcome, and count is the GoodsCount left afterwards; for a read that raises
// an error this is the declared n, not the number of items read.
TEST_F(CatalogueTest, AnswersAndErrorsOfTheEdgeCases) {
    struct Case { const char* what; QByteArray xml; std::string answer; int count; };
    // 3000000000 exceeds 2147483647, the largest 32-bit signed value; an empty exchange is
    // accepted, while an empty or partly numeric qlt is not.
    const Case cases[] = {
        {"not xml", "<root", "false", 0},
        {"no download", "<root><item n=\"0\"/></root>", "false", 0},
        {"blank address", catalogue("<item n=\"0\"/>", "   "), "false", 0},
        {"download without res", "<root><download/><item n=\"0\"/></root>", "fault", 0},
        {"no item section", catalogue(""), "true", 0},
        {"no items", catalogue("<item n=\"0\"/>"), "true", 0},
        {"an item missing", catalogue("<item n=\"3\">" + full(1, "1", "a") + full(2, "2", "b") + "</item>"),
         "fault", 3},
        {"attribute missing", catalogue("<item n=\"1\">" + item(1, "id=\"1\"") + "</item>"), "fault", 1},
        {"empty qlt", catalogue("<item n=\"1\">" + QByteArray(full(1, "1", "a")).replace("qlt=\"2\"", "qlt=\"\"") +
                                "</item>"), "fault", 1},
        {"qlt not whole a number",
         catalogue("<item n=\"1\">" + QByteArray(full(1, "1", "a")).replace("qlt=\"2\"", "qlt=\"2x\"") + "</item>"),
         "fault", 1},
        {"empty exchange",
         catalogue("<item n=\"1\">" + QByteArray(full(1, "1", "a")).replace("exchange=\"1\"", "exchange=\"\"") +
                   "</item>"), "true", 1},
        {"id beyond a Long", catalogue("<item n=\"1\">" + full(1, "3000000000", "a") + "</item>"), "fault", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The address is cleared so that a case without a usable download element cannot pass on
        // the previous case's address.
        c.st.match.GoodsResUrl.clear();
        writeCatalogue(k.xml);
        EXPECT_EQ(read(), k.answer);
        EXPECT_EQ(c.st.match.GoodsCount, k.count);
    }
    // With the catalogue file gone, the read answers false rather than raising an error.
    QFile::remove(c.st.economy.GoodsCatalogPath);
    EXPECT_EQ(read(), "false");
}

// 32767 is the largest count the catalogue can give: every loop up to it
// ends, and a count beyond the entries there reads the ones that are.
TEST_F(CatalogueTest, ACountOfTheLargestIntegerIsReadToItsEnd) {
    // 32767 is the largest 16-bit signed value; every item names picture p, which is not in the
    // folder, so all 32767 are queued.
    constexpr int kMax = 32767;
    QByteArray items;
    for (int k = 1; k <= kMax; ++k) items += full(k, QByteArray::number(k), "p");
    // The quality section gives only q1 and q32767, so the entries between them stay empty.
    writeCatalogue(catalogue("<quality n=\"32767\"><q1 id=\"1\" color=\"255\" des=\"a\"/><q32767 id=\"9\" "
                             "color=\"0\" des=\"b\"/></quality><item n=\"32767\">" + items + "</item>"));
    ASSERT_EQ(read(), "true");
    const MatchState& m = c.st.match;
    ASSERT_EQ(m.GoodsQuality.ubound(), kMax);
    EXPECT_EQ(m.GoodsQuality(kMax).QId, 9);
    EXPECT_EQ(m.GoodsQuality(2).QDes, "");
    ASSERT_EQ(m.GoodsCount, kMax);
    EXPECT_EQ(m.GoodsTable.at(kMax).ItemId, kMax);
    EXPECT_EQ(GoodsIndex(c, kMax), kMax);
    // One past the last id is not found.
    EXPECT_EQ(GoodsIndex(c, kMax + 1), 0);
    const auto& pics = c.st.economy.e2.pics;
    ASSERT_EQ(pics.GoodsPicCount, kMax);  // no picture is in the folder yet
    EXPECT_EQ(pics.GoodsPicQueue.at(kMax).Index, kMax);

    // A count beyond the goods there is an error, as for any missing item.
    writeCatalogue(catalogue("<item n=\"32767\">" + full(1, "1", "a") + "</item>"));
    // The count claims 32767 items where only one is written.
    EXPECT_EQ(read(), "fault");
}

TEST_F(CatalogueTest, TheSiteNumberPicksThePrice) {
    // Site 2 reads price2, so the price is 45 instead of price1's 30; without price2 the same item
    // raises an error.
    c.st.mw.SiteNumber = 2;
    InitGoodsPic(c);
    writeCatalogue(catalogue("<item n=\"1\">" + full(1, "1", "a") + "</item>"));
    ASSERT_EQ(read(), "true");
    EXPECT_EQ(c.st.match.GoodsTable.at(1).ItemPrice, 45);
    writeCatalogue(catalogue("<item n=\"1\">" + QByteArray(full(1, "1", "a")).replace("price2=\"45\"", "") +
                             "</item>"));
    EXPECT_EQ(read(), "fault");
}

TEST_F(CatalogueTest, ReadingTheCatalogueEmptiesTheMatchDefinitions) {
    // The two match definitions set beforehand must be gone after a successful read.
    c.st.match.AllMatch.redim(2);
    c.st.match.AllMatchNum = 2;
    writeCatalogue(catalogue(""));
    ASSERT_EQ(read(), "true");
    EXPECT_EQ(c.st.match.AllMatchNum, 0);
    EXPECT_EQ(c.st.match.AllMatch.ubound(), 0);
}

}  // namespace
}  // namespace lanyu::test
