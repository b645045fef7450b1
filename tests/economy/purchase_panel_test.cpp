// The cigarette purchase panel: the largest order, the buttons, the count box
// and the in-game orders that wait for the end of the hand.
#include <QKeyEvent>
#include <QTest>

#include "economy_fixture.h"

namespace lanyu::test {
namespace {

class PurchaseTest : public EconomyTest {
protected:
    // The newest line of the two-line strip (the first message takes the upper line).
    QString lastMessage() {
        for (int line : {1, 0})
            if (f().Sysmsg(line).count()) return f().Sysmsg(line).item(0)->text();
        return {};
    }
};

TEST_F(PurchaseTest, LargestOrderIsWhatTheCoinsCover) {
    struct Case {
        double coins, roombase;
        int32_t price, maxBuy;
    };
    // The available coins are the coins minus the base stake. 9800 / 200 = 49, and 1000000 coins
    // are capped at 1000. 9900 / 200 = 49.5 rounds down to 49. 1000 / 300 = 3.33 and 1050 / 300 =
    // 3.5 both give 3. 100 available, or coins below the base, still give 1. A price of 0 counts
    // as 1, so 10000 coins reach the 1000 cap.
    const Case cases[] = {
        {10000, 200, 200, 49},
        {1000000, 200, 200, 1000},  // capped
        {10100, 200, 200, 49},      // 49.5 cigarettes: never one more than the coins pay for
        {1200, 200, 300, 3},
        {1250, 200, 300, 3},        // 3.5
        {300, 200, 200, 1},         // available at or below the price
        {100, 200, 200, 1},         // below the base stake
        {10200, 200, 0, 1000},      // no price: counted as 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.coins << " " << k.price);
        cigarettes(k.price, 0);
        coins(k.coins, k.roombase);
        EXPECT_EQ(MaxBuyNum(c), k.maxBuy);
    }
}

TEST_F(PurchaseTest, OpenButtonAndItsLabels) {
    cigarettes(0, 0);
    coins(10000);
    // With no price, the button opens no panel.
    Img_buy_bt_Click(c);
    EXPECT_FALSE(f().Pic_buy.Visible()) << "no price, no panel";
    cigarettes(200, 0);
    Img_buy_bt_Click(c);
    ASSERT_TRUE(f().Pic_buy.Visible());
    EXPECT_EQ(f().Pic_buy.Left(), 350);
    EXPECT_EQ(f().Pic_buy.Top(), 350);
    EXPECT_EQ(f().Txt_buy_num.text(), "1");
    EXPECT_EQ(f().Lb_buy_all.Caption(), "合计：200");
    EXPECT_EQ(f().Lb_buy_my.Caption(), "可用金额：9800金");
    // Below the base stake the raw coins show as available, and changing the count refreshes the
    // label.
    coins(150);
    f().Txt_buy_num.setText("2");
    EXPECT_EQ(f().Lb_buy_my.Caption(), "可用金额：150金") << "below the base stake the coins show";
    // A second click on the open button closes the panel.
    Img_buy_bt_Click(c);
    EXPECT_FALSE(f().Pic_buy.Visible());
}

TEST_F(PurchaseTest, PlusAndMinusHundred) {
    cigarettes(200, 0);
    coins(10000);  // at most 49
    Img_buy_bt_Click(c);
    // Plus is clamped to the largest order, 49 here.
    Img_buy_add_bt_Click(c);
    EXPECT_EQ(f().Txt_buy_num.text(), "49");
    coins(1000000);
    struct Case {
        const char* from;
        bool add;
        const char* to;
    };
    // Plus goes up to the next multiple of 100: 1 to 100, 100 to 200, 150 to 200. Minus takes 100
    // off: 150 to 50, 100 to the floor of 1. 60 stays 60.
    for (const Case& k : {Case{"1", true, "100"}, Case{"100", true, "200"}, Case{"150", true, "200"},
                          Case{"150", false, "50"}, Case{"60", false, "60"}, Case{"100", false, "1"}}) {
        f().Txt_buy_num.setText(k.from);
        k.add ? Img_buy_add_bt_Click(c) : Img_buy_reduce_bt_Click(c);
        EXPECT_EQ(f().Txt_buy_num.text(), k.to) << k.from << (k.add ? " +100" : " -100");
    }
    // The last case leaves 1, so the total is 1 × 200.
    EXPECT_EQ(f().Lb_buy_all.Caption(), "合计：200");
}

TEST_F(PurchaseTest, CountBoxTakesDigitsOnly) {
    cigarettes(300, 0);
    coins(1200);  // at most 3
    Img_buy_bt_Click(c);
    f().Txt_buy_num.selectAll();
    // After selectAll, the typed keys replace the text, and only the digit 2 gets in.
    QTest::keyClicks(&f().Txt_buy_num, "a2-");
    EXPECT_EQ(f().Txt_buy_num.text(), "2") << "letters and signs cannot be typed";
    struct Case {
        const char* text;
        const char* box;
    };
    // Set text is checked: "12.7" is clamped to the maximum of 3, "2.7" keeps 2, an empty box
    // becomes 1, and 5 is clamped to 3.
    for (const Case& k : {Case{"12.7", "3"}, Case{"2.7", "2"}, Case{"", "1"}, Case{"5", "3"}}) {
        f().Txt_buy_num.setText(k.text);
        EXPECT_EQ(f().Txt_buy_num.text(), k.box) << k.text;
    }
    int key = 8;
    // Backspace (8) passes through unchanged; '.' is swallowed by setting the key to 0.
    Txt_buy_num_KeyPress(c, key);
    EXPECT_EQ(key, 8);
    key = '.';
    Txt_buy_num_KeyPress(c, key);
    EXPECT_EQ(key, 0);
}

TEST_F(PurchaseTest, OrderOutsideAHandGoesAtOnce) {
    cigarettes(200, 0);
    coins(10000);
    Img_buy_bt_Click(c);
    f().Txt_buy_num.setText("20");
    Img_buy_buy_bt_Click(c);
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][3], 93);
    // Command 93 carries the order, and the available coins drop by 20 × 200, from 9800 to 5800.
    EXPECT_EQ(OrderOf(frames[0]), (Order{2, 3, 20}));
    EXPECT_EQ(f().Lb_buy_my.Caption(), "可用金额：5800金");
    EXPECT_TRUE(f().Pic_buy.Visible());
}

