/*
 * Checks the GBK conversions: toGbk and fromGbk on known bytes and in round trips, one '?' for
 * each character GBK cannot hold, and that a bad input leaves the next call unaffected. It also
 * checks byte lengths, and the fixed-width field writer and reader, which cut or stop only at
 * whole characters. Field access outside the buffer must throw RuntimeFault. The gbk_iconv
 * fallback must give the same bytes and text as toGbk, with one U+FFFD for each bad or cut-off
 * byte sequence.
 */
#include <gtest/gtest.h>

#include "platform/fault.h"
#include "platform/gbk.h"

using namespace lanyu;

TEST(Gbk, KnownBytesAndRoundTrip) {
    // Fixed bytes pin the encoding down: these two characters must encode to exactly these four
    // bytes and decode back from them.
    EXPECT_EQ(toGbk(QStringLiteral("中文")), QByteArray("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(fromGbk(QByteArray("\xD6\xD0\xCE\xC4")), QStringLiteral("中文"));
    // The null QString is in the list, so the empty string must also map to itself; the full-width
    // punctuation makes sure double-byte symbols survive as well as letters.
    for (const QString& s : {QString(), QStringLiteral("abc 123"), QStringLiteral("澜屿麻将：你对张三说 ：好！"),
                             QStringLiteral("重连失败，请检查您的网络！"), QStringLiteral("混合mixed文本")})
        EXPECT_EQ(fromGbk(toGbk(s)), s) << s.toStdString();
}

// Each character with no GBK form becomes exactly one '?', even one held as a surrogate pair of
// two UTF-16 units.
TEST(Gbk, CharactersOutsideGbkBecomeOneQuestionMark) {
    // A character outside BMP (a surrogate pair) and a Thai letter: one "?" each.
    EXPECT_EQ(toGbk(QStringLiteral("a\U0001F600b\u0E01")), QByteArray("a?b?"));
}

TEST(Gbk, ABadTextLeavesTheNextOneWhole) {
    // A lone lead byte, a byte GBK never uses, then good text on its own.
    EXPECT_FALSE(fromGbk(QByteArray("a\xD6")).contains(QChar(u'中')));
    EXPECT_EQ(fromGbk(QByteArray("\xD6\xD0")), QStringLiteral("中"));
    // Its result is not checked; what matters is that the decode after it still gives the whole
    // character.
    fromGbk(QByteArray("\xFF\xFF"));
    EXPECT_EQ(fromGbk(QByteArray("\xD6\xD0")), QStringLiteral("中"));
    // The encoder side gets the same check: after a character it had to replace, the next encode
    // is whole.
    EXPECT_EQ(toGbk(QStringLiteral("\U0001F600")), QByteArray("?"));
    EXPECT_EQ(toGbk(QStringLiteral("中")), QByteArray("\xD6\xD0"));
    // One double-byte character plus one ASCII letter: 2 + 1 = 3 bytes.
    EXPECT_EQ(gbkLength(QStringLiteral("中a")), 3);
}

TEST(Gbk, ByteLengths) {
    // firstSingle tells whether the first character takes one GBK byte; the empty string counts as
    // true.
    struct Case { const char* text; int bytes; bool firstSingle; };
    const Case cases[] = {{"", 0, true}, {"a", 1, true}, {"中", 2, false}, {"a中b", 4, true},
                          {"中a", 3, false}, {"！", 2, false}};
    for (const auto& k : cases) {
        const QString s = QString::fromUtf8(k.text);
        EXPECT_EQ(gbkLength(s), k.bytes) << k.text;
        EXPECT_EQ(IsSingleByteChar(s), k.firstSingle) << k.text;
    }
}

TEST(Gbk, FixedFieldsCutAtWholeCharacters) {
    struct Case { const char* text; int size; const char* want; int written; };
    // With size 3, the text '中文' (2 + 2 bytes) has room only for the first character whole, so 2
    // bytes are written and the third byte of the field keeps its old value.
    const Case cases[] = {
        {"abc", 8, "abc", 3},
        {"中文", 4, "\xD6\xD0\xCE\xC4", 4},
        {"中文", 3, "\xD6\xD0", 2},  // the second character does not fit whole
        {"a中", 2, "a", 1},
        {"abcdef", 4, "abcd", 4},
        {"", 4, "", 0},
    };
    for (const auto& k : cases) {
        // Twelve 'x' bytes with the field at offset 2 show any write outside the text: the two
        // bytes before it and the 10 - n after it must stay 'x', so the writer does not pad the
        // rest of the field.
        QByteArray buf(12, 'x');
        const int n = writeGbkField(buf, 2, k.size, QString::fromUtf8(k.text));
        EXPECT_EQ(n, k.written) << k.text;
        EXPECT_EQ(buf.mid(2, n), QByteArray(k.want)) << k.text;
        EXPECT_EQ(buf.left(2), "xx");
        EXPECT_EQ(buf.mid(2 + n), QByteArray(10 - n, 'x')) << "bytes after the text stay";
    }
}

TEST(Gbk, ReadFieldStopsAtZeroOrEnd) {
    // The explicit length 9 keeps the embedded zero and the bytes after it; the plain char*
    // constructor would stop at the zero.
    const QByteArray buf("AB\xD6\xD0\0zz\xCE\xC4", 9);
    // Reading all 9 bytes stops at the zero at offset 4, so the bytes after it are not part of the
    // text.
    EXPECT_EQ(readGbkField(buf, 0, 9), QStringLiteral("AB中"));
    EXPECT_EQ(readGbkField(buf, 2, 2), QStringLiteral("中"));
    // Starting past the zero, the reader takes just the two bytes at offsets 7 and 8.
    EXPECT_EQ(readGbkField(buf, 7, 2), QStringLiteral("文"));
    EXPECT_EQ(readGbkField(buf, 4, 0), QString());
}

TEST(Gbk, FieldOutsideBufferFaults) {
    QByteArray buf(10, '\0');
    // Offset 8 plus size 4 reaches 12, past the 10-byte buffer; a negative offset or size faults
    // as well.
    EXPECT_THROW(writeGbkField(buf, 8, 4, "a"), RuntimeFault);
    EXPECT_THROW(writeGbkField(buf, -1, 2, "a"), RuntimeFault);
    EXPECT_THROW(readGbkField(buf, 5, 6), RuntimeFault);
    EXPECT_THROW(readGbkField(buf, 0, -1), RuntimeFault);
}

TEST(Gbk, IconvFallbackAgreesWithQt) {
    for (const QString& s : {QStringLiteral("中文"), QStringLiteral("abc 澜屿麻将！"), QString()}) {
        EXPECT_EQ(gbk_iconv::encode(s), toGbk(s)) << s.toStdString();
        EXPECT_EQ(gbk_iconv::decode(toGbk(s)), s) << s.toStdString();
    }
    // Bad bytes and a cut-off lead byte cost one replacement each, not the text.
    const QChar bad(0xFFFD);
    // The literal is split after the 0xFF bytes so that 'b' is not read as part of the hex escape.
    // Each 0xFF and the trailing lone lead byte cost one U+FFFD, while 'a' and 'b' come through.
    EXPECT_EQ(gbk_iconv::decode(QByteArray("a\xFF\xFF" "b\xD6", 5)), QString("a") + bad + bad + "b" + bad);
    EXPECT_EQ(gbk_iconv::encode(QStringLiteral("a\u0E01b")), QByteArray("a?b"));
}
