/*
 * Provides the outside references that the GIF codec tests compare against. giflibDecode reads a
 * byte array through giflib's memory callback and flattens each image into a RefFrame of geometry,
 * palette, control-block values and indices. makeCorpus runs ImageMagick and gifsicle to write
 * test files, coalesce asks ImageMagick for fully composed frames as ARGB words, and systemGifs
 * lists GIFs already installed. Both coalesce and makeCorpus rely on run or QProcess finishing
 * within two minutes, and they return short or empty results when a tool is missing or fails.
 */
#include "gif_reference.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>

#include <gif_lib.h>

namespace lanyu::test {

namespace {

// Holds the read position giflib advances through the bytes; it lives on giflibDecode's stack for
// the whole decode.
struct Source {
    const QByteArray* bytes;
    int pos;
};

// Copies up to n bytes and returns how many were copied. At the end it returns fewer, and zero
// once pos has reached the size; the max with 0 keeps a negative remainder from being used as a
// length.
int readFromMemory(GifFileType* gif, GifByteType* buf, int n) {
    auto* s = static_cast<Source*>(gif->UserData);
    const int left = int(s->bytes->size()) - s->pos;
    const int take = std::max(0, std::min(n, left));
    std::memcpy(buf, s->bytes->constData() + s->pos, size_t(take));
    s->pos += take;
    return take;
}

// Each entry is packed as 0xRRGGBB with no alpha, the same form the tests use for palettes; a null
// map gives an empty list.
std::vector<uint32_t> colors(const ColorMapObject* map) {
    std::vector<uint32_t> out;
    if (!map) return out;
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        out.push_back((uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue);
    }
    return out;
}

// Looks for an 11-byte NETSCAPE2.0 application block followed by a 3-byte sub-block, whose bytes 1
// and 2 form the little-endian count; the last match wins, and the identifier must match exactly.
void findLoopCount(const ExtensionBlock* blocks, int count, int* loop) {
    for (int i = 0; i + 1 < count; ++i)
        if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
            std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 && blocks[i + 1].ByteCount == 3)
            *loop = blocks[i + 1].Bytes[1] | (blocks[i + 1].Bytes[2] << 8);
}

}  // namespace

RefGif giflibDecode(const QByteArray& bytes) {
    RefGif out;
    Source src{&bytes, 0};
    int err = 0;
    GifFileType* gif = DGifOpen(&src, readFromMemory, &err);
    if (!gif) return out;
    // ok is set only when giflib reads the whole file; otherwise an empty result with ok unset is
    // returned, after the handle is closed.
    if (DGifSlurp(gif) == GIF_OK) {
        out.ok = true;
        out.screenWidth = gif->SWidth;
        out.screenHeight = gif->SHeight;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& si = gif->SavedImages[i];
            RefFrame f;
            f.left = si.ImageDesc.Left;
            f.top = si.ImageDesc.Top;
            f.width = si.ImageDesc.Width;
            f.height = si.ImageDesc.Height;
            f.interlaced = si.ImageDesc.Interlace;
            // A frame uses its local table when it has one, otherwise the global table.
            f.palette = colors(si.ImageDesc.ColorMap ? si.ImageDesc.ColorMap : gif->SColorMap);
            f.indices.assign(si.RasterBits, si.RasterBits + size_t(f.width) * f.height);
            GraphicsControlBlock gcb;
            if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
                // GIF delays are stored in hundredths of a second, so 12 becomes 120 ms.
                f.delayMs = gcb.DelayTime * 10;
                f.disposal = gcb.DisposalMode;
                f.transparentIndex = gcb.TransparentColor;
            }
            // The loop block is looked for both in each image's extension blocks and in the blocks
            // after the last image, because giflib attaches extensions to the image that follows
            // them.
            findLoopCount(si.ExtensionBlocks, si.ExtensionBlockCount, &out.loopCount);
            out.frames.push_back(std::move(f));
        }
        findLoopCount(gif->ExtensionBlocks, gif->ExtensionBlockCount, &out.loopCount);
    }
    DGifCloseFile(gif, &err);
    return out;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Success needs the program to finish within 120 seconds, end normally and exit with 0.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The ImageMagick 6 names are tried first, then plain convert; the result is empty if none is
// found.
QString imageMagick() {
    for (const char* name : {"convert-im6.q16", "convert-im6"}) {
        QString p = QStandardPaths::findExecutable(name);
        if (!p.isEmpty()) return p;
    }
    return QStandardPaths::findExecutable("convert");
}

