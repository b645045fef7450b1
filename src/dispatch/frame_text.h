// Readers of the three kinds of text that the server's frames carry, and of
// the little-endian counts of the user record. Every byte is read through
// checked access: a field that runs past the frame is a fault, never a read
// of foreign memory.
#pragma once

#include <QByteArray>
#include <QString>

#include "client/records.h"

namespace lanyu {

// Bytes first..last up to the first zero byte, as they stand; the seat names
// and user ids are compared in this form.
QByteArray FrameBytes(const Frame& msg, int first, int last);
// The same bytes as text, one character per byte.
QString SingleByteText(const Frame& msg, int first, int last);
// Mixed text: a byte below 0x80 is one character, a byte of 0x80 or more
// starts a two-byte GBK character. A lead byte at last is taken alone when
// leadAloneAtEnd is set, else with the byte after it. A pair that is no GBK
// character shows as "?".
QString MixedGbkText(const Frame& msg, int first, int last, bool leadAloneAtEnd);
// Two bytes per character, first..last, ending at a pair whose first byte is 0.
QString DoubleByteText(const Frame& msg, int first, int last);

}  // namespace lanyu
