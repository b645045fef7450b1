/*
 * Reads GIF bytes into palettes and frames of colour indexes, composes those frames onto ARGB
 * canvases, and writes GIF bytes from indexed frames. decode checks the signature, reads the
 * header and global table, then walks the blocks. A graphic control extension is held as pending
 * until the next image descriptor takes it. Each image's LZW codes are decoded by decodeCodes
 * straight from its sub-block chain through ChainedCodes. Compositor replays frames in order,
 * disposing of each one before drawing the next. Writing goes from encodeAnimation through
 * quantize for each picture to encode, which packs each frame with encodeLzw and CodeWriter.
 */
#include "controls/gif_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/fault.h"

namespace lanyu::gif {

namespace {

// Thrown by the byte readers when the bytes asked for are not there; the
// block loop catches it and keeps the frames that were complete.
struct EndOfData {};

// Walks the file bytes from a position. byte, word and colorTable check the bounds and throw
// EndOfData rather than read past the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : b_(b) {}

    size_t pos() const { return pos_; }
    void seek(size_t p) { pos_ = p; }
    bool atEnd() const { return pos_ >= b_.size(); }

    uint8_t byte() {
        if (pos_ >= b_.size()) throw EndOfData{};
        return b_[pos_++];
    }
    // Two bytes, low byte first: 0x34 then 0x12 give 0x1234.
    int word() {
        if (pos_ + 1 >= b_.size()) throw EndOfData{};
        int v = b_[pos_] | (b_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    // n bytes, or n zeros without moving when they are not all there.
    std::vector<uint8_t> bytes(size_t n) {
        std::vector<uint8_t> out(n, 0);
        // Written so that pos_ + n cannot overflow.
        if (n == 0 || n > b_.size() || pos_ > b_.size() - n) return out;
        std::memcpy(out.data(), b_.data() + pos_, n);
        pos_ += n;
        return out;
    }
    // A chain that runs past the end stops there.
    void skipSubBlocks() {
        while (pos_ < b_.size() && b_[pos_] != 0) pos_ += size_t(b_[pos_]) + 1;
        // Each sub-block is its length byte plus that many bytes, and this last step passes the
        // zero terminator.
        pos_ += 1;
    }
    Palette colorTable(int sizeField) {
        // The low three bits give 2^(field+1) colours: field 7 gives 256 colours in 768 bytes, and
        // field 1 gives 4. A table that does not fit in the rest of the bytes ends the read.
        size_t count = size_t(1) << ((sizeField & 7) + 1);
        if (3 * count > b_.size() || pos_ > b_.size() - 3 * count) throw EndOfData{};
        Palette p;
        p.colors.resize(count);
        for (size_t k = 0; k < count; ++k) {
            const uint8_t* c = b_.data() + pos_ + 3 * k;
            // Stored as red, green, blue bytes and packed here as 0xRRGGBB.
            p.colors[k] = (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
        }
        pos_ += 3 * count;
        return p;
    }

private:
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

bool signatureOk(std::span<const uint8_t> b) {
    if (b.size() < 6) return false;
    char s[7] = {};
    // The first six bytes are compared case-insensitively against both versions.
    for (int i = 0; i < 6; ++i) s[i] = char(std::tolower(b[i]));
    return std::strcmp(s, "gif89a") == 0 || std::strcmp(s, "gif87a") == 0;
}

bool isNetscape(const std::vector<uint8_t>& id) {
    static const char want[] = "NETSCAPE2.0";
    if (id.size() != 11) return false;
    for (size_t i = 0; i < 11; ++i)
        if (std::toupper(id[i]) != want[i]) return false;
    return true;
}

// Stream row k of an interlaced image is image row interlaceRow(k).
void deinterlace(std::vector<uint8_t>& px, int w, int h) {
    if (px.empty() || w <= 0) return;  // nothing to move (and no buffer to copy from)
    std::vector<uint8_t> out(px.size());
    // The passes take rows 0, 8, 16 and so on, then 4, 12 and so on, then 2, 6 and so on, then 1,
    // 3 and so on. With h = 5, stream rows 0 to 4 go to image rows 0, 4, 2, 1, 3.
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    size_t k = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < h; y += step[pass], ++k)
            std::memcpy(out.data() + size_t(y) * w, px.data() + k * w, size_t(w));
    px.swap(out);
}

}  // namespace

const Palette& Image::paletteOf(const Frame& f) const { return at(palettes, f.paletteIndex); }

namespace {

// LZW codes come from one contiguous buffer (tests and joined data) or
// straight from the image's chain of sub-blocks, without gathering them first.
// Each refill tops the bit accumulator up to at least 56 bits while there is
// data, with one 8-byte load where it can.
struct ContiguousCodes {
    const uint8_t* p;
    size_t n;
    size_t in = 0;

    void refill(uint64_t& acc, int& bits) {
        if (in + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, p + in, 8);
            acc |= w << bits;
            // k bytes still fit below bit 63: holding 0 bits gives 7 bytes and 56 bits, and
            // holding 11 gives 6 bytes and 59 bits. The loaded bytes past those k sit exactly
            // where the next refill ORs the same bytes in again, so they change nothing.
            const size_t k = size_t(63 - bits) >> 3;
            in += k;
            bits += int(8 * k);
            return;
        }
        // Near the end it goes byte by byte, until more than 56 bits are held or the data runs
        // out.
        while (bits <= 56 && in < n) {
            acc |= uint64_t(p[in++]) << bits;
            bits += 8;
        }
    }
};

// Reads the sub-block chain in place. end bounds every read, next is the length byte of the block
// after the current one, and p and left are the unread part of the current block.
struct ChainedCodes {
    const uint8_t* b;
    size_t end;
    size_t next;  // the length byte of the next sub-block
    const uint8_t* p = nullptr;
    size_t left = 0;

    bool nextBlock() {
        if (next >= end || b[next] == 0) return false;
        const size_t n = b[next], from = next + 1;
        // A block whose stated length runs past the buffer is cut to the bytes that are there.
        left = from < end ? std::min(n, end - from) : 0;
        p = b + std::min(from, end);
        next = from + n;
        return true;
    }
    void refill(uint64_t& acc, int& bits) {
        while (bits <= 56) {
            // Stops at the chain's terminator or at the buffer's end; decodeCodes then finds too
            // few bits and returns false.
            if (left == 0 && !nextBlock()) return;
            // Loads a whole word only when it lies wholly inside the current sub-block, so no
            // length byte is read as data.
            if (left >= 8) {
                uint64_t w;
                std::memcpy(&w, p, 8);
                acc |= w << bits;
                const size_t k = size_t(63 - bits) >> 3;
                p += k;
                left -= k;
                bits += int(8 * k);
                return;
            }
            if (left > 0) {
                acc |= uint64_t(*p++) << bits;
                --left;
                bits += 8;
            }
        }
    }
};

template <class Codes>
bool decodeCodes(Codes& src, int minCodeSize, uint8_t* out, size_t count) {
    if (count == 0) return true;
    if (minCodeSize < 1 || minCodeSize > 8) return false;

    // Per code: the code before its last byte, its length, its last byte and
    // its first byte; strings are written back to front straight into out.
    struct Entry {
        uint16_t prefix;
        uint16_t length;
        uint8_t suffix;
        uint8_t first;
    };
    std::array<Entry, 4096> table;
    // With minCodeSize 2, literals are 0 to 3, clear is 4, end is 5, the first new code is 6, and
    // codes start at 3 bits.
    const int clear = 1 << minCodeSize, eoi = clear + 1;
    for (int i = 0; i < clear; ++i) table[size_t(i)] = {0, 1, uint8_t(i), uint8_t(i)};

    int codeSize = minCodeSize + 1;
    int mask = (1 << codeSize) - 1;
    int next = eoi + 1;
    int prev = -1;
    uint64_t acc = 0;
    int bits = 0;
    size_t o = 0;

    for (;;) {
        if (bits < codeSize) {
            src.refill(acc, bits);
            // Too few bits are left, so the stream ended early.
            if (bits < codeSize) return false;
        }
        const int code = int(acc & uint64_t(mask));
        acc >>= codeSize;
        bits -= codeSize;

        if (code < clear) {
            // A literal: one byte, and the common case on noisy pictures.
            if (prev >= 0 && next < 4096) {
                table[size_t(next)] = {uint16_t(prev), uint16_t(table[size_t(prev)].length + 1),
                                       uint8_t(code), table[size_t(prev)].first};
                // The code width grows once the next free code needs it: next reaching 8 with
                // 3-bit codes makes them 4 bits. At 4096 the table stops growing and codes stay 12
                // bits until a clear.
                if (++next == (1 << codeSize) && codeSize < 12) mask = (1 << ++codeSize) - 1;
            }
            out[o++] = uint8_t(code);
            if (o >= count) return true;
            prev = code;
            continue;
        }
        if (code == clear) {
            codeSize = minCodeSize + 1;
            mask = (1 << codeSize) - 1;
            next = eoi + 1;
            prev = -1;
            continue;
        }
        // An end code can only come here before count indexes arrived, so the frame counts as
        // incomplete.
        if (code == eoi) return o >= count;
        // A non-literal needs a previous code and can be at most the next free code; once the
        // table is full, that code does not exist.
        if (prev < 0 || code > next || (code == next && next >= 4096)) return false;
        if (next < 4096) {
            const Entry& p = table[size_t(prev)];
            table[size_t(next)] = {uint16_t(prev), uint16_t(p.length + 1),
                                   code < next ? table[size_t(code)].first : p.first, p.first};
            if (++next == (1 << codeSize) && codeSize < 12) mask = (1 << ++codeSize) - 1;
        }
        // Writes back to front by following prefixes from the last byte: a string 'aba' fills
        // end-1, end-2 and end-3 with a, b and a.
        const size_t end = o + table[size_t(code)].length;
        int c = code;
        if (end <= count) {
            for (size_t p = end; p-- > o;) {
                out[p] = table[size_t(c)].suffix;
                c = table[size_t(c)].prefix;
            }
        } else {
            // A string that runs past count keeps only its bytes before count, but the walk still
            // follows the whole chain.
            for (size_t p = end; p-- > o;) {
                if (p < count) out[p] = table[size_t(c)].suffix;
                c = table[size_t(c)].prefix;
            }
        }
        o = end;
        if (o >= count) return true;
        prev = code;
    }
}

}  // namespace

bool decodeLzw(std::span<const uint8_t> data, int minCodeSize, uint8_t* out, size_t count) {
    ContiguousCodes src{data.data(), data.size()};
    return decodeCodes(src, minCodeSize, out, count);
}

Image decode(const QByteArray& bytes, const Limits& limits) {
    return decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                           size_t(bytes.size())),
                  limits);
}