std::vector<std::vector<uint32_t>> coalesce(const QString& path, int* width, int* height) {
    std::vector<std::vector<uint32_t>> frames;
    QProcess info;
    // The first run prints one "width height" line per coalesced frame, so the line count is the
    // frame count.
    info.start(imageMagick(), {path, "-coalesce", "-format", "%w %h\n", "info:"});
    if (!info.waitForFinished(120000) || info.exitCode() != 0) return frames;
    const QStringList lines = QString::fromLatin1(info.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return frames;
    *width = lines[0].section(' ', 0, 0).toInt();
    *height = lines[0].section(' ', 1, 1).toInt();
    QProcess raw;
    raw.start(imageMagick(), {path, "-coalesce", "-depth", "8", "rgba:-"});
    if (!raw.waitForFinished(120000) || raw.exitCode() != 0) return frames;
    const QByteArray data = raw.readAllStandardOutput();
    const size_t each = size_t(*width) * size_t(*height) * 4;
    // If the raw output does not hold exactly frames times width times height times 4 bytes,
    // nothing is returned, so the caller's frame-count check fails.
    if (each == 0 || size_t(data.size()) != each * size_t(lines.size())) return frames;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        std::vector<uint32_t> px(each / 4);
        const auto* p = reinterpret_cast<const uint8_t*>(data.constData()) + size_t(i) * each;
        for (size_t k = 0; k < px.size(); ++k, p += 4)
            px[k] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        frames.push_back(std::move(px));
    }
    return frames;
}

QStringList makeCorpus(const QString& dir) {
    const QString im = imageMagick();
    const QString gs = QStandardPaths::findExecutable("gifsicle");
    auto at = [&](const char* name) { return QDir(dir).filePath(name); };
    QStringList made;
    auto make = [&](const char* name, const QString& program, QStringList args) {
        // The output path is always the last argument, which is why the gifsicle lists end with
        // -o. Only files whose command succeeded are listed.
        args << at(name);
        if (run(program, args)) made << at(name);
    };
    // Stills from ImageMagick.
    make("one.gif", im, {"-size", "1x1", "xc:red"});
    make("noise.gif", im, {"-size", "640x480", "xc:gray", "+noise", "Random"});
    make("interlaced.gif", im, {"-size", "120x90", "gradient:red-blue", "-interlace", "GIF"});
    make("transparent.gif", im, {"-size", "60x40", "xc:none", "-fill", "blue", "-draw",
                                 "circle 30,20 30,5"});
    make("two_colors.gif", im, {"-size", "33x17", "pattern:checkerboard"});
    // An animation with every disposal, offsets, a transparent frame and local tables.
    make("anim_im.gif", im,
         {"-loop", "3", "-delay", "7", "-dispose", "None", "-size", "48x32", "gradient:yellow-green",
          "-dispose", "Previous", "-page", "+4+6", "-size", "16x12", "xc:blue",
          "-dispose", "Background", "-page", "+20+10", "-size", "10x10", "xc:red",
          "-dispose", "None", "-page", "+2+2", "-size", "30x20", "xc:none", "-fill", "white",
          "-draw", "rectangle 5,5 20,12", "-dispose", "Previous", "-page", "+30+1",
          "-size", "12x25", "plasma:", "-delay", "0", "-dispose", "None", "-page", "+0+0",
          "-size", "6x6", "xc:orange"});
    // Frames for gifsicle.
    const char* stills[] = {"f1.gif", "f2.gif", "f3.gif"};
    make("f1.gif", im, {"-size", "64x48", "gradient:white-black"});
    make("f2.gif", im, {"-size", "64x48", "xc:white", "-fill", "red", "-draw", "circle 32,24 32,4"});
    make("f3.gif", im, {"-size", "64x48", "xc:white", "-fill", "navy", "-draw", "rectangle 10,10 50,30"});
    // Without gifsicle only the nine ImageMagick files are made.
    if (!gs.isEmpty()) {
        QStringList f;
        for (const char* s : stills) f << at(s);
        make("gs_disposals.gif", gs,
             {"--loopcount=2", "--delay=0", "--disposal=none", f[0], "--disposal=previous", f[1],
              "--disposal=background", f[2], "--disposal=none", f[0], "-o"});
        make("gs_optimized.gif", gs, {"-O3", "--loopcount=forever", "--delay=5", f[0], f[1], f[2], f[1], "-o"});
        make("gs_interlaced.gif", gs, {"--interlace", "--loopcount=7", f[0], f[1], f[2], "-o"});
        make("gs_transparent.gif", gs,
             {"--transparent=#ffffff", "--disposal=background", f[1], f[2], "-o"});
        make("gs_colors.gif", gs, {"--colors=4", "--no-loopcount", f[0], f[1], "-o"});
    }
    return made;
}

QStringList systemGifs() {
    QStringList out;
    QDirIterator it("/usr/share", {"*.gif"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    // Sorting fixes the order, since the directory walk gives no stable order.
    out.sort();
    return out;
}

}  // namespace lanyu::test
