// The match panel: the list and its pages, the result box, the detail and
// sign-up, the match button's opening, the drag, and the sign-up answers.
#include <gtest/gtest.h>

#include <QListWidget>

#include "chat/chat.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_fixture.h"
#include "match/match_list_panel.h"
#include "platform/gbk.h"

namespace lanyu::test {
namespace {

// Builds a PrizeTable from UTF-8 (place, reward) pairs, leaving each row's third column empty.
PrizeTable prizeRows(std::initializer_list<std::pair<const char*, const char*>> rows) {
    PrizeTable t;
    for (const auto& r : rows) t.rows.push_back({QString::fromUtf8(r.first), QString::fromUtf8(r.second), QString()});
    return t;
}

class MatchPanelTest : public MatchTest {
protected:
    // Lays out the panels and marks the configuration, list and parse as done. It then adds
    // configured matches 101 and 102, which differ only in name.
    MatchPanelTest() {
        initMatchUI(c);
        MatchState& m = c.st.match;
        m.MatchCfgOK = m.MatchListOK = m.MatchCfgParsed = true;
        for (int id : {101, 102}) {
            MatchInfo info;
            info.MId = id;
            info.MName = id == 101 ? QString::fromUtf8("周末赛") : QString::fromUtf8("夜场赛");
            info.MUserMin = 4;
            info.MUserMax = 64;
            info.MFeeText = QString::fromUtf8("免费");
            info.MDes = QString::fromUtf8("每晚八点开赛");
            info.MRoom = QString::fromUtf8("比赛房间");
            info.MPrizeTab = prizeRows({{"第1名", "翡翠10"}, {"第2-3名", "翡翠5"}, {"第4-10名", "翡翠1"}});
            // AllMatch is indexed from 1. It grows by one, and the new record goes at the new
            // AllMatchNum.
            m.AllMatch.resize(++m.AllMatchNum);
            m.AllMatch(m.AllMatchNum) = info;
        }
    }
    // n current rounds of match 101 or 102, one an hour from 10:00.
    void entries(int n, int id = 101) {
        MatchState& m = c.st.match;
        for (int i = 0; i < n; ++i) {
            MatchEntry e;
            e.CId = id;
            // For i = 0 the round starts at "10:00:00", 36000 seconds into the day. It runs 30
            // minutes and has 3 sign-ups.
            e.StratTime = QString("%1:00:00").arg(10 + i, 2, 10, QChar('0'));
            e.StratSecs = (10 + i) * 3600;  // no server time: the time of day alone
            e.CStrDuration = QString::fromUtf8("30分");
            e.CDuration = 1800;
            e.RowState = 600;
            e.CSignNum = 3 + i;
            // CurMatch is indexed from 1 in the same way as AllMatch.
            m.CurMatch.resize(++m.CurMatchNum);
            m.CurMatch(m.CurMatchNum) = e;
        }
        // The shown rows are rebuilt after every batch, so later batches see all entries.
        splitMatchInfo(c);
    }
    // InitCurMatchShow may clamp the page in place. It returns false when it has no row to draw.
    bool show(int16_t& page) { return InitCurMatchShow(c, page); }
    MainForm& f() { return *c.mainForm; }
    // Collects every chat line so tests can check the last message or the count.
    QStringList talk() {
        QStringList out;
        QListWidget& l = TalkText1(c);
        for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
        return out;
    }
};

TEST_F(MatchPanelTest, PagesOfSevenEntries) {
    // Seven rows at five per page make two pages. Page 2 shows rows 6 and 7 in its first two
    // slots.
    entries(7);
    int16_t page = 2;
    ASSERT_TRUE(show(page));
    EXPECT_EQ(f().Pic_matchDetail.Tag, "2");
    EXPECT_EQ(f().LblshowPage(0).Caption(), "2/2");
    // The slot's Tag holds the shown-row index, so slot 0 of page 2 is row 6.
    EXPECT_EQ(f().LblMathStart(0).Tag, "6");
    // Slot 1 is the seventh round, 10 + 6 = 16 o'clock, with 3 + 6 = 9 sign-ups.
    EXPECT_EQ(f().LblMathStart(1).Caption(), QString::fromUtf8("今天16:00:00"));
    EXPECT_EQ(f().LblMathName(0).Caption(), QString::fromUtf8("澜屿麻将周末赛"));
    EXPECT_EQ(f().LblMathName(0).Tag, "101");
    // With RowState 600 the countdown reads 10 minutes.
    EXPECT_EQ(f().LblMathLeft(0).Caption(), QString::fromUtf8("距离开赛时间：10分"));
    EXPECT_EQ(f().LblMathNum(1).Caption(), QString::fromUtf8("9人已报名"));
    for (int i = 2; i <= 4; ++i) {
        EXPECT_FALSE(f().ImgMatch(i).Visible());
        EXPECT_TRUE(f().LblMathName(i).Caption().isEmpty());
        EXPECT_TRUE(f().LblMathStart(i).Tag.isEmpty());
    }
    EXPECT_TRUE(f().ImgUppage(0).Visible() && f().ImgUppage(0).Enabled());
    EXPECT_TRUE(f().ImgDownpage(0).Enabled());  // on the last page too

    // Requested pages are clamped into 1..2: 4 becomes 2, while 0 and −3 become 1. The result goes
    // back into page and into the panel's Tag.
    for (const auto& [asked, got] : std::vector<std::pair<int16_t, int16_t>>{{4, 2}, {0, 1}, {-3, 1}, {1, 1}}) {
        page = asked;
        ASSERT_TRUE(show(page));
        EXPECT_EQ(page, got) << asked;
        EXPECT_EQ(f().Pic_matchDetail.Tag, QString::number(got));
    }
}

TEST_F(MatchPanelTest, OnePageHidesPagingAndEmptyOrUnknownListsAreNotDrawn) {
    int16_t page = 1;
    // An empty list draws nothing.
    EXPECT_FALSE(show(page));  // no match at all
    entries(5);
    // Five rows fit one page, so the paging controls stay hidden.
    ASSERT_TRUE(show(page));
    EXPECT_FALSE(f().ImgUppage(0).Visible());
    EXPECT_FALSE(f().LblshowPage(0).Visible());
    EXPECT_EQ(f().LblshowPage(0).Caption(), "1/1");
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(f().ImgMatch(i).Visible());

    // A match that the configuration does not know is left out of the list;
    // the others are drawn, now and on every later pass.
    entries(1, 999);
    // Resetting InfoIdx to 0 forces a lookup. Because 999 is not configured, the lookup stores
    // kNotConfigured, and the entry is left out of the five shown rows.
    c.st.match.CurMatch(6).InfoIdx = 0;
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(show(page)) << pass;
        EXPECT_EQ(c.st.match.CurMatch(6).InfoIdx, kNotConfigured);
        EXPECT_EQ(c.st.match.CurMatchShowNum, 5);
        EXPECT_FALSE(f().LblshowPage(0).Visible());
        for (int i = 0; i <= 4; ++i) EXPECT_EQ(f().LblMathName(i).Tag, "101") << i;
    }
    // Once the configuration names it, it is drawn too.
    MatchInfo later;
    later.MId = 999;
    later.MName = QString::fromUtf8("午夜赛");
    c.st.match.AllMatch.resize(++c.st.match.AllMatchNum);
    c.st.match.AllMatch(c.st.match.AllMatchNum) = later;
    ASSERT_TRUE(show(page));
    // Six drawable rows now need two pages.
    EXPECT_EQ(c.st.match.CurMatchShowNum, 6);
    EXPECT_EQ(f().LblshowPage(0).Caption(), "1/2");