Image decode(std::span<const uint8_t> bytes, const Limits& limits) {
    Image img;
    // Without a GIF signature the result has no frames.
    if (!signatureOk(bytes)) return img;
    Reader r(bytes);
    Frame pending;
    bool pendingHasControl = false;
    long long totalPixels = 0;

    try {
        r.seek(6);
        img.screenWidth = r.word();
        img.screenHeight = r.word();
        const uint8_t packed = r.byte();
        // Skips the background index and aspect byte, so the global table starts at offset 13.
        r.seek(13);
        // Slot 0 is always the global table, with empty colours when the file has none, so local
        // tables start at 1.
        img.palettes.emplace_back();
        if (packed & 0x80) img.palettes[0] = r.colorTable(packed & 7);
        const bool hasGlobal = packed & 0x80;

        for (;;) {
            const uint8_t block = r.byte();
            // Stray zero bytes between blocks are passed over.
            if (block == 0x00) continue;
            if (block == 0x21) {
                const size_t start = r.pos() - 1;
                const uint8_t label = r.byte();
                if (label == 0xFF) {
                    const uint8_t n = r.byte();
                    if (isNetscape(r.bytes(n))) {
                        // The loop sub-block is 3 bytes: an id byte, then the count with its low
                        // byte first. Any other length byte is put back so that skipSubBlocks sees
                        // it.
                        if (r.byte() == 3) {
                            r.byte();
                            img.loopCount = r.word();
                        } else {
                            r.seek(r.pos() - 1);
                        }
                    }
                    r.skipSubBlocks();
                } else if (label == 0xF9) {
                    pending = Frame{};
                    pendingHasControl = true;
                    r.byte();  // block size: the layout is fixed
                    const uint8_t p = r.byte();
                    int disposal = (p >> 2) & 7;
                    // Nothing came before the first frame to restore.
                    if (disposal > 3 || (disposal == 3 && img.frames.empty())) disposal = 0;
                    pending.disposal = disposal;
                    // Hundredths of a second: 5 becomes 50 ms.
                    pending.delayMs = r.word() * 10;
                    pending.transparent = p & 1;
                    if (pending.transparent)
                        pending.transparentIndex = r.byte();
                    else
                        r.seek(start + 7);
                    r.skipSubBlocks();
                } else {
                    r.skipSubBlocks();
                }
                continue;
            }
            if (block != 0x2C) {
                img.trailer = block == 0x3B;
                break;
            }

            // A control extension applies only to the next image, and it is cleared once that
            // image takes it.
            Frame f = pendingHasControl ? pending : Frame{};
            f.left = r.word();
            f.top = r.word();
            f.width = r.word();
            f.height = r.word();
            const uint8_t ip = r.byte();
            if (ip & 0x80) {
                Palette local = r.colorTable(ip & 7);
                img.palettes.push_back(std::move(local));
                f.paletteIndex = int(img.palettes.size()) - 1;
            } else if (!hasGlobal) {
                return Image{};  // nothing to colour this image with
            }
            f.interlaced = ip & 0x40;
            const int minCodeSize = r.byte();

            // The limits are checked before any buffer is made. Going over one ends the read with
            // the frames kept so far, and trailer stays false.
            const long long pixels = (long long)f.width * f.height;
            // The canvas grows to the farthest frame edge: frames at left 0 and left 50, each 100
            // wide, give a width of 150.
            const long long w = std::max<long long>(img.width, f.left + f.width);
            const long long h = std::max<long long>(img.height, f.top + f.height);
            if (int(img.frames.size()) >= limits.maxFrames || pixels > limits.maxFramePixels ||
                w * h > limits.maxCanvasPixels || totalPixels + pixels > limits.maxTotalPixels)
                break;

            f.indices.assign(size_t(pixels), 0);
            // ChainedCodes copies the position, so the skipSubBlocks below still starts at the
            // chain's first length byte and steps over all of it.
            ChainedCodes codes{bytes.data(), bytes.size(), r.pos()};
            // A broken frame is still kept, with its undecoded indexes left at 0.
            f.complete = decodeCodes(codes, minCodeSize, f.indices.data(), f.indices.size());
            r.skipSubBlocks();
            if (f.interlaced && pixels > 0) deinterlace(f.indices, f.width, f.height);
            totalPixels += pixels;
            img.width = int(w);
            img.height = int(h);
            img.frames.push_back(std::move(f));
            pending = Frame{};
            pendingHasControl = false;
        }
    } catch (const EndOfData&) {
        // keep the frames read so far
    }
    return img;
}

