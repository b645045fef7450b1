/*
 * Decodes the fields of a received frame, reading every byte through FrameByte. Integers and the
 * eight-byte amount are built lowest byte first, and LeCount32 throws MalformedFrame on a negative
 * value, so a caller never gets a negative count. Text is collected as raw GBK bytes by
 * ReadFrameText and converted to a QString by FrameGbk. TrimSpaces strips only the space character
 * at either end, so tabs and full-width blanks stay.
 */
#include "match/match_frame.h"

#include "platform/gbk.h"

namespace lanyu {

int32_t LeLong(const Frame& msg, int i) {
    const uint32_t v = uint32_t(FrameByte(msg, i)) | uint32_t(FrameByte(msg, i + 1)) << 8 |
                       uint32_t(FrameByte(msg, i + 2)) << 16 | uint32_t(FrameByte(msg, i + 3)) << 24;
    return static_cast<int32_t>(v);
}

int32_t LeCount32(const Frame& msg, int i) {
    const int32_t v = LeLong(msg, i);
    if (v < 0) throw MalformedFrame("negative count at " + std::to_string(i));
    return v;
}

uint16_t LeWord(const Frame& msg, int i) {
    return static_cast<uint16_t>(FrameByte(msg, i) | FrameByte(msg, i + 1) << 8);
}

double LeAmount64(const Frame& msg, int i) {
    double v = 0, scale = 1;
    // Byte k adds its value times 256^k, so bytes 01 02 followed by six zeros give 1 + 2 * 256 =
    // 513; there is no sign bit, so eight 0xFF bytes give a large positive sum.
    for (int k = 0; k < 8; ++k, scale *= 256) v += FrameByte(msg, i + k) * scale;
    return v;
}

FrameText ReadFrameText(const Frame& msg, int first, int last) {
    FrameText t;
    int p = first;
    while (p <= last) {
        const uint8_t b = FrameByte(msg, p);
        if (b == 0) break;
        t.bytes.append(static_cast<char>(b));
        if (b >= 0x80) {
            t.bytes.append(static_cast<char>(FrameByte(msg, p + 1)));
            p += 2;
        } else {
            ++p;
        }
    }
    t.end = p;
    return t;
}

QString FrameGbk(const Frame& msg, int first, int last) {
    return fromGbk(ReadFrameText(msg, first, last).bytes);
}

}  // namespace lanyu

namespace lanyu {
QString TrimSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}
}  // namespace lanyu
