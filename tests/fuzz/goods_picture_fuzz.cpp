// The goods picture check: a local web server answers the picture download
// with the input (a status, a true, missing or oversized length, any body),
// or stalls after the head and half the body, or says nothing; what the check
// keeps is loaded into the goods table and drawn in the shop. Every download
// ends: one that has not ended when its server has answered (or stalled) is
// given up when its limits run out on the client's clock.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "client/client.h"
#include "economy/economy.h"
#include "economy/goods_shop.h"
#include "fuzz_common.h"
#include "match/match.h"
#include "platform/fault.h"
#include "platform/file_download.h"

using namespace lanyu;

namespace {

// The first byte picks the status, the second how the length is given (or
// that the server stalls); the rest is the body.
constexpr int kStatuses[] = {200, 404, 500, 204, 206, 301};
enum Length : uint8_t { kTrueLength, kNoLength, kHugeLength, kShortLength, kHalfWay, kSilent, kLengths };

QByteArray input(uint8_t status, Length length, const QByteArray& body) {
    return QByteArray(1, char(status)) + char(length) + body;
}

std::vector<QByteArray> seeds() {
    // A 1 x 1 GIF, a 2 x 2 animation and a truncated one.
    const QByteArray gif = QByteArray::fromHex(
        "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
    const QByteArray anim = QByteArray::fromHex(
        "474946383961020002008000000000ffffff21ff0b4e45545343415045322e300301000000"
        "21f9040400000000002c0000000002000200000202844f0021f904040a0000002c00000000"
        "02000200000202440a003b");
    return {input(0, kTrueLength, gif),  input(0, kNoLength, anim),   input(0, kTrueLength, gif.left(20)),
            input(1, kTrueLength, gif),  input(0, kHugeLength, gif),  input(0, kShortLength, gif),
            input(0, kTrueLength, QByteArray("GIF87a") + QByteArray(40, '\xff')),
            input(0, kTrueLength, "<html>not a picture</html>"), input(0, kHalfWay, anim),
            input(0, kSilent, gif)};
}

// Answers every request with the current input, then closes; or, when the
// input stalls, keeps the connection open after half the answer or none.
class PictureServer {
public:
    PictureServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { onRequest(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/res/p.gif").arg(server_.serverPort()); }
    int status = 200;
    Length length = kTrueLength;
    QByteArray body;
    int answered = 0;  // requests answered (or left unanswered on purpose)

private:
    void onRequest(QTcpSocket* s) {
        const QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        if (!request.contains("\r\n\r\n") || s->property("answered").toBool()) return;
        s->setProperty("answered", true);
        ++answered;
        if (length == kSilent) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: image/gif\r\n";
        if (length == kTrueLength || length == kHalfWay)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (length == kHugeLength) head += "Content-Length: " + QByteArray::number(kMaxGoodsPicBytes + 1) + "\r\n";
        if (length == kShortLength) head += "Content-Length: " + QByteArray::number(body.size() / 2) + "\r\n";
        if (length == kHalfWay) {
            s->write(head + "Connection: close\r\n\r\n" + body.left(body.size() / 2));
            return;
        }
        s->write(head + "Connection: close\r\n\r\n" + body);
        s->flush();
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

QTemporaryDir& dir() {
    static QTemporaryDir* d = new QTemporaryDir;
    return *d;
}

struct Shop {
    Shop() : c(*Client::forTests(dir().path()).release()) {  // lives as long as the process
        c.st.mw.GoodsSitePath = "goods";
        c.st.mw.SiteNumber = 1;
        InitGoodsPic(c);
        GoodsItem g;
        g.ItemId = 101;
        g.ItemName = QStringLiteral("物品");
        g.PicName = QStringLiteral("p");
        g.PicExt = QStringLiteral(".gif");
        c.st.match.GoodsTable = {GoodsItem{}, g};
        c.st.match.GoodsCount = 1;
        c.st.match.GoodsShow = {MyGoodsRec{}, MyGoodsRec{g.ItemId, 1, 1}};
        GoodsWindow(c);
    }
    Client& c;
    PictureServer server;
};

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static Shop* shop = new Shop;
    Client& c = shop->c;
    shop->server.status = kStatuses[data[0] % std::size(kStatuses)];
    shop->server.length = static_cast<Length>(data[1] % kLengths);
    shop->server.body = QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    GoodsItem& g = c.st.match.GoodsTable.at(1);
    g.HasPicture = false;
    g.ItemPicture = QImage();
    QFile::remove(c.st.economy.GoodsPicPath + "p.gif");
    auto& pics = c.st.economy.e2.pics;
    pics.GoodsPicQueue.assign(1, GoodsPicRecord{});
    pics.GoodsPicCount = 0;
    pics.GoodsPicState = 0;
    QueueGoodsPic(c, g.ItemId, shop->server.url(), g.PicName, 1);

    const int answered = shop->server.answered;
    const bool stalls = shop->server.length == kHalfWay || shop->server.length == kSilent;
    GoodsPicTimer(c);  // starts the download
    // A download whose server answers ends by itself; one whose server stalls
    // (or that is still running a while after the answer) is waited out on the
    // client's clock, where its limits run out.
    QElapsedTimer waited;
    waited.start();
    while (pics.GoodsPicState == -1 && waited.elapsed() < 2000 && !(stalls && shop->server.answered > answered))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ManualClock& clock = *c.manualClock();
    for (int ms = 0; pics.GoodsPicState == -1 && ms <= FileDownload::kTransferLimitMs;
         ms += FileDownload::kSilenceLimitMs) {
        clock.advance(FileDownload::kSilenceLimitMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (pics.GoodsPicState == -1) std::abort();  // the download never ended
    GoodsPicTimer(c);  // takes in what was kept and redraws the shop
    // Only a GIF, PNG or JPEG answered whole with 200 is ever kept.
    const QByteArray& body = shop->server.body;
    if (QFile::exists(c.st.economy.GoodsPicPath + "p.gif") &&
        (shop->server.status != 200 || stalls ||
         !(body.startsWith("GIF8") || body.startsWith("\x89PNG") || body.startsWith("\xff\xd8"))))
        std::abort();
    return 0;
}
