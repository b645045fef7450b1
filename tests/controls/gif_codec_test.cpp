// The GIF reader, compositor and writer against giflib and ImageMagick.
#include "controls/gif_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "gif_reference.h"
#include "platform/fault.h"

using namespace lanyu;
using namespace lanyu::test;

namespace {

// Files are made once per test program run.
class GifCorpus : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any test in it: the corpus is written into a fresh
    // temporary directory and its list of made files is kept, so every fixture test shares the
    // same files.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        files = new QStringList(makeCorpus(dir->path()));
    }
    static void TearDownTestSuite() {
        delete files;
        delete dir;
    }
    // The generated files come first, followed by every GIF found under the system share
    // directory, so the tests also see files they did not make.
    static QStringList all() { return *files + systemGifs(); }
    static inline QTemporaryDir* dir = nullptr;
    static inline QStringList* files = nullptr;
};

// The pixel count is computed in size_t so that large width-by-height products are not formed in
// int.
gif::EncodeFrame flatFrame(int w, int h, uint8_t index) {
    gif::EncodeFrame f;
    f.width = w;
    f.height = h;
    f.indices.assign(size_t(w) * h, index);
    return f;
}

// Multiplying k by 0x010101 repeats k in the red, green and blue bytes, so entry 5 becomes
// 0x050505, a gray.
std::vector<uint32_t> grayRamp() {
    std::vector<uint32_t> p(256);
    for (uint32_t k = 0; k < 256; ++k) p[k] = k * 0x010101u;
    return p;
}

// Sizes of the image data's sub-blocks of the first image, terminator excluded.
std::vector<int> subBlocks(const QByteArray& gifBytes, int dataStart) {
    // Each sub-block starts with its length byte, so the walk jumps length plus one. It stops at
    // the zero terminator or at the end of the bytes, which makes a cut file give the blocks seen
    // so far.
    std::vector<int> sizes;
    int p = dataStart;
    while (p < gifBytes.size() && uint8_t(gifBytes[p]) != 0) {
        sizes.push_back(uint8_t(gifBytes[p]));
        p += uint8_t(gifBytes[p]) + 1;
    }
    return sizes;
}

}  // namespace

TEST_F(GifCorpus, CorpusWasMade) {
    // The generators are part of the machine; a missing one must not pass silently.
    EXPECT_GE(files->size(), 14) << files->join(' ').toStdString();
}

TEST_F(GifCorpus, DecodedFramesEqualGiflib) {
    int compared = 0, localTables = 0, interlaced = 0;
    for (const QString& path : all()) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = readFile(path);
        const RefGif ref = giflibDecode(bytes);
        // Files giflib rejects are skipped, so the counts checked at the end only cover files both
        // readers accept.
        if (!ref.ok) continue;  // nothing to compare with
        const gif::Image ours = gif::decode(bytes);
        ASSERT_EQ(ours.frames.size(), ref.frames.size());
        EXPECT_EQ(ours.loopCount, ref.loopCount);
        EXPECT_EQ(ours.screenWidth, ref.screenWidth);
        for (size_t i = 0; i < ref.frames.size(); ++i) {
            const gif::Frame& f = ours.frames[i];
            const RefFrame& r = ref.frames[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(f.left, r.left);
            EXPECT_EQ(f.top, r.top);
            EXPECT_EQ(f.width, r.width);
            EXPECT_EQ(f.height, r.height);
            EXPECT_EQ(f.delayMs, r.delayMs);
            // giflib reports the raw disposal field; the reader is expected to turn values above
            // 3, and restore-previous on the first frame, into 0.
            const int disposal = (r.disposal > 3 || (r.disposal == 3 && i == 0)) ? 0 : r.disposal;
            EXPECT_EQ(f.disposal, disposal);
            // giflib gives -1 when a frame has no transparency, so our flag and index are folded
            // into the same form.
            EXPECT_EQ(f.transparent ? int(f.transparentIndex) : -1, r.transparentIndex);
            EXPECT_EQ(ours.paletteOf(f).colors, r.palette);
            EXPECT_TRUE(f.complete);
            ASSERT_TRUE(f.indices == r.indices);
            // Frames with a paletteIndex above zero and interlaced frames are counted, so the
            // corpus must exercise both paths at least once.
            localTables += f.paletteIndex > 0;
            interlaced += f.interlaced;
        }
        ++compared;
    }
    EXPECT_GE(compared, 20);
    EXPECT_GT(localTables, 0);
    EXPECT_GT(interlaced, 0);
}

