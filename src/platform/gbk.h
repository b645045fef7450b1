// GBK, the code page of the server's frames and of the client's files. Text is
// converted one character at a time, so a character that GBK cannot hold
// becomes "?" alone and byte counts are what the fixed fields expect.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lanyu {

QByteArray toGbk(const QString& s);
QString fromGbk(QByteArrayView bytes);

// Bytes that one character (or surrogate pair) takes in GBK: 1 or 2.
int gbkCharLength(const QString& s, int pos);
// True when the first character of c is a single-byte character in GBK
// (an empty text counts as single-byte).
bool IsSingleByteChar(const QString& c);
// Bytes of the whole text in GBK.
int gbkLength(const QString& s);

// Writes s as GBK into dst[offset, offset + size), cut after the last whole
// character that fits; bytes after it are left as they were. Returns the bytes
// written. A range outside dst faults.
int writeGbkField(QByteArray& dst, int offset, int size, const QString& s);
// The GBK text in src[offset, offset + size) up to its first zero byte. A range
// outside src faults.
QString readGbkField(QByteArrayView src, int offset, int size);

// The same conversions through glibc iconv, used when Qt has no GBK codec.
namespace gbk_iconv {
QByteArray encode(QStringView s);
QString decode(QByteArrayView bytes);
}  // namespace gbk_iconv

}  // namespace lanyu
