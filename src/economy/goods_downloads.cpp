// Goods pictures missing from the picture folder are fetched from the
// platform's web server one at a time, in the background. A picture is kept
// only when the server answered 200 with a whole GIF, PNG or JPEG of
// reasonable size; it is written under a temporary name and renamed into
// place when complete. An entry that fails (including a download given up
// for silence or time) is marked done, so the queue goes on with the next one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#include "client/client.h"
#include "controls/gif_codec.h"
#include "economy/economy.h"
#include "economy/goods_shop.h"
#include "platform/file_download.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

// Whether a JPEG runs to its end-of-image marker: each segment is stepped
// over by its length, and each scan's coded data up to the next marker.
bool JpegReachesItsEnd(const QByteArray& b) {
    const auto at = [&b](qsizetype i) { return uint8_t(b[i]); };
    const auto isRestart = [](uint8_t m) { return m >= 0xD0 && m <= 0xD7; };
    const qsizetype n = b.size();
    if (n < 4 || at(0) != 0xFF || at(1) != 0xD8) return false;
    qsizetype i = 2;
    while (i + 1 < n) {
        if (at(i) != 0xFF) return false;
        const uint8_t marker = at(i + 1);
        if (marker == 0xFF) {  // a fill byte before the marker
            ++i;
            continue;
        }
        if (marker == 0xD9) return true;
        i += 2;
        if (isRestart(marker) || marker == 0x01) continue;  // markers without a segment
        if (i + 1 >= n) return false;
        const qsizetype length = qsizetype(at(i)) << 8 | at(i + 1);
        if (length < 2 || length > n - i) return false;
        i += length;
        if (marker != 0xDA) continue;
        // Coded data: 0xFF is followed by 0x00 (a data byte) or a restart marker.
        while (i + 1 < n && !(at(i) == 0xFF && at(i + 1) != 0x00 && !isRestart(at(i + 1)))) ++i;
    }
    return false;
}

// Qt's reader decodes a GIF's first frame only and fills what is missing of a
// JPEG with grey, so a picture cut off on the way would pass it: a GIF must
// decode every frame whole and go on to its trailer, a JPEG reach its end
// marker. A cut PNG is refused by Qt's reader itself. Qt draws a GIF on its
// whole screen, which may be far larger than its frames: that too must fit.
bool ReadsWhole(const QByteArray& format, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.read(kMaxGoodsPicBytes + 1);
    if (format == "gif") {
        gif::Limits limits;
        limits.maxFramePixels = limits.maxCanvasPixels = qint64(kMaxGoodsPicSide) * kMaxGoodsPicSide;
        const gif::Image img = gif::decode(bytes, limits);
        return img.trailer && !img.frames.empty() && img.screenWidth <= kMaxGoodsPicSide &&
               img.screenHeight <= kMaxGoodsPicSide &&
               std::ranges::all_of(img.frames, [](const gif::Frame& fr) { return fr.complete; });
    }
    if (format == "jpeg" || format == "jpg") return JpegReachesItsEnd(bytes);
    return true;
}

}  // namespace

bool SafeGoodsPicName(const QString& name) {
    return !name.contains('/') && !name.contains('\\') && !name.contains(QStringLiteral("..")) &&
           !name.contains(QChar(0)) && name != QStringLiteral(".");
}

// A picture is kept when Qt's image reader takes it as a GIF, PNG or JPEG by
// its content (the server may send any of them under a .gif name) and it
// reads whole.
QImage ReadGoodsPicture(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "gif" && format != "png" && format != "jpeg" && format != "jpg") return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxGoodsPicSide || size.height() > kMaxGoodsPicSide) return {};
    if (!ReadsWhole(format, path)) return {};
    return reader.read();
}

class GoodsPicDownloader {
public:
    explicit GoodsPicDownloader(Clock& clock) : transfer_(kMaxGoodsPicBytes, clock) {}

    // done(true) once the file is in place, done(false) on any failure.
    using Done = std::function<void(bool stored)>;

    void start(const QString& url, const QString& target, Done done) {
        cancel();
        done_ = std::move(done);
        const bool started = transfer_.Execute(url, target, KeptPicture, [this](bool installed, const QString&) {
            Done d = std::move(done_);
            done_ = nullptr;
            if (d) d(installed);
        });
        if (!started) finish(false);
    }

    void cancel() {
        transfer_.abort();
        done_ = nullptr;
    }

    bool running() const { return transfer_.busy(); }

private:
    static bool KeptPicture(const QString& path) { return !ReadGoodsPicture(path).isNull(); }

    void finish(bool stored) {
        Done d = std::move(done_);
        done_ = nullptr;
        if (d) d(stored);
    }

    FileDownload transfer_;
    Done done_;
};