TEST_F(GifCorpus, ComposedFramesEqualImageMagickCoalesce) {
    int compared = 0;
    for (const QString& path : all()) {
        SCOPED_TRACE(path.toStdString());
        const gif::Image img = gif::decode(readFile(path));
        ASSERT_FALSE(img.frames.empty());
        int w = 0, h = 0;
        const auto want = coalesce(path, &w, &h);
        ASSERT_EQ(want.size(), img.frames.size());
        gif::Compositor comp(img);
        // Out of order on purpose: the compositor must get back to the same picture.
        std::vector<size_t> order;
        for (size_t i = 0; i < img.frames.size(); ++i) order.push_back(i);
        // Appending frame 1 after the last frame makes the compositor go backwards, which it has
        // to do by rebuilding from earlier frames.
        if (order.size() > 2) order.push_back(1);
        for (size_t i : order) {
            SCOPED_TRACE(i);
            const QImage& got = comp.frame(int(i));
            int bad = 0;
            // Only the overlap of our canvas and ImageMagick's is compared.
            for (int y = 0; y < std::min(h, got.height()); ++y)
                for (int x = 0; x < std::min(w, got.width()); ++x) {
                    const uint32_t a = got.pixel(x, y), b = want[i][size_t(y) * w + x];
                    // Two fully transparent pixels match whatever their colour bytes; otherwise
                    // the whole ARGB value must be equal.
                    const bool same = (a >> 24) == 0 ? (b >> 24) == 0 : a == b;
                    bad += !same;
                }
            ASSERT_EQ(bad, 0);
        }
        ++compared;
    }
    EXPECT_GE(compared, 40);
}

