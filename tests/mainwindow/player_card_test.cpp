// The player card over the table and the multipliers' tool tips.
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/client_fixture.h"

namespace lanyu::test {
namespace {

// The form sits at (1500, 750) with Pic1 at (120, 300) inside it, 9000 by 6000. The card positions
// expected below are sums of these numbers. All four seats get the same details except the
// username, player0 to player3.
class PlayerCardTest : public ClientTest {
protected:
    PlayerCardTest() : form(c) {
        form.Move(1500, 750, 15600, 11940);
        form.Pic1.Move(120, 300, 9000, 6000);
        // Every seat has a username, so hovering any seat opens a card until a test clears one.
        for (int i = 0; i < 4; ++i) {
            PlayerDetail& d = c.st.shared.Detail(i);
            d.username = QString("player%1").arg(i);
            d.sex = 2;
            d.location = "东区";
            // The points value is beyond the 32-bit range, and the card must still show it in full
            // as 12345678901.
            d.points = 12345678901.0;
            d.member_level = 4;
            d.login_count = 12;
            d.drop_count = 1;
            d.win_count = 7;
            d.lose_count = 5;
        }
    }
    // Returns null before any card has opened; the empty-seat test allows for that.
    InformationForm* card() { return form.Information.get(); }
    // Returns the text of line i of the open card; call it only while card() is not null.
    QString line(int i) { return card()->Inf(i).Caption(); }
    // Moving over Pic1 at (0, 0) closes the card, so each test hides one card before opening
    // another elsewhere.
    void hide() { Pic1_MouseMove(c, 0, 0); }

    MainForm form;
};

TEST_F(PlayerCardTest, CardsStandAboveTheirSeats) {
    struct Case { int16_t side; double left, top; float scale; };
    // Sides 1 to 3 sit 11% down Pic1 at 0, 3000 and 6000 across, giving left 1620, 4620 and 7620
    // and top 1710. At scale 1, side 0 sits at Pic1's left edge, 140 above 42% down (top 3430). At
    // the smaller scale it is 140*0.78125 above 30% down (top 2740.625).
    const Case cases[] = {
        {1, 1500 + 120 + 0, 750 + 300 + 0.11 * 6000, 1.0f},
        {2, 1500 + 120 + 3000, 750 + 300 + 0.11 * 6000, 1.0f},
        {3, 1500 + 120 + 6000, 750 + 300 + 0.11 * 6000, 1.0f},
        {0, 1500 + 120, 750 + 300 + 0.42 * 6000 - 140, 1.0f},
        {0, 1500 + 120, 750 + 300 + 0.3 * 6000 - 140 * 0.78125, 0.78125f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        // The scale is set before the hover, so the card is placed with the scale in force when it
        // opens.
        c.st.shared.XScale = c.st.shared.YScale = k.scale;
        Tou_MouseMove(c, k.side);
        // The ASSERT stops a null or hidden card from being read below.
        ASSERT_TRUE(card() && card()->isVisible());
        EXPECT_DOUBLE_EQ(card()->Left(), k.left);
        EXPECT_DOUBLE_EQ(card()->Top(), k.top);
        hide();
        EXPECT_FALSE(card()->isVisible());
    }
}

TEST_F(PlayerCardTest, LabelsShowTheSameCardAsTheAvatar) {
    // The avatar's card position for side 2 is recorded, then compared with the card the Nid label
    // opens for the same side.
    Tou_MouseMove(c, 2);
    const double left = card()->Left(), top = card()->Top();
    hide();
    Nid_MouseMove(c, 2);
    EXPECT_EQ(card()->Left(), left);
    EXPECT_EQ(card()->Top(), top);
    EXPECT_EQ(line(0), "player2");
}

TEST_F(PlayerCardTest, NineLinesOfFacts) {
    Tou_MouseMove(c, 1);
    // The nine lines are name, sex, location, points and member level, then the login, drop, win
    // and lose counts set in the fixture (12, 1, 7, 5). Sex 2 shows as 男.
    const QStringList want{"player1", "男", "东区", "12345678901", "黄金会员", "12", "1", "7", "5"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(line(i), want[i]) << i;
    hide();
    // Sex 0 shows as 女; only that line is checked on this card.
    c.st.shared.Detail(3).sex = 0;
    Level_MouseMove(c, 3);
    EXPECT_EQ(line(1), "女");
}

TEST_F(PlayerCardTest, EmptySeatOrOpenCardShowsNothingNew) {
    // With an empty username no card becomes visible, and card() may still be null here.
    c.st.shared.Detail(2).username.clear();
    Tou_MouseMove(c, 2);
    EXPECT_TRUE(!card() || !card()->isVisible());
    // Side 1's card is opened first, so the hover over side 3's Cash label has a card that must
    // not be replaced.
    Tou_MouseMove(c, 1);
    Cash_MouseMove(c, 3);  // the card of side 1 stays
    EXPECT_EQ(line(0), "player1");
}

TEST_F(PlayerCardTest, MemberLevels) {
    const char* names[] = {"非会员", "初级会员", "高级会员", "白银会员", "黄金会员", "铂金会员", "钻石会员"};
    // Levels 0 to 6 map to the seven names in order, with 4 giving 黄金会员.
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(MemberLevelText(i), QString::fromUtf8(names[i]));
    // A negative, too-large or fractional level gives an empty string.
    for (double odd : {-1.0, 7.0, 2.5}) EXPECT_TRUE(MemberLevelText(odd).isEmpty()) << odd;
    // A level outside the table leaves the line as the last card had it.
    Tou_MouseMove(c, 1);
    hide();
    // Level 9 has no name, so the fifth line (index 4) keeps the 黄金会员 from side 1's level 4.
    c.st.shared.Detail(2).member_level = 9;
    Tou_MouseMove(c, 2);
    EXPECT_EQ(line(4), "黄金会员");
}

TEST_F(PlayerCardTest, MultiplierTipsFollowTheirFlags) {
    form.lblDifen.setCaption("2");
    // With DiceDouble 0 the hover leaves the picture's tip empty.
    imgBeishu_MouseMove(c);
    EXPECT_TRUE(form.imgBeishu.ToolTipText.isEmpty());
    c.st.dispatch.DiceDouble = 1;
    // With DiceDouble 1 the tip takes lblDifen's caption, 2, and is set on both the picture and
    // the label.
    imgBeishu_MouseMove(c);
    EXPECT_EQ(form.imgBeishu.ToolTipText, "骰子加倍 ×2");
    EXPECT_EQ(form.lblDifen.ToolTipText, "骰子加倍 ×2");
    // Back to 0: the tip stays as it was.
    c.st.dispatch.DiceDouble = 0;
    // The caption becomes 4, but with DiceDouble at 0 the hover writes nothing, so the ×2 tip
    // remains.
    form.lblDifen.setCaption("4");
    imgBeishu_MouseMove(c);
    EXPECT_EQ(form.imgBeishu.ToolTipText, "骰子加倍 ×2");

    form.lbwealth.setCaption("3");
    // lbwealth's caption and beishu are both 3, so the ×3 tip does not show which of the two the
    // text is built from.
    c.st.dispatch.beishu = 3;
    Imgwealth_MouseMove(c);
    EXPECT_EQ(form.Imgwealth.ToolTipText, "财富加倍 ×3");
    EXPECT_EQ(form.lbwealth.ToolTipText, "财富加倍 ×3");
}

}  // namespace
}  // namespace lanyu::test