namespace {

GoodsPicDownloader& downloader(Client& c) {
    auto& d = c.st.economy.e2.pics.Inetdownpic;
    if (!d) d = std::make_shared<GoodsPicDownloader>(c.clock());
    return *d;
}

QString PicFile(Client& c, const GoodsPicRecord& r) { return c.st.economy.GoodsPicPath + r.PicName + r.PicExt; }

// The download of the current entry has ended.
void PicDone(Client& c, bool stored) {
    auto& pics = c.st.economy.e2.pics;
    const int idx = pics.CurGoodsPic.Index;
    int32_t id = 0;
    if (idx >= 1 && idx < static_cast<int>(pics.GoodsPicQueue.size())) {
        GoodsPicRecord& entry = pics.GoodsPicQueue[static_cast<size_t>(idx)];
        entry.Done = true;
        id = entry.GoodsId;
    }
    pics.CurGoodsPic = GoodsPicRecord{};
    pics.GoodsPicState = stored && id > 0 ? id : 0;
}

}  // namespace

void InitGoodsPic(Client& c) {
    QString site = c.st.mw.GoodsSitePath;
    site.replace('\\', '/');
    const QString root = QDir::isAbsolutePath(site) ? QDir::cleanPath(site) : c.folders().programFile(site);
    c.st.economy.GoodsPicPath = root + "/res/";
    QDir().mkpath(c.st.economy.GoodsPicPath);
    c.st.economy.GoodsCatalogPath = root + "/site" + QString::number(c.st.mw.SiteNumber) + "/iteminfo.xml";
    auto& pics = c.st.economy.e2.pics;
    CancelGoodsPicDownload(c);
    pics.CurGoodsPic = GoodsPicRecord{};
    pics.GoodsPicQueue.assign(1, GoodsPicRecord{});
    pics.GoodsPicCount = 0;
    pics.GoodsPicState = 0;
}

void QueueGoodsPic(Client& c, int32_t goodsId, const QString& url, const QString& picName, int16_t tableIndex) {
    auto& pics = c.st.economy.e2.pics;
    if (pics.GoodsPicCount >= 32767) return;
    GoodsPicRecord r;
    r.GoodsId = goodsId;
    r.Url = url;
    r.PicName = picName;
    r.PicExt = QStringLiteral(".gif");
    r.Index = tableIndex;
    pics.GoodsPicCount += 1;
    pics.GoodsPicQueue.resize(static_cast<size_t>(pics.GoodsPicCount) + 1);
    pics.GoodsPicQueue[static_cast<size_t>(pics.GoodsPicCount)] = r;
}

bool NextGoodsPic(Client& c) {
    auto& pics = c.st.economy.e2.pics;
    if (pics.GoodsPicCount == 0) return false;
    pics.GoodsPicState = 0;
    pics.CurGoodsPic = GoodsPicRecord{};
    for (size_t i = 1; i < pics.GoodsPicQueue.size() && i <= size_t(pics.GoodsPicCount); ++i) {
        GoodsPicRecord& entry = pics.GoodsPicQueue[i];
        if (entry.PicName.isEmpty() || entry.PicExt.isEmpty() || entry.Done) continue;
        if (!SafeGoodsPicName(entry.PicName)) {
            entry.Done = true;  // never written outside the picture folder
            continue;
        }
        pics.CurGoodsPic = entry;
        pics.CurGoodsPic.Index = static_cast<int16_t>(i);
        return true;
    }
    pics.GoodsPicCount = 0;
    return false;
}

void CancelGoodsPicDownload(Client& c) {
    if (auto& d = c.st.economy.e2.pics.Inetdownpic) d->cancel();
}

void GoodsPicTimer(Client& c) {
    auto& pics = c.st.economy.e2.pics;
    if (pics.GoodsPicState > 0) {
        auto& table = c.st.match.GoodsTable;
        for (size_t k = 1; k < table.size(); ++k) {
            GoodsItem& g = table[k];
            if (g.ItemId != pics.GoodsPicState) continue;
            const QString file = c.st.economy.GoodsPicPath + g.PicName + QStringLiteral(".gif");
            if (!g.PicName.isEmpty() && SafeGoodsPicName(g.PicName) && QFileInfo(file).isFile()) {
                const QImage img(file);
                g.ItemPicture = img;
                g.HasPicture = !img.isNull();
            }
            if (GoodsWindowLoaded(c)) {
                int16_t page = ToInt16(LeadingNumber(GoodsWindow(c).FormTag));
                DrawGoodsPage(c, page);
            }
            break;
        }
        pics.GoodsPicState = 0;
    }
    if (pics.GoodsPicCount > 0 && pics.GoodsPicState == 0) {
        if (NextGoodsPic(c)) {
            pics.GoodsPicState = -1;
            downloader(c).start(pics.CurGoodsPic.Url, PicFile(c, pics.CurGoodsPic),
                                [&c](bool stored) { PicDone(c, stored); });
        }
    }
    if (pics.GoodsPicCount == 0 && GoodsWindowLoaded(c)) GoodsWindow(c).Timer1.setEnabled(false);
}

}  // namespace lanyu