TEST(GifReader, HeaderAndBlockRules) {
    // A small two-frame file to edit; frame 2 carries a control extension.
    gif::EncodeImage e;
    e.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    e.frames = {flatFrame(4, 3, 1), flatFrame(4, 3, 2)};
    e.frames[1].left = 2;
    e.frames[1].delayMs = 120;
    const QByteArray base = gif::encode(e);
    // First control extension (that of frame 1) starts right after the 781-byte head.
    const int gce1 = 781;
    ASSERT_EQ(uint8_t(base[gce1]), 0x21);
    // A control extension is 8 bytes long, so the search for the second one starts just past the
    // first.
    const int gce2 = base.indexOf("\x21\xF9", gce1 + 8);
    ASSERT_GT(gce2, 0);

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> edit;
        int frames;
        std::function<void(const gif::Image&)> check;
    };
    // Byte 3 of a control extension is its packed field, with the disposal in bits 2 to 4, hence
    // the shifts by 2. An edit of nullptr decodes the file unchanged, and a check of nullptr only
    // counts frames.
    const std::vector<Case> cases = {
        {"capital signature", [](QByteArray& b) { b.replace(0, 6, "GIF89A"); }, 2, nullptr},
        {"GIF87a", [](QByteArray& b) { b.replace(0, 6, "gif87a"); }, 2, nullptr},
        {"GIF88a refused", [](QByteArray& b) { b.replace(0, 6, "GIF88a"); }, 0, nullptr},
        {"five bytes", [](QByteArray& b) { b.truncate(5); }, 0, nullptr},
        {"restore-previous first frame becomes none",
         [&](QByteArray& b) { b[gce1 + 3] = char(3 << 2); b[gce2 + 3] = char(3 << 2); }, 2,
         [](const gif::Image& g) { EXPECT_EQ(g.frames[0].disposal, 0); EXPECT_EQ(g.frames[1].disposal, 3); }},
        {"disposal 5 becomes none", [&](QByteArray& b) { b[gce2 + 3] = char(5 << 2); }, 2,
         [](const gif::Image& g) { EXPECT_EQ(g.frames[1].disposal, 0); }},
        {"delay in milliseconds and screen from the frames", nullptr, 2,
         [](const gif::Image& g) {
             EXPECT_EQ(g.frames[1].delayMs, 120);
             // The expected width of 6 is frame 2's left offset of 2 plus its width of 4.
             EXPECT_EQ(g.width, 6);
             EXPECT_EQ(g.height, 3);
             EXPECT_EQ(g.frames[0].transparent, false);
         }},
        {"second of two control extensions counts",
         [&](QByteArray& b) {
             // The inserted extension comes before the original one and sets a different delay and
             // the transparency flag; the expected results show that only the later extension
             // applies.
             b.insert(gce2, QByteArray("\x21\xF9\x04\x09\x05\x00\x03\x00", 8));
         }, 2,
         [](const gif::Image& g) {
             EXPECT_EQ(g.frames[1].delayMs, 120);
             EXPECT_FALSE(g.frames[1].transparent);
         }},
        {"cut inside frame 2's data keeps it", [&](QByteArray& b) { b.truncate(b.size() - 4); }, 2,
         [](const gif::Image& g) { EXPECT_FALSE(g.frames[1].complete); }},
        {"cut inside frame 2's descriptor drops it",
         [&](QByteArray& b) { b.truncate(gce2 + 8 + 6); }, 1, nullptr},
        {"image without any colour table refuses the file",
         [](QByteArray& b) { b[10] = char(0); b.remove(13, 768); }, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray b = base;
        if (c.edit) c.edit(b);
        const gif::Image g = gif::decode(b);
        ASSERT_EQ(int(g.frames.size()), c.frames);
        if (c.check) c.check(g);
    }
}

