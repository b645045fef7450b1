/*
 * Computes MD5 digests. Md5 keeps the four state words, a count of all bytes fed and a 64-byte
 * buffer. update hashes whole blocks at once and buffers the remainder. finish pads, appends the
 * bit length, returns the digest and resets the object for reuse. The MD5Of functions hash a
 * string's GBK bytes, a prefix of a byte array, or a file, and return lowercase hex.
 */
#include "shared/md5.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "platform/fault.h"
#include "platform/gbk.h"

namespace lanyu {

namespace {

// Per-step constants: floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
// The rotation amounts: each round repeats its own four values four times.
constexpr int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                       5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                       4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                       6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n is always between 4 and 23 here, so neither shift reaches 32.
inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Bytes are read little-endian on any host.
inline uint32_t load32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

// bytes_ at 0 also makes any bytes left in buf_ count for nothing.
void Md5::reset() {
    a_ = 0x67452301;
    b_ = 0xefcdab89;
    c_ = 0x98badcfe;
    d_ = 0x10325476;
    bytes_ = 0;
}

namespace {

// The 64 steps written out: four rounds of sixteen, each step
// a = b + rotl(a + f(b, c, d) + m[g] + K[i], S[i]), the words rotating by one.
template <int I>
inline void step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, const uint32_t* m) {
    uint32_t f;
    int g;
    // Each round picks message words in its own order: at I = 16, g = 81 & 15 = 1; at I = 32, g =
    // 101 & 15 = 5; at I = 48, g = 336 & 15 = 0.
    if constexpr (I < 16) { f = d ^ (b & (c ^ d)); g = I; }
    else if constexpr (I < 32) { f = c ^ (d & (b ^ c)); g = (5 * I + 1) & 15; }
    else if constexpr (I < 48) { f = b ^ c ^ d; g = (3 * I + 5) & 15; }
    else { f = c ^ (b | ~d); g = (7 * I) & 15; }
    a = b + rotl(a + f + m[g] + K[I], S[I]);
}

template <int I>
inline void steps(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, const uint32_t* m) {
    // Each level does four steps, rotating the roles of a, b, c and d. Sixteen levels unroll at
    // compile time, and I < 64 ends the recursion.
    if constexpr (I < 64) {
        step<I>(a, b, c, d, m);
        step<I + 1>(d, a, b, c, m);
        step<I + 2>(c, d, a, b, m);
        step<I + 3>(b, c, d, a, m);
        steps<I + 4>(a, b, c, d, m);
    }
}

}  // namespace

void Md5::block(const uint8_t* p) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = load32(p + 4 * i);
    // The block works on copies; adding them back into the state is part of MD5.
    uint32_t a = a_, b = b_, c = c_, d = d_;
    steps<0>(a, b, c, d, m);
    a_ += a;
    b_ += b;
    c_ += c;
    d_ += d;
}

void Md5::update(const uint8_t* data, size_t len) {
    // have counts the bytes waiting in buf_. Example: after 70 bytes, have = 6; feeding 60 more
    // copies 58 to finish a block, hashes it, and keeps 2 (130 & 63 = 2).
    size_t have = bytes_ & 63;
    bytes_ += len;
    if (have) {
        const size_t take = std::min(len, 64 - have);
        std::memcpy(buf_.data() + have, data, take);
        data += take;
        len -= take;
        // The buffer is still short of a block, so nothing is hashed yet.
        if (have + take < 64) return;
        block(buf_.data());
    }
    for (; len >= 64; data += 64, len -= 64) block(data);
    if (len) std::memcpy(buf_.data(), data, len);
}

std::array<uint8_t, 16> Md5::finish() {
    // The bit count is taken before the padding's own update calls raise bytes_.
    const uint64_t bits = bytes_ * 8;
    uint8_t pad[72] = {0x80};
    const size_t have = bytes_ & 63;
    // The padding brings the count to 56 mod 64, leaving 8 bytes for the length. With have = 55
    // only the 0x80 byte is added; with have = 56, 64 bytes are added, which fits pad.
    const size_t padLen = (have < 56 ? 56 : 120) - have;
    update(pad, padLen);
    uint8_t len[8];
    for (int i = 0; i < 8; ++i) len[i] = static_cast<uint8_t>(bits >> (8 * i));
    update(len, 8);
    std::array<uint8_t, 16> out{};
    // The state words come out low byte first.
    const uint32_t words[4] = {a_, b_, c_, d_};
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i) out[4 * w + i] = static_cast<uint8_t>(words[w] >> (8 * i));
    reset();
    return out;
}

QString md5Hex(const std::array<uint8_t, 16>& digest) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex());
}

QString MD5OfString(const QString& text) {
    // Empty text gives "" rather than the digest of no bytes, unlike an empty path in MD5OfFile.
    if (text.isEmpty()) return {};
    Md5 md5;
    md5.update(toGbk(text));
    return md5Hex(md5.finish());
}

QString MD5OfBytes(int32_t length, const QByteArray& bytes) {
    // Only the first length bytes are hashed; the check limits length to 0 .. bytes.size().
    checkIndex(length, 0, bytes.size(), "digest length");
    Md5 md5;
    md5.update(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(length));
    return md5Hex(md5.finish());
}

QString MD5OfFile(const QString& path) {
    Md5 md5;
    if (path.isEmpty()) return md5Hex(md5.finish());
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        // Read in pieces: a large download is never held whole in memory.
        QByteArray chunk;
        while (!(chunk = f.read(1 << 20)).isEmpty()) md5.update(chunk);
    } else {
        // A file that exists but cannot be opened counts as its length in zero
        // bytes; a folder has no length and counts as empty.
        const QFileInfo info(path);
        const QByteArray zeros(1 << 16, '\0');
        // Zeros are fed in 64 KiB pieces: 100000 bytes go as 65536 and then 34464.
        for (qint64 left = info.isFile() ? info.size() : 0; left > 0; left -= zeros.size())
            md5.update(reinterpret_cast<const uint8_t*>(zeros.constData()),
                       static_cast<size_t>(std::min<qint64>(left, zeros.size())));
    }
    return md5Hex(md5.finish());
}

}  // namespace lanyu
