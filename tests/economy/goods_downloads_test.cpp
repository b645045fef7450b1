// Goods pictures fetched from a local HTTP server: what is kept, what is
// refused, and that the queue always runs to its end.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QTest>
#include <ranges>

#include "controls/gif_codec.h"
#include "economy/goods_shop.h"
#include "economy2_fixture.h"
#include "goods_http_server.h"
#include "match/http_fixture.h"
#include "platform/file_download.h"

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

// A picture of stripes, so that most of its file is picture data.
QImage Striped(int phase) {
    QImage img(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb((x * 7 + phase) % 256, (y * 11) % 256, (x ^ y) * 4 % 256));
    return img;
}

QByteArray StripedJpeg() {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    Striped(0).save(&buf, "JPG", 95);
    return bytes;
}

// Gif() with a logical screen 4000 pixels wide.
QByteArray WideScreenGif() {
    QByteArray gif = Gif();
    gif[6] = char(4000 & 0xFF);
    gif[7] = char(4000 >> 8);
    return gif;
}

// Three frames of 64 x 48.
QByteArray Animation() { return gif::encodeAnimation({Striped(0), Striped(80), Striped(160)}, {100, 100, 100}, 0); }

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
    // Runs the pump until it has stopped itself. While stalled() says that
    // the current download hangs, the clock moves on by the silence limit.
    bool runPump(const std::function<bool()>& stalled = {}) {
        GoodsWindow(c);  // loading the window starts its pump
        for (int i = 0; i < 1000; ++i) {
            if (!GoodsWindow(c).Timer1.enabled()) return true;
            QTest::qWait(2);  // the server and the transfer run on real sockets
            clock().advance(stalled && stalled() ? FileDownload::kSilenceLimitMs : 50);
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
    const QByteArray anim = Animation();
    const QByteArray jpeg = StripedJpeg();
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
        // Only a picture that reads whole: every frame of a GIF and its
        // trailer, a JPEG to its end marker.
        {"anim", anim, true},
        {"anim50", anim.left(anim.size() / 2), false},
        {"anim90", anim.left(anim.size() * 9 / 10), false},
        {"animnotrailer", anim.chopped(1), false},
        {"stripes", jpeg, true},
        {"stripes50", jpeg.left(jpeg.size() / 2), false},
        {"stripes90", jpeg.left(jpeg.size() * 9 / 10), false},
        {"stripesnoend", jpeg.chopped(2), false},
        {"widescreen", WideScreenGif(), false},  // a 1 x 1 frame on a screen 4000 wide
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

TEST_F(GoodsDownloadsTest, AServerThatHangsIsGivenUpAndTheQueueGoesOn) {
    LocalHttpServer silent, half;
    silent.answer = LocalHttpServer::Answer::Silent;
    half.answer = LocalHttpServer::Answer::HalfWay;
    half.body = Animation();
    server.answer("/res/ok.gif", 200, Gif());
    catalogue({"silent", "half", "ok"});
    auto& pics = c.st.economy.e2.pics;
    pics.GoodsPicQueue[1].Url = silent.url("/res/silent.gif");
    pics.GoodsPicQueue[2].Url = half.url("/res/half.gif");
    ASSERT_TRUE(runPump([&] {
        const QString current = pics.CurGoodsPic.PicName;
        return (current == "silent" && silent.hits > 0) || (current == "half" && half.hits > 0);
    }));
    EXPECT_EQ(silent.hits, 1);
    EXPECT_EQ(half.hits, 1);
    EXPECT_EQ(server.requests, std::vector<QString>{"/res/ok.gif"});
    EXPECT_FALSE(goods(1).HasPicture || goods(2).HasPicture);
    EXPECT_TRUE(goods(3).HasPicture);
    for (size_t i = 1; i < pics.GoodsPicQueue.size(); ++i) EXPECT_TRUE(pics.GoodsPicQueue[i].Done) << i;
    EXPECT_EQ(QDir(c.st.economy.GoodsPicPath).entryList(QDir::Files | QDir::Hidden), QStringList({"ok.gif"}));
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
