// The ranking panel: opening and closing from the ranking button, the
// ranking request and refresh, the pages, dragging, and what the round and
// ranking commands do to the open panel; the ticker's match notices.
#include <gtest/gtest.h>

#include "controls/image_button.h"
#include "controls/ticker.h"
#include "mainwindow/main_form.h"
#include "match/ranking.h"
#include "match/round_fixture.h"

namespace lanyu::test {
namespace {

// The fixture sets the player as signed up (CPstate 1) and the round as running (RunState 1), with
// 19:00:00 as the last finished start. SetSortMatch selects match kId for the panel.
class RankingPanelTest : public RoundTest {
protected:
    RankingPanelTest() {
        initMatchUI(c);
        entry().CPstate = 1;
        entry().RunState = 1;
        entry().EndStratTime = "19:00:00";
        SetSortMatch(c, kId);
    }
    PictureBox& panel() { return form->Pic_sortDetail; }
    // A press of the ranking button, and the time the panel takes to grow open.
    void press() {
        ImgShowSort_MouseUp(c);
        // The panel grows open in kPopupSteps steps of kPopupStepMs each; the extra 10 ms lets the
        // last step run.
        clock().advance(kPopupSteps * kPopupStepMs + 10);
    }
    // A queued frame with byte 3 equal to 79 is a ranking request.
    int sent79() {
        int n = 0;
        for (const WireFrame& f : queued()) n += f[3] == 79;
        return n;
    }
    // Builds a command 79 frame: the first place at byte 24, the row count at 26, then one 36-byte
    // row per place with a 32-byte name at 28+36k and the score at 60+36k. For example, k=1 puts
    // the name at 64 and the score at 96, and the score is 1000 minus the place.
    static WireFrame rowsFrame(int first, int n) {
        WireFrame f = roundFrame(79);
        putLe16(f, 24, static_cast<uint16_t>(first));
        putLe16(f, 26, static_cast<uint16_t>(n));
        for (int k = 0; k < n; ++k) {
            putText(f, 28 + 36 * k, "p" + QString::number(first + k));
            putLe32(f, 60 + 36 * k, static_cast<uint32_t>(1000 - first - k));
        }
        return f;
    }
    // The label reads "hidden" when the page label is not visible, which is the case for a single
    // page or an empty ranking.
    QString pageLabel() { return form->LblshowPage(1).Visible() ? form->LblshowPage(1).Caption() : "hidden"; }
};

// A second press while the panel grows open is ignored. Opening on a running round sends exactly
// one request and disables the refresh button. The panel is centred: Left is half of Pic1's width
// minus the 620 of its own width.
TEST_F(RankingPanelTest, TheButtonTogglesThePanelAndARunningRoundIsAskedForOnce) {
    ImgShowSort_MouseUp(c);
    ImgShowSort_MouseUp(c);  // while it grows open: ignored
    clock().advance(kPopupSteps * kPopupStepMs + 10);
    ASSERT_TRUE(panel().Visible());
    EXPECT_EQ(sent79(), 1);
    EXPECT_EQ(form->ImgRefresh.Tag, "2");
    EXPECT_FALSE(form->ImgRefresh.Enabled());
    EXPECT_TRUE(form->ImgRefresh.Visible());
    EXPECT_EQ(form->LblSortTime.Caption(), "20:00:00");
    EXPECT_EQ(form->LblSortInfo(4).Caption(), "比赛规则：打满四局");
    EXPECT_EQ(panel().Left(), (form->Pic1.width() - 620) / 2.0);
    EXPECT_EQ(panel().Width(), 620);

    press();
    EXPECT_FALSE(panel().Visible());
    // The reopen comes 5 s after the first request, so no second request is sent.
    clock().advance(5000);
    press();  // within 15.5 s: the request is still pending
    EXPECT_TRUE(panel().Visible());
    EXPECT_EQ(sent79(), 1);

    // While ShowSortBusy is set, a press does not open the panel.
    panel().setVisible(false);
    c.st.match.ShowSortBusy = true;  // the handler is still running
    press();
    EXPECT_FALSE(panel().Visible());
}

// On a finished round the panel shows EndStratTime, sends no request and hides refresh. A match id
// that is no longer in the list keeps the panel shut.
TEST_F(RankingPanelTest, AFinishedRoundShowsItsLastStartAndSendsNothing) {
    entry().RunState = 0;
    press();
    ASSERT_TRUE(panel().Visible());
    EXPECT_EQ(sent79(), 0);
    EXPECT_EQ(form->LblSortTime.Caption(), "19:00:00");
    EXPECT_FALSE(form->ImgRefresh.Visible());
    EXPECT_EQ(pageLabel(), "hidden");  // an empty ranking has no pages

    SetSortMatch(c, 99);  // a match no longer listed
    panel().setVisible(false);
    press();
    EXPECT_FALSE(panel().Visible());
}

// Refresh queues a command 79 only while RunState is 1.
TEST_F(RankingPanelTest, RefreshAsksAgainOnlyWhileTheRoundRuns) {
    ImgRefresh_Click(c);
    EXPECT_EQ(sent79(), 1);
    EXPECT_EQ(form->ImgRefresh.Tag, "2");
    entry().RunState = 0;
    ImgRefresh_Click(c);
    EXPECT_EQ(sent79(), 1);
}

// Frames carry six rows and a page holds ten. Twelve rows give 2 pages, eighteen still 2 and
// twenty-four give 3. TurnSortPage stops at both ends and keeps the current page in
// LblSortInfo(0).Tag.
TEST_F(RankingPanelTest, RankingFramesRedrawTheFirstPageAndCountLaterOnes) {
    press();
    dispatch(rowsFrame(1, 6));
    EXPECT_EQ(pageLabel(), "hidden");
    dispatch(rowsFrame(7, 6));
    EXPECT_EQ(pageLabel(), "1/2");
    EXPECT_TRUE(form->ImgDownpage(1).Visible());
    dispatch(rowsFrame(13, 6));
    EXPECT_EQ(pageLabel(), "1/2");
    dispatch(rowsFrame(19, 6));
    EXPECT_EQ(pageLabel(), "1/3");  // a later page: only the count changes

    TurnSortPage(c, true);
    EXPECT_EQ(pageLabel(), "2/3");
    EXPECT_EQ(form->LblSortInfo(0).Tag, "2");
    TurnSortPage(c, true);
    EXPECT_EQ(pageLabel(), "3/3");
    TurnSortPage(c, true);  // on the last page: nothing
    EXPECT_EQ(pageLabel(), "3/3");
    TurnSortPage(c, false);
    TurnSortPage(c, false);
    EXPECT_EQ(pageLabel(), "1/3");
    TurnSortPage(c, false);
    EXPECT_EQ(pageLabel(), "1/3");

    TurnSortPage(c, true);
    // SortList keeps an unused element 0, so a size of 8 leaves 7 rows, which is one page: the
    // label and the up button are hidden.
    entry().SortList.resize(8);  // shrunk to one page
    TurnSortPage(c, false);
    EXPECT_EQ(pageLabel(), "hidden");
    EXPECT_FALSE(form->ImgUppage(1).Visible());
}

TEST_F(RankingPanelTest, TheOwnPlaceAndScoreFillTheInformationLabels) {
    // Command 77 gives place 3 at byte 24 and score 420 at byte 28. The labels show "3/56" from
    // CSignNum, the score, and 500−420=80 behind SortList[1], the leader. ListSort's Tag becomes
    // "7", the same value as kId.
    WireFrame f = roundFrame(77);
    putLe32(f, 24, 3);
    putLe32(f, 28, 420);
    entry().CSignNum = 56;
    entry().SortList = {{}, {"甲", 500}};
    form->ImgShowSort->setVisible(false);
    dispatch(f);
    EXPECT_EQ(form->LblSortInfo(0).Caption(), "3/56");
    EXPECT_EQ(form->LblSortInfo(1).Caption(), "420");
    EXPECT_EQ(form->LblSortInfo(2).Caption(), "80");
    EXPECT_FALSE(form->ImgShowSort->isHidden());
    EXPECT_EQ(form->ListSort->Tag, "7");

    form->ImgRefresh.setVisible(true);
    form->LblInfoLMatch(4).setCaption("");
    // Command 78 with a zero place (the frame is zero-filled) shows "无排名", hides refresh and sets
    // LblInfoLMatch(4) to "无".
    WireFrame fin = roundFrame(78);
    dispatch(fin);
    EXPECT_EQ(form->LblSortInfo(0).Caption(), "无排名");
    EXPECT_FALSE(form->ImgRefresh.Visible());
    EXPECT_EQ(form->LblInfoLMatch(4).Caption(), "无");
}

// Command 75 with state 1 under the open panel closes it, re-enables refresh with Tag "0", zeroes
// SortReqTime and shows the ranking button. State 3 also closes the panel but hides the ranking
// button.
TEST_F(RankingPanelTest, ARoundStartingUnderTheOpenPanelResetsAndClosesIt) {
    press();
    entry().RunState = 0;
    WireFrame f = roundFrame(75);
    f[24] = 1;
    dispatch(f);
    EXPECT_FALSE(panel().Visible());
    EXPECT_EQ(form->ImgRefresh.Tag, "0");
    EXPECT_TRUE(form->ImgRefresh.Enabled());
    EXPECT_EQ(c.st.match.SortReqTime, 0);
    EXPECT_FALSE(form->ImgShowSort->isHidden());

    press();
    WireFrame dropped = roundFrame(75);
    dropped[24] = 3;
    dispatch(dropped);
    EXPECT_FALSE(panel().Visible());
    EXPECT_TRUE(form->ImgShowSort->isHidden());
}

// A drag of 3 and 4 units stays below the five-unit threshold, so the panel does not follow the
// mouse, but the release still applies the offset and clears the Tag. The next drag of 20 moves at
// once, to left+3+20. A move with button 0 is ignored.
TEST_F(RankingPanelTest, ADragMovesOnlyPastFiveUnitsUntilTheRelease) {
    press();
    const double left = panel().Left(), top = panel().Top();
    Pic_sortDetail_MouseDown(c, 1, 100, 100);
    Pic_sortDetail_MouseMove(c, 1, 103, 104);
    EXPECT_EQ(panel().Left(), left);
    EXPECT_EQ(panel().Top(), top);
    Pic_sortDetail_MouseUp(c, 1, 103, 104);
    EXPECT_EQ(panel().Left(), left + 3);
    EXPECT_EQ(panel().Top(), top + 4);
    EXPECT_EQ(panel().Tag, "");

    Pic_sortDetail_MouseDown(c, 1, 10, 10);
    Pic_sortDetail_MouseMove(c, 1, 30, 10);
    EXPECT_EQ(panel().Left(), left + 23);
    Pic_sortDetail_MouseMove(c, 0, 90, 90);  // the button is no longer held
    EXPECT_EQ(panel().Left(), left + 23);
}

// Moving over the panel resets the Tag of each visible button to "0", and a hidden button keeps
// its Tag. ImgRefresh_MouseMove then sets refresh's Tag to "1".
TEST_F(RankingPanelTest, AMoveOverThePanelPutsBackTheButtonsNormalPictures) {
    form->ImgCloseList(0).Tag = "1";
    form->ImgRefresh.Tag = "1";
    form->ImgRefresh.setVisible(true);
    form->ImgRefresh.setEnabled(true);
    form->ImgUppage(1).Tag = "1";
    form->ImgUppage(1).setVisible(false);
    Pic_sortDetail_MouseMove(c, 0, 5, 5);
    EXPECT_EQ(form->ImgCloseList(0).Tag, "0");
    EXPECT_EQ(form->ImgRefresh.Tag, "0");
    EXPECT_EQ(form->ImgUppage(1).Tag, "1");  // hidden: left alone
    ImgRefresh_MouseMove(c);
    EXPECT_EQ(form->ImgRefresh.Tag, "1");
}

// Command 93, with its text at byte 16, adds one ticker item. A type 6 command 95 adds one ticker
// item and puts its untagged text in the system list. Command 89 for a round an hour earlier adds
// two items.
TEST_F(RankingPanelTest, MatchNoticesGoToTheTicker) {
    moveWord& ticker = *form->moveWord1;
    const int before = ticker.waiting();
    WireFrame notice = matchFrame(93);
    putText(notice, 16, "比赛即将开始");
    dispatch(notice);
    EXPECT_EQ(ticker.waiting(), before + 1);

    WireFrame colored = matchFrame(95);
    putLe16(colored, 16, 6);
    colored[9] = 255;
    putText(colored, 18, "XX1XX恭喜");
    dispatch(colored);
    EXPECT_EQ(ticker.waiting(), before + 2);
    EXPECT_EQ(talk(), "恭喜");

    entry().EndStratTime = "19:00:00";
    WireFrame champ = roundFrame(89, kId, kStart - 3600);
    putText(champ, 24, "雀神");
    dispatch(champ);  // the champion, and the next round open for sign-up
    EXPECT_EQ(ticker.waiting(), before + 4);
}

}  // namespace
}  // namespace lanyu::test
