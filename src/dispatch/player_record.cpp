// The user record of command 20 and the text readers of the frames.
#include "dispatch/dispatch.h"
#include "dispatch/frame_text.h"
#include "platform/gbk.h"

namespace lanyu {

namespace {

uint8_t Byte(const Frame& msg, int i) { return at(msg, i); }

// Decodes one two-byte GBK pair; anything but exactly one real character becomes "?", so a bad
// pair still yields one character for its two bytes.
QString GbkPair(uint8_t lead, uint8_t trail) {
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    const QString s = fromGbk(QByteArrayView(pair, 2));
    if (s.size() != 1 || s[0] == QChar::ReplacementCharacter || s[0].isNull()) return QStringLiteral("?");
    return s;
}

// Adds one little-endian byte to a 32-bit signed count, from the top byte
// down; a count past 2147483647 is an overflow.
void AddCountByte(int32_t& v, uint8_t b) {
    // The caller feeds the top byte first: bytes 01 00 00 00 give 0, 0, 0, then 1; a top byte of
    // 0x80 reaches 2147483648 and faults.
    const int64_t next = static_cast<int64_t>(v) * 256 + b;
    if (next > INT32_MAX) fault("counter overflow");
    v = static_cast<int32_t>(next);
}

}  // namespace

QByteArray FrameBytes(const Frame& msg, int first, int last) {
    QByteArray out;
    // Reads the inclusive range first..last and stops early at the first zero byte.
    for (int p = first; p <= last && Byte(msg, p) != 0; ++p) out += static_cast<char>(Byte(msg, p));
    return out;
}

QString SingleByteText(const Frame& msg, int first, int last) {
    return QString::fromLatin1(FrameBytes(msg, first, last));
}

// A byte below 0x80 is one character; a higher byte takes the next byte as its pair, even from
// beyond last, unless leadAloneAtEnd is set and it sits on last, in which case it becomes "?".
QString MixedGbkText(const Frame& msg, int first, int last, bool leadAloneAtEnd) {
    QString out;
    int p = first;
    while (p <= last && Byte(msg, p) != 0) {
        const uint8_t b = Byte(msg, p);
        if (b < 0x80) {
            out += QChar(b);
            p += 1;
        } else if (p < last || !leadAloneAtEnd) {
            out += GbkPair(b, Byte(msg, p + 1));
            p += 2;
        } else {
            out += QStringLiteral("?");  // a lead byte without its second half
            p += 1;
        }
    }
    return out;
}

QString DoubleByteText(const Frame& msg, int first, int last) {
    QString out;
    // Steps two bytes at a time, so a zero ends the text only at an even offset from first.
    for (int p = first; p <= last && Byte(msg, p) != 0; p += 2) out += GbkPair(Byte(msg, p), Byte(msg, p + 1));
    return out;
}

void GetDetailInfo(PlayerDetail& Dinfo, const Frame& Msg) {
    PlayerDetail& d = Dinfo;
    d.uid = SingleByteText(Msg, 168, 183);
    d.username = MixedGbkText(Msg, 16, 47, true);
    d.face = SingleByteText(Msg, 48, 63);
    if (d.face.isEmpty()) d.face = QStringLiteral("m1");
    d.sex = Byte(Msg, 64);
    d.location = DoubleByteText(Msg, 72, 79);

    struct Wide { double* field; int first; };
    const Wide wide[] = {{&d.points, 80},   {&d.member_level, 88}, {&d.gold, 96},      {&d.spare1, 104},
                         {&d.spare2, 128},  {&d.spare3, 136},      {&d.room_info, 144}};
    for (const Wide& w : wide) *w.field = 0;
    // Each of the seven fields is eight little-endian bytes read top byte first into a double:
    // bytes 10 27 00 00 00 00 00 00 give 0x2710 = 10000.
    for (int k = 7; k >= 0; --k)
        for (const Wide& w : wide) *w.field = *w.field * 256 + Byte(Msg, w.first + k);

    d.level_name = DoubleByteText(Msg, 112, 127);

    struct Count { int32_t* field; int first; };
    const Count counts[] = {{&d.login_count, 152}, {&d.drop_count, 156}, {&d.win_count, 160}, {&d.lose_count, 164}};
    for (const Count& n : counts) *n.field = 0;
    // Each count is four little-endian bytes, checked against overflow as it builds.
    for (int k = 3; k >= 0; --k)
        for (const Count& n : counts) AddCountByte(*n.field, Byte(Msg, n.first + k));

    d.title = DoubleByteText(Msg, 184, 207);
    d.voice_pack = SingleByteText(Msg, 210, 217);
    d.voice_set = SingleByteText(Msg, 218, 225);
    d.player_id = 0;
    for (int k = 7; k >= 0; --k) d.player_id = d.player_id * 256 + Byte(Msg, 226 + k);
    d.vip = Byte(Msg, 209);
}

}  // namespace lanyu