TEST(GifReader, LoopCountBlock) {
    gif::EncodeImage e;
    e.palette = {0, 0xFFFFFF};
    // 513 needs both bytes of the little-endian count, so a reader using only one of them fails.
    e.loopCount = 513;
    e.frames = {flatFrame(2, 2, 1)};
    const QByteArray base = gif::encode(e);
    const int app = base.indexOf("NETSCAPE2.0");
    ASSERT_GT(app, 0);
    struct Case { const char* name; std::function<void(QByteArray&)> edit; int loops; };
    const std::vector<Case> cases = {
        {"as written", [](QByteArray&) {}, 513},
        {"lower-case identifier", [&](QByteArray& b) { b.replace(app, 11, "netscape2.0"); }, 513},
        {"other identifier", [&](QByteArray& b) { b.replace(app, 11, "ANIMEXTS1.0"); }, 0},
        {"sub-block of 4", [&](QByteArray& b) { b[app + 11] = char(4); b.insert(app + 16, char(0)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray b = base;
        c.edit(b);
        const gif::Image g = gif::decode(b);
        ASSERT_EQ(g.frames.size(), 1u);
        EXPECT_EQ(g.loopCount, c.loops);
    }
}

TEST(GifReader, HostileSizesAndCountsAreCapped) {
    gif::EncodeImage e;
    e.palette = {0, 0xFFFFFF};
    e.frames = {flatFrame(8, 8, 1), flatFrame(8, 8, 0), flatFrame(8, 8, 1)};
    const QByteArray base = gif::encode(e);
    gif::Limits small;
    small.maxFrames = 2;
    // The three-frame file is cut down to the two frames the limit allows.
    EXPECT_EQ(gif::decode(base, small).frames.size(), 2u);

    // Frame 2 claims 65535 x 65535 pixels with a few bytes of data.
    QByteArray big = base;
    const int second = big.indexOf(char(0x2C), big.indexOf(char(0x2C)) + 1);
    ASSERT_GT(second, 0);
    // Bytes 5 to 8 after the separator are the descriptor's width and height, each set to 0xFFFF.
    big[second + 5] = big[second + 6] = big[second + 7] = big[second + 8] = char(0xFF);
    const gif::Image g = gif::decode(big);
    EXPECT_EQ(g.frames.size(), 1u);
    // The dropped frame must not widen the canvas either.
    EXPECT_EQ(g.width, 8);

    gif::Limits total;
    total.maxTotalPixels = 150;
    // Each frame has 64 pixels; two frames make 128, within 150, but a third would reach 192.
    EXPECT_EQ(gif::decode(base, total).frames.size(), 2u);
}

TEST(GifReader, DamagedCodeStreamsKeepWhatWasDecoded) {
    // Code 300 as the second code of a fresh table is undefined.
    const uint8_t bad[] = {0x00, 0x03, 0x2C, 0x01};  // clear, 1, then garbage codes
    // The value 9 marks bytes the decoder has not written.
    std::vector<uint8_t> px(16, 9);
    EXPECT_FALSE(gif::decodeLzw(bad, 8, px.data(), px.size()));
    EXPECT_EQ(px[0], 1);
    // Index 1 is not checked; everything from index 2 on must still hold the marker.
    for (size_t i = 2; i < px.size(); ++i) EXPECT_EQ(px[i], 9) << i;  // untouched past the break
    // The same stream is refused with minimum code sizes 0, 9 and 12, and an empty stream is
    // refused as well.
    for (int size : {0, 9, 12}) EXPECT_FALSE(gif::decodeLzw(bad, size, px.data(), px.size()));
    EXPECT_FALSE(gif::decodeLzw({}, 8, px.data(), px.size()));
}

TEST_F(GifCorpus, CutAndFlippedFilesNeverBreakTheReader) {
    gif::Limits limits;
    // The limits are kept small so that flipped size fields cannot make a round slow or large.
    limits.maxTotalPixels = 1 << 20;
    limits.maxFramePixels = 1 << 18;
    limits.maxCanvasPixels = 1 << 18;
    // A fixed seed makes a failing round repeat on the next run.
    QRandomGenerator rng(20261213);
    for (const char* name : {"anim_im.gif", "gs_optimized.gif", "gs_interlaced.gif", "transparent.gif"}) {
        const QString path = QDir(dir->path()).filePath(name);
        SCOPED_TRACE(name);
        const QByteArray full = readFile(path);
        ASSERT_FALSE(full.isEmpty());
        const gif::Image whole = gif::decode(full, limits);
        // Every cut keeps the frames that were complete before it, unchanged.
        size_t lastCount = 0;
        // Every prefix length from 0 to the full size is decoded. The frame count may never drop
        // as the cut grows, and all frames but the last must match the full decode, because the
        // last one may be partial.
        for (qsizetype cut = 0; cut <= full.size(); ++cut) {
            const gif::Image g = gif::decode(full.left(cut), limits);
            ASSERT_GE(g.frames.size(), lastCount) << cut;
            ASSERT_LE(g.frames.size(), whole.frames.size());
            for (size_t i = 0; i + 1 < g.frames.size(); ++i)
                ASSERT_TRUE(g.frames[i].indices == whole.frames[i].indices) << cut;
            // Composing the last frame also composes everything before it, so partial frames reach
            // the compositor too.
            if (!g.frames.empty()) gif::Compositor(g).frame(int(g.frames.size()) - 1);
            lastCount = g.frames.size();
        }
        EXPECT_EQ(lastCount, whole.frames.size());
        // Flipped bytes: anything may come out, but nothing may go wrong on the way.
        for (int round = 0; round < 1500; ++round) {
            QByteArray b = full;
            const int flips = 1 + int(rng.bounded(8));
            // Each round replaces 1 to 8 random bytes with random values; the only thing tested is
            // that decoding and composing every frame finishes.
            for (int k = 0; k < flips; ++k) b[rng.bounded(int(b.size()))] = char(rng.bounded(256));
            const gif::Image g = gif::decode(b, limits);
            if (!g.frames.empty()) {
                gif::Compositor comp(g);
                for (int i = 0; i < int(g.frames.size()); ++i) comp.frame(i);
            }
        }
    }
}

// ---- writer ----

TEST(GifWriter, OnePixelFrameBytes) {
    gif::EncodeImage e;
    e.palette = grayRamp();
    e.frames = {flatFrame(1, 1, 5)};
    const QByteArray b = gif::encode(e);
    // Clear, 5 and end at 9 bits each: 27 bits in four bytes of one sub-block.
    const QByteArray tail("\x08\x04\x00\x0B\x04\x04\x00\x3B", 8);
    EXPECT_TRUE(b.endsWith(tail)) << b.right(8).toHex().toStdString();
    // The total is the 781-byte head, the 10-byte image descriptor and the 8-byte tail.
    EXPECT_EQ(b.size(), 781 + 10 + 8);
    EXPECT_EQ(b.left(13), QByteArray("GIF89a\x01\x00\x01\x00\x87\x00\x00", 13));
    EXPECT_EQ(uint8_t(b[781]), 0x2C);  // no control extension without transparency

    e.frames[0].transparentIndex = 5;
    const QByteArray t = gif::encode(e);
    // With a transparent index, an 8-byte control extension carrying the transparency flag and
    // index 5 comes before the descriptor, which moves the descriptor to 789.
    EXPECT_EQ(t.mid(781, 8), QByteArray("\x21\xF9\x04\x01\x00\x00\x05\x00", 8));
    EXPECT_EQ(uint8_t(t[789]), 0x2C);
}

TEST(GifWriter, GiflibReadsExactlyWhatWasWritten) {
    QRandomGenerator rng(7);
    auto noise = [&](int w, int h, int colors) {
        // Indices are drawn from the first colors entries, so each case stays inside its palette.
        gif::EncodeFrame f = flatFrame(w, h, 0);
        for (auto& p : f.indices) p = uint8_t(rng.bounded(colors));
        return f;
    };
    auto gradient = [](int w, int h) {
        gif::EncodeFrame f = flatFrame(w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) f.indices[size_t(y) * w + x] = uint8_t((x + y) & 0xFF);
        return f;
    };
    struct Case { const char* name; gif::EncodeFrame frame; std::vector<uint32_t> palette; };
    std::vector<Case> cases = {
        {"flat", flatFrame(50, 40, 3), {0, 0x112233, 0x445566, 0x778899}},
        {"gradient", gradient(256, 64), grayRamp()},
        {"noise of 256 colours (the table fills many times)", noise(300, 200, 256), grayRamp()},
        {"noise of 2 colours", noise(97, 61, 2), {0, 0xFFFFFF}},
        {"transparent", noise(32, 32, 4), {0, 0xFF, 0xFF00, 0xFF0000}},
        {"one row", gradient(1000, 1), grayRamp()},
    };
    cases[4].frame.transparentIndex = 2;
    // Single-row gradients of widths 8 to 607 are tried until one's last sub-block holds 254
    // bytes. 792 is where the data starts: head, 10-byte descriptor, then the minimum code size
    // byte.
    for (int fill = 0; fill < 600; ++fill) {
        // Find a frame whose data fills its last sub-block exactly.
        Case c{"data ends with a full sub-block", gradient(8 + fill, 1), grayRamp()};
        gif::EncodeImage e;
        e.palette = c.palette;
        e.frames = {c.frame};
        const auto sizes = subBlocks(gif::encode(e), 792);
        if (!sizes.empty() && sizes.back() == 254) {
            cases.push_back(c);
            break;
        }
    }
    // Seven cases means the search found a width; otherwise the full-block case would be silently
    // missing.
    ASSERT_EQ(cases.size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gif::EncodeImage e;
        e.palette = c.palette;
        e.frames = {c.frame};
        const QByteArray bytes = gif::encode(e);
        const RefGif ref = giflibDecode(bytes);
        ASSERT_TRUE(ref.ok);
        ASSERT_EQ(ref.frames.size(), 1u);
        EXPECT_TRUE(ref.frames[0].indices == c.frame.indices);
        EXPECT_EQ(ref.frames[0].transparentIndex, c.frame.transparentIndex);
        EXPECT_EQ(ref.frames[0].palette.size(), 256u);
        // giflib sees a 256-entry table in which entries past the given palette are zero.
        for (size_t k = 0; k < 256; ++k)
            EXPECT_EQ(ref.frames[0].palette[k], k < c.palette.size() ? c.palette[k] : 0u);
        EXPECT_TRUE(gif::decode(bytes).frames.at(0).indices == c.frame.indices);
        // Full sub-blocks carry 254 bytes; no empty one before the terminator.
        const auto sizes = subBlocks(bytes, bytes.indexOf(char(0x2C), 781) + 11);
        ASSERT_FALSE(sizes.empty());
        for (size_t i = 0; i + 1 < sizes.size(); ++i) ASSERT_EQ(sizes[i], 254);
        EXPECT_GT(sizes.back(), 0);
    }
}

TEST(GifWriter, AnimationWithDelaysLoopsAndLocalTables) {
    std::vector<QImage> pics;
    for (int i = 0; i < 3; ++i) {
        QImage img(40, 30, QImage::Format_ARGB32);
        img.fill(QColor::fromHsv(i * 100, 200, 200));
        // Row i * 10 of picture i is fully transparent, so each frame exercises transparency at a
        // different place.
        for (int x = 0; x < 40; ++x) img.setPixel(x, i * 10, qRgba(0, 0, 0, 0));
        pics.push_back(img);
    }
    QImage many(64, 64, QImage::Format_RGB32);  // 4096 colours: needs reducing
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) many.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    // The 40 by 30 crop still has 1200 distinct colours, because each (x, y) gives a different red
    // and green pair.
    pics.push_back(many.convertToFormat(QImage::Format_ARGB32).copy(0, 0, 40, 30));
    // The delays are in milliseconds, and 2 is the loop count that giflib must report back.
    const QByteArray bytes = gif::encodeAnimation(pics, {100, 0, 250, 30}, 2);
    const RefGif ref = giflibDecode(bytes);
    ASSERT_TRUE(ref.ok);
    ASSERT_EQ(ref.frames.size(), 4u);
    EXPECT_EQ(ref.loopCount, 2);
    const int delays[] = {100, 0, 250, 30};
    const gif::Image ours = gif::decode(bytes);
    gif::Compositor comp(ours);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ref.frames[size_t(i)].delayMs, delays[i]);
        const QImage& got = comp.frame(i);
        int far = 0, error = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb a = got.pixel(x, y), b = pics[size_t(i)].pixel(x, y);
                if (qAlpha(b) == 0) {
                    EXPECT_EQ(qAlpha(a), 0);
                    continue;
                }
                const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
                error += d;
                far += d > 48;
            }
        // Exact up to 255 colours; the reduced picture stays close.
        EXPECT_EQ(far, 0);
        // The first three pictures must come back exactly; for the reduced one, the sum of channel
        // differences may average 12 per pixel, and no single pixel may differ by more than 48.
        EXPECT_LE(error, i < 3 ? 0 : 30 * 40 * 12);
    }
}

TEST(GifWriter, RefusesFramesThatDoNotAddUp) {
    gif::EncodeImage e;
    e.palette = {0, 1};
    e.frames = {flatFrame(4, 4, 0)};
    e.frames[0].indices.pop_back();
    // The index count is one short of 4 by 4. The test then tries a transparent index of 256,
    // which does not fit a byte, and then an image with no frames; each is expected to throw.
    EXPECT_THROW(gif::encode(e), RuntimeFault);
    e.frames = {flatFrame(4, 4, 0)};
    e.frames[0].transparentIndex = 256;
    EXPECT_THROW(gif::encode(e), RuntimeFault);
    EXPECT_THROW(gif::encode(gif::EncodeImage{}), RuntimeFault);
}
