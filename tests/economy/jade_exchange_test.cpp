// The jade-exchange catalogue: its pages and its two web buttons.
#include "economy/jade_exchange.h"
#include "economy2_fixture.h"
#include "platform/gbk.h"
#include "shared/pictures.h"

namespace lanyu::test {
namespace {

using JadeExchangeTest = Economy2Test;

TEST_F(JadeExchangeTest, ThreePagesOfEight) {
    ExchangeForm& w = exchangeFrm(c);
    // Eight goods per page over three pages.
    EXPECT_EQ(w.page.Caption(), "1/3");
    EXPECT_EQ(w.title1(2).Caption(), "手机话费-10元");
    EXPECT_EQ(w.title2(2).Caption(), "翡翠200个\r\n1张手机充值卡10元\r\n");
    // Cell pictures come from the GIF resources, here resource 763.
    EXPECT_EQ(w.exchangelist(1).Picture(), GetResGif(c, 763, "GIF"));
    // Paging up on the first page stays on page 1.
    w.pageUp_Click();
    EXPECT_EQ(w.page.Caption(), "1/3");
    w.pageDown_Click();
    EXPECT_EQ(w.page.Caption(), "2/3");
    EXPECT_EQ(w.title1(1).Caption(), "手机话费-20元");
    // The first press moves to page 3, and the second keeps it there.
    w.pageDown_Click();
    w.pageDown_Click();
    EXPECT_EQ(w.page.Caption(), "3/3");
    EXPECT_EQ(w.title1(4).Caption(), "朗科高速优盘");
    // Page 3 holds four goods; cells 5 to 8 are blank but their frames stay visible.
    for (int k = 5; k <= 8; ++k) {
        EXPECT_TRUE(w.title1(k).Caption().isEmpty() && w.title2(k).Caption().isEmpty()) << k;
        EXPECT_TRUE(w.exchangelist(k).Picture().isNull()) << k;
        EXPECT_TRUE(w.imglist(k).Visible()) << k;  // the empty frames stay
    }
}

TEST_F(JadeExchangeTest, LayoutOfTheCells) {
    ExchangeForm& w = exchangeFrm(c);
    EXPECT_EQ(w.imglist(4).Left(), 5625);
    EXPECT_EQ(w.imglist(5).Top(), 3375);
    EXPECT_EQ(w.exchangelist(1).Left(), 795);
    // Worked through: 7800 − 450 − 1500 = 5850.
    EXPECT_EQ(w.exchange.Left(), 7800 - 450 - 1500);
    EXPECT_EQ(w.img_buyvip.Top(), 7260 - 600 - 450);
}

TEST_F(JadeExchangeTest, WebButtons) {
    ExchangeForm& w = exchangeFrm(c);
    auto& opened = c.recordingBrowser()->opened;
    // With a blank name the buy-VIP button opens nothing, while the exchange button opens its page
    // regardless.
    c.st.shared.custom(0).name = "  ";
    w.img_buyvip_MouseDown();
    EXPECT_TRUE(opened.empty());
    w.exchange_MouseDown();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://www.lanyu-mahjong.example/duihuan");
    // The name is stored in GBK, and the recharge URL is built from the decoded name and UserKey
    // and compared as encoded bytes.
    c.st.shared.custom(0).name = toGbk("zhang3");
    c.st.mw.UserKey = "k1";
    w.img_buyvip_MouseDown();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(QUrl(opened[1]).toEncoded(), MemberRechargeUrl(c, "zhang3", "k1").toLatin1());
}

TEST_F(JadeExchangeTest, HoverPicturesAndTheirRestore) {
    ExchangeForm& w = exchangeFrm(c);
    struct Case { Image* over; Image* target; int hover, normal; };
    // The arrows change the scroll bar's picture rather than their own, so the restore check on
    // window hover applies only where over equals target.
    const Case cases[] = {{&w.exchange, &w.exchange, 711, 710}, {&w.img_buyvip, &w.img_buyvip, 422, 421},
                          {&w.Image_close, &w.Image_close, 429, 428}, {&w.pageUp, &w.scroll, 426, 425},
                          {&w.pageDown, &w.scroll, 427, 425}};
    for (const Case& k : cases) {
        k.over->MouseMove(0, 0, 1, 1);
        EXPECT_EQ(k.target->Picture(), GetResGif(c, k.hover, "GIF")) << k.hover;
        w.MouseMove(0, 0, 10, 10);
        if (k.over == k.target) EXPECT_EQ(k.target->Picture(), GetResGif(c, k.normal, "GIF")) << k.normal;
    }
    // An arrow's picture goes back when the mouse moves on over the bar.
    w.scroll.MouseMove(0, 0, 1, 1);
    EXPECT_EQ(w.scroll.Picture(), GetResGif(c, 425, "GIF"));
}

TEST_F(JadeExchangeTest, DraggingTheBackgroundMovesTheWindow) {
    ExchangeForm& w = exchangeFrm(c);
    w.Move(1500, 1500);
    // A right-button drag of (150, 30) moves the window from 1500, 1500 to 1650, 1530. After
    // MouseUp, further moves leave it in place.
    w.MouseDown(kRightButton, 0, 300, 300);
    w.MouseMove(0, 0, 450, 330);
    EXPECT_EQ(w.Left(), 1650);
    EXPECT_EQ(w.Top(), 1530);
    w.MouseUp(kRightButton, 0, 450, 330);
    w.MouseMove(0, 0, 900, 900);
    EXPECT_EQ(w.Left(), 1650);
}

TEST_F(JadeExchangeTest, MainWindowButtonTogglesItCentred) {
    ImgJadeExch_MouseUp(c);
    ExchangeForm& w = exchangeFrm(c);
    EXPECT_TRUE(w.isVisible());
    // The window is centred horizontally on the main form: form left + (form width − 7800) / 2.
    EXPECT_EQ(w.Left(), form->Left() + (form->Width() - 7800) / 2);
    w.pageDown_Click();
    ImgJadeExch_MouseUp(c);
    EXPECT_FALSE(w.isVisible());
    ImgJadeExch_MouseUp(c);
    EXPECT_EQ(w.page.Caption(), "2/3");  // the page survives hiding
}

}  // namespace
}  // namespace lanyu::test
