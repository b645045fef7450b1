// The prize strip's help panel by mouse position, hover pictures of the side
// buttons and Esc on the strip's panels.
#include <QTest>
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "match/match_fixture.h"
#include "match/match_list_panel.h"

namespace lanyu::test {
namespace {

using SideButtonsTest = MatchTest;

TEST_F(SideButtonsTest, TheHelpPanelFollowsTheMouseOverItsAreaOfTheStrip) {
    MainForm& f = *form;
    f.Pic_chipinfo.setVisible(false);
    f.Pic_chipinfo.Tag.clear();
    struct Step {
        double x, y;
        bool shown;
    } steps[] = {{350, 100, true}, {2160, 360, true}, {2161, 200, false}, {1000, 99, false},
                 {1000, 361, false}, {1000, 200, true}, {349, 200, false}};
    for (const Step& s : steps) {
        Pic_prize_MouseMoveAt(c, s.x, s.y);
        EXPECT_EQ(f.Pic_chipinfo.Visible(), s.shown) << s.x << "," << s.y;
    }
    EXPECT_EQ(f.Pic_chipinfo.Tag, "1");
}

TEST_F(SideButtonsTest, AHelpPanelOpenedByItsButtonStaysUntilTheMouseOpenedItOnce) {
    MainForm& f = *form;
    f.Pic_chipinfo.Tag.clear();
    f.Pic_chipinfo.setVisible(true);  // as the help button leaves it
    Pic_prize_MouseMoveAt(c, 3000, 200);
    EXPECT_TRUE(f.Pic_chipinfo.Visible());
    f.Pic_chipinfo.setVisible(false);
    Lb_prize_MouseMove(c);
    EXPECT_TRUE(f.Pic_chipinfo.Visible());
    EXPECT_EQ(f.Pic_chipinfo.Tag, "1");
    Pic_prize_MouseMoveAt(c, 3000, 200);
    EXPECT_FALSE(f.Pic_chipinfo.Visible());
}

TEST_F(SideButtonsTest, TheStripPutsBackNormalPicturesButLeavesAnAppliedBet) {
    MainForm& f = *form;
    f.Img_chip_bt.Tag = "2";
    f.Img_add_bt.Tag = "1";
    Pic_prize_MouseMoveAt(c, 5000, 5000);
    EXPECT_EQ(f.Img_chip_bt.Tag, "2");
    EXPECT_EQ(f.Img_add_bt.Tag, "0");
    f.Img_chip_bt.Tag = "1";
    Pic_prize_MouseMoveAt(c, 5000, 5000);
    EXPECT_EQ(f.Img_chip_bt.Tag, "0");
}

TEST_F(SideButtonsTest, SideButtonsShowTheirHoverPictureOnlyWhenTheyMay) {
    MainForm& f = *form;
    f.imgword1.Tag = "0";
    f.imgword1.setEnabled(false);
    imgword_MouseMove(c, f.imgword1, 632);
    EXPECT_EQ(f.imgword1.Tag, "0");
    f.imgword1.setEnabled(true);
    const QImage before = f.imgword1.Picture();
    imgword_MouseMove(c, f.imgword1, 632);
    EXPECT_EQ(f.imgword1.Tag, "1");
    EXPECT_NE(f.imgword1.Picture(), before);

    f.ImgJadeExch.Tag = "0";
    ImgJadeExch_MouseMove(c);
    EXPECT_EQ(f.ImgJadeExch.Tag, "1");
}

TEST_F(SideButtonsTest, EscHidesAShownPanelOfTheStrip) {
    MainForm& f = *form;
    for (PictureBox* p : {&f.Pic_buy, &f.Pic_chipinfo, &f.Pic_prizesort}) {
        p->setVisible(false);
        PanelKeyDown(*p, 27);
        EXPECT_FALSE(p->Visible());
        p->setVisible(true);
        PanelKeyDown(*p, 13);
        EXPECT_TRUE(p->Visible());
        PanelKeyDown(*p, 27);
        EXPECT_FALSE(p->Visible());
    }
}

// A real Esc key on a focused panel closes that panel and nothing else: not a
// second panel, not the match panels, and no exit dialog from the table.
TEST_F(SideButtonsTest, EscOnAFocusedPanelClosesOnlyThatPanel) {
    MainForm& f = *form;
    WireArrayHandlers(c);  // the table's own keys, as start-up wires them
    WireMatchPanel(c);     // and the match panel's, as its layout does
    PictureBox* const panels[] = {&f.Pic_buy, &f.Pic_chipinfo, &f.Pic_prizesort, &f.Pic_matchDetail,
                                  &f.Pic_sortDetail};
    for (size_t k = 0; k < std::size(panels); ++k) {
        for (PictureBox* p : panels) p->setVisible(true);
        panels[k]->setFocus();
        QTest::keyClick(panels[k], Qt::Key_Escape);
        for (size_t i = 0; i < std::size(panels); ++i)
            EXPECT_EQ(panels[i]->Visible(), i != k) << "Esc on panel " << k << ", panel " << i;
        EXPECT_FALSE(f.frmExit && f.frmExit->isVisible()) << "the table's Esc did not run";
    }
    // Another key on the panel leaves it open.
    f.Pic_matchDetail.setVisible(true);
    QTest::keyClick(&f.Pic_matchDetail, Qt::Key_Return);
    EXPECT_TRUE(f.Pic_matchDetail.Visible());
    // The table itself still opens the exit dialog with Esc once no panel shows.
    for (PictureBox* p : panels) p->setVisible(false);
    QTest::keyClick(&f.Pic1, Qt::Key_Escape);
    ASSERT_TRUE(f.frmExit);
    EXPECT_TRUE(f.frmExit->isVisible());
}

TEST_F(SideButtonsTest, MatchDetailPanelKeyDownHidesItOnEscOnly) {
    MainForm& f = *form;
    f.Pic_matchDetail.setVisible(true);
    Pic_matchDetail_KeyDown(c, 13, 0);
    EXPECT_TRUE(f.Pic_matchDetail.Visible());
    Pic_matchDetail_KeyDown(c, 27, 0);
    EXPECT_FALSE(f.Pic_matchDetail.Visible());
    Pic_matchDetail_KeyDown(c, 27, 0);  // hidden already: nothing to do
    EXPECT_FALSE(f.Pic_matchDetail.Visible());
}

}  // namespace
}  // namespace lanyu::test
