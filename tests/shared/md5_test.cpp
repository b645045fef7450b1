/*
 * Checks the MD5 helpers three ways: against fixed known digests, against the system md5sum tool
 * on files of random bytes, and on bad lengths and unreadable paths. md5sumOf supplies the
 * reference digest for each file that writeFile creates. The same bytes are also hashed by the
 * file, buffer and incremental Md5 entry points, and all of them must agree.
 */
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/fault.h"
#include "shared/md5.h"

using namespace lanyu;

namespace {

// Takes the first space-separated field of md5sum's output. It returns empty after 30 s without
// finishing, so the caller's check for 32 characters then fails.
QString md5sumOf(const QString& path) {
    QProcess p;
    p.start("md5sum", {path});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromLatin1(p.readAllStandardOutput()).section(' ', 0, 0);
}

// Returns the path only if the file opened, so an empty result lets the caller stop. The number of
// bytes written is not checked.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return path;
}

}  // namespace

TEST(Md5, Rfc1321Vectors) {
    struct Case { const char* in; const char* digest; };
    const Case cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(MD5OfString(k.in), k.digest) << k.in;
        // MD5OfBytes hashes exactly the given length, so passing strlen must reproduce the digest
        // of the text.
        EXPECT_EQ(MD5OfBytes(int32_t(strlen(k.in)), QByteArray(k.in)), k.digest) << k.in;
    }
    // MD5OfString treats empty text as having no digest, while zero bytes passed to MD5OfBytes
    // still give the digest of nothing.
    EXPECT_EQ(MD5OfString(""), "") << "the empty text has no digest";
    EXPECT_EQ(MD5OfBytes(0, QByteArray()), "d41d8cd98f00b204e9800998ecf8427e");
    // Only the first length bytes count: 1 byte of "abc" is "a", so the digest equals that of "a".
    EXPECT_EQ(MD5OfBytes(1, QByteArray("abc")), "0cc175b9c0f1b6a831c399e269772661") << "only length bytes";
    // A length past the end of the array, or a negative one, throws instead of reading out of
    // range.
    EXPECT_THROW(MD5OfBytes(4, QByteArray("abc")), RuntimeFault);
    EXPECT_THROW(MD5OfBytes(-1, QByteArray("abc")), RuntimeFault);
}

TEST(Md5, GbkText) {
    // 中文 is D6 D0 CE C4.
    EXPECT_EQ(MD5OfString(QStringLiteral("中文")), MD5OfBytes(4, QByteArray("\xD6\xD0\xCE\xC4")));
    // Text is hashed in its GBK bytes, so the 6 UTF-8 bytes of the same two characters must give a
    // different digest.
    EXPECT_NE(MD5OfString(QStringLiteral("中文")), MD5OfBytes(6, QStringLiteral("中文").toUtf8()));
}

TEST(Md5, LengthsAroundTheBlockEdgeAndRandomFilesMatchMd5sum) {
    QTemporaryDir dir;
    auto* rng = QRandomGenerator::global();
    std::vector<int> sizes;
    // MD5 pads with at least 9 bytes into 64-byte blocks, so lengths 55 to 65 cross the point
    // where padding spills into an extra block; 119 to 129 do the same at 128.
    for (int n = 55; n <= 65; ++n) sizes.push_back(n);
    for (int n : {0, 1, 119, 120, 127, 128, 129, 4096, 100000, 1 << 20}) sizes.push_back(n);
    // Five random lengths from 1 to 299999 bytes.
    for (int i = 0; i < 5; ++i) sizes.push_back(rng->bounded(1, 300000));
    for (int n : sizes) {
        QByteArray bytes(n, '\0');
        for (auto& b : bytes) b = static_cast<char>(rng->bounded(256));
        const QString path = writeFile(dir.filePath(QString("f%1").arg(n)), bytes);
        ASSERT_FALSE(path.isEmpty());
        const QString want = md5sumOf(path);
        ASSERT_EQ(want.size(), 32) << "md5sum must run";
        EXPECT_EQ(MD5OfFile(path), want) << n;
        EXPECT_EQ(MD5OfBytes(n, bytes), want) << n;
        Md5 pieces;  // the same bytes fed in uneven pieces
        for (int at = 0; at < n;) {
            // Pieces are 1 to 199 bytes, clamped to what is left, so the block edges fall inside
            // pieces at random.
            const int take = std::min(n - at, rng->bounded(1, 200));
            pieces.update(reinterpret_cast<const uint8_t*>(bytes.constData() + at), take);
            at += take;
        }
        // finish yields the raw digest, and md5Hex turns it into the lower-case hex that md5sum
        // prints.
        EXPECT_EQ(md5Hex(pieces.finish()), want) << n;
    }
}

TEST(Md5, UnreadableFiles) {
    QTemporaryDir dir;
    // A missing file, an empty path and a folder all hash as zero bytes, the same digest as
    // MD5OfBytes(0, ...).
    EXPECT_EQ(MD5OfFile(dir.filePath("missing.xml")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5OfFile(QString()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5OfFile(dir.path()), "d41d8cd98f00b204e9800998ecf8427e") << "a folder has no length";
}
