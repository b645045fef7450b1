/*
 * Checks classIniFile against a file in a temporary folder. It covers reading keys written by this
 * class and by other writers, the line-break and length rules for values, GBK storage, rewriting
 * that keeps other sections byte for byte, deletion, and not rewriting a file it cannot read. The
 * fixture points the class at userinfo.ini in that folder; writeRaw puts exact bytes in the file
 * and raw reads them back, so tests can compare whole file contents. Sections and keys match
 * without regard to case, and writes go to the first section of a name.
 */
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "shared/ini_file.h"
#include "support/test_files.h"

using namespace lanyu;

class IniFileTest : public ::testing::Test {
protected:
    // Only the name is set here; the file does not exist until a write or writeRaw creates it.
    IniFileTest() { ini.INIFileName(dir.filePath("userinfo.ini")); }
    void writeRaw(const QByteArray& bytes) {
        QFile f(ini.INIFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray raw() {
        QFile f(ini.INIFileName());
        // A file that cannot be opened reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    classIniFile ini;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesEmpty) {
    EXPECT_EQ(ini.INIFileName(), dir.filePath("userinfo.ini"));
    EXPECT_EQ(ini.GetIniKey("bet", "money"), "");
    ini.WriteIniKey("bet", "money", "100");
    EXPECT_EQ(ini.GetIniKey("bet", "money"), "100");
    EXPECT_EQ(ini.GetIniKey("bet", "other"), "");
    EXPECT_EQ(ini.GetIniKey("nosuch", "money"), "");
    // A classIniFile with no file name reads every key as empty, and a write to it is only
    // required to return.
    classIniFile nameless;
    EXPECT_EQ(nameless.GetIniKey("bet", "money"), "");
    nameless.WriteIniKey("bet", "money", "1");  // addresses no file at all
}

TEST_F(IniFileTest, ReadsWhatOtherWritersLeave) {
    // Keys before any section are not found, names are trimmed and matched without case, and a
    // lone CR counts as a line break. One pair of outer quotes of either kind is removed, keeping
    // spaces at the end but not at the start ('"  x "' gives 'x '); an unmatched quote stays. The
    // second [one] section is never read, because the first section of the name wins.
    writeRaw("top=1\r\n[One]\r\n  Key = spaced value  \r\nq=\"quoted \"\r\nlead=\"  x \"\r\ns='x'\r\nhalf=\"open\n"
             "[ Two ]\nk=2\rempty=\r\nnoequals\r\n[one]\r\nkey=second section of the same name\r\n");
    struct Case { const char* section; const char* key; const char* want; };
    const Case cases[] = {
        {"One", "Key", "spaced value"}, {"ONE", "key", "spaced value"}, {"One", "q", "quoted "}, {"One", "lead", "x "},
        {"One", "s", "x"}, {"One", "half", "\"open"}, {"Two", "k", "2"}, {"two", "empty", ""},
        {"Two", "noequals", ""}, {"One", "top", ""}, {"", "top", ""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(ini.GetIniKey(k.section, k.key), QString::fromUtf8(k.want)) << k.key;
        // ReadIniSection loads one section at once and must agree with the single-key read for
        // every case.
        EXPECT_EQ(ini.ReadIniSection(k.section).GetIniKey(k.key), QString::fromUtf8(k.want)) << "read at once: " << k.key;
    }
}

TEST_F(IniFileTest, LongValuesAreCutTo1023Bytes) {
    ini.WriteIniKey("s", "long", QString(1100, 'a'));
    // A value keeps at most 1023 GBK bytes. 600 CJK characters after 'a' take 1201 bytes, and the
    // cut falls on whole characters: 1 + 511 * 2 = 1023.
    EXPECT_EQ(ini.GetIniKey("s", "long"), QString(1023, 'a'));
    ini.WriteIniKey("s", "wide", "a" + QString(600, QChar(0x4E2D)));  // 1 + 1200 bytes
    EXPECT_EQ(ini.GetIniKey("s", "wide"), "a" + QString(511, QChar(0x4E2D))) << "whole characters only";
}

TEST_F(IniFileTest, GbkTextRoundTripsAndIsStoredAsGbk) {
    const QString v = QStringLiteral("你好，今天打几圈？");
    ini.WriteIniKey(QStringLiteral("短语"), QStringLiteral("第1句"), v);
    EXPECT_EQ(ini.GetIniKey(QStringLiteral("短语"), QStringLiteral("第1句")), v);
    // The file holds the GBK bytes of the value, and the section header is also written in GBK and
    // ends in CRLF.
    EXPECT_TRUE(raw().contains(toGbk(v)));
    EXPECT_TRUE(raw().contains("[\xB6\xCC\xD3\xEF]\r\n"));
}

TEST_F(IniFileTest, WriteReplacesAndKeepsTheRest) {
    writeRaw("; kept\r\n[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n");
    // The key is matched without case but written in the caller's spelling ('X=10' replaces
    // 'x=1'). A new key goes after the last key of its section, before the blank line, and a new
    // section is appended after one blank line.
    ini.WriteIniKey("A", "X", "10");
    ini.WriteIniKey("a", "w", "4");
    ini.WriteIniKey("c", "v", "5");
    EXPECT_EQ(raw(), "; kept\r\n[a]\r\nX=10\r\ny=2\r\nw=4\r\n\r\n[b]\r\nz=3\r\n\r\n[c]\r\nv=5\r\n");
}

TEST_F(IniFileTest, SeveralKeysGoToTheFirstSectionOfTheNameAndTheRestIsKeptLineForLine) {
    writeRaw("top=1\n[a]\rx=1\r\n\r\n[B]\nold=0\r\n\r\n[c]\nz=3\n[b]\nold=second");
    // On rewrite every line break in the file becomes CRLF. 'old' in the first section of the
    // name, [B], is replaced in place and 'new' follows it; the later [b] stays as it was.
    ini.WriteIniKeys("b", {{"old", "1"}, {"new", "2"}});
    EXPECT_EQ(raw(), "top=1\r\n[a]\r\nx=1\r\n\r\n[B]\r\nold=1\r\nnew=2\r\n\r\n[c]\r\nz=3\r\n[b]\r\nold=second\r\n");
    ini.WriteIniKeys("d", {{"k", "v"}});
    // A new section at the end gets one blank line before it.
    EXPECT_TRUE(raw().endsWith("[b]\r\nold=second\r\n\r\n[d]\r\nk=v\r\n"));
}

TEST_F(IniFileTest, WritingOneSectionLeavesTheBytesOfTheOthersAsTheyWere) {
    // Bytes that are no GBK text, and a two-byte character whose second byte
    // is a bracket, in sections other than the one written.
    const QByteArray before = "[a]\r\nx=\x81\x20" "bad\xFF\r\n\x81[y]=\xB6\xCC\r\n";
    const QByteArray after = "[c]\r\nz=\x80\x81\r\n";
    writeRaw(before + "[b]\r\nk=1\r\n" + after);
    // The value read before the writes must read the same after them, so the bytes of [c] are
    // unchanged.
    const QString z = ini.GetIniKey("c", "z");
    ini.WriteIniKeys("b", {{"k", "2"}});
    EXPECT_EQ(raw(), before + "[b]\r\nk=2\r\n" + after);
    ini.WriteIniKeys("d", {{"k", "3"}});
    EXPECT_EQ(raw(), before + "[b]\r\nk=2\r\n" + after + "\r\n[d]\r\nk=3\r\n");
    EXPECT_EQ(ini.GetIniKey("c", "z"), z);
}

TEST_F(IniFileTest, LongFilesAreReadAndRewrittenLineForLine) {
    // Every kind of line break on either side of 32 KiB, where a long file is
    // read in pieces.
    for (const int at : {32766, 32767, 32768}) {
        for (const char* brk : {"\r\n", "\r", "\n"}) {
            QByteArray head = "[a]\r\nx=";
            // The head is padded so the line break starts exactly at byte `at`, putting breaks
            // just before, on and across the 32 KiB point, including a CRLF split between two
            // pieces.
            head += QByteArray(at - head.size(), 'p');  // the break starts at byte `at`
            writeRaw(head + brk + "y=2\r\n[b]\nk=1");
            EXPECT_EQ(ini.GetIniKey("a", "y"), "2") << at << " " << brk;
            EXPECT_EQ(ini.GetIniKey("b", "k"), "1") << at << " " << brk;
            ini.WriteIniKeys("b", {{"k", "3"}});
            // Each break is rewritten as CRLF, and no extra empty line appears where a CR and an
            // LF were read in different pieces.
            EXPECT_EQ(raw(), head + "\r\ny=2\r\n[b]\r\nk=3\r\n") << at << " " << brk;
        }
    }
}

TEST_F(IniFileTest, DeletingKeysAndSections) {
    ini.WriteIniKey("a", "x", "1");
    ini.WriteIniKey("a", "y", "2");
    ini.WriteIniKey("b", "x", "3");
    ini.DelIniKey("a", "x");
    EXPECT_EQ(ini.GetIniKey("a", "x"), "");
    EXPECT_EQ(ini.GetIniKey("a", "y"), "2");
    EXPECT_EQ(ini.GetIniKey("b", "x"), "3");
    ini.DelIniSec("A");
    EXPECT_EQ(ini.GetIniKey("a", "y"), "");
    EXPECT_EQ(ini.GetIniKey("b", "x"), "3");
    // Deleting from a missing section, or deleting a missing section, leaves the file alone.
    ini.DelIniKey("nosuch", "x");
    ini.DelIniSec("nosuch");
    // DelIniSec removed the [a] header together with its remaining key, leaving only [b].
    EXPECT_EQ(raw(), "[b]\r\nx=3\r\n");
}

TEST_F(IniFileTest, LineBreaksCannotAddKeys) {
    struct Case { const char* value; const char* stored; };
    // A line break in a value ends the stored value there, so the text after it cannot become
    // another key or section; a value that starts with a break is stored empty.
    const Case cases[] = {{"1\r\nadmin=1", "1"}, {"2\nadmin=1", "2"}, {"3\radmin=1", "3"},
                          {"\n[evil]\nadmin=1", ""}};
    for (const auto& k : cases) {
        ini.WriteIniKey("bet", "money", k.value);
        EXPECT_EQ(ini.GetIniKey("bet", "money"), k.stored);
        EXPECT_EQ(ini.GetIniKey("bet", "admin"), "");
        EXPECT_EQ(ini.GetIniKey("evil", "admin"), "");
    }
    // A break in a key name keeps only the part before it, here 'k'.
    ini.WriteIniKey("bet", "k\r\nadmin", "1");
    EXPECT_EQ(ini.GetIniKey("bet", "admin"), "");
    EXPECT_EQ(raw(), "[bet]\r\nmoney=\r\nk=1\r\n");
}

// A file that is there but cannot be read is not an empty one: no write,
// whichever kind, puts the new key in place of what it holds.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverRewritten) {
    const QByteArray before = "[juNum:1]\r\nname( 0 )=\xd5\xc5\xc8\xfd\r\n\r\n[bet]\r\nmoney=100\r\n";
    struct Case { const char* what; std::function<void()> write; };
    const Case cases[] = {
        {"a key of a new section", [&] { ini.WriteIniKey("juNum:2", "count( 0 )", "3"); }},
        {"a key of a section it has", [&] { ini.WriteIniKey("bet", "money", "5"); }},
        {"several keys", [&] { ini.WriteIniKeys("juNum:2", {{"a", "1"}, {"b", "2"}}); }},
        {"a key removed", [&] { ini.DelIniKey("bet", "money"); }},
        {"a section removed", [&] { ini.DelIniSec("juNum:1"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeRaw(before);
        {
            // While the file cannot be read, a read gives empty, and each kind of write must leave
            // the file's bytes as they were.
            lanyu::test::UnreadableFile locked(ini.INIFileName());
            ASSERT_FALSE(locked.readable());
            EXPECT_EQ(ini.GetIniKey("bet", "money"), "");
            k.write();
        }
        // The bytes are compared after the scope has ended and access is back.
        EXPECT_EQ(raw(), before);
    }
}