// ---- composing ----

Compositor::Compositor(const Image& image) : image_(image) {
    // A zero-sized image leaves canvas_ null, and frame then returns that null image.
    if (image.width > 0 && image.height > 0) {
        canvas_ = QImage(image.width, image.height, QImage::Format_ARGB32);
        canvas_.fill(0);
    }
}

const QImage& Compositor::frame(int i) {
    checkIndex(i, 0, (long long)image_.frames.size() - 1, "frame");
    if (canvas_.isNull()) return canvas_;
    // Asking for the frame already shown, or an earlier one, clears the canvas and replays from
    // frame 0.
    if (i <= shown_) {
        canvas_.fill(0);
        shown_ = -1;
    }
    while (shown_ < i) {
        // Each frame is disposed of just before the next is drawn, so the frame asked for comes
        // back undisposed.
        if (shown_ >= 0) disposeAfter(image_.frames[size_t(shown_)]);
        ++shown_;
        const Frame& f = image_.frames[size_t(shown_)];
        // Before the frame is drawn, the rectangle it covers is saved for disposal 3.
        if (f.disposal == 3) saved_ = canvas_.copy(f.left, f.top, f.width, f.height);
        drawFrame(f);
    }
    return canvas_;
}

void Compositor::drawFrame(const Frame& f) {
    // Indexes past the table's colours draw black rather than whatever the
    // memory after the table holds.
    const Palette& pal = image_.paletteOf(f);
    std::array<uint32_t, 256> argb;
    for (size_t k = 0; k < 256; ++k)
        argb[k] = 0xFF000000u | (k < pal.colors.size() ? pal.colors[k] : 0u);
    // -1 matches no uint8 index, so a frame without transparency draws every pixel.
    const int tr = f.transparent ? f.transparentIndex : -1;
    for (int y = 0; y < f.height; ++y) {
        // The canvas covers each frame's rectangle when its size is the farthest frame edge, as
        // decode sets it.
        auto* line = reinterpret_cast<uint32_t*>(canvas_.scanLine(f.top + y)) + f.left;
        const uint8_t* src = f.indices.data() + size_t(y) * f.width;
        for (int x = 0; x < f.width; ++x)
            if (src[x] != tr) line[x] = argb[src[x]];
    }
}

