// The match panels' layout: what the first configuration builds and what
// every later one resets.
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "match/match.h"
#include "table/table_fixture.h"

namespace lanyu::test {
namespace {

class MatchLayoutTest : public TableTest {
protected:
    // Starts the table at the given screen size, resets the match data, then lays the match panels
    // out for the first time. Tests that need the second-pass behaviour call initMatchUI again on
    // the same context.
    MainForm& laidOut(int w, int h) {
        MainForm& f = startUp(w, h);
        initMatchData(c);
        initMatchUI(c);
        return f;
    }
};

TEST_F(MatchLayoutTest, FirstCallBuildsRowsDetailAndResultBox) {
    MainForm& f = laidOut(1024, 768);
    // The first pass creates five list rows, seven result-box labels and four tip lines in the
    // detail side.
    EXPECT_EQ(f.ImgMatch.Count(), 5u);
    EXPECT_EQ(f.LblInfoLMatch.Count(), 7u);
    EXPECT_EQ(f.LblShowTip.Count(), 4u);
    for (int i = 0; i <= 4; ++i) {
        // Rows are 65 pixels apart from 55, so row 4 sits at 55 + 260 = 315, and each name label
        // is 5 below its row's top.
        EXPECT_EQ(f.ImgMatch(i).Top(), 55 + 65 * i) << i;
        EXPECT_EQ(f.LblMathName(i).Top(), 60 + 65 * i) << i;
        EXPECT_FALSE(f.ImgMatch(i).Visible());
        // Each row picture starts hidden with Tag "0".
        EXPECT_EQ(f.ImgMatch(i).Tag, "0");
        // The labels lie above the row picture.
        const auto& items = f.Pic_matchDetail.items();
        // pos is an item's index in the detail panel's item list. The row picture must come before
        // its name label there.
        const auto pos = [&](const Item* it) { return std::find(items.begin(), items.end(), it) - items.begin(); };
        EXPECT_LT(pos(&f.ImgMatch(i)), pos(&f.LblMathName(i))) << i;
    }
    // On 1024×768 the first countdown line is 30 below its row. On 800×600 it is 32 below, as the
    // scaled test checks.
    EXPECT_EQ(f.LblMathLeft(0).Top(), 85);
    // Tip lines 18 apart; the values start where the tips end.
    for (int i = 0; i <= 3; ++i) {
        // The tips sit at 53, 71, 89 and 107, all hidden until a detail is shown.
        EXPECT_EQ(f.LblShowTip(i).Top(), 53 + 18 * i);
        EXPECT_FALSE(f.LblShowTip(i).Visible());
        EXPECT_EQ(f.LblShowInfo(i).Left(), f.LblShowTip(i).Left() + f.LblShowTip(i).Width());
    }
    EXPECT_EQ(f.LblShowTip(3).Caption(), QString::fromUtf8("报名费用："));
    // The note is 20 below the last tip here. The small screen uses 3.
    EXPECT_EQ(f.LblNote.Top(), f.LblShowTip(3).Top() + f.LblShowTip(3).Height() + 20);
    // The first prize line is 78 + 9 below the note's top. The small screen uses 78 + 11.
    EXPECT_EQ(f.LblPrizeInfo(0).Top(), f.LblNote.Top() + 78 + 9);
    // The result box repeats a row's labels relative to the row's corner.
    EXPECT_EQ(f.LblInfoLMatch(0).Left(), 10);
    EXPECT_EQ(f.LblInfoLMatch(0).Top(), 5);
    EXPECT_EQ(f.LblInfoLMatch(6).Top(), 141);
    EXPECT_FALSE(f.LMatchShow->Visible());

    // Both page captions start as "1/1". The up-page button is disabled and the second page label
    // is hidden.
    EXPECT_EQ(f.LblshowPage(0).Caption(), "1/1");
    EXPECT_EQ(f.LblshowPage(1).Caption(), "1/1");
    EXPECT_FALSE(f.ImgUppage(0).Enabled());
    EXPECT_FALSE(f.LblshowPage(1).Visible());
    // The refresh picture starts hidden with Tag "2", and the detail panel is hidden too.
    EXPECT_EQ(f.ImgRefresh.Tag, "2");
    EXPECT_FALSE(f.ImgRefresh.Visible());
    EXPECT_FALSE(f.Pic_matchDetail.Visible());
    // The match and ranking buttons start hidden while the scrolling line is shown. The match
    // button's caption is the game name.
    EXPECT_TRUE(f.ImgShowMatch->isHidden());
    EXPECT_TRUE(f.ImgShowSort->isHidden());
    EXPECT_FALSE(f.moveWord1->isHidden());
    EXPECT_EQ(f.ImgShowMatch->iCaption(), QString::fromUtf8("澜屿麻将"));
}

// A second initMatchUI keeps the controls and positions but empties the captions and tags, resets
// paging to "1/1" and moves the match button back. It leaves an open panel visible.
TEST_F(MatchLayoutTest, LaterCallOnlyResetsAndKeepsOpenPanels) {
    MainForm& f = laidOut(1024, 768);
    f.Pic_matchDetail.setVisible(true);
    f.LblMathName(2).setCaption("x");
    f.LblMathName(2).Tag = "3";
    f.LblInfoLMatch(4).setCaption("y");
    f.LblshowPage(0).setCaption("2/3");
    f.Pic_matchDetail.Tag = "2";
    f.ImgShowMatch->Move(50, 50);
    initMatchUI(c);
    EXPECT_EQ(f.ImgMatch.Count(), 5u);
    EXPECT_EQ(f.LblInfoLMatch.Count(), 7u);
    // 315 = 55 + 65 × 4, the same as on the first pass.
    EXPECT_EQ(f.ImgMatch(4).Top(), 315);
    EXPECT_TRUE(f.LblMathName(2).Caption().isEmpty());
    EXPECT_TRUE(f.LblMathName(2).Tag.isEmpty());
    EXPECT_TRUE(f.LblInfoLMatch(4).Caption().isEmpty());
    EXPECT_EQ(f.LblshowPage(0).Caption(), "1/1");
    EXPECT_TRUE(f.Pic_matchDetail.Tag.isEmpty());
    EXPECT_TRUE(f.Pic_matchDetail.Visible());
    // The moved button returns to 3 scaled pixels from the left.
    EXPECT_EQ(f.ImgShowMatch->Left(), 3 * c.st.shared.XScale);
}

TEST_F(MatchLayoutTest, ScaledTableMovesButtonsAndSmallScreenLowersLines) {
    MainForm& f = laidOut(800, 600);
    const double xs = c.st.shared.XScale, ys = c.st.shared.YScale;
    // 800×600 must give scales below 1 in both directions for the checks below to exercise
    // scaling.
    ASSERT_LT(ys, 1);
    ASSERT_LT(xs, 1);
    // The match button's place is scaled from (3, 225).
    EXPECT_DOUBLE_EQ(f.ImgShowMatch->Left(), 3 * xs);
    EXPECT_DOUBLE_EQ(f.ImgShowMatch->Top(), 225 * ys);
    // The opener stands 94 unscaled pixels to the right; the ranking button 5 scaled under.
    EXPECT_DOUBLE_EQ(f.ImgOpenMatchBtn.Left(), f.ImgShowMatch->Left() + 94);
    EXPECT_DOUBLE_EQ(f.ImgShowSort->Top(), f.ImgShowMatch->Top() + f.ImgShowMatch->Height() + 5 * ys);
    // On the small screen every countdown line is 87 + 65i, two lower than on 1024×768.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(f.LblMathLeft(i).Top(), 87 + 65 * i) << i;
    EXPECT_EQ(f.LblNote.Top(), f.LblShowTip(3).Top() + f.LblShowTip(3).Height() + 3);
    EXPECT_EQ(f.LblPrizeInfo(0).Top(), f.LblNote.Top() + 78 + 11);
    // The scrolling line is scaled from a 156-pixel left and a 728-pixel width, with a 10-point
    // font.
    EXPECT_DOUBLE_EQ(f.moveWord1->Left(), 156 * xs);
    EXPECT_DOUBLE_EQ(f.moveWord1->Width(), 728 * xs);
    EXPECT_EQ(f.moveWord1->font().pointSize(), 10);
}

TEST_F(MatchLayoutTest, ControlsOffAndPanelsHidden) {
    MainForm& f = laidOut(1024, 768);
    f.ImgShowMatch->setVisible(true);
    f.ImgShowSort->setVisible(true);
    f.ImgOpenMatchBtn.setVisible(true);
    // With the three controls shown, MatchListShown reports true.
    EXPECT_TRUE(MatchListShown(c));
    // Turning the controls off hides the ranking button and the opener and disables the match
    // button. MatchListShown then reports false.
    MatchControlsOff(c);
    EXPECT_FALSE(MatchListShown(c));
    EXPECT_TRUE(f.ImgShowSort->isHidden());
    EXPECT_FALSE(f.ImgShowMatch->Enabled());
    EXPECT_FALSE(f.ImgOpenMatchBtn.Visible());
    f.Pic_sortDetail.setVisible(true);
    // HideMatchPanels also closes the ranking panel.
    HideMatchPanels(c);
    EXPECT_FALSE(f.Pic_sortDetail.Visible());
}

}  // namespace
}  // namespace lanyu::test
