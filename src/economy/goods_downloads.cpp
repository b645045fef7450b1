// Goods pictures missing from the picture folder are fetched from the
// platform's web server one at a time, in the background. A picture is kept
// only when the server answered 200 with a GIF, PNG or JPEG of reasonable
// size; it is written under a temporary name and renamed into place when
// complete. An entry that fails is marked done, so the queue goes on with the
// next one.
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "client/client.h"
#include "economy/economy.h"
#include "economy/goods_shop.h"
#include "platform/file_download.h"
#include "platform/number_rules.h"

namespace lanyu {

class GoodsPicDownloader {
public:
    // done(true) once the file is in place, done(false) on any failure.
    using Done = std::function<void(bool stored)>;

    void start(const QString& url, const QString& target, Done done) {
        cancel();
        done_ = std::move(done);
        const bool started = transfer_.Execute(url, target, ReadablePicture, [this](bool installed, const QString&) {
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
    // A picture is kept when Qt's image reader takes it as a GIF, PNG or
    // JPEG by its content (the server may send any of them under a .gif
    // name) and it decodes whole.
    static bool ReadablePicture(const QString& path) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QByteArray format = reader.format();
        if (format != "gif" && format != "png" && format != "jpeg" && format != "jpg") return false;
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > kMaxGoodsPicSide || size.height() > kMaxGoodsPicSide) return false;
        return !reader.read().isNull();
    }

    void finish(bool stored) {
        Done d = std::move(done_);
        done_ = nullptr;
        if (d) d(stored);
    }

    FileDownload transfer_{kMaxGoodsPicBytes};
    Done done_;
};

namespace {

GoodsPicDownloader& downloader(Client& c) {
    auto& d = c.st.economy.e2.pics.Inetdownpic;
    if (!d) d = std::make_shared<GoodsPicDownloader>();
    return *d;
}

// A picture name is one plain file name: no folder, no way up.
bool SafePicName(const QString& name) {
    return !name.contains('/') && !name.contains('\\') && !name.contains(QStringLiteral("..")) &&
           !name.contains(QChar(0)) && name != QStringLiteral(".");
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
        if (!SafePicName(entry.PicName)) {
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
            if (!g.PicName.isEmpty() && SafePicName(g.PicName) && QFileInfo(file).isFile()) {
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