void Compositor::disposeAfter(const Frame& f) {
    if (f.disposal == 2) {
        for (int y = 0; y < f.height; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(canvas_.scanLine(f.top + y)) + f.left;
            // Zero is transparent black.
            std::fill(line, line + f.width, 0u);
        }
    } else if (f.disposal == 3 && !saved_.isNull()) {
        for (int y = 0; y < f.height; ++y)
            std::memcpy(reinterpret_cast<uint32_t*>(canvas_.scanLine(f.top + y)) + f.left,
                        saved_.constScanLine(y), size_t(f.width) * 4);
    }
}

// ---- writing ----

namespace {

// Packs codes least significant bit first into sub-blocks of 254 bytes.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : out_(out) {}
    void put(int code, int size) {
        // held_ stays under 8 between calls, so a 12-bit code fits in the 32-bit accumulator.
        acc_ |= uint32_t(code) << held_;
        held_ += size;
        while (held_ >= 8) {
            block_[n_++] = char(acc_ & 0xFF);
            acc_ >>= 8;
            held_ -= 8;
            // A full 254-byte block goes out with its length byte in front.
            if (n_ == 254) emitBlock();
        }
    }
    void flush() {
        // The last partial byte is padded with zero bits.
        if (held_ > 0) {
            block_[n_++] = char(acc_ & 0xFF);
            acc_ = 0;
            held_ = 0;
        }
        if (n_ > 0) emitBlock();
    }

private:
    void emitBlock() {
        out_.append(char(n_));
        out_.append(block_, n_);
        n_ = 0;
    }
    QByteArray& out_;
    char block_[254];
    int n_ = 0;
    uint32_t acc_ = 0;
    int held_ = 0;
};

