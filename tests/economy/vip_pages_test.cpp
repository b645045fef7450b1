// The VIP pop-up and the signed recharge address.
#include <QFile>

#include "economy/jade_exchange.h"
#include "economy2_fixture.h"
#include "platform/gbk.h"
#include "shared/pictures.h"

namespace lanyu::test {
namespace {

// Fixture for the VIP pop-up tests: the client c comes from Economy2Test, and the helpers below
// rewrite web.ini and read back the pages the browser was asked to open.
class VipPagesTest : public Economy2Test {
protected:
    // Writes text as the whole of web.ini in the program folder, since WriteOnly truncates. A
    // failed open stops only this helper, not the calling test.
    void settings(const QByteArray& text) {
        QFile f(c.folders().programFile("web.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The recording browser appends each address it is asked to open, so a test sees whether a
    // press opened a page by the growth of this list.
    std::vector<QString>& opened() { return c.recordingBrowser()->opened; }
};

// Digests worked out apart from the client (Python's hashlib over the GBK
// bytes); the first with the key of the web.ini the program ships.
TEST_F(VipPagesTest, RechargeAddressIsSignedOverAccountCredentialAndKey) {
    EXPECT_EQ(MemberRechargeUrl(c, "zhang3", "k1"),
              "http://www.lanyu-mahjong.example/chongzhi/member.php?l=zhang3&z=k1&m=b69abf2e588943aeee66ee8964a0fe63");
    // From here on, host and key come from this web.ini. The trailing slash on the host gives no
    // double slash in the path.
    settings("[web]\r\nhost=https://pay.example.org/\r\nkey=abcdefgh\r\n");
    // The account goes to GBK and is then percent-encoded: 张三 becomes %D5%C5%C8%FD, and & and =
    // are escaped so "x=1" cannot become a query field of its own.
    EXPECT_EQ(MemberRechargeUrl(c, "张三&x=1", "k1"),
              "https://pay.example.org/chongzhi/member.php?l=%D5%C5%C8%FD%26x%3D1&z=k1&m=171b79eea387be4bf8d34332b0aaff43");
}

TEST_F(VipPagesTest, OnlyWebAddressesAreTakenAsTheHost) {
    // A file: scheme is refused, and WebHost falls back to the host the first test expects.
    settings("[web]\r\nhost=file:///etc\r\n");
    EXPECT_EQ(WebHost(c), "http://www.lanyu-mahjong.example");
}

TEST_F(VipPagesTest, BuyButtonOpensTheSignedPage) {
    c.st.shared.custom(0).name = toGbk("zhang3");
    c.st.mw.UserKey = "k1";
    img_buyvip_Click(c);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(QUrl(opened()[0]).toEncoded(), MemberRechargeUrl(c, "zhang3", "k1").toLatin1());
    // A name of blanks opens nothing, so the count stays at one.
    c.st.shared.custom(0).name = "   ";
    img_buyvip_Click(c);
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(VipPagesTest, WithoutAKeyNoRechargePageOpensAndTheClientSaysWhy) {
    c.st.shared.custom(0).name = toGbk("zhang3");
    c.st.mw.UserKey = "k1";
    // There are two cases without a signing key: no web.ini at all, and a [web] section with a
    // host but no key line.
    for (const char* file : {"none", "[web]\r\nhost=https://pay.example.org\r\n"}) {
        SCOPED_TRACE(file);
        QFile::remove(c.folders().programFile("web.ini"));
        if (QByteArray(file) != "none") settings(file);
        // Both the pop-up's button and the exchange form's mouse-down are pressed, so stderr must
        // hold exactly two lines.
        testing::internal::CaptureStderr();
        img_buyvip_Click(c);
        exchangeFrm(c).img_buyvip_MouseDown();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(opened().empty());
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;  // a line for each press
        EXPECT_NE(said.find("recharge page is not opened"), std::string::npos) << said;
        EXPECT_NE(said.find("no signing key"), std::string::npos) << said;
        // The button must not take resource 424, the picture a press would show.
        EXPECT_NE(form->img_buyvip.Picture(), GetResGif(c, 424, "GIF"));  // not shown pressed
    }
    // The pages that carry no signature need no key.
    Image button(&form->Pic1);
    img_chzhi_Click(c, button, 2);
    EXPECT_EQ(opened(), std::vector<QString>{"https://pay.example.org/alipay"});
}

TEST_F(VipPagesTest, BadgeOpensTheCardOfLevelsOneToSix) {
    // Levels 0 and 7 both lie outside 1 to 6, so no card appears.
    for (int level : {0, 7}) {
        c.st.shared.Detail(1).vip = static_cast<int16_t>(level);
        img_vip_Click(c, 1);
        EXPECT_FALSE(form->img_vipshow.Visible()) << level;
    }
    c.st.shared.Detail(1).vip = 3;
    img_vip_Click(c, 1);
    EXPECT_TRUE(form->img_vipshow.Visible() && form->img_buyvip.Visible() && form->img_vipclose.Visible());
    EXPECT_EQ(form->img_vipshow.Picture(), GetResGif(c, 593, "GIF"));
    img_vipclose_Click(c);
    EXPECT_FALSE(form->img_vipshow.Visible() || form->img_buyvip.Visible() || form->img_vipclose.Visible());
}

TEST_F(VipPagesTest, PaymentButtonOpensOncePerPress) {
    Image button(&form->Pic1);
    // Tag starts at "0". The second click, with the tag left as the first press set it, opens
    // nothing, which is why it is reset before the next kind.
    button.Tag = "0";
    img_chzhi_Click(c, button, 1);
    img_chzhi_Click(c, button, 1);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "http://www.lanyu-mahjong.example/netpay/netpaylog.php");
    EXPECT_EQ(button.Picture(), GetResGif(c, 682, "GIF"));
    button.Tag = "0";
    img_chzhi_Click(c, button, 2);
    EXPECT_EQ(opened().back(), "http://www.lanyu-mahjong.example/alipay");
}

}  // namespace
}  // namespace lanyu::test
