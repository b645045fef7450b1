// Readers of the match, goods and prize payloads: little-endian numbers and
// GBK texts, every byte through checked access. A number outside what the
// field may hold is a MalformedFrame, so the decoder drops the frame whole.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "client/records.h"

namespace lanyu {

struct MalformedFrame : RuntimeFault {
    using RuntimeFault::RuntimeFault;
};

inline uint8_t FrameByte(const Frame& msg, int i) {
    return static_cast<uint8_t>(at(msg, i));
}
// A Long, lowest byte first, as a signed 32-bit value.
int32_t LeLong(const Frame& msg, int i);
// A Long that the server sends as 0 .. 2^31 - 1; anything else is malformed.
int32_t LeCount32(const Frame& msg, int i);
// Two bytes, lowest first, unsigned.
uint16_t LeWord(const Frame& msg, int i);
// Eight bytes, lowest first, as a floating-point sum.
double LeAmount64(const Frame& msg, int i);

// A GBK text from first to its first zero byte or through last; a byte of
// 0x80 or more takes the byte after it, even beyond last. end is the index
// after the text (the zero byte, or the first index past what was read).
struct FrameText {
    QByteArray bytes;
    int end = 0;
};
FrameText ReadFrameText(const Frame& msg, int first, int last);
QString FrameGbk(const Frame& msg, int first, int last);

}  // namespace lanyu

namespace lanyu {
// Trims leading and trailing blanks (spaces only).
QString TrimSpaces(const QString& s);
}  // namespace lanyu
