// Goods pictures fetched from a local HTTP server: what is kept, what is
// refused, and that the queue always runs to its end.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QTest>
#include <ranges>

#include "economy/goods_shop.h"
#include "economy2_fixture.h"
#include "goods_http_server.h"

namespace lanyu::test {
namespace {

QByteArray Gif() {
    // A 1 x 1 GIF.
    return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
}

// A 12 x 8 picture written in a format Qt writes.
QByteArray Picture(const char* format, QSize size = {12, 8}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

class GoodsDownloadsTest : public Economy2Test {
protected:
    GoodsDownloadsTest() {
        c.st.mw.GoodsSitePath = c.folders().program + "/goods";
        c.st.mw.SiteNumber = 1;
        InitGoodsPic(c);
    }
    // Catalogue entries with these picture names, all missing locally.
    void catalogue(const QStringList& names) {
        auto& table = c.st.match.GoodsTable;
        table.assign(1, GoodsItem{});
        c.st.match.GoodsShow.assign(1, MyGoodsRec{});
        for (int k = 1; k <= names.size(); ++k) {
            GoodsItem g;
            g.ItemId = 100 + k;
            g.ItemName = "物品" + QString::number(k);
            g.PicName = names[k - 1];
            g.PicExt = ".gif";
            table.push_back(g);
            c.st.match.GoodsShow.push_back({g.ItemId, 1, static_cast<int16_t>(k)});
            QueueGoodsPic(c, g.ItemId, server.base() + g.PicName + ".gif", g.PicName, static_cast<int16_t>(k));
        }
    }
    // Runs the pump until it has stopped itself.
    bool runPump() {
        GoodsWindow(c);  // loading the window starts its pump
        for (int i = 0; i < 1000; ++i) {
            if (!GoodsWindow(c).Timer1.enabled()) return true;
            QTest::qWait(2);  // the server and the transfer run on real sockets
            clock().advance(50);
        }
        return false;
    }
    QString picFile(const QString& name) { return c.st.economy.GoodsPicPath + name + ".gif"; }
    const GoodsItem& goods(int k) { return c.st.match.GoodsTable[k]; }

    GoodsHttpServer server;
};

TEST_F(GoodsDownloadsTest, AnswersDecideWhatIsKept) {
    server.answer("/res/ok.gif", 200, Gif());
    server.answer("/res/err.gif", 500, Gif());
    server.answer("/res/text.gif", 200, "<html>not a picture</html>");
    server.answer("/res/big.gif", 200, Gif() + QByteArray(kMaxGoodsPicBytes, 'x'));
    catalogue({"missing", "err", "text", "big", "ok"});
    ASSERT_TRUE(runPump());
    EXPECT_EQ(server.requests, (std::vector<QString>{"/res/missing.gif", "/res/err.gif", "/res/text.gif",
                                                     "/res/big.gif", "/res/ok.gif"}));
    for (const char* name : {"missing", "err", "text", "big"}) EXPECT_FALSE(QFileInfo::exists(picFile(name))) << name;
    EXPECT_TRUE(QFileInfo::exists(picFile("ok")));
    EXPECT_TRUE(goods(5).HasPicture);
    EXPECT_FALSE(goods(1).HasPicture);
    // No temporary file is left beside the pictures.
    EXPECT_EQ(QDir(c.st.economy.GoodsPicPath).entryList(QDir::Files), QStringList({"ok.gif"}));
    const auto& queue = c.st.economy.e2.pics.GoodsPicQueue;
    for (size_t i = 1; i < queue.size(); ++i) EXPECT_TRUE(queue[i].Done) << i;
}

TEST_F(GoodsDownloadsTest, PicturesQtReadsAsGifPngOrJpegAreKeptWhateverTheirName) {
    const QByteArray png = Picture("PNG");
    const struct {
        const char* name;
        QByteArray body;
        bool kept;
    } cases[] = {
        {"png", png, true},
        {"jpeg", Picture("JPG"), true},
        {"gif", Gif(), true},
        {"bmp", Picture("BMP"), false},                  // readable, but not a format the shop takes
        {"cutpng", png.left(png.size() / 2), false},     // a PNG cut off on the way
        {"cutgif", Gif().left(20), false},
        {"huge", Picture("PNG", {4000, 2}), false},      // wider than any goods picture
        {"empty", QByteArray(), false},
    };
    QStringList names;
    for (const auto& k : cases) {
        server.answer(QStringLiteral("/res/%1.gif").arg(k.name), 200, k.body);
        names << k.name;
    }
    catalogue(names);
    ASSERT_TRUE(runPump());
    QStringList stored;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& k = cases[i];
        EXPECT_EQ(QFileInfo::exists(picFile(k.name)), k.kept) << k.name;
        EXPECT_EQ(goods(int(i) + 1).HasPicture, k.kept) << k.name;
        if (k.kept) stored << QString(k.name) + ".gif";
    }
    // The picture shown is the one that arrived.
    EXPECT_EQ(goods(1).ItemPicture.size(), QSize(12, 8));
    stored.sort();
    EXPECT_EQ(QDir(c.st.economy.GoodsPicPath).entryList(QDir::Files | QDir::Hidden, QDir::Name), stored);
}

TEST_F(GoodsDownloadsTest, ArrivingPictureRedrawsTheShop) {
    server.answer("/res/a.gif", 200, Gif());
    catalogue({"a"});
    Bank_Click(c);
    EXPECT_TRUE(GoodsWindow(c).iPic1(1).Picture().isNull());
    ASSERT_TRUE(runPump());
    EXPECT_FALSE(GoodsWindow(c).iPic1(1).Picture().isNull());
    EXPECT_FALSE(GoodsWindow(c).iPic1(0).Picture().isNull());  // the first cell is selected again
}

TEST_F(GoodsDownloadsTest, PictureNamesLeavingTheFolderAreNeverRequested) {
    server.answer("/res/fine.gif", 200, Gif());
    catalogue({"../evil", "sub/x", "a\\b", "", "fine"});
    ASSERT_TRUE(runPump());
    EXPECT_EQ(server.requests, (std::vector<QString>{"/res/fine.gif"}));
    EXPECT_FALSE(QFileInfo::exists(c.st.economy.GoodsPicPath + "../evil.gif"));
}

TEST_F(GoodsDownloadsTest, NothingToFetchStopsThePumpAtOnce) {
    catalogue({});
    GoodsWindow(c);
    clock().processEvents(50);
    EXPECT_FALSE(GoodsWindow(c).Timer1.enabled());
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(GoodsDownloadsTest, OnlyWebAddressesAreFetched) {
    catalogue({"a"});
    c.st.economy.e2.pics.GoodsPicQueue[1].Url = "file:///etc/passwd";
    ASSERT_TRUE(runPump());
    EXPECT_TRUE(c.st.economy.e2.pics.GoodsPicQueue[1].Done);
    EXPECT_FALSE(QFileInfo::exists(picFile("a")));
}

TEST_F(GoodsDownloadsTest, NextPictureSkipsDoneAndNamelessEntries) {
    catalogue({"", "b", "c"});
    auto& pics = c.st.economy.e2.pics;
    pics.GoodsPicQueue[2].Done = true;
    ASSERT_TRUE(NextGoodsPic(c));
    EXPECT_EQ(pics.CurGoodsPic.PicName, "c");
    EXPECT_EQ(pics.CurGoodsPic.Index, 3);
    pics.GoodsPicQueue[3].Done = true;
    EXPECT_FALSE(NextGoodsPic(c));
    EXPECT_EQ(pics.GoodsPicCount, 0);
}

}  // namespace
}  // namespace lanyu::test
