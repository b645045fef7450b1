/*
 * Builds the frames tests feed to the client. Each one starts from ServerFrame's header and fills
 * its payload from byte 16: texts are GBK-encoded and cut to field widths, numbers are written
 * little-endian, and tile codes carry a flag in their high byte that depends on the frame type.
 * ParseTile turns short tile names into the codes these builders take.
 */
#include "hand_frames.h"

#include <QStringEncoder>
#include <stdexcept>

namespace lanyu::test {

namespace {

QByteArray gbk(const QString& s) {
    QStringEncoder enc("GBK");
    // Falls back to Latin-1 when no GBK encoder is available.
    return enc.isValid() ? QByteArray(enc(s)) : s.toLatin1();
}

// Puts at most maxLen bytes of text from offset on.
void putText(WireFrame& f, int offset, const QByteArray& text, int maxLen) {
    // Nothing is written past the text. The frame starts zeroed, so a shorter text leaves the rest
    // of its field zero.
    putBytes(f, offset, text.left(maxLen));
}

void putLittle(WireFrame& f, int offset, uint64_t v, int bytes) {
    // Least significant byte first: 0x0102 in two bytes gives 02 01.
    for (int i = 0; i < bytes; ++i) f.at(size_t(offset + i)) = static_cast<uint8_t>(v >> (8 * i));
}

// A zero tile stays 0. Any other tile keeps its low byte and gains 0x2000, so 0x23 becomes 0x2023.
int meldWord(int tile) { return tile == 0 ? 0 : (tile & 0xFF) | 0x2000; }

}  // namespace

int ParseTile(const QString& text) {
    const QString t = text.trimmed();
    static const QString honours = QStringLiteral("ESWNCFP");
    // An honour letter maps by its place in the string, so E gives 0x11 and P gives 0x17. A rank
    // followed by t, w or b gives 0x20, 0x40 or 0x80 plus the rank, so 3t is 0x23.
    if (t.size() == 1 && honours.contains(t[0])) return 0x10 + honours.indexOf(t[0]) + 1;
    if (t.size() == 2 && t[0] >= '1' && t[0] <= '9') {
        const int rank = t[0].digitValue();
        switch (t[1].toLatin1()) {
        case 't': return 0x20 + rank;
        case 'w': return 0x40 + rank;
        case 'b': return 0x80 + rank;
        default: break;
        }
    }
    bool ok = false;
    // Otherwise, a number toInt accepts with base 0 (such as 0x27) is taken if it lies in 0..255;
    // anything else throws.
    const int n = t.toInt(&ok, 0);
    if (ok && n >= 0 && n <= 0xFF) return n;
    throw std::invalid_argument("not a tile: " + text.toStdString());
}

WireFrame SeatRecord(const SeatRecordFields& s) {
    WireFrame f = ServerFrame(20, 0, s.seatByte);
    putText(f, 16, gbk(s.nick), 31);
    putText(f, 48, s.face.toLatin1(), 15);
    f[64] = static_cast<uint8_t>(s.sex);
    putLittle(f, 96, static_cast<uint64_t>(s.gold), 8);
    putText(f, 112, gbk(s.level), 16);
    putText(f, 168, s.uid, 15);
    putText(f, 184, gbk(s.title), 16);
    f[208] = static_cast<uint8_t>(s.ready);
    f[209] = static_cast<uint8_t>(s.vip);
    return f;
}

WireFrame SeatName(int seatBit, const QByteArray& name) {
    WireFrame f = ServerFrame(3, 0, seatBit);
    putText(f, 16, name, 15);
    return f;
}

WireFrame NewHand(int dealerBit, int d1, int d2, int d3, int d4) {
    return ServerFrame(4, 0, dealerBit, 0, {d1, d2, d3, d4});
}

WireFrame Deal(const std::vector<int>& tiles) {
    WireFrame f = ServerFrame(1, 0, 0, 0, {0, 12, 0, 0});
    for (size_t k = 0; k < tiles.size() && k < 12; ++k) {
        // Each tile is split into its low nibble, then its high nibble, so 0x23 is written as 3,
        // 2. At most 12 tiles are placed.
        f[16 + 2 * k] = static_cast<uint8_t>(tiles[k] & 0x0F);
        f[17 + 2 * k] = static_cast<uint8_t>((tiles[k] >> 4) & 0x0F);
    }
    return f;
}

WireFrame Draw(int seatBit, int tile) { return ServerFrame(5, 0, seatBit, 0, {tile, 0, 0, tile}); }

WireFrame Discard(int seatBit, int tile) {
    return ServerFrame(2, 0, seatBit, 0, {0, 0, 0, tile == 0 ? 0 : (tile & 0xFF) | 0x4000});
}

WireFrame Offer(int seatBit, int mask, int token, int seconds, const std::vector<int>& allowed) {
    WireFrame f = ServerFrame(6, 0, seatBit, token, {mask, 0, 0, 0});
    if (!allowed.empty()) {
        // A non-empty allowed list sets byte 16 to 1, puts its count in byte 17 and up to 14 codes
        // from byte 18. The seconds always go in byte 100.
        f[16] = 1;
        f[17] = static_cast<uint8_t>(allowed.size());
        for (size_t i = 0; i < allowed.size() && i < 14; ++i) f[18 + i] = static_cast<uint8_t>(allowed[i]);
    }
    f[100] = static_cast<uint8_t>(seconds);
    return f;
}

WireFrame Action(int seatBit, int op, int t1, int t2, int t3) {
    return ServerFrame(7, 0, seatBit, 0, {op, meldWord(t1), meldWord(t2), meldWord(t3)});
}

WireFrame OtherTiles(int seatBit, const std::vector<int>& tiles) {
    std::array<int, 4> v{0, 0, 0, 0};
    for (size_t i = 0; i < tiles.size() && i < 4; ++i) v[i] = tiles[i] | 0x1000;
    return ServerFrame(15, 0, seatBit, 0, v);
}

WireFrame ChatLine(int seatBit, const QByteArray& account, int sort, int number, const QString& text) {
    WireFrame f = ServerFrame(19, 0, seatBit, 0, {sort, 0, 0, number});
    putBytes(f, 16, gbk(text).left(200));
    // The account is written only for sorts 1 to 3.
    if (sort >= 1 && sort <= 3) putBytes(f, 217, account.left(16));
    return f;
}

WireFrame Restore(int seatBit, int discards, int front, int back, const std::vector<int>& concealed,
                  const std::vector<int>& exposed) {
    WireFrame f = ServerFrame(40, 0, seatBit, discards, {0, front, 0, back});
    size_t k = 0;
    // Entries take two bytes each from byte 16: concealed tiles first with tag 0x10, then exposed
    // tiles with tag 0x20, at most 24 entries in all. For example, concealed 0x21 and exposed 0x15
    // give 10 21 20 15.
    for (int code : concealed)
        if (k < 24) f[16 + 2 * k] = 0x10, f[17 + 2 * k++] = static_cast<uint8_t>(code);
    for (int code : exposed)
        if (k < 24) f[16 + 2 * k] = 0x20, f[17 + 2 * k++] = static_cast<uint8_t>(code);
    return f;
}

WireFrame HandScore(int seatBit, int64_t score) {
    WireFrame f = ServerFrame(9, 0, seatBit, 0, {0, 1, 0, 0});
    putLittle(f, 16, static_cast<uint64_t>(score), 8);
    return f;
}

WireFrame HandResult(int seatBit, int64_t finalScore, int huSubtotal, uint32_t patterns, const QString& text) {
    WireFrame f = ServerFrame(17, 0, seatBit, 0, {0, 10, 0, 1});
    putLittle(f, 16, static_cast<uint64_t>(finalScore), 8);
    putLittle(f, 58, patterns, 4);
    // The sub-total's magnitude goes in bytes 62-63, and byte 64 = 2 marks it as negative. For
    // example, -300 writes 2C 01 and sets the flag.
    putLittle(f, 62, static_cast<uint64_t>(huSubtotal < 0 ? -huSubtotal : huSubtotal), 2);
    if (huSubtotal < 0) f[64] = 2;
    putText(f, 235, gbk(text), 21);
    return f;
}

WireFrame RoundEnd(int kind, int seatByte, int byte11) {
    return ServerFrame(16, 0, seatByte, 0, {0, byte11, 0, kind});
}

}  // namespace lanyu::test
