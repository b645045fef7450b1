// The goods shop: pages of the player's goods, the selection and its detail,
// paging by the caption, and the exchange button.
#include "economy/goods_shop.h"
#include "economy2_fixture.h"

namespace lanyu::test {
namespace {

// The fixture fills catalogue rows 1 to 3, and display entries point at those rows by index.
class GoodsShopTest : public Economy2Test {
protected:
    // A catalogue of three goods: 3 cigarettes, 5 jade (exchangeable), 9 a horn.
    GoodsShopTest() {
        auto& table = c.st.match.GoodsTable;
        // Row 0 is left default, so the table needs four rows for three goods.
        table.assign(4, GoodsItem{});
        const struct { int id; const char* name; const char* des; int ex; } goods[] = {
            {3, "香烟", "用于下注的香烟。", 0}, {5, "翡翠", "可在兑换页面换取奖品。", 1}, {9, "喇叭", "发送全服公告。", 0}};
        for (int k = 1; k <= 3; ++k) {
            table[k].ItemId = goods[k - 1].id;
            table[k].ItemName = QString::fromUtf8(goods[k - 1].name);
            table[k].ItemDes = QString::fromUtf8(goods[k - 1].des);
            table[k].ItemExchange = static_cast<int16_t>(goods[k - 1].ex);
        }
        // Only jade (row 2) gets a picture, so the tests can tell whether the detail picture
        // follows the selection.
        table[2].ItemPicture = QImage(48, 48, QImage::Format_ARGB32);
        table[2].ItemPicture.fill(Qt::green);
        table[2].HasPicture = true;
    }
    // n display entries cycling through the three goods.
    void entries(int n) {
        auto& show = c.st.match.GoodsShow;
        // GoodsShow keeps an empty entry at index 0. Entry i carries 100 + i, which cell 1 shows
        // as "100", and a goods row that cycles 1, 2, 3.
        show.assign(1, MyGoodsRec{});
        for (int i = 0; i < n; ++i) show.push_back({0, 100 + i, static_cast<int16_t>(1 + i % 3)});
    }
    FrmGoods& w() { return GoodsWindow(c); }
};

TEST_F(GoodsShopTest, PagesOfTwelve) {
    entries(13);
    struct Case { int16_t asked, shown; const char* caption; int cells; };
    // Thirteen entries at twelve per page make two pages. Asking for page 5 gives page 2 with one
    // cell; asking for 0 or -3 gives page 1 with twelve cells. DrawGoodsPage writes the page it
    // chose back into its argument.
    for (Case k : {Case{1, 1, "1/2", 12}, Case{5, 2, "2/2", 1}, Case{0, 1, "1/2", 12}, Case{-3, 1, "1/2", 12}}) {
        int16_t page = k.asked;
        DrawGoodsPage(c, page);
        EXPECT_EQ(page, k.shown);
        EXPECT_EQ(w().FormTag, QString::number(k.shown));
        EXPECT_EQ(w().LblshowPage.Caption(), k.caption);
        int cells = 0;
        // Visible() converts to 0 or 1, so the sum counts the shown cells.
        for (int i = 1; i <= 12; ++i) cells += w().iPic1(i).Visible();
        EXPECT_EQ(cells, k.cells) << k.asked;
    }
    EXPECT_EQ(w().LblNum(1).Caption(), "100");
    EXPECT_EQ(w().iPic1(1).ToolTipText, "香烟");
    EXPECT_EQ(w().iPic1(1).Tag, "1");
}

TEST_F(GoodsShopTest, NoGoodsLeavesTheWindowEmpty) {
    entries(0);
    int16_t page = 1;
    DrawGoodsPage(c, page);
    EXPECT_TRUE(w().LblshowPage.Caption().isEmpty());
    // With no entries the caption stays empty and both page arrows and the caption are hidden.
    EXPECT_FALSE(w().ImgPage(0).Visible() || w().ImgPage(1).Visible() || w().LblshowPage.Visible());
}

TEST_F(GoodsShopTest, FirstCellIsSelectedWithItsDetail) {
    entries(3);
    int16_t page = 1;
    DrawGoodsPage(c, page);
    EXPECT_EQ(w().LblNum(0).Caption(), "香烟");
    EXPECT_EQ(w().LblNum(0).Tag, "1");
    EXPECT_EQ(w().RTBGoodsDes.toPlainText(), "用于下注的香烟。");
    EXPECT_FALSE(w().ImageExchange.Visible());
    EXPECT_TRUE(w().ImgSelected.Visible());
    // The selection frame sits at 27 for cell 1 and at 89 for cell 2, a step of 62.
    EXPECT_EQ(w().ImgSelected.Left(), 27);
    EXPECT_TRUE(w().iPic1(0).Picture().isNull());

    w().iPic1_Click(2);  // exchangeable goods with a picture
    EXPECT_EQ(w().LblNum(0).Caption(), "翡翠");
    EXPECT_TRUE(w().ImageExchange.Visible());
    EXPECT_FALSE(w().iPic1(0).Picture().isNull());
    EXPECT_EQ(w().ImgSelected.Left(), 89);

    // The detail picture and empty cells do nothing; the shown goods only moves the frame.
    w().RTBGoodsDes.setPlainText("changed");
    // Cell 0 is the detail picture, and cell 7 is empty because only three entries exist.
    w().iPic1_Click(0);
    w().iPic1_Click(7);
    EXPECT_EQ(w().ImgSelected.Left(), 89);
    w().iPic1_Click(2);
    EXPECT_EQ(w().RTBGoodsDes.toPlainText(), "changed");
}

TEST_F(GoodsShopTest, PageButtonsFollowTheCaption) {
    entries(13);
    int16_t page = 2;
    DrawGoodsPage(c, page);
    w().ImgPage_Click(1);  // next on the last page
    EXPECT_EQ(w().FormTag, "2");
    w().ImgPage_Click(0);
    EXPECT_EQ(w().FormTag, "1");
    w().ImgPage_Click(0);  // previous on the first page
    EXPECT_EQ(w().FormTag, "1");
    // The page buttons work from the caption. With the malformed "1/2/3", "next" stays on page 1.
    w().LblshowPage.setCaption("1/2/3");
    w().ImgPage_Click(1);
    EXPECT_EQ(w().FormTag, "1");
}

TEST_F(GoodsShopTest, BankButtonTogglesAndKeepsThePage) {
    entries(13);
    Bank_Click(c);
    EXPECT_TRUE(w().isVisible());
    w().ImgPage_Click(1);
    w().ImgClose_Click();
    EXPECT_FALSE(w().isVisible());
    // This click happens while the window is hidden, and the page it keeps is still 2 on
    // reopening.
    w().iPic1_Click(1);
    Bank_Click(c);
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().LblshowPage.Caption(), "2/2");
    Bank_Click(c);
    EXPECT_FALSE(w().isVisible());
}

TEST_F(GoodsShopTest, ExchangeButtonOpensTheExchangePage) {
    entries(2);
    int16_t page = 1;
    DrawGoodsPage(c, page);
    w().ImageExchange_Click();
    ASSERT_EQ(c.recordingBrowser()->opened.size(), 1u);
    // The recording browser captures the URL instead of opening it.
    EXPECT_EQ(c.recordingBrowser()->opened[0], "http://www.lanyu-mahjong.example/duihuan");
}

}  // namespace
}  // namespace lanyu::test
