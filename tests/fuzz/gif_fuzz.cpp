// The GIF reader and the frame compositor on arbitrary bytes.
#include <QImage>

#include "controls/gif_codec.h"
#include "fuzz_common.h"

using namespace lanyu;

namespace {

// The seeds are two palette GIFs of one and three frames, where each frame is one pixel wider and
// one further right, plus a 12 x 10 half-transparent red image.
std::vector<QByteArray> seeds() {
    std::vector<QByteArray> out;
    for (int frames : {1, 3}) {
        gif::EncodeImage e;
        // This builds 16 grays with equal channels: k = 15 gives 0xF0F0F0.
        for (int k = 0; k < 16; ++k) e.palette.push_back(uint32_t(k) * 0x101010u);
        e.loopCount = 0;
        for (int i = 0; i < frames; ++i) {
            gif::EncodeFrame f;
            f.width = 9 + i;
            f.height = 7;
            f.left = i;
            f.delayMs = 40;
            f.indices.resize(size_t(f.width) * f.height);
            // (p * 7 + i) % 16 keeps every index inside the 16-entry palette.
            for (size_t p = 0; p < f.indices.size(); ++p) f.indices[p] = uint8_t((p * 7 + i) % 16);
            e.frames.push_back(std::move(f));
        }
        out.push_back(gif::encode(e));
    }
    QImage img(12, 10, QImage::Format_ARGB32);
    img.fill(0x80FF0000u);
    out.push_back(gif::encodeImage(img));
    return out;
}

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gif::Limits limits;
    limits.maxFramePixels = 1 << 20;  // keeps each run short; the reader's checks are the same
    limits.maxCanvasPixels = 1 << 20;
    // The total is four times a single frame's limit.
    limits.maxTotalPixels = 1 << 22;
    const gif::Image img = gif::decode(std::span<const uint8_t>(data, size), limits);
    gif::Compositor comp(img);
    // At most the first 64 frames are composited, in order from 0, which bounds the work of each
    // run.
    for (size_t i = 0; i < img.frames.size() && i < 64; ++i) comp.frame(int(i));
    return 0;
}
