/*
 * Converts between Qt strings and GBK bytes, either through Qt's own GBK codec or, when that codec
 * is not valid, through glibc iconv. Encoding goes one code point at a time through encodeOne,
 * which turns anything that encodes to nothing or to more than two bytes into "?". Every caller
 * therefore gets byte counts of 1 or 2 per character. Fixed-size fields are written and read
 * through checked byte ranges. The per-thread converters are reset or reopened before each use, so
 * calls on one thread never carry state into each other.
 */
#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <iconv.h>
#include <algorithm>

#include "platform/fault.h"

namespace lanyu {

namespace gbk_iconv {

// glibc iconv, for a Qt built without a GBK codec. Conversion goes on past a
// bad sequence: it becomes one U+FFFD (decoding) or one "?" (encoding).
namespace {

QByteArray convert(const char* to, const char* from, QByteArrayView in, int unit,
                   const QByteArray& replacement) {
    iconv_t cd = iconv_open(to, from);
    // An iconv that cannot be opened yields an empty result, not an error.
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = static_cast<size_t>(in.size());
    char buf[256];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        // Output comes out in 256-byte chunks; E2BIG only means the chunk filled, so the loop
        // takes the next one.
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<qsizetype>(sizeof buf - dstLeft));
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace one input unit and go on.
        out += replacement;
        // unit is 2 when the input is UTF-16 (one code unit) and 1 when it is GBK (one byte), so
        // one bad unit costs exactly one replacement.
        const size_t skip = std::min<size_t>(static_cast<size_t>(unit), srcLeft);
        src += skip;
        srcLeft -= skip;
        // Resets the converter's shift state so the bytes after the skipped unit start fresh.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray encode(QStringView s) {
    return convert("GBK", "UTF-16LE",
                   QByteArrayView(reinterpret_cast<const char*>(s.utf16()), s.size() * 2), 2,
                   QByteArrayLiteral("?"));
}

QString decode(QByteArrayView bytes) {
    // FD FF is U+FFFD in little-endian UTF-16, matching the output encoding asked for.
    const QByteArray u = convert("UTF-16LE", "GBK", bytes, 1, QByteArray("\xFD\xFF", 2));
    return QString(reinterpret_cast<const QChar*>(u.constData()), u.size() / 2);
}

}  // namespace gbk_iconv

namespace {

// One converter each way per thread: opening a converter costs far more than
// a short field. Each use starts from a clean state; one that met an error is
// opened afresh, as its error would stick.
template <class Converter>
Converter& gbkConverter() {
    // On a Qt without GBK this converter is not valid, and encodeOne and fromGbk then go to
    // gbk_iconv instead.
    thread_local Converter conv("GBK");
    if (conv.hasError())
        conv = Converter("GBK");
    else
        conv.resetState();
    return conv;
}

QStringEncoder& gbkEncoder() { return gbkConverter<QStringEncoder>(); }
QStringDecoder& gbkDecoder() { return gbkConverter<QStringDecoder>(); }

QByteArray encodeOne(QStringEncoder& enc, QStringView ch) {
    QByteArray b;
    if (enc.isValid()) {
        b = enc.encode(ch);
    } else {
        b = gbk_iconv::encode(ch);
    }
    // Empty or longer-than-two results are counted as a character GBK cannot hold, which keeps
    // every piece at 1 or 2 bytes.
    if (b.isEmpty() || b.size() > 2 || enc.hasError()) {
        if (enc.isValid()) enc = QStringEncoder("GBK");  // the error state would stick
        return QByteArrayLiteral("?");
    }
    return b;
}

int codePointLength(const QString& s, int pos) {
    // A lone surrogate, or a high one at the end, counts as one unit on its own.
    if (pos + 1 < s.size() && s[pos].isHighSurrogate() && s[pos + 1].isLowSurrogate()) return 2;
    return 1;
}

void checkRange(qsizetype total, int offset, int size) {
    // The sum is taken in qsizetype so a large offset plus size cannot wrap as int.
    if (offset < 0 || size < 0 || static_cast<qsizetype>(offset) + size > total)
        fault("GBK field outside its buffer");
}

}  // namespace

QByteArray toGbk(const QString& s) {
    QStringEncoder& enc = gbkEncoder();
    QByteArray out;
    // Each QChar gives at most 2 bytes (a surrogate pair gives at most 2 for two QChars), so this
    // is an upper bound.
    out.reserve(s.size() * 2);
    for (int i = 0; i < s.size();) {
        const int n = codePointLength(s, i);
        out += encodeOne(enc, QStringView(s).mid(i, n));
        i += n;
    }
    return out;
}

QString fromGbk(QByteArrayView bytes) {
    QStringDecoder& dec = gbkDecoder();
    // Decoding is done on the whole input at once, unlike encoding.
    if (dec.isValid()) return dec.decode(bytes);
    return gbk_iconv::decode(bytes);
}

int gbkCharLength(const QString& s, int pos) {
    checkIndex(pos, 0, s.size() - 1, "character position");
    QStringEncoder& enc = gbkEncoder();
    return static_cast<int>(encodeOne(enc, QStringView(s).mid(pos, codePointLength(s, pos))).size());
}

// The empty case returns before gbkCharLength, whose index check would reject position 0 of an
// empty text.
bool IsSingleByteChar(const QString& c) { return c.isEmpty() || gbkCharLength(c, 0) == 1; }

int gbkLength(const QString& s) { return static_cast<int>(toGbk(s).size()); }

int writeGbkField(QByteArray& dst, int offset, int size, const QString& s) {
    checkRange(dst.size(), offset, size);
    QStringEncoder& enc = gbkEncoder();
    int written = 0;
    for (int i = 0; i < s.size();) {
        const int n = codePointLength(s, i);
        const QByteArray b = encodeOne(enc, QStringView(s).mid(i, n));
        // Stops at the first character that does not fit, with no zero byte added; e.g. "中中" in 3
        // bytes writes 2 and leaves the third as it was.
        if (written + b.size() > size) break;
        for (char ch : b) dst[offset + written++] = ch;
        i += n;
    }
    return written;
}

QString readGbkField(QByteArrayView src, int offset, int size) {
    checkRange(src.size(), offset, size);
    const char* field = src.data() + offset;
    // With no zero byte in the field, all size bytes are decoded.
    int n = 0;
    while (n < size && field[n] != '\0') ++n;
    return fromGbk(QByteArrayView(field, n));
}

}  // namespace lanyu
