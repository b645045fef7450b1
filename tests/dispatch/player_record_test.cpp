// The user record of command 20, byte by byte.
#include <gtest/gtest.h>

#include "dispatch/dispatch.h"
#include "dispatch/frame_text.h"

namespace lanyu::test {
namespace {

// Writes the bytes one after another starting at offset at; PutText does the same with the raw
// bytes of a string.
void Put(Frame& f, int at, std::initializer_list<int> bytes) {
    for (int b : bytes) f[at++] = static_cast<uint8_t>(b);
}
void PutText(Frame& f, int at, const QByteArray& s) {
    for (char ch : s) f[at++] = static_cast<uint8_t>(ch);
}

// Builds a command-20 record with every field filled. Numbers are little-endian, for example 0x10
// 0x27 is 0x2710 = 10000 and 0x40 0x42 0x0F is 0x0F4240 = 1000000.
Frame FullRecord() {
    Frame f{};
    f[3] = 20;
    PutText(f, 16, "ab\xB2\xE2\xCA\xD4");  // ab测试
    PutText(f, 48, "w7");
    f[64] = 1;
    Put(f, 72, {0xD6, 0xD0, 0xB9, 0xFA});  // 中国
    Put(f, 80, {0x10, 0x27});              // 10000
    f[88] = 4;
    Put(f, 96, {0x40, 0x42, 0x0F});        // 1000000
    f[104] = 1;
    Put(f, 112, {0xB8, 0xDF, 0xCA, 0xD6});  // 高手
    f[128] = 2;
    f[136] = 3;
    // Byte 146 is the third little-endian byte of the field, so room_info decodes as 5 × 65536 =
    // 327680.
    Put(f, 144, {0, 0, 5});                // room level 5
    // 0x7FFFFFFF is the largest signed 32-bit value, 2147483647; one more in the top byte faults
    // (see the last test).
    Put(f, 152, {0xFF, 0xFF, 0xFF, 0x7F});
    Put(f, 156, {2});
    // The 0x01 in the second byte gives win_count 1 × 256 = 256.
    Put(f, 160, {0x00, 0x01});
    Put(f, 164, {7});
    PutText(f, 168, "player02");
    Put(f, 184, {0xB4, 0xF3, 0xCF, 0xC0});  // 大侠
    f[209] = 200;
    PutText(f, 210, "v1");
    PutText(f, 218, "20");
    Put(f, 226, {0x39, 0x30});             // 12345
    return f;
}

TEST(PlayerRecord, DecodesEveryField) {
    PlayerDetail d;
    GetDetailInfo(d, FullRecord());
    EXPECT_EQ(d.username, QStringLiteral("ab测试"));
    EXPECT_EQ(d.face, "w7");
    EXPECT_EQ(d.sex, 1);
    EXPECT_EQ(d.location, QStringLiteral("中国"));
    EXPECT_EQ(d.points, 10000);
    EXPECT_EQ(d.member_level, 4);
    EXPECT_EQ(d.gold, 1000000);
    EXPECT_EQ(d.spare1, 1);
    EXPECT_EQ(d.level_name, QStringLiteral("高手"));
    EXPECT_EQ(d.spare2, 2);
    EXPECT_EQ(d.spare3, 3);
    EXPECT_EQ(d.room_info, 5 * 65536);
    EXPECT_EQ(d.login_count, 2147483647);
    EXPECT_EQ(d.drop_count, 2);
    EXPECT_EQ(d.win_count, 256);
    EXPECT_EQ(d.lose_count, 7);
    EXPECT_EQ(d.uid, "player02");
    EXPECT_EQ(d.title, QStringLiteral("大侠"));
    EXPECT_EQ(d.vip, 200) << "the grade byte is taken whole";
    EXPECT_EQ(d.voice_pack, "v1");
    EXPECT_EQ(d.voice_set, "20");
    EXPECT_EQ(d.player_id, 12345);
}

// The decoder reuses a record: an all-zero frame must clear every decoded field, while
// voice_variant and FacesVisible are not part of the frame and keep their values.
TEST(PlayerRecord, NewRecordLeavesNothingOfTheOldPlayer) {
    PlayerDetail d;
    GetDetailInfo(d, FullRecord());
    d.voice_variant = 3;
    d.FacesVisible = 1;
    Frame empty{};
    GetDetailInfo(d, empty);
    PlayerDetail expect;
    expect.face = "m1";  // an empty face code means m1
    expect.voice_variant = 3;
    expect.FacesVisible = 1;
    EXPECT_EQ(d.username, expect.username);
    EXPECT_EQ(d.face, expect.face);
    EXPECT_EQ(d.location, QString());
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.login_count, 0);
    EXPECT_EQ(d.uid, QString());
    EXPECT_EQ(d.title, QString());
    EXPECT_EQ(d.vip, 0);
    EXPECT_EQ(d.player_id, 0);
    EXPECT_EQ(d.voice_variant, 3);
    EXPECT_EQ(d.FacesVisible, 1);
}

TEST(PlayerRecord, NicknameEdges) {
    struct Case { QByteArray bytes; QString name; };
    // The nickname is the 32 bytes from 16 to 47. A GBK lead byte with no partner inside the
    // field, or a pair that is not a GBK character, becomes '?', and decoding resumes after it.
    const Case cases[] = {
        {QByteArray(32, 'x'), QString(32, 'x')},                          // no zero byte: all 32 bytes
        {QByteArray(31, 'x') + "\xB2", QString(31, 'x') + "?"},           // a lead byte at 47 stands alone
        {QByteArray(30, 'x') + "\xB2\xE2", QString(30, 'x') + QStringLiteral("测")},
        {"\xFF\x30z", "?z"},                                               // no GBK character
    };
    for (const Case& k : cases) {
        Frame f{};
        PutText(f, 16, k.bytes);
        // The face field starts at byte 48, right after the name, so a name with no zero byte must
        // still stop at 47.
        f[48] = 'X';  // the face follows at once and is never part of the name
        PlayerDetail d;
        GetDetailInfo(d, f);
        EXPECT_EQ(d.username, k.name) << k.bytes.toHex().constData();
    }
}

TEST(PlayerRecord, DoubleByteFieldsNeverSplitAPair) {
    Frame f{};
    // Location is read in pairs: D6 D0 gives 中, and the pair starting with 00 ends the field, so
    // FA is never read.
    Put(f, 72, {0xD6, 0xD0, 0x00, 0xFA});  // ends at the pair whose first byte is 0
    // In level_name, D6 00 is taken as one undecodable pair ('?') rather than a lone byte, so B9
    // FA still gives 国.
    Put(f, 112, {0xD6, 0x00, 0xB9, 0xFA});  // a pair with a zero second byte is still one pair
    PlayerDetail d;
    GetDetailInfo(d, f);
    EXPECT_EQ(d.location, QStringLiteral("中"));
    EXPECT_EQ(d.level_name, QStringLiteral("?国"));
}

TEST(PlayerRecord, CounterPastTheSigned32BitRangeFaults) {
    // Each of the four 32-bit counters, at 152, 156, 160 and 164, is tried with 0x80 in its top
    // byte, which exceeds the signed range.
    for (int at : {152, 156, 160, 164}) {
        Frame f{};
        Put(f, at, {0, 0, 0, 0x80});
        PlayerDetail d;
        EXPECT_THROW(GetDetailInfo(d, f), RuntimeFault) << at;
    }
}

}  // namespace
}  // namespace lanyu::test
