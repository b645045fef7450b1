// The match configuration: the file format, command 80 and the download.
#include <QTest>

#include "match/match_fixture.h"
#include "platform/file_download.h"
#include "match/http_fixture.h"
#include "platform/gbk.h"
#include "shared/md5.h"

namespace lanyu::test {
namespace {

const QByteArray kConfig = toGbk(QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<cfg>"
    "<room_chip n=\"3\"><roomchipnum1 id=\"2\" num=\"499\"/><roomchipnum3 id=\"other\" num=\"99\"/></room_chip>"
    "<matchinfo n=\"2\">"
    "<m1 id=\"11\" na=\"周赛\" rm=\"一区\" mtype=\"2\" ex=\"g:100;1001:2\" ut=\"64\" utl=\"8\" des=\"每周\" "
    "rl=\"积分\" pz=\"1;g:100;1:2;g:0|2-3;1001:1|4;x\"/>"
    "<m2 id=\"12\" na=\"日赛\" rm=\"\" mtype=\"3\" ex=\"g:5;bad;1001:2\" ut=\"4.5\" utl=\"12abc\" des=\"\" "
    "rl=\"\" pz=\"\"/>"
    "<m3 id=\"13\" na=\"x\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"\"/>"
    "</matchinfo></cfg>")).replace("encoding=\"UTF-8\"", "encoding=\"GBK\"");

class ConfigTest : public MatchTest {
protected:
    ConfigTest() {
        MatchState& m = c.st.match;
        GoodsItem ticket;
        ticket.ItemId = 1001;
        ticket.ItemName = QStringLiteral("门票");
        ticket.ItemUnit = QStringLiteral("张");
        m.GoodsTable = {GoodsItem{}, ticket};
        m.GoodsCount = 1;
    }

    // Writes the bytes as match.xml in the program folder, points MatchFileName at it and returns
    // what GetAllMatch answers; it goes around command 80, so no digest is compared and nothing is
    // fetched.
    bool readConfig(const QByteArray& xml) {
        writeProgramFile("match.xml", xml);
        c.st.match.MatchFileName = "match.xml";
        return GetAllMatch(c);
    }

