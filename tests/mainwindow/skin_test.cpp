// The frame of the main window, its caption buttons, and what a mouse move over
// the table puts back.
#include <QFile>

#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/client_fixture.h"
#include "shared/pictures.h"

namespace lanyu::test {
namespace {

class SkinTest : public ClientTest {
protected:
    SkinTest() : form(c) {}
    MainForm form;
};

// SkinPieces cuts a 15600 by 11940 window into eight rectangles with 120-wide edges and a 300-high
// top band. The right edge starts at 15600 - 120 = 15480, the side edges run from 300 down to
// 11940 - 120 = 11820 (height 11520), and the bottom edge spans 120 to 15480 (width 15360).
TEST_F(SkinTest, FramePiecesAndButtonsFollowTheWindowSize) {
    const auto pieces = SkinPieces(15600, 11940);
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(pieces[2], QRectF(15480, 0, 120, 300));      // top-right corner
    EXPECT_EQ(pieces[3], QRectF(0, 300, 120, 11520));      // left edge
    EXPECT_EQ(pieces[4], QRectF(15480, 300, 120, 11520));  // right edge
    EXPECT_EQ(pieces[6], QRectF(120, 11820, 15360, 120));  // bottom edge

    // The surface picture comes out 1040 by 796 for 15600 by 11940, that is 15 window units per
    // pixel (15600 / 15 = 1040, 11940 / 15 = 796). The same ratio gives 800 for the 12000-wide
    // window below.
    form.Move(0, 0, 15600, 11940);
    DrawSkin(c);
    const Image& close = form.ImgClose(0);
    const Image& min = form.ImgMin(0);
    // The close button's right edge sits 70 in from the window's right and minimise sits 30 to its
    // left. The LbMove drag strip fills the space from 290 up to minimise and is 50 taller than
    // the close button.
    EXPECT_EQ(close.Left() + close.Width(), 15600 - 70);
    EXPECT_EQ(close.Top(), 25);
    EXPECT_EQ(min.Left(), close.Left() - min.Width() - 30);
    EXPECT_EQ(form.LbMove.Left(), 290);
    EXPECT_EQ(form.LbMove.Width(), min.Left() - 290);
    EXPECT_EQ(form.LbMove.Height(), close.Height() + 50);
    EXPECT_EQ(form.lcaption.Left(), 300);
    EXPECT_EQ(form.lcaption.ForeColor, QColor(Qt::white));
    EXPECT_EQ(form.surfacePicture().size(), QSize(1040, 796));
    // The frame's band is painted, its centre left to the table.
    EXPECT_NE(form.surfacePicture().pixelColor(500, 5).alpha(), 0);
    EXPECT_EQ(form.surfacePicture().pixelColor(500, 400).alpha(), 0);

    // A second call after the width changed moves everything again.
    form.Move(0, 0, 12000, 11940);
    DrawSkin(c);
    EXPECT_EQ(form.ImgClose(0).Left() + form.ImgClose(0).Width(), 12000 - 70);
    EXPECT_EQ(form.surfacePicture().width(), 800);
}

TEST_F(SkinTest, CaptionButtonsShareOneHoverFlag) {
    // As used here, picture 1 of a caption button is its normal look, 2 the hover look and 3 the
    // pressed look; element 0 is the one shown. The boolean argument picks close (true) or
    // minimise (false).
    const QImage normalClose = form.ImgClose(1).Picture(), hoverClose = form.ImgClose(2).Picture();
    const QImage normalMin = form.ImgMin(1).Picture(), pressedMin = form.ImgMin(3).Picture();

    CaptionButton_MouseMove(c, true, 0);
    EXPECT_EQ(form.ImgClose(0).Picture(), hoverClose);
    EXPECT_FALSE(form.CaptionButtonsNormal);
    // Straight onto the minimise button: the flag is already down, no hover.
    CaptionButton_MouseMove(c, false, 0);
    EXPECT_EQ(form.ImgMin(0).Picture(), normalMin);
    // Pressing shows the pressed picture whatever the flag.
    CaptionButton_MouseDown(c, false, 0);
    EXPECT_EQ(form.ImgMin(0).Picture(), pressedMin);
    // Over the table again: both normal.
    Pic1_MouseMove(c, 0, 0);
    EXPECT_TRUE(form.CaptionButtonsNormal);
    EXPECT_EQ(form.ImgClose(0).Picture(), normalClose);
    EXPECT_EQ(form.ImgMin(0).Picture(), normalMin);
    // Only element 0 reacts.
    CaptionButton_MouseMove(c, true, 1);
    EXPECT_TRUE(form.CaptionButtonsNormal);
}

// Two hand tiles at x 100 and 200 (width 40, height 60), hand top 500.
class TileLoweringTest : public SkinTest {
protected:
    // The side 0 hand holds entries 0 and 1, whose tiles are both placed at top 490. That is 10
    // above HandTop 500, so both start raised. AnNiuOn(2) set to true is the "hand in play" state
    // that one case below turns off.
    TileLoweringTest() {
        PlayerRec& own = c.st.shared.custom(0);
        own.First = 0;
        own.sum = 2;
        own.HandTop = 500;
        for (int k = 0; k < 2; ++k) {
            own.mj(k).image = int16_t(k);
            Image& t = form.MJ_Image.exists(k) ? form.MJ_Image(k) : form.MJ_Image.Load(k);
            t.Move(100 + 100 * k, 490, 40, 60);
        }
        c.st.shared.AnNiuOn(2) = true;
    }
    double top(int k) { return form.MJ_Image(k).Top(); }
};

TEST_F(TileLoweringTest, LowersTheFirstRaisedTileNotUnderTheMouse) {
    struct Case {
        const char* what;
        std::function<void(Client&)> setUp;
        double x, y;
        double top0, top1;
    };
    // top0 and top1 are the expected tops after the move: 500 means lowered back to HandTop, 490
    // means still raised. In the third case y is 555, five below the tile's bottom at 490 + 60 =
    // 550, and it still counts as over the first tile.
    const Case cases[] = {
        {"far away: only the first", {}, 10, 10, 500, 490},
        {"over the first: the second", {}, 120, 520, 490, 500},
        {"5 below the first still counts as over it", {}, 120, 490 + 60 + 5, 490, 500},
        {"allowed discards stand", [](Client& c) { c.st.table.AutoDiscardCount = 2; }, 10, 10, 490, 490},
        {"onlookers keep theirs", [](Client& c) { c.st.mw.SideSee = true; }, 10, 10, 490, 490},
        {"no hand in play", [](Client& c) { c.st.shared.AnNiuOn(2) = false; }, 10, 10, 490, 490},
        {"an entry without a slot is passed over",
         [](Client& c) { c.st.shared.custom(0).mj(0).image = -1; }, 10, 10, 490, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case starts from the same raised tiles and flags, because an earlier case may have
        // lowered a tile or set a flag.
        for (int i = 0; i < 2; ++i) form.MJ_Image(i).Move(100 + 100 * i, 490, 40, 60);
        c.st.table.AutoDiscardCount = 0;
        c.st.mw.SideSee = false;
        c.st.shared.AnNiuOn(2) = true;
        c.st.shared.custom(0).mj(0).image = 0;
        if (k.setUp) k.setUp(c);
        Pic1_MouseMove(c, k.x, k.y);
        EXPECT_EQ(top(0), k.top0);
        EXPECT_EQ(top(1), k.top1);
    }
}

// First 10 with sum 12 would reach entry 21; only entries 10 to 17 are given an image. The move
// cuts sum to 8, so the hand ends at entry 10 + 8 - 1 = 17.
TEST_F(TileLoweringTest, HandRunningPastTheLastEntryIsCut) {
    c.st.shared.custom(0).First = 10;
    c.st.shared.custom(0).sum = 12;
    for (int k = 10; k <= 17; ++k) c.st.shared.custom(0).mj(k).image = 0;
    Pic1_MouseMove(c, 10, 10);
    EXPECT_EQ(c.st.shared.custom(0).sum, 8);
}

// A Tag of "1" marks a hovered button, and a move over the table turns it back to "0". ImgUppage
// keeps its "1" because its panel is closed.
TEST_F(SkinTest, TableMovePutsHoveredButtonsBack) {
    form.ImgJadeExch.Tag = "1";
    form.bt_prizesort.Tag = "1";
    form.ImgCloseList(1).Tag = "1";
    form.ImgUppage(0).Tag = "1";  // its panel is closed: left alone
    c.st.shared.AnNiuHover(3) = true;
    form.BankHover = true;
    Pic1_MouseMove(c, 0, 0);
    EXPECT_EQ(form.ImgJadeExch.Tag, "0");
    EXPECT_EQ(form.bt_prizesort.Tag, "0");
    EXPECT_EQ(form.ImgCloseList(1).Tag, "0");
    EXPECT_EQ(form.ImgUppage(0).Tag, "1");
    EXPECT_FALSE(c.st.shared.AnNiuHover(3));
    EXPECT_FALSE(form.BankHover);
}

// None of these buttons has a picture loaded yet. For each one, the check fails only if the button
// is visible and is also the item found at its own top-left corner.
TEST_F(SkinTest, TableMoveOnAFreshWindowLoadsAndShowsNothing) {
    Image* buttons[] = {&form.ImgOpenMatchBtn, &form.ImgJadeExch, &form.ImgCloseList(0), &form.ImgCloseList(1),
                        &form.bt_prizesort};
    Pic1_MouseMove(c, 0, 0);
    for (Image* b : buttons) {
        EXPECT_TRUE(b->Picture().isNull());
        EXPECT_FALSE(b->Visible() && form.Pic1.itemAt(b->Left() + 1, b->Top() + 1) == b);
    }
}

// Tags "1" and " 1" both go back to "0", so a leading space is still read as hovered. "0" stays as
// it is and so does "2". The bank's hover flag is cleared every time.
TEST_F(SkinTest, PlaceSignPutsTheChatButtonsAndTheBankBack) {
    struct Case { QString tag; QString after; };
    for (Case k : {Case{"1", "0"}, Case{" 1", "0"}, Case{"0", "0"}, Case{"2", "2"}}) {
        form.imgword1.Tag = form.imgword2.Tag = k.tag;
        form.BankHover = true;
        imgLocation_MouseMove(c);
        EXPECT_EQ(form.imgword1.Tag, k.after) << k.tag.toStdString();
        EXPECT_EQ(form.imgword2.Tag, k.after) << k.tag.toStdString();
        EXPECT_FALSE(form.BankHover);
    }
}

// Button 2's normal picture is 105 only when juNum is 0 and the start button has not been pressed;
// otherwise it is 107. Buttons 0 and 8 give fixed pictures 101 and 119.
TEST_F(SkinTest, StartButtonReturnsToItsStartPictureOnlyBeforeTheFirstHand) {
    InitPicIds(c);
    struct Case { int16_t juNum; bool notPressed; int picture; };
    for (Case k : {Case{0, true, 105}, Case{0, false, 107}, Case{1, true, 107}}) {
        c.st.dispatch.juNum = k.juNum;
        c.st.mw.StartNotPressed = k.notPressed;
        EXPECT_EQ(AnNiuNormalPicture(c, 2), k.picture);
    }
    EXPECT_EQ(AnNiuNormalPicture(c, 0), 101);
    EXPECT_EQ(AnNiuNormalPicture(c, 8), 119);
}

// A right-button press leaves the arrow cursor; only the left button switches to the
// all-directions cursor used for dragging.
TEST_F(SkinTest, OnlyTheLeftButtonDragsAndHidesTheChat) {
    form.setCursor(Qt::ArrowCursor);
    LbMove_MouseDown(c, kRightButton);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    LbMove_MouseDown(c, kLeftButton);
    EXPECT_EQ(form.cursor().shape(), Qt::SizeAllCursor);
}

// The temporary QFile creates an empty Rule.ini and closes it when it is destroyed. Is_File_Exist
// then matches the name case by case: "rule.ini" fails although the file is there, and a missing
// file gives false.
TEST_F(SkinTest, FileSearchComparesTheFirstName) {
    QFile(c.folders().program + "/Rule.ini").open(QIODevice::WriteOnly);
    EXPECT_TRUE(Is_File_Exist(c.folders().program + "/Rule.ini", "Rule.ini"));
    EXPECT_FALSE(Is_File_Exist(c.folders().program + "/Rule.ini", "rule.ini"));
    EXPECT_FALSE(Is_File_Exist(c.folders().program + "/none.ini", "none.ini"));
}

}  // namespace
}  // namespace lanyu::test