void putWord(QByteArray& out, int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void putTable(QByteArray& out, const std::vector<uint32_t>& colors) {
    // Always 256 entries, matching the size field 7 written by encode; entries past the given
    // colours are black.
    for (size_t k = 0; k < 256; ++k) {
        const uint32_t c = k < colors.size() ? colors[k] : 0;
        out.append(char((c >> 16) & 0xFF));
        out.append(char((c >> 8) & 0xFF));
        out.append(char(c & 0xFF));
    }
}

void checkFrame(const EncodeFrame& f) {
    // The ranges follow the file format: positions and sizes go out as 16-bit words, disposal as
    // three bits, and indexes and palette sizes fit one byte's worth of entries.
    checkIndex(f.width, 1, 65535, "frame width");
    checkIndex(f.height, 1, 65535, "frame height");
    checkIndex(f.left, 0, 65535, "frame left");
    checkIndex(f.top, 0, 65535, "frame top");
    checkIndex(f.disposal, 0, 7, "disposal");
    checkIndex(f.transparentIndex, -1, 255, "transparent index");
    checkIndex((long long)f.localPalette.size(), 0, 256, "palette size");
    // indices must hold exactly width x height entries.
    if (f.indices.size() != size_t(f.width) * size_t(f.height)) fault("frame pixel count");
}

}  // namespace