    // A list of unknown matches alone has nothing to draw.
    c.st.match.CurMatch.clear();
    c.st.match.CurMatchNum = 0;
    entries(2, 998);
    // When every entry is unknown, nothing is drawn and the shown count is 0.
    EXPECT_FALSE(show(page));
    EXPECT_EQ(c.st.match.CurMatchShowNum, 0);
}

TEST_F(MatchPanelTest, EveryEntryWithoutItsConfigurationGetsIt) {
    entries(2);
    int16_t page = 1;
    ASSERT_TRUE(show(page));
    // A third entry arrives after the first ones were configured.
    entries(1, 102);
    ASSERT_TRUE(show(page));
    // The late entry is looked up too. Match 102 is AllMatch(2), so its name appears in row 2 and
    // its configured three-row prize table is copied into CPrize.
    EXPECT_EQ(c.st.match.CurMatch(3).InfoIdx, 2);
    EXPECT_EQ(f().LblMathName(2).Caption(), QString::fromUtf8("澜屿麻将夜场赛"));
    EXPECT_EQ(f().ImgMatchListName->iCaption(), QString::fromUtf8("夜场赛"));
    EXPECT_EQ(c.st.match.CurMatch(3).CPrize.rowCount(), 3);
}

TEST_F(MatchPanelTest, RowCountdownFollowsRowAndRunState) {
    entries(4);
    MatchState& m = c.st.match;
    // RowState 0 blanks row 0's countdown and count. RunState 1 counts to the end instead of the
    // start. RunState 2 blanks both lines. Row 3 stays normal.
    m.CurMatch(1).RowState = 0;
    m.CurMatch(2).RunState = 1;
    m.CurMatch(3).RunState = 2;
    splitMatchInfo(c);
    int16_t page = 1;
    ASSERT_TRUE(show(page));
    EXPECT_TRUE(f().LblMathLeft(0).Caption().isEmpty());
    EXPECT_TRUE(f().LblMathNum(0).Caption().isEmpty());
    EXPECT_EQ(f().LblMathLeft(1).Caption(), QString::fromUtf8("距离结束时间：10分"));
    EXPECT_TRUE(f().LblMathLeft(2).Caption().isEmpty());
    EXPECT_TRUE(f().LblMathNum(2).Caption().isEmpty());
    EXPECT_FALSE(f().LblMathNum(3).Caption().isEmpty());
}

TEST(PlaceRewardTest, PlacesAndRanges) {
    // "第1名" is a single place and "第a-b名" an inclusive range. The rows "名" and "第1-2-3名" match
    // nothing, so places 11 and 0 fall back to "无".
    const PrizeTable t = prizeRows({{"第1名", "A"}, {"第2-3名", "B"}, {"第4-10名", "C"}, {"名", "D"}, {"第1-2-3名", "E"}});
    const struct {
        int place;
        const char* reward;
    } cases[] = {{1, "A"}, {2, "B"}, {3, "B"}, {5, "C"}, {10, "C"}, {11, "无"}, {0, "无"}};
    for (const auto& k : cases) EXPECT_EQ(PlaceReward(t, k.place), QString::fromUtf8(k.reward)) << k.place;
}

TEST_F(MatchPanelTest, LastRoundRowShowsTheResultBox) {
    entries(1);
    MatchEntry& e = c.st.match.CurMatch(1);
    e.CLastFlg = true;
    e.LStratTime = e.EndStratTime = "09:00:00";
    e.MyPlace = 5;
    e.InfoIdx = 1;  // configured before: the pass would empty EndPrize
    e.EndPrize = prizeRows({{"第1名", "A"}, {"第2-3名", "B"}, {"第4-10名", "C"}});
    e.LChampName = QString::fromUtf8("青竹客");
    e.LChampPrize = QString::fromUtf8("翡翠10");
    splitMatchInfo(c);
    int16_t page = 1;
    ASSERT_TRUE(show(page));
    // The flagged entry gives two shown rows, the current round and then the finished one. The
    // result box covers the second row.
    ASSERT_EQ(c.st.match.CurMatchShowNum, 2);
    EXPECT_TRUE(f().LMatchShow->Visible());
    EXPECT_EQ(f().LMatchShow->Top(), f().ImgMatch(1).Top());
    EXPECT_EQ(f().LblInfoLMatch(2).Caption(), QString::fromUtf8("已结束"));
    // Place 5 falls in the 4–10 range of EndPrize, so the reward is "C".
    EXPECT_EQ(f().LblInfoLMatch(3).Caption(), QString::fromUtf8("第5名"));
    EXPECT_EQ(f().LblInfoLMatch(4).Caption(), "C");
    EXPECT_EQ(f().LblInfoLMatch(5).Caption(), QString::fromUtf8("青竹客"));
    // The name label under the result box stays empty.
    EXPECT_TRUE(f().LblMathName(1).Caption().isEmpty());
    // A round the player did not play.
    c.st.match.CurMatch(1).EndStratTime = "08:00:00";
    splitMatchInfo(c);
    ASSERT_TRUE(show(page));
    EXPECT_EQ(f().LblInfoLMatch(1).Caption(), QString::fromUtf8("今天09:00:00"));
    EXPECT_EQ(f().LblInfoLMatch(4).Caption(), QString::fromUtf8("未参赛"));
}

TEST_F(MatchPanelTest, DetailShowsStatusByTakingPartAndRunState) {
    entries(1);
    const struct {
        int pState, runState;
        bool sign, stamp;
    } cases[] = {{1, 1, false, true}, {1, 0, false, true}, {0, 0, true, false}, {0, 1, false, true}, {0, 2, false, false},
                 {2, 0, false, false}};
    for (const auto& k : cases) {
        MatchEntry& e = c.st.match.CurMatch(1);
        e.CPstate = static_cast<uint8_t>(k.pState);
        e.RunState = static_cast<uint8_t>(k.runState);
        splitMatchInfo(c);
        int16_t page = 1;
        ASSERT_TRUE(show(page));
        ShowMatchDetail(c, 1);
        EXPECT_EQ(f().ImgSign.Visible(), k.sign) << k.pState << k.runState;
        EXPECT_EQ(f().ImgShowSign.Visible(), k.stamp) << k.pState << k.runState;
    }
    EXPECT_EQ(f().LblShowName.Caption(), QString::fromUtf8("澜屿麻将周末赛"));
    // The detail's Tag is the shown-row index, and the player range reads "min-max".
    EXPECT_EQ(f().LblShowName.Tag, "1");
    EXPECT_EQ(f().LblShowInfo(1).Caption(), "4-64");
    EXPECT_EQ(f().LblShowInfo(2).Caption(), QString::fromUtf8("30分"));
    EXPECT_EQ(f().LblShowLeftTime.Caption(), QString::fromUtf8("比赛房间"));
    EXPECT_TRUE(f().LblShowTip(3).Visible());
    // Out of range and last-round rows leave the side empty.
    for (int16_t k : {0, 2, -1}) {
        ShowMatchDetail(c, k);
        EXPECT_TRUE(f().LblShowName.Caption().isEmpty());
        EXPECT_TRUE(f().LblShowName.Tag.isEmpty());
    }
}

TEST_F(MatchPanelTest, PrizeLinesFromTheRoundOrTheConfiguration) {
    entries(2);
    MatchState& m = c.st.match;
    // Match 101's configuration gets six prize rows before the panel draws. Round 102 gets its own
    // three, the third with an empty place.
    m.AllMatch(1).MPrizeTab = prizeRows({{"第1名", "a"}, {"第2名", "b"}, {"第3名", "c"}, {"第4名", "d"},
                                         {"第5名", "e"}, {"第6名", "f"}});
    m.CurMatch(2).CPrize = prizeRows({{"第1名", "x"}, {"第2名", "y"}, {"", "z"}});
    splitMatchInfo(c);
    int16_t page = 1;
    ASSERT_TRUE(show(page));
    ShowMatchDetail(c, 1);  // no round prizes: the configuration's six
    ASSERT_EQ(f().LblPrizeInfo.Count(), 6u);
    EXPECT_EQ(f().LblPrizeInfo(5).Caption(), QString::fromUtf8("第6名: f"));
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(f().LblPrizeInfo(j).Top(), f().LblPrizeInfo(j - 1).Top() + f().LblPrizeInfo(j - 1).Height() + 2);
    ShowMatchDetail(c, 2);  // the round's own, up to the first empty place
    EXPECT_EQ(f().LblPrizeInfo.Count(), 6u);
    EXPECT_EQ(f().LblPrizeInfo(1).Caption(), QString::fromUtf8("第2名: y"));
    // The line count stays six. Lines from the empty place on are blank, and the rest read "place:
    // reward".
    for (int j = 2; j <= 5; ++j) EXPECT_TRUE(f().LblPrizeInfo(j).Caption().isEmpty()) << j;
}

TEST_F(MatchPanelTest, RowClickShowsDetailAndSignUpSendsOnce) {
    entries(2);
    int16_t page = 1;
    ASSERT_TRUE(show(page));
    // Clicking any label of a row opens that row's detail. Row 1 is the 11:00 round.
    f().LblMathLeft(1).Click();
    EXPECT_EQ(f().LblShowInfo(0).Caption(), "11:00:00");
    f().LblMathStart(3).Click();  // an empty row does nothing
    EXPECT_EQ(f().LblShowInfo(0).Caption(), "11:00:00");
    ASSERT_TRUE(f().ImgSign.Visible());
    // Hovering sets the sign button's Tag to "1".
    f().ImgSign.MouseMove(0, 0, 1, 1);
    EXPECT_EQ(f().ImgSign.Tag, "1");
    // A click disables the button, sets Tag "2" and queues one frame.
    f().ImgSign.Click();
    EXPECT_FALSE(f().ImgSign.Enabled());
    EXPECT_EQ(f().ImgSign.Tag, "2");
    const auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    // Byte 3 holds command 72, and bytes 16–17 hold the match id in little-endian order.
    EXPECT_EQ(sent[0][3], 72);
    EXPECT_EQ(sent[0][16] | sent[0][17] << 8, 101);
}

TEST_F(MatchPanelTest, MatchButtonOpensOnTheClockAndIgnoresClicksWhileGrowing) {
    entries(3);
    inode_pic& button = *f().ImgShowMatch;
    button.setVisible(true);
    // The first press starts the opening and shows the first row's detail. The panel starts 62
    // wide at the button's left edge.
    ImgShowMatch_MouseUp(c);
    EXPECT_TRUE(c.st.match.ShowMatchBusy);
    EXPECT_EQ(f().LblShowInfo(0).Caption(), "10:00:00");  // the first row's detail
    EXPECT_EQ(f().Pic_matchDetail.Width(), 62);
    EXPECT_EQ(f().Pic_matchDetail.Left(), button.Left());
    clock().advance(3 * kPopupStepMs);
    EXPECT_TRUE(f().Pic_matchDetail.Visible());
    // Each step adds 62, so three steps give 186.
    EXPECT_EQ(f().Pic_matchDetail.Width(), 186);
    ImgShowMatch_MouseUp(c);  // ignored while it grows
    // After 3 + 7 steps the panel is 620 × 400, centred at (202, 184), and the busy flag is
    // cleared.
    clock().advance(7 * kPopupStepMs);
    EXPECT_FALSE(c.st.match.ShowMatchBusy);
    EXPECT_TRUE(f().Pic_matchDetail.Visible());
    EXPECT_EQ(f().Pic_matchDetail.Width(), 620);
    EXPECT_EQ(f().Pic_matchDetail.Left(), (1024 - 620) / 2);
    EXPECT_EQ(f().Pic_matchDetail.Top(), (768 - 400) / 2);
    // A press on the open panel closes it.
    ImgShowMatch_MouseUp(c);
    EXPECT_FALSE(f().Pic_matchDetail.Visible());
    EXPECT_FALSE(c.st.match.ShowMatchBusy);
}

TEST_F(MatchPanelTest, ClosingWhileItGrowsEndsTheOpening) {
    entries(1);
    f().ImgShowMatch->setVisible(true);
    ImgShowMatch_MouseUp(c);
    clock().advance(2 * kPopupStepMs);
    // Closing in mid-growth means the remaining steps neither show the panel nor leave the busy
    // flag set.
    f().ImgCloseList(1).Click();
    clock().advance(kPopupSteps * kPopupStepMs);
    EXPECT_FALSE(f().Pic_matchDetail.Visible());
    EXPECT_FALSE(c.st.match.ShowMatchBusy);
    ImgShowMatch_MouseUp(c);  // opens again
    EXPECT_TRUE(f().Pic_matchDetail.Visible());
}

TEST_F(MatchPanelTest, PopupFromTheFinalPlaceOnlyGrows) {
    PictureBox& panel = f().Pic_sortDetail;
    // Starting at the final (202, 184), the left edge never moves while the width grows by 62 per
    // step.
    PopupPicture(c, panel, 620, 400, 202, 184, 202, 184);
    for (int k = 1; k <= kPopupSteps; ++k) {
        clock().advance(kPopupStepMs);
        EXPECT_EQ(panel.Left(), 202);
        EXPECT_DOUBLE_EQ(panel.Width(), 62.0 * k);
    }
}

TEST_F(MatchPanelTest, DragNeedsFivePixelsButReleaseMovesAnyway) {
    PictureBox& panel = f().Pic_matchDetail;
    panel.Move(100, 100);
    Pic_matchDetail_MouseDown(c, kLeftButton, 50, 50);
    // A 4-pixel move is under the threshold and does not drag.
    Pic_matchDetail_MouseMove(c, kLeftButton, 54, 54);
    EXPECT_EQ(panel.Left(), 100);
    // The release still applies the whole offset, moving the panel by (4, 4).
    Pic_matchDetail_MouseUp(c, kLeftButton, 54, 54);
    EXPECT_EQ(panel.Left(), 104);
    EXPECT_EQ(panel.Top(), 104);
    Pic_matchDetail_MouseDown(c, kLeftButton, 50, 50);
    // A 10-pixel move drags at once, from 104 to 114.
    Pic_matchDetail_MouseMove(c, kLeftButton, 60, 50);
    EXPECT_EQ(panel.Left(), 114);
    Pic_matchDetail_MouseMove(c, 0, 70, 50);  // button up: no drag
    EXPECT_EQ(panel.Left(), 114);
}

TEST_F(MatchPanelTest, PageButtonsTurnTheMatchList) {
    entries(7);
    int16_t page = 1;
    ASSERT_TRUE(show(page));
    // Up-page on the first page and down-page on the last page are both ignored, though down stays
    // enabled.
    f().ImgUppage(0).Click();  // page 1: nothing
    EXPECT_EQ(f().Pic_matchDetail.Tag, "1");
    f().ImgDownpage(0).Click();
    EXPECT_EQ(f().Pic_matchDetail.Tag, "2");
    // Turning to page 2 also opens its first row's detail. That is the sixth round, at 15:00.
    EXPECT_EQ(f().LblShowInfo(0).Caption(), "15:00:00");  // the first row of page 2
    f().ImgDownpage(0).Click();  // the last page: nothing
    EXPECT_EQ(f().Pic_matchDetail.Tag, "2");
    f().ImgDownpage(0).MouseMove(0, 0, 1, 1);
    // Hovering marks the button with Tag "1", and moving over the panel clears it to "0".
    EXPECT_EQ(f().ImgDownpage(0).Tag, "1");
    Pic_matchDetail_MouseMove(c, 0, 1, 1);
    EXPECT_EQ(f().ImgDownpage(0).Tag, "0");
    f().ImgUppage(0).Click();
    EXPECT_EQ(f().LblshowPage(0).Caption(), "1/2");
}

TEST_F(MatchPanelTest, OpenerAndCloseButtons) {
    inode_pic& button = *f().ImgShowMatch;
    button.setVisible(true);
    // The opener toggles the match button. When the button is hidden, the opener moves to 3 scaled
    // pixels from the left. When it is shown, the opener goes 94 to the button's right.
    f().ImgOpenMatchBtn.MouseUp(1, 0, 1, 1);
    EXPECT_TRUE(button.isHidden());
    EXPECT_DOUBLE_EQ(f().ImgOpenMatchBtn.Left(), 3 * c.st.shared.XScale);
    f().ImgOpenMatchBtn.MouseUp(1, 0, 1, 1);
    EXPECT_FALSE(button.isHidden());
    EXPECT_DOUBLE_EQ(f().ImgOpenMatchBtn.Left(), button.Left() + 94);
    f().Pic_matchDetail.setVisible(true);
    f().Pic_sortDetail.setVisible(true);
    // ImgCloseList(1) closes the list panel and ImgCloseList(0) the ranking panel, each leaving
    // the other alone.
    f().ImgCloseList(1).Click();
    EXPECT_FALSE(f().Pic_matchDetail.Visible());
    EXPECT_TRUE(f().Pic_sortDetail.Visible());
    f().ImgCloseList(0).Click();
    EXPECT_FALSE(f().Pic_sortDetail.Visible());
}

// ---- commands 72 and 73 ----

WireFrame signUpFrame(int cmd, int32_t id, int32_t start, int result, int count, const char* text) {
    // Both answers carry the match id at 16, the round start at 20 and the result at 24. Command
    // 72 adds a 16-bit count at 25 and a zero at 27, and its text starts at 31. Command 73's text
    // starts at 25. Text is written in GBK.
    WireFrame f = matchFrame(cmd);
    putLe32(f, 16, static_cast<uint32_t>(id));
    putLe32(f, 20, static_cast<uint32_t>(start));
    f[24] = static_cast<uint8_t>(result);
    int at = 25;
    if (cmd == 72) {
        putLe16(f, 25, static_cast<uint16_t>(count));
        putLe32(f, 27, 0);
        at = 31;
    }
    const QByteArray gbk = toGbk(QString::fromUtf8(text));
    for (int i = 0; i < gbk.size(); ++i) f[at + i] = static_cast<uint8_t>(gbk[i]);
    return f;
}

// Round starts as seconds of the day, matching entries().
constexpr int32_t kTen = 10 * 3600, kEleven = 11 * 3600;

TEST_F(MatchPanelTest, SignUpAnswerForTheCurrentRoundRedrawsTheOpenDetail) {
    entries(1);
    entries(1, 102);
    int16_t page = 1;
    ASSERT_TRUE(show(page));
    f().Pic_matchDetail.setVisible(true);
    ShowMatchDetail(c, 1);
    ASSERT_TRUE(f().ImgSign.Visible());
    // A successful answer for match 101's current round stores the count and CPstate 1 in both
    // lists. It redraws the open detail, swapping the sign button for the stamp.
    dispatch(signUpFrame(72, 101, kTen, 1, 40, "报名成功"));
    EXPECT_EQ(c.st.match.CurMatch(1).CSignNum, 40);
    EXPECT_EQ(c.st.match.CurMatch(1).CPstate, 1);
    EXPECT_EQ(c.st.match.CurMatchShow(1).CPstate, 1);
    EXPECT_FALSE(f().ImgSign.Visible());
    EXPECT_TRUE(f().ImgShowSign.Visible());
    // The message reads "报名(start)：text" with a trailing space.
    EXPECT_EQ(talk().last(), QString::fromUtf8("报名(10:00:00)：报名成功 "));
    // The panel open on another match does not change.
    ShowMatchDetail(c, 2);
    // The count is still stored even though the detail shows another match.
    dispatch(signUpFrame(72, 101, kTen, 1, 41, "x"));
    EXPECT_TRUE(f().ImgSign.Visible());
    EXPECT_EQ(c.st.match.CurMatch(1).CSignNum, 41);
}

TEST_F(MatchPanelTest, SignUpAnswersForOtherRounds) {
    entries(1);
    MatchEntry& e = c.st.match.CurMatch(1);
    e.NextTime = "11:00:00";
    e.NextSecs = 11 * 3600;
    // Refused: no change, but the message.
    dispatch(signUpFrame(72, 101, kTen, 0, 0, "人数已满"));
    EXPECT_EQ(e.CPstate, 0);
    EXPECT_EQ(talk().last(), QString::fromUtf8("报名(10:00:00)：人数已满 "));
    // The next round becomes the current one, taken part in, and the list is rebuilt.
    e.RunState = 1;
    // An answer for NextSecs moves the next round into the current one. RunState becomes 0 and
    // CPstate 1, and the shown rows are rebuilt. NextTime itself is kept.
    dispatch(signUpFrame(72, 101, kEleven, 1, 7, "ok"));
    EXPECT_EQ(e.StratTime, "11:00:00");
    EXPECT_EQ(e.NextTime, "11:00:00");
    EXPECT_EQ(e.RunState, 0);
    EXPECT_EQ(e.CPstate, 1);
    EXPECT_EQ(c.st.match.CurMatchShow(1).StratTime, "11:00:00");
    // An earlier round changes nothing.
    dispatch(signUpFrame(72, 101, kTen, 1, 99, "old"));
    EXPECT_EQ(e.CSignNum, 7);
    // An unknown match shows nothing.
    const int before = talk().size();
    // Neither command adds a message for an unknown match.
    dispatch(signUpFrame(72, 555, kTen, 1, 1, "who"));
    dispatch(signUpFrame(73, 555, kTen, 1, 0, "who"));
    EXPECT_EQ(talk().size(), before);
}

TEST_F(MatchPanelTest, SignUpRemovedAndTheGuard) {
    entries(1);
    c.st.match.CurMatch(1).CPstate = 1;
    splitMatchInfo(c);
    const int before = talk().size();
    // Command 73 clears CPstate in the list and in the shown rows.
    dispatch(signUpFrame(73, 101, kTen, 1, 0, ""));
    EXPECT_EQ(c.st.match.CurMatch(1).CPstate, 0);
    EXPECT_EQ(c.st.match.CurMatchShow(1).CPstate, 0);
    EXPECT_EQ(talk().size(), before);  // an empty text adds no message
    dispatch(signUpFrame(73, 101, kTen, 1, 0, "已退出"));
    EXPECT_EQ(talk().size(), before + 1);

    f().ImgShowMatch->setVisible(true);
    f().ImgShowSort->setVisible(true);
    // While the list is not ready, a 72 answer switches the feature off. It hides the match
    // button, disables the ranking button and adds no message.
    c.st.match.MatchListOK = false;
    dispatch(signUpFrame(72, 101, kTen, 1, 5, "late"));
    EXPECT_FALSE(c.st.match.MatchCfgOK);
    EXPECT_TRUE(f().ImgShowMatch->isHidden());
    EXPECT_FALSE(f().ImgShowSort->Enabled());
    EXPECT_EQ(talk().size(), before + 1);
}

}  // namespace
}  // namespace lanyu::test
