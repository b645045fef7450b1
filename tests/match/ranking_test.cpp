// The player's place and score (77, 78), the ranking rows (79) and the
// ranking page: page arithmetic, prize of a place, label texts and drawing.
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "match/ranking.h"
#include "platform/number_rules.h"
#include "match/round_fixture.h"

namespace lanyu::test {
namespace {

// SortPageOf takes a row count and an asked first row and uses pages of ten, starting at 1, 11, 21
// and so on. An asked row that is not a page start goes to the last page: 15, 0 or -9 of 25 give
// 21, and 21 of 20 gives 11. Pages are rows/10 rounded up, and multiple means more than one page.
// No rows means nothing drawn and firstRow left as asked, 7.
TEST(SortPage, PagesOfTenAndFirstRowsOutsideAPageStartGoToTheLastPage) {
    struct Case {
        long long upper;
        int16_t asked, first;
        const char *cur, *count;
        bool multiple;
    } cases[] = {
        {10, 1, 1, "1", "1", false},  {11, 1, 1, "1", "2", true},   {11, 11, 11, "2", "2", true},
        {25, 11, 11, "2", "3", true}, {25, 15, 21, "3", "3", true}, {25, 0, 21, "3", "3", true},
        {25, -9, 21, "3", "3", true}, {20, 21, 11, "2", "2", true}, {20, 11, 11, "2", "2", true},
        {1, 1, 1, "1", "1", false},   {30, 21, 21, "3", "3", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.upper) + " from " + std::to_string(k.asked));
        const SortPage p = SortPageOf(k.upper, k.asked);
        EXPECT_TRUE(p.drawn);
        EXPECT_EQ(p.firstRow, k.first);
        EXPECT_EQ(p.curPage, k.cur);
        EXPECT_EQ(p.pageCount, k.count);
        EXPECT_EQ(p.pageLabel, QString(k.cur) + "/" + k.count);
        EXPECT_EQ(p.multiple, k.multiple);
    }
    const SortPage empty = SortPageOf(0, 7);
    EXPECT_FALSE(empty.drawn);
    EXPECT_FALSE(empty.multiple);
    EXPECT_EQ(empty.firstRow, 7);
}

// A row's place is "第N名" or "第A-B名", and the first row whose range covers the place wins, so 3
// takes 二等 before the later 重叠 row. Places 0 and 11, covered by no well-formed row, give an empty
// prize.
TEST(PlacePrize, TheFirstRowCoveringThePlaceGivesThePrize) {
    PrizeTable t;
    t.rows = {{"第1名", "一等", ""}, {"第2-3名", "二等", ""}, {"第4-10名", "三等", ""},
              {"第3-5名", "重叠", ""}, {"第1-2-3名", "三段", ""}, {"名", "短", ""}, {"第名", "空", ""}};
    struct Case {
        int place;
        const char* prize;
    } cases[] = {{1, "一等"}, {2, "二等"}, {3, "二等"}, {4, "三等"}, {10, "三等"}, {11, ""}, {0, ""}};
    for (const Case& k : cases) EXPECT_EQ(PlacePrize(t, k.place), k.prize) << k.place;
}

// A place of 0 reads "无排名"; any other place reads place/CSignNum. The points behind are the
// leader's score minus MyScore, for example 500−420=80 or 500−(−30)=530. The leader is 0 behind,
// and so is a player when the ranking is empty.
TEST(SortInfo, PlaceScoreAndPointsBehindTheLeader) {
    MatchEntry e;
    e.CSignNum = 56;
    EXPECT_EQ(SortInfoOf(e).place, "无排名");
    EXPECT_EQ(SortInfoOf(e).behind, "0");  // empty ranking
    e.MyPlace = 3;
    e.MyScore = 420;
    e.SortList = {{}, {"甲", 500}, {"乙", 450}, {"丙", 420}};
    const SortInfoTexts t = SortInfoOf(e);
    EXPECT_EQ(t.place, "3/56");
    EXPECT_EQ(t.score, "420");
    EXPECT_EQ(t.behind, "80");
    e.MyPlace = 1;
    e.MyScore = 500;
    EXPECT_EQ(SortInfoOf(e).behind, "0");
    e.MyPlace = 2;
    e.MyScore = -30;
    EXPECT_EQ(SortInfoOf(e).score, "-30");
    EXPECT_EQ(SortInfoOf(e).behind, "530");
}

class RankingTest : public RoundTest {
protected:
    // Builds a command 77 or 78 frame with the place at byte 24 and the score at byte 28; the
    // start can be moved to aim at another round.
    static WireFrame placeFrame(int cmd, int32_t place, int32_t score, int32_t start = kStart) {
        WireFrame f = roundFrame(cmd, kId, start);
        putLe32(f, 24, static_cast<uint32_t>(place));
        putLe32(f, 28, static_cast<uint32_t>(score));
        return f;
    }
    // A ranking frame with rows named "<prefix><place>" scoring 1000 - place.
    static WireFrame rowsFrame(int first, int n, const QString& prefix = "p") {
        WireFrame f = roundFrame(79);
        putLe16(f, 24, static_cast<uint16_t>(first));
        putLe16(f, 26, static_cast<uint16_t>(n));
        // Only six rows fit in a frame, so for counts of 7 or 40000 the count field claims more
        // rows than are written.
        for (int k = 0; k < n && k < 6; ++k) {
            putText(f, 28 + 36 * k, prefix + QString::number(first + k));
            putLe32(f, 60 + 36 * k, static_cast<uint32_t>(1000 - (first + k)));
        }
        return f;
    }
};

// During the round, command 77 with place 0 keeps the earlier place and still takes the score. The
// final command 78 sets place 0 as it is and announces nothing.
TEST_F(RankingTest, OwnPlaceWhileRunningKeepsAnEarlierPlaceAndTheFinalOneDoesNot) {
    dispatch(placeFrame(77, 4, 120));
    EXPECT_EQ(entry().MyPlace, 4);
    EXPECT_EQ(entry().MyScore, 120);
    dispatch(placeFrame(77, 0, 130));
    EXPECT_EQ(entry().MyPlace, 4);
    EXPECT_EQ(entry().MyScore, 130);
    dispatch(placeFrame(78, 0, 140));
    EXPECT_EQ(entry().MyPlace, 0);
    EXPECT_EQ(entry().MyScore, 140);
    EXPECT_EQ(talk(), "");  // no place, no prize
}

// A start 60 s later, match id 8 at byte 16, or a configuration that is neither loaded nor loading
// each cause the frame to be ignored. SortList keeps only its placeholder element.
TEST_F(RankingTest, FramesOfAnotherRoundOrMatchOrWithoutConfigurationAreIgnored) {
    dispatch(placeFrame(77, 4, 120, kStart + 60));
    WireFrame other = placeFrame(77, 5, 1);
    putLe32(other, 16, 8);
    dispatch(other);
    c.st.match.MatchCfgOK = false;
    dispatch(placeFrame(77, 6, 2));
    dispatch(rowsFrame(1, 3));
    EXPECT_EQ(entry().MyPlace, 0);
    EXPECT_EQ(entry().MyScore, 0);
    EXPECT_EQ(entry().SortList.size(), 1u);
    c.st.match.MatchCfgLoading = true;  // a configuration on its way is enough
    dispatch(placeFrame(77, 6, 2));
    EXPECT_EQ(entry().MyPlace, 6);
}

// After CPrize is built with multiplier 4, places 1, 3 and 10 are matched to the rows 第1名, 第2-3名
// and 第4-10名, and place 11 says nothing. A prize of only spaces gives no message either.
TEST_F(RankingTest, TheFinalPlaceAnnouncesThePrizeOfItsRow) {
    ASSERT_TRUE(GetMatchPrizeText(c, kId, 4, ""));
    struct Case {
        int place;
        QString said;
    } cases[] = {
        {1, "恭喜您在20:00:00开始的比赛中取得第1名!获得100金币+40个翡翠!"},
        {3, "恭喜您在20:00:00开始的比赛中取得第3名!获得50金币!"},
        {10, "恭喜您在20:00:00开始的比赛中取得第10名!获得8个翡翠!"},
        {11, ""},
    };
    for (const Case& k : cases) {
        TalkText1(c).clear();
        dispatch(placeFrame(78, k.place, 10));
        EXPECT_EQ(talk(), k.said) << k.place;
    }
    entry().CPrize.rows[1][1] = "   ";
    TalkText1(c).clear();
    dispatch(placeFrame(78, 2, 10));
    EXPECT_EQ(talk(), "");
}

TEST_F(RankingTest, RankingFramesFillThePlacesAndANewPassCutsTheOldTail) {
    // The player's name, p9, is found in row 9, so MyPlace is 9 and MyScore is 1000−9=991.
    c.st.shared.Detail(0).username = "p9";
    dispatch(rowsFrame(1, 6));
    dispatch(rowsFrame(7, 6));
    dispatch(rowsFrame(13, 6));
    const auto& list = entry().SortList;
    // Eighteen rows plus the placeholder element 0 give a size of 19; row 18 scores 1000−18=982.
    ASSERT_EQ(list.size(), 19u);
    EXPECT_EQ(list[1].SortName, "p1");
    EXPECT_EQ(list[18].SortName, "p18");
    EXPECT_EQ(list[18].SortScore, 982);
    EXPECT_EQ(entry().MyPlace, 9);
    EXPECT_EQ(entry().MyScore, 991);

    // A pass that starts again at place 1 cuts the list to places 1-6.
    dispatch(rowsFrame(1, 6, "q"));
    ASSERT_EQ(entry().SortList.size(), 7u);
    EXPECT_EQ(entry().SortList[6].SortName, "q6");
    EXPECT_EQ(entry().MyPlace, 9);  // not in this pass yet: kept

    // Counts of 0, 7 and 40000 are rejected, as is a first place of 0, so the list stays at 7.
    for (int bad : {0, 7, 40000}) dispatch(rowsFrame(1, bad));  // none, too many for a frame
    WireFrame fromZero = rowsFrame(0, 2);
    dispatch(fromZero);
    EXPECT_EQ(entry().SortList.size(), 7u);
}

TEST_F(RankingTest, ANameFillingItsThirtyTwoBytesIsReadWhole) {
    WireFrame f = rowsFrame(1, 2);
    const QByteArray name(32, 'n');
    // The name fills bytes 28 to 59 with no terminator. It must stop at the score at byte 60, and
    // row 2 at byte 64 must still read p2.
    for (int i = 0; i < 32; ++i) f[28 + i] = 'n';
    dispatch(f);
    EXPECT_EQ(entry().SortList[1].SortName, QString::fromLatin1(name));
    EXPECT_EQ(entry().SortList[2].SortName, "p2");
}

// Asking for first row 15 of 25 rows corrects it to 21 and the label to 3/3. Page one then draws
// the header and rows 1-4 each in their own colour. An empty list returns false, leaves cur as it
// was and puts back the panel's background picture.
TEST_F(RankingTest, APageIsDrawnInThePlaceColoursAndAnEmptyRankingOnlyClears) {
    PictureBox& pic = form->Pic_sortDetail;
    pic.Move(0, 0, 620, 400);
    QImage back(620, 400, QImage::Format_ARGB32_Premultiplied);
    back.fill(QColor(20, 20, 60));
    pic.setPicture(back);

    std::vector<SortRow> list(1);
    for (int p = 1; p <= 25; ++p) list.push_back({"玩家" + QString::number(p), 100 - p});
    QString cur = "x", count = "x", label = "x";
    int16_t first = 15;
    EXPECT_TRUE(DrawSortList(c, pic, list, cur, count, label, first));
    EXPECT_EQ(first, 21);
    EXPECT_EQ(label, "3/3");

    first = 1;
    ASSERT_TRUE(DrawSortList(c, pic, list, cur, count, label, first));
    const QImage img = pic.Picture();
    const MatchState& m = c.st.match;
    // bandHas looks for an exact colour in a band from SortTop plus row×SortRowHeight, three
    // pixels taller than one row. ColorFromBgr reads the value as 0xBBGGRR.
    auto bandHas = [&](int row, uint32_t bbggrr) {  // row 0 is the header
        const QColor want = ColorFromBgr(bbggrr);
        const int y0 = int(m.SortTop) + row * m.SortRowHeight, y1 = y0 + m.SortRowHeight + 3;
        for (int y = y0; y < y1 && y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).rgb() == want.rgb()) return true;
        return false;
    };
    EXPECT_TRUE(bandHas(0, m.SortTitleColor));
    EXPECT_TRUE(bandHas(1, m.SortColors(0)));
    EXPECT_TRUE(bandHas(2, m.SortColors(1)));
    EXPECT_TRUE(bandHas(3, m.SortColors(2)));
    EXPECT_TRUE(bandHas(4, m.SortColors(3)));
    EXPECT_FALSE(bandHas(4, m.SortColors(0)));

    std::vector<SortRow> none(1);
    cur = "keep";
    EXPECT_FALSE(DrawSortList(c, pic, none, cur, count, label, first));
    EXPECT_EQ(cur, "keep");
    EXPECT_EQ(pic.Picture(), back);  // the panel's own picture is back
}

}  // namespace
}  // namespace lanyu::test