void encodeLzw(const uint8_t* pixels, size_t count, QByteArray& out) {
    constexpr int kHash = 5003, kClear = 256, kEnd = 257;
    std::vector<int32_t> keys(kHash, -1), codes(kHash, 0);
    CodeWriter w(out);
    // Minimum code size 8: codes 0 to 255 are bytes, 256 clears, 257 ends, and new strings start
    // at 258.
    out.append(char(8));
    int size = 9, maxCode = 511, next = 258;
    w.put(kClear, size);
    if (count > 0) {
        int prefix = pixels[0];
        for (size_t i = 1; i < count; ++i) {
            const int c = pixels[i];
            // A string is known by its prefix code and next byte. The key is unique because
            // prefixes stay below 4096.
            const int32_t key = c * 4096 + prefix;
            // The slot stays below 4096, inside the 5003 slots: c 3 and prefix 10 give 48 ^ 10 =
            // 58.
            int slot = (c << 4) ^ prefix;
            bool found = false;
            if (keys[size_t(slot)] == key) {
                found = true;
            } else if (keys[size_t(slot)] != -1) {
                // A collision probes downward by a fixed step, wrapping around, until the key or
                // an empty slot turns up.
                const int step = slot == 0 ? 1 : kHash - slot;
                do {
                    slot -= step;
                    if (slot < 0) slot += kHash;
                    if (keys[size_t(slot)] == key) {
                        found = true;
                        break;
                    }
                } while (keys[size_t(slot)] != -1);
            }
            // When the string is found, the longer string becomes the prefix and no code is
            // written.
            if (found) {
                prefix = codes[size_t(slot)];
                continue;
            }
            // When it is not found, the current string's code goes out, and that string plus c
            // gets the next code.
            w.put(prefix, size);
            prefix = c;
            keys[size_t(slot)] = key;
            codes[size_t(slot)] = next;
            // Once the code just assigned no longer fits, later codes go one bit wider: assigning
            // 512 moves from 9 to 10 bits.
            if (next > maxCode) {
                if (next == 4096) {
                    // Table full: the clear goes out at 12 bits, as a
                    // decoder still reads 12 bits here.
                    w.put(kClear, size);
                    std::fill(keys.begin(), keys.end(), -1);
                    size = 9;
                    // With the ++next below, numbering starts again at 258.
                    next = 257;
                } else {
                    ++size;
                }
                maxCode = (1 << size) - 1;
            }
            ++next;
        }
        // Writes the code of the last pending string.
        w.put(prefix, size);
    }
    w.put(kEnd, size);
    w.flush();
    // The zero-length sub-block ends the chain.
    out.append(char(0));
}

