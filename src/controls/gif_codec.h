// Our own GIF87a/GIF89a reader and writer. Every picture of the program (the
// animations and the art that tools/resgen draws) passes through here, so the
// reader takes whatever bytes it is given and never trusts a length or an index
// in them: a damaged file yields the frames that were complete before the
// damage, and a hostile one cannot make it allocate without bound.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QByteArray>
#include <QImage>

namespace lanyu::gif {

// Colours are 0xRRGGBB.
struct Palette {
    std::vector<uint32_t> colors;  // 2 to 256 entries
};

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    int delayMs = 0;            // the extension's hundredths of a second x 10
    int disposal = 0;           // 0 none, 1 leave, 2 clear to transparent, 3 restore previous
    bool transparent = false;
    uint8_t transparentIndex = 0;
    int paletteIndex = 0;       // 0 the global table, k the k-th local table
    bool interlaced = false;
    bool complete = true;       // false: the code stream ended early or was broken
    std::vector<uint8_t> indices;  // width x height colour indexes, top row first
};

struct Image {
    // Greatest right and bottom edge over the frames kept; the header's own
    // screen size is kept apart because nothing is drawn from it.
    int width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
    int loopCount = 0;               // 0 endless (also when the file names none)
    std::vector<Palette> palettes;   // [0] global (empty colours when there is none)
    std::vector<Frame> frames;
    bool trailer = false;            // the blocks ran on to the trailer byte

    const Palette& paletteOf(const Frame& f) const;
};

// What a single file may make the reader allocate.
struct Limits {
    int maxFrames = 10000;
    long long maxFramePixels = 4096LL * 4096;
    long long maxCanvasPixels = 4096LL * 4096;
    long long maxTotalPixels = 64LL * 1024 * 1024;
};

// Reads a whole GIF. An empty frame list means "not a GIF we can show".
Image decode(std::span<const uint8_t> bytes, const Limits& limits = {});
Image decode(const QByteArray& bytes, const Limits& limits = {});

// LZW code stream of one image (the sub-blocks already joined) into count
// indexes. Returns false when the stream ended early or was broken; what was
// decoded stays and the rest is 0.
bool decodeLzw(std::span<const uint8_t> data, int minCodeSize, uint8_t* out, size_t count);

// Composes frames on an ARGB canvas (width x height of the Image): the
// transparent index leaves the pixel below, disposal 2 clears the frame's
// rectangle to transparent, disposal 3 puts back what was there before it.
// Frames can be asked for in any order; going back starts again at frame 0.
class Compositor {
public:
    explicit Compositor(const Image& image);
    // 0-based frame number; the result stays valid until the next call.
    const QImage& frame(int i);

private:
    void drawFrame(const Frame& f);
    void disposeAfter(const Frame& f);

    const Image& image_;
    QImage canvas_;
    QImage saved_;       // what frame shown_ covered, for disposal 3
    int shown_ = -1;
};

// ---- writing ----

struct EncodeFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;     // width x height
    int delayMs = 0;                  // written in hundredths (rounded down)
    int disposal = 0;
    int transparentIndex = -1;        // -1: none
    std::vector<uint32_t> localPalette;  // empty: use the global table
};

struct EncodeImage {
    int width = 0, height = 0;          // 0: the first frame's size
    std::vector<uint32_t> palette;      // global table, up to 256 colours
    std::optional<int> loopCount;       // written as a NETSCAPE2.0 block when set
    std::vector<EncodeFrame> frames;
};

// GIF89a bytes. Colour tables are written with 256 entries (unused ones
// black), codes start at 9 bits and full sub-blocks carry 254 bytes. A frame's
// graphic control extension is written when it has a delay, a disposal or a
// transparent index; a one-frame image without them has none.
QByteArray encode(const EncodeImage& image);

// LZW data of one image (minimum code size 8) as sub-blocks with the
// terminator, appended to out.
void encodeLzw(const uint8_t* pixels, size_t count, QByteArray& out);

// A picture as indexed colours: exact when it has at most 255 colours (256
// without transparency), otherwise reduced by median cut. Pixels with alpha
// below 128 become the transparent index.
struct Indexed {
    int width = 0, height = 0;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;
    int transparentIndex = -1;
};
Indexed quantize(const QImage& image);

// A still picture, or an animation of equally sized pictures.
QByteArray encodeImage(const QImage& image);
QByteArray encodeAnimation(const std::vector<QImage>& frames, const std::vector<int>& delaysMs,
                           std::optional<int> loopCount);

}  // namespace lanyu::gif