TEST_F(PurchaseTest, NotEnoughCoins) {
    cigarettes(200, 0);
    coins(350);
    Img_buy_bt_Click(c);
    // 350 coins leave 150 available, less than one 200 price, so no frame is sent and the
    // shortfall message shows.
    Img_buy_buy_bt_Click(c);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(lastMessage(), "您的可用金额不足！");
}

TEST_F(PurchaseTest, OrdersDuringAHandAddUpForItsEnd) {
    cigarettes(200, 0);
    coins(10000);  // at most 49
    Img_buy_bt_Click(c);
    auto& e = c.st.economy;
    e.InGameBuy = true;
    e.g_buy_smoke_num = 30;
    {
        // Blocked so the box keeps 40 and is not clamped before the click.
        QSignalBlocker quiet(&f().Txt_buy_num);  // as typed before the earlier orders
        f().Txt_buy_num.setText("40");
    }
    // With 30 already ordered and a maximum of 49, only 19 more fit. The box is set to 19, the
    // order total becomes 49, and nothing is sent until the hand ends.
    Img_buy_buy_bt_Click(c);
    EXPECT_EQ(f().Txt_buy_num.text(), "19");
    EXPECT_EQ(e.g_buy_smoke_num, 49);
    EXPECT_TRUE(e.OrderPending);
    EXPECT_EQ(lastMessage(), "您提交购买49根香烟的订单，游戏结束时交易生效！");
    EXPECT_TRUE(sent().empty()) << "nothing goes before the end of the hand";

    f().Sysmsg(0).clear();
    f().Sysmsg(1).clear();
    f().Txt_buy_num.setText("1");
    // With all 49 ordered, the box drops to 0, and the click adds nothing and posts no message.
    EXPECT_EQ(f().Txt_buy_num.text(), "0");
    Img_buy_buy_bt_Click(c);
    EXPECT_EQ(e.g_buy_smoke_num, 49);
    EXPECT_EQ(lastMessage(), "");
    Img_buy_close_bt_Click(c);
    EXPECT_FALSE(f().Pic_buy.Visible());
}

}  // namespace
}  // namespace lanyu::test
