// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits: the signature of
// the recharge page address and the check of downloaded match files.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace lanyu {

// Incremental MD5 over any number of update() calls.
class Md5 {
public:
    Md5() { reset(); }
    void reset();
    void update(const uint8_t* data, size_t len);
    void update(const QByteArray& b) { update(reinterpret_cast<const uint8_t*>(b.constData()), b.size()); }
    std::array<uint8_t, 16> finish();

private:
    void block(const uint8_t* p);
    uint32_t a_, b_, c_, d_;
    uint64_t bytes_;
    std::array<uint8_t, 64> buf_;
};

QString md5Hex(const std::array<uint8_t, 16>& digest);

// "" for the empty text; otherwise the digest of the text's GBK bytes.
QString MD5OfString(const QString& text);
// The digest of bytes[0, length); a length beyond the bytes faults.
QString MD5OfBytes(int32_t length, const QByteArray& bytes);
// The digest of the whole file; a file that cannot be read counts as empty.
QString MD5OfFile(const QString& path);

}  // namespace lanyu
