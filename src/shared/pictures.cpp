#include "shared/pictures.h"

#include <QHash>
#include <QResource>

#include "controls/gif_codec.h"
#include "mainwindow/main_form.h"
#include "platform/forms.h"
#include "client/client.h"

// The pictures are compiled into the transport library; a static library's
// resources are registered by hand, once.
static void registerPictures() { Q_INIT_RESOURCE(lanyu_pictures); }

namespace lanyu {

namespace {

// Resource bytes to a picture, without a temporary file: GIFs through our own
// reader (it never trusts the bytes), the PNG sprite sheets through Qt.
QImage decodePicture(const QByteArray& bytes) {
    if (bytes.startsWith("GIF8")) {
        const gif::Image img = gif::decode(bytes);
        if (img.frames.empty()) return {};
        gif::Compositor comp(img);
        return comp.frame(0).copy();
    }
    if (bytes.startsWith("\x89PNG")) return QImage::fromData(bytes, "PNG");
    return {};
}

struct Loaded {
    QByteArray bytes;
    QImage picture;
};

// Pictures already decoded, by resource id, for the whole process: the
// resources are compiled in and never change, a tile is re-pictured many
// times a hand, and every window built later shows the same pictures again.
// Pictures are only ever loaded on the GUI thread.
Loaded load(Client&, int id, const QString& type) {
    if (type.compare("GIF", Qt::CaseInsensitive) != 0) return {};
    static auto* cache = new QHash<int, Loaded>;  // never destroyed: pictures may be asked for at exit
    if (auto it = cache->constFind(id); it != cache->constEnd()) return *it;
    Loaded l;
    l.bytes = LoadResData(id, type);
    if (!l.bytes.isEmpty()) l.picture = decodePicture(l.bytes);
    cache->insert(id, l);
    return l;
}

}  // namespace

QByteArray LoadResData(int id, const QString& resourceType) {
    static const bool registered = (registerPictures(), true);
    (void)registered;
    if (resourceType.compare("GIF", Qt::CaseInsensitive) != 0 || id <= 0) return {};
    const QResource r(QStringLiteral(":/GIF/%1").arg(id));
    if (!r.isValid() || !r.data()) return {};  // none, or a folder
    // Compiled in uncompressed and never unregistered: the bytes are used
    // where they lie in the program, not copied.
    if (r.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
    return r.uncompressedData();
}

int16_t LoadResGif(Client& c, int id, const QString& resourceType, const PictureTarget& target) {
    const Loaded l = load(c, id, resourceType);
    if (l.picture.isNull()) return 0;
    target(l.picture, l.bytes);
    return 1;
}

int16_t LoadResGif(Client& c, int id, const QString& resourceType, Image& target) {
    return LoadResGif(c, id, resourceType, [&](const QImage& p, const QByteArray&) { target.setPicture(p); });
}

int16_t LoadResGif(Client& c, int id, const QString& resourceType, PictureBox& target) {
    return LoadResGif(c, id, resourceType, [&](const QImage& p, const QByteArray&) { target.setPicture(p); });
}

QImage GetResGif(Client& c, int id, const QString& resourceType) { return load(c, id, resourceType).picture; }

void InitPicIds(Client& c) {
    auto& n = c.st.net;
    auto id = [](int v) { return QString::number(v); };
    const bool fullSize = c.st.shared.XScale == 1.0f;  // exactly: the full-size layout
    for (int i = 0; i <= 19; ++i) n.PicIdTable1(i) = id((fullSize || i < 2) ? 101 + i : 379 + i);
    for (int i = 0; i <= 179; ++i) n.MJPicNames(i) = id(201 + i);
    for (int i = 0; i <= 17; ++i) n.OperationPics(i) = id(141 + i);
    const int tail[6] = {159, 160, 1500, 138, 139, 140};  // 1500, the third ting picture, is not in the set
    for (int i = 18; i <= 23; ++i) n.OperationPics(i) = id(tail[i - 18]);
    for (int i = 0; i <= 15; ++i) n.PicIdTable3(i) = id(161 + i);
    for (int r = 0; r <= 2; ++r)
        for (int col = 0; col <= 8; ++col) n.PicIdTable5(r)(col) = id(800 + 10 * r + col);
    for (int i = 0; i <= 19; ++i) n.FacePicIds(i) = id(i < 10 ? 191 + i : 391 + i);
    for (int i = 0; i <= 11; ++i) n.DialogButtonPics(i) = id(830 + i);
    for (int i = 0; i <= 3; ++i) n.PicIdTable8(i) = id(126 + i);
}

void SetMJPicture(Client& c, int imageIndex, int pictureNumber) {
    if (!c.mainForm) return;
    Image& slot = c.mainForm->MJ_Image(imageIndex);
    slot.setVisible(false);
    const QString id = c.st.net.MJPicNames(pictureNumber);  // out of range: fault, slot stays hidden
    LoadResGif(c, id.toInt(), "GIF", slot);
    slot.setVisible(true);
}

int TilePictureNumber(int tileCode, int block) {
    const int suitBits = (tileCode >> 4) & 0xF, face = tileCode & 0xF;
    int suit = -1;
    switch (suitBits) {
    case 1: suit = 0; break;
    case 2: suit = 1; break;
    case 4: suit = 2; break;
    case 8: suit = 3; break;
    default: return -1;
    }
    if (block < 0 || block > 4 || face < 1 || face > (suit == 0 ? 7 : 9)) return -1;
    return 36 * block + 9 * suit + face - 1;
}

}  // namespace lanyu