QByteArray encode(const EncodeImage& image) {
    if (image.frames.empty()) fault("no frames to write");
    for (const auto& f : image.frames) checkFrame(f);
    checkIndex((long long)image.palette.size(), 0, 256, "palette size");
    const bool animated = image.frames.size() > 1;
    int width = image.width, height = image.height;
    // A width of 0 takes the first frame's right edge: left 10 and width 90 give 100.
    if (width == 0) width = image.frames[0].left + image.frames[0].width;
    if (height == 0) height = image.frames[0].top + image.frames[0].height;
    checkIndex(width, 1, 65535, "width");
    checkIndex(height, 1, 65535, "height");

    QByteArray out;
    size_t pixels = 0;
    for (const auto& f : image.frames) pixels += f.indices.size();
    // Reserves about one byte per pixel plus room for headers, at most 1 << 30 bytes.
    out.reserve(int(std::min<size_t>(pixels + 1024, 1u << 30)));
    out.append("GIF89a", 6);
    putWord(out, width);
    putWord(out, height);
    // The packed byte sets the global table flag with size field 7 for 256 colours, followed by
    // background index 0 and aspect 0.
    out.append(char(0x87));
    out.append(char(0));
    out.append(char(0));
    putTable(out, image.palette);
    if (image.loopCount) {
        // The application extension introducer and the 11-byte identifier, then a 3-byte sub-block
        // with id 1 and the loop count.
        out.append("\x21\xFF\x0B" "NETSCAPE2.0\x03\x01", 16);
        putWord(out, std::clamp(*image.loopCount, 0, 65535));
        out.append(char(0));
    }
    for (const auto& f : image.frames) {
        const bool transparent = f.transparentIndex >= 0;
        // Every frame of an animation gets a control extension; a still frame gets one only for
        // transparency, a delay or a disposal.
        if (animated || transparent || f.delayMs > 0 || f.disposal != 0) {
            out.append("\x21\xF9\x04", 3);
            // Disposal goes in bits 2 to 4 and transparency in bit 0: disposal 2 with transparency
            // gives 0x09.
            out.append(char((f.disposal << 2) | (transparent ? 1 : 0)));
            // Milliseconds become hundredths, rounded down: 125 ms becomes 12.
            putWord(out, std::clamp(f.delayMs / 10, 0, 65535));
            out.append(char(transparent ? f.transparentIndex : 0));
            out.append(char(0));
        }
        out.append(char(0x2C));
        putWord(out, f.left);
        putWord(out, f.top);
        putWord(out, f.width);
        putWord(out, f.height);
        if (f.localPalette.empty()) {
            out.append(char(0));
        } else {
            // The local table flag with size field 7, not interlaced.
            out.append(char(0x87));
            putTable(out, f.localPalette);
        }
        encodeLzw(f.indices.data(), f.indices.size(), out);
    }
    out.append(char(0x3B));
    return out;
}

// ---- pictures to indexes ----

namespace {

// A set of colours with their pixel counts. measure finds the channel with the largest spread (red
// 0, green 1, blue 2) and that spread.
struct Box {
    std::vector<std::pair<uint32_t, uint32_t>> colors;  // colour, pixel count
    int widest = 0;
    int range = 0;
    void measure() {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (auto [c, n] : colors)
            for (int ch = 0; ch < 3; ++ch) {
                const int v = int((c >> (16 - 8 * ch)) & 0xFF);
                lo[ch] = std::min(lo[ch], v);
                hi[ch] = std::max(hi[ch], v);
            }
        // Starting at -1 lets a one-colour box get range 0 on red.
        range = -1;
        for (int ch = 0; ch < 3; ++ch)
            if (hi[ch] - lo[ch] > range) {
                range = hi[ch] - lo[ch];
                widest = ch;
            }
    }
    uint32_t average() const {
        double sum[3] = {0, 0, 0}, total = 0;
        for (auto [c, n] : colors) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += double((c >> (16 - 8 * ch)) & 0xFF) * n;
            total += n;
        }
        uint32_t out = 0;
        for (int ch = 0; ch < 3; ++ch)
            out |= uint32_t(sum[ch] / total + 0.5) << (16 - 8 * ch);
        return out;
    }
};

std::vector<Box> medianCut(std::vector<std::pair<uint32_t, uint32_t>> colors, size_t boxes) {
    std::vector<Box> out(1);
    out[0].colors = std::move(colors);
    out[0].measure();
    // Splits the box with the widest spread until there are enough boxes, or until no box has a
    // spread left to split.
    while (out.size() < boxes) {
        auto it = std::max_element(out.begin(), out.end(),
                                   [](const Box& a, const Box& b) { return a.range < b.range; });
        if (it->range <= 0 || it->colors.size() < 2) break;
        Box& b = *it;
        const int shift = 16 - 8 * b.widest;
        std::sort(b.colors.begin(), b.colors.end(), [shift](auto x, auto y) {
            return ((x.first >> shift) & 0xFF) < ((y.first >> shift) & 0xFF);
        });
        uint64_t total = 0, half = 0;
        for (auto [c, n] : b.colors) total += n;
        size_t cut = 0;
        while (cut + 1 < b.colors.size() && (half += b.colors[cut].second) * 2 < total) ++cut;
        // Both halves keep at least one colour.
        cut = std::clamp<size_t>(cut + 1, 1, b.colors.size() - 1);
        Box upper;
        upper.colors.assign(b.colors.begin() + long(cut), b.colors.end());
        b.colors.resize(cut);
        b.measure();
        upper.measure();
        out.push_back(std::move(upper));
    }
    return out;
}

}  // namespace

