#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <iconv.h>

#include "platform/fault.h"

namespace lanyu {

namespace {

// glibc iconv, for a Qt built without a GBK codec.
QByteArray iconvConvert(const char* to, const char* from, QByteArrayView in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out(in.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return {};
    out.truncate(out.size() - static_cast<qsizetype>(dstLeft));
    return out;
}

QByteArray encodeOne(QStringEncoder& enc, QStringView ch) {
    QByteArray b;
    if (enc.isValid()) {
        b = enc.encode(ch);
    } else {
        b = iconvConvert("GBK", "UTF-16LE",
                         QByteArrayView(reinterpret_cast<const char*>(ch.utf16()), ch.size() * 2));
    }
    if (b.isEmpty() || b.size() > 2 || enc.hasError()) {
        if (enc.isValid()) enc = QStringEncoder("GBK");  // the error state would stick
        return QByteArrayLiteral("?");
    }
    return b;
}

int codePointLength(const QString& s, int pos) {
    if (pos + 1 < s.size() && s[pos].isHighSurrogate() && s[pos + 1].isLowSurrogate()) return 2;
    return 1;
}

void checkRange(qsizetype total, int offset, int size) {
    if (offset < 0 || size < 0 || static_cast<qsizetype>(offset) + size > total)
        fault("GBK field outside its buffer");
}

}  // namespace

QByteArray toGbk(const QString& s) {
    QStringEncoder enc("GBK");
    QByteArray out;
    out.reserve(s.size() * 2);
    for (int i = 0; i < s.size();) {
        const int n = codePointLength(s, i);
        out += encodeOne(enc, QStringView(s).mid(i, n));
        i += n;
    }
    return out;
}

QString fromGbk(QByteArrayView bytes) {
    QStringDecoder dec("GBK");
    if (dec.isValid()) return dec.decode(bytes);
    const QByteArray u = iconvConvert("UTF-16LE//TRANSLIT", "GBK", bytes);
    return QString(reinterpret_cast<const QChar*>(u.constData()), u.size() / 2);
}

int gbkCharLength(const QString& s, int pos) {
    checkIndex(pos, 0, s.size() - 1, "character position");
    QStringEncoder enc("GBK");
    return static_cast<int>(encodeOne(enc, QStringView(s).mid(pos, codePointLength(s, pos))).size());
}

bool IsSingleByteChar(const QString& c) { return c.isEmpty() || gbkCharLength(c, 0) == 1; }

int gbkLength(const QString& s) { return static_cast<int>(toGbk(s).size()); }

int writeGbkField(QByteArray& dst, int offset, int size, const QString& s) {
    checkRange(dst.size(), offset, size);
    QStringEncoder enc("GBK");
    int written = 0;
    for (int i = 0; i < s.size();) {
        const int n = codePointLength(s, i);
        const QByteArray b = encodeOne(enc, QStringView(s).mid(i, n));
        if (written + b.size() > size) break;
        for (char ch : b) dst[offset + written++] = ch;
        i += n;
    }
    return written;
}

QString readGbkField(QByteArrayView src, int offset, int size) {
    checkRange(src.size(), offset, size);
    const char* field = src.data() + offset;
    int n = 0;
    while (n < size && field[n] != '\0') ++n;
    return fromGbk(QByteArrayView(field, n));
}

}  // namespace lanyu