    // A command 80 with a digest, an address and the four bytes after it.
    static WireFrame config80(const QByteArray& digest, const QByteArray& url, uint32_t stake = 0) {
        WireFrame f = matchFrame(80);
        putBytes(f, 16, digest);
        putBytes(f, 48, url);
        putLe32(f, 48 + url.size() + 4, stake);
        return f;
    }
};

// The prize text splits rows on "|", with the first item of a row as the place; "g:100" gives
// coins, "g:0" adds nothing, and the "x" of "4;x" ends that row, leaving only its place.
TEST_F(ConfigTest, ReadsRoomLimitsMatchesFeesAndPrizes) {
    ASSERT_TRUE(readConfig(kConfig));
    const MatchState& m = c.st.match;
    ASSERT_EQ(m.RoomChipCount, 3);
    EXPECT_EQ(m.RoomChip(1).RoomId, "2");
    EXPECT_EQ(m.RoomChip(1).RoomNum, 499);
    EXPECT_EQ(m.RoomChip(2).RoomId, "");  // a missing child leaves its slot empty
    EXPECT_EQ(m.RoomChip(2).RoomNum, 0);
    EXPECT_EQ(m.RoomChip(3).RoomId, "other");

    ASSERT_EQ(m.AllMatchNum, 2);  // m3 is beyond the count
    const MatchInfo& a = m.AllMatch(1);
    EXPECT_EQ(a.MId, 11);
    EXPECT_EQ(a.MName, QStringLiteral("周赛"));
    EXPECT_EQ(a.MRoom, QStringLiteral("一区"));
    EXPECT_EQ(a.MType, 2);
    EXPECT_EQ(a.MUserMax, 64);
    EXPECT_EQ(a.MUserMin, 8);
    EXPECT_EQ(a.MRule, QStringLiteral("积分"));
    EXPECT_EQ(a.MFeeText, QStringLiteral("100金币+2门票"));
    ASSERT_EQ(a.MPrizeTab.rowCount(), 3);
    EXPECT_EQ(a.MPrizeTab.cell(0, 0), QStringLiteral("第1名"));
    EXPECT_EQ(a.MPrizeTab.cell(1, 0), QStringLiteral("100金币+翡翠奖励×2"));  // the 0 item skipped
    EXPECT_EQ(a.MPrizeTab.cell(2, 0), "2");
    EXPECT_EQ(a.MPrizeTab.cell(0, 1), QStringLiteral("第2-3名"));
    EXPECT_EQ(a.MPrizeTab.cell(1, 1), QStringLiteral("1张门票"));
    EXPECT_EQ(a.MPrizeTab.cell(2, 1), "");
    EXPECT_EQ(a.MPrizeTab.cell(0, 2), QStringLiteral("第4名"));  // an item without ":" ends the row
    EXPECT_EQ(a.MPrizeTab.cell(1, 2), "");

    const MatchInfo& b = m.AllMatch(2);
    EXPECT_EQ(b.MFeeText, QStringLiteral("5金币"));  // "bad" ends the fee items
    EXPECT_EQ(b.MUserMax, 4);                          // 4.5 rounds to even
    EXPECT_EQ(b.MUserMin, 12);                         // the leading number
    EXPECT_EQ(b.MPrizeTab.rowCount(), 0);              // no prize rows
    EXPECT_EQ(GetMatchType(c, 12), 3);
}

// Every case follows a good read, so each one shows that a failed read clears the earlier matches:
// AllMatchNum drops to 0 and the array's ubound to 0, instead of the old list surviving.
TEST_F(ConfigTest, ABrokenFileAnswersFalseWithNoMatchesAndNeverEndsTheClient) {
    const QByteArray m1 =
        "<m1 id=\"1\" na=\"a\" rm=\"\" mtype=\"2\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"\"/>";
    struct Case { const char* what; QByteArray xml; };
    // The two "beyond an Integer" cases use values above 32767, which the later test names as the
    // largest count a file can give.
    const Case cases[] = {
        {"not xml", "<cfg><matchinfo n="},
        {"no matchinfo", "<cfg><other/></cfg>"},
        {"count 0", "<cfg><matchinfo n=\"0\">" + m1 + "</matchinfo></cfg>"},
        {"missing match element", "<cfg><matchinfo n=\"2\">" + m1 + "</matchinfo></cfg>"},
        {"missing attribute", "<cfg><matchinfo n=\"1\"><m1 id=\"1\"/></matchinfo></cfg>"},
        {"type not a number",
         "<cfg><matchinfo n=\"1\">" + QByteArray(m1).replace("mtype=\"2\"", "mtype=\"x\"") + "</matchinfo></cfg>"},
        {"type beyond an Integer",
         "<cfg><matchinfo n=\"1\">" + QByteArray(m1).replace("mtype=\"2\"", "mtype=\"40000\"") +
             "</matchinfo></cfg>"},
        {"count beyond an Integer", "<cfg><matchinfo n=\"99999\">" + m1 + "</matchinfo></cfg>"},
        {"negative count", "<cfg><matchinfo n=\"-1\">" + m1 + "</matchinfo></cfg>"},
        {"entity bomb",
         "<!DOCTYPE c [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY d \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
         "<cfg><matchinfo n=\"1\"><m1 id=\"1\" na=\"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"/></matchinfo></cfg>"},
    };
    ASSERT_TRUE(readConfig(kConfig));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(readConfig(k.xml));
        EXPECT_EQ(c.st.match.AllMatchNum, 0);
        EXPECT_EQ(c.st.match.AllMatch.ubound(), 0);
    }
    // A file without room_chip leaves the room limits as they were.
    EXPECT_EQ(c.st.match.RoomChipCount, 3);
}

// 32767 is the largest count a file can give: every loop up to it ends, and a
// count beyond the entries there reads the ones that are.
TEST_F(ConfigTest, ACountOfTheLargestIntegerIsReadToItsEndAndTheClientGoesOn) {
    constexpr int kMax = 32767;
    MatchState& m = c.st.match;

    // The room limits of a file that names no match.
    const QByteArray rooms = "<cfg><room_chip n=\"032767\">=\"1\"/></room_chip><matchinfo n=\"0\"/></cfg>";
    // The room-only file comes through command 80 with its own digest, so it is read from disk
    // without a fetch. Its match count of 0 leaves MatchCfgOK false, yet the room limits are still
    // taken: "032767" reads as 32767, and the malformed child leaves the last slot empty.
    dispatch(config80(MD5OfFile(writeProgramFile("match.xml", rooms)).toLatin1(), "http://h/match.xml"));
    EXPECT_FALSE(m.MatchCfgOK);
    EXPECT_EQ(m.RoomChipCount, kMax);
    EXPECT_EQ(m.RoomChip.ubound(), kMax);
    EXPECT_EQ(m.RoomChip(kMax).RoomId, "");
    // The next configuration is read as ever.
    dispatch(config80(MD5OfFile(writeProgramFile("match.xml", kConfig)).toLatin1(), "http://h/match.xml"));
    EXPECT_TRUE(m.MatchCfgOK);
    EXPECT_EQ(m.AllMatchNum, 2);

    // Every match up to the last; the last one's fee is looked up through as many goods.
    m.GoodsTable.assign(kMax + 1, GoodsItem{});
    for (int k = 1; k <= kMax; ++k) m.GoodsTable[size_t(k)].ItemId = 100000 + k;
    m.GoodsTable[kMax].ItemName = QStringLiteral("门票");
    m.GoodsCount = kMax;
    // Only children 1 and 32767 are given, so the check shows the read reaches the very last slot.
    QByteArray xml = "<cfg><room_chip n=\"32767\"><roomchipnum1 id=\"2\" num=\"5\"/>"
                     "<roomchipnum32767 id=\"other\" num=\"9\"/></room_chip><matchinfo n=\"32767\">";
    for (int k = 1; k <= kMax; ++k)
        xml += "<m" + QByteArray::number(k) + " id=\"" + QByteArray::number(k) + "\" na=\"\" rm=\"\" mtype=\"2\" " +
               "ex=\"" + (k == kMax ? "7:1;132767:2" : "") + "\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"\"/>";
    xml += "</matchinfo></cfg>";
    ASSERT_TRUE(readConfig(xml));
    ASSERT_EQ(m.AllMatchNum, kMax);
    EXPECT_EQ(m.AllMatch(kMax).MId, kMax);
    EXPECT_EQ(m.AllMatch(kMax).MFeeText, QStringLiteral("2门票"));  // goods 7 is not there
    EXPECT_EQ(m.RoomChip(1).RoomNum, 5);
    EXPECT_EQ(m.RoomChip(kMax).RoomId, "other");
    // The ids are 1 to 32767 in file order, so FindMatchInfo's 1-based index equals the id; an id
    // past them answers 0.
    EXPECT_EQ(FindMatchInfo(c, kMax), kMax);
    EXPECT_EQ(FindMatchInfo(c, kMax + 1), 0);
    EXPECT_EQ(GetMatchType(c, kMax + 1), 1);
}

// A stake of 0 gives 200, while others are taken as unsigned: 0xFFFFFFF0 gives 4294967280. Where
// the stake is not read, roombase keeps the 123 set before each dispatch.
TEST_F(ConfigTest, RoomBaseStakeFollowsTheAddress) {
    struct Case { const char* what; WireFrame f; double roombase; };
    WireFrame full = config80("d", "");
    for (int i = 48; i <= 256; ++i) full[i] = 'a';  // no zero byte: the stake is not read
    putLe32(full, 260, 7);
    WireFrame twoByteEnd = config80("d", "");
    for (int i = 48; i <= 254; ++i) twoByteEnd[i] = 'a';
    // The address ends at 257 here, so the stake at 261 is read as 3000. In "full", no end byte is
    // found up to 256, so the 7 written at 260 is ignored.
    twoByteEnd[255] = 0xB0;  // a lead byte at 255 takes 256; 257 is the end
    twoByteEnd[256] = 0xA1;
    putLe32(twoByteEnd, 261, 3000);
    const Case cases[] = {
        {"stake 0", config80("d", "http://h/m.xml", 0), 200},
        {"stake 5000", config80("d", "http://h/m.xml", 5000), 5000},
        {"above a Long", config80("d", "http://h/m.xml", 0xFFFFFFF0u), 4294967280.0},
        {"no end byte", full, 123},
        {"two-byte character at the end", twoByteEnd, 3000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.st.match.roombase = 123;
        c.st.match.CurMatchNum = 2;
        dispatch(k.f);
        EXPECT_EQ(c.st.match.roombase, k.roombase);
        // Every command 80 resets CurMatchNum to 0, whatever the stake.
        EXPECT_EQ(c.st.match.CurMatchNum, 0);
    }
}

TEST_F(ConfigTest, WithoutAddressOrDigestTheMatchButtonsGo) {
    // A lone space counts as no address and no digest. Each frame must clear the configuration
    // flags, hide and disable the match button, and leave no load pending.
    for (const WireFrame& f : {config80("abc", ""), config80("", "http://h/m.xml"), config80(" ", " ")}) {
        c.st.match.MatchCfgOK = true;
        c.st.match.CurMatchNum = 1;
        form->ImgOpenMatchBtn.setVisible(true);
        form->ImgOpenMatchBtn.setEnabled(true);
        dispatch(f);
        EXPECT_FALSE(c.st.match.MatchCfgOK);
        EXPECT_EQ(c.st.match.CurMatchNum, 0);
        EXPECT_FALSE(form->ImgOpenMatchBtn.Visible());
        EXPECT_FALSE(form->ImgOpenMatchBtn.Enabled());
        EXPECT_FALSE(c.st.match.MatchCfgLoading);
    }
}

// Only the last path segment becomes the file name, and a bare name with no scheme is accepted. An
// empty segment, "..", a leading dot, a backslash, a query or non-ASCII letters make
// GetMatchFileName answer false. The name is then left empty and MatchListOK cleared, which is why
// it is set true before each case.
TEST_F(ConfigTest, FileNameIsTheLastPartOfTheAddressAndMustBeSafe) {
    struct Case { QString url, name; bool ok; };
    const Case cases[] = {
        {"http://h/cfg/match_3.xml", "match_3.xml", true},
        {"match-3.xml", "match-3.xml", true},
        {"http://h/cfg/", "", false},
        {"http://h/..", "", false},
        {"http://h/.hidden", "", false},
        {"http://h/a\\b.xml", "", false},
        {"http://h/m.xml?v=2", "", false},
        {QStringLiteral("http://h/比赛.xml"), "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.url.toStdString());
        c.st.match.MatchListOK = true;
        c.st.match.Md5_Server = "d";
        c.st.match.MatchCfgUrl = k.url;
        EXPECT_EQ(GetMatchFileName(c), k.ok);
        EXPECT_EQ(c.st.match.MatchFileName, k.name);
        EXPECT_EQ(c.st.match.MatchListOK, k.ok);
    }
}

TEST_F(ConfigTest, AMatchingFileIsReadWhateverTheDigestsLetterCase) {
    const QString path = writeProgramFile("match.xml", kConfig);
    // The digest is upper-cased while MD5OfFile's own text differs only in case, so the comparison
    // ignores letter case. With the file already matching, it is parsed at once and no download
    // starts.
    const QByteArray digest = MD5OfFile(path).toUpper().toLatin1();
    dispatch(config80(digest, "http://127.0.0.1:1/cfg/match.xml"));
    const MatchState& m = c.st.match;
    EXPECT_TRUE(m.MatchCfgOK);
    EXPECT_TRUE(m.MatchCfgParsed);
    EXPECT_FALSE(m.MatchCfgLoading);
    EXPECT_EQ(m.AllMatchNum, 2);
    EXPECT_FALSE(m.Inet1 && m.Inet1->busy());  // nothing to fetch
}

TEST_F(ConfigTest, AMissingOrDifferentFileIsFetchedAndInstalledOnlyWhenItsDigestMatches) {
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    // The digest covers the exact GBK bytes the server will send, so only the right body can match
    // it.
    const QString digest = MD5OfBytes(kConfig.size(), kConfig);
    const QString target = c.folders().program + "/match.xml";
    MatchState& m = c.st.match;

    // A wrong body never replaces the file on disk.
    writeProgramFile("match.xml", "old");
    server.body = "not the configuration";
    dispatch(config80(digest.toLatin1(), server.url("/cfg/match.xml").toLatin1()));
    // MatchCfgLoading is set as soon as the frame is handled, before any answer arrives.
    EXPECT_TRUE(m.MatchCfgLoading);
    EXPECT_FALSE(m.MatchCfgOK);
    ASSERT_TRUE(m.Inet1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.Inet1->busy(); }, 5000));
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(server.lastPath, "/cfg/match.xml");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_FALSE(m.MatchCfgOK);

    // Status other than 200, and a body over the size cap, are dropped too.
    for (int status : {404, 500}) {
        server.status = status;
        server.body = kConfig;
        dispatch(config80(digest.toLatin1(), server.url("/cfg/match.xml").toLatin1()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m.Inet1->busy(); }, 5000));
        EXPECT_FALSE(m.MatchCfgOK);
    }
    server.status = 200;
    // This body gets its own matching digest, so only the size cap can be what rejects it.
    server.body = QByteArray(kMatchConfigMaxBytes + 1, 'x');
    dispatch(config80(MD5OfBytes(server.body.size(), server.body).toLatin1(),
                      server.url("/cfg/match.xml").toLatin1()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.Inet1->busy(); }, 5000));
    EXPECT_FALSE(m.MatchCfgOK);
    EXPECT_EQ(QFileInfo(target).size(), 3);

    // The right body is installed and read at once.
    server.body = kConfig;
    dispatch(config80(digest.toLatin1(), server.url("/cfg/match.xml").toLatin1()));
    // Waits on MatchCfgOK rather than on Inet1, because the install and the parse come after the
    // download ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.MatchCfgOK; }, 5000));
    EXPECT_FALSE(m.MatchCfgLoading);
    EXPECT_TRUE(m.MatchCfgParsed);
    EXPECT_EQ(m.AllMatchNum, 2);
    EXPECT_EQ(MD5OfFile(target), digest);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(c.folders().program).entryList(QDir::Files | QDir::Hidden).filter(".download").size(), 0);
}