Indexed quantize(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    Indexed out;
    out.width = img.width();
    out.height = img.height();
    out.indices.resize(size_t(out.width) * out.height);
    std::unordered_map<uint32_t, uint32_t> counts;
    bool anyTransparent = false;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Alpha under 128 counts as transparent and takes no colour slot.
            if ((line[x] >> 24) < 128)
                anyTransparent = true;
            else
                ++counts[line[x] & 0xFFFFFF];
        }
    }
    // One index is held back for transparency when any pixel needs it.
    const size_t budget = anyTransparent ? 255 : 256;
    std::unordered_map<uint32_t, uint8_t> indexOf;
    if (counts.size() <= budget) {
        std::vector<uint32_t> sorted;
        for (auto [c, n] : counts) sorted.push_back(c);
        // Sorting makes the exact palette independent of hash order.
        std::sort(sorted.begin(), sorted.end());
        for (uint32_t c : sorted) {
            indexOf[c] = uint8_t(out.palette.size());
            out.palette.push_back(c);
        }
    } else {
        std::vector<std::pair<uint32_t, uint32_t>> list(counts.begin(), counts.end());
        for (const Box& b : medianCut(std::move(list), budget)) {
            const uint8_t idx = uint8_t(out.palette.size());
            out.palette.push_back(b.average());
            // Every colour in a box maps to that box's average.
            for (auto [c, n] : b.colors) indexOf[c] = idx;
        }
    }
    if (anyTransparent) {
        out.transparentIndex = int(out.palette.size());
        out.palette.push_back(0);
    }
    // The palette has at least two entries: a one-colour opaque picture gets black added.
    if (out.palette.size() < 2) out.palette.push_back(0);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        uint8_t* dst = out.indices.data() + size_t(y) * out.width;
        for (int x = 0; x < img.width(); ++x)
            dst[x] = (line[x] >> 24) < 128 ? uint8_t(out.transparentIndex)
                                           : indexOf[line[x] & 0xFFFFFF];
    }
    return out;
}

// A single frame with no delay and no loop count gets a control extension only when it has
// transparent pixels.
QByteArray encodeImage(const QImage& image) { return encodeAnimation({image}, {0}, std::nullopt); }

QByteArray encodeAnimation(const std::vector<QImage>& frames, const std::vector<int>& delaysMs,
                           std::optional<int> loopCount) {
    if (frames.empty()) fault("no frames to write");
    EncodeImage gif;
    gif.loopCount = loopCount;
    gif.width = frames[0].width();
    gif.height = frames[0].height();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].size() != frames[0].size()) fault("animation frames differ in size");
        Indexed q = quantize(frames[i]);
        EncodeFrame f;
        f.width = q.width;
        f.height = q.height;
        f.indices = std::move(q.indices);
        f.transparentIndex = q.transparentIndex;
        f.delayMs = i < delaysMs.size() ? delaysMs[i] : 0;
        // Whole pictures that replace each other: a transparent one must not
        // let the one before it show through.
        if (frames.size() > 1) f.disposal = q.transparentIndex >= 0 ? 2 : 1;
        // The first frame's colours become the global table, and each later frame carries its own
        // local table.
        if (i == 0)
            gif.palette = std::move(q.palette);
        else
            f.localPalette = std::move(q.palette);
        gif.frames.push_back(std::move(f));
    }
    return encode(gif);
}

}  // namespace lanyu::gif
