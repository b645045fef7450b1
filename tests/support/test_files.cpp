#include "support/test_files.h"

#include <QtEndian>

namespace lanyu::test {

QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

QByteArray silentWav() {
    QByteArray b;
    auto u32 = [&](quint32 v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); };
    auto u16 = [&](quint16 v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); };
    b += "RIFF"; u32(36 + 16); b += "WAVE";
    b += "fmt "; u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    b += "data"; u32(16); b.append(QByteArray(16, '\0'));
    return b;
}

}  // namespace lanyu::test