TEST_F(ConfigTest, AFetchThatHangsEndsAndTheNextCommand80AsksAgain) {
    LocalHttpServer server;
    server.body = kConfig;
    const QByteArray digest = MD5OfBytes(kConfig.size(), kConfig).toLatin1();
    const WireFrame notice = config80(digest, server.url("/cfg/match.xml").toLatin1());
    MatchState& m = c.st.match;
    // With a Silent or HalfWay answer, the server is hit once. The fake clock is then stepped by
    // the silence limit, at most 20 times, until the download gives up. It must leave no file, so
    // each later dispatch asks again: the hit count reaches 3 with the final Whole answer.
    for (auto answer : {LocalHttpServer::Answer::Silent, LocalHttpServer::Answer::HalfWay}) {
        server.answer = answer;
        const int before = server.hits;
        dispatch(notice);  // the one before has ended: this one asks again
        EXPECT_TRUE(m.MatchCfgLoading);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits == before + 1; }, 5000));
        // The sockets run between steps of the clock: bytes that arrive late
        // put the silence limit back, so it may take more than one step.
        for (int i = 0; i < 20 && m.Inet1->busy(); ++i) {
            QTest::qWait(2);
            clock().advance(FileDownload::kSilenceLimitMs);
        }
        EXPECT_FALSE(m.Inet1->busy());
        EXPECT_FALSE(m.MatchCfgLoading);
        EXPECT_FALSE(m.MatchCfgOK);
        EXPECT_FALSE(QFileInfo::exists(c.folders().program + "/match.xml"));
    }

    // Answered whole, the configuration is read, and command 74 builds the list.
    server.answer = LocalHttpServer::Answer::Whole;
    dispatch(notice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.MatchCfgOK; }, 5000));
    EXPECT_EQ(server.hits, 3);
    // Command 82 gives one match: count at 16, id 11 at 17, start 20:00 at 21 and length 1800 at
    // 25. Command 74 then names the same match and start, and MatchListOK must end up set.
    WireFrame list = matchFrame(82);
    list[16] = 1;
    putLe32(list, 17, 11);
    putLe32(list, 21, 20 * 3600);
    putLe32(list, 25, 1800);
    dispatch(list);
    WireFrame own = matchFrame(74);
    own[16] = 1;
    putLe32(own, 17, 11);
    putLe32(own, 21, 20 * 3600);
    dispatch(own);
    EXPECT_TRUE(m.MatchListOK);
}

TEST_F(ConfigTest, OnlyWebAddressesAreFetched) {
    // A file URL, an FTP URL and a bare name each still set MatchCfgLoading, but no download runs
    // and no file appears.
    for (const char* url : {"file:///etc/match.xml", "ftp://127.0.0.1/match.xml", "match.xml"}) {
        SCOPED_TRACE(url);
        dispatch(config80("0123456789abcdef0123456789abcdef", url));
        EXPECT_TRUE(c.st.match.MatchCfgLoading);
        EXPECT_FALSE(c.st.match.Inet1 && c.st.match.Inet1->busy());
        EXPECT_FALSE(QFileInfo::exists(c.folders().program + "/match.xml"));
    }
}

}  // namespace
}  // namespace lanyu::test
