// Commands 85, 86, 91 and 92, and the goods shop's pages.
#include <QListWidget>

#include "chat/chat.h"
#include "chat/biaoqing_form.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "economy/goods_shop.h"
#include "mainwindow/rule_form.h"
#include "match/entry_pass_panel.h"
#include "match/match_fixture.h"
#include "platform/gbk.h"

namespace lanyu::test {
namespace {

// For command 85, byte 16 holds the entry count, or n when given, so a frame can claim more
// entries than it carries; 6-byte entries follow from byte 17, each a little-endian 16-bit id and
// 32-bit count.
WireFrame goodsList(std::vector<std::pair<uint16_t, uint32_t>> entries, int n = -1) {
    WireFrame f = matchFrame(85);
    f[16] = static_cast<uint8_t>(n < 0 ? entries.size() : n);
    // An entry is written only if it ends before byte 272: entry 42 (i=41) ends at 268, and entry
    // 43 would reach 274.
    for (size_t i = 0; i < entries.size() && 22 + 6 * i < 272; ++i) {
        putLe16(f, 17 + 6 * int(i), entries[i].first);
        putLe32(f, 19 + 6 * int(i), entries[i].second);
    }
    return f;
}

// Command 86 carries one goods id at byte 16 and its new count at byte 18.
WireFrame goodsCount(uint16_t id, uint32_t count) {
    WireFrame f = matchFrame(86);
    putLe16(f, 16, id);
    putLe32(f, 18, count);
    return f;
}

// Commands 91 and 92 carry a sign byte at 16, a 64-bit little-endian amount at 17 and text from
// byte 25.
WireFrame coins(int cmd, uint8_t sign, uint64_t amount, const QByteArray& text) {
    WireFrame f = matchFrame(cmd);
    f[16] = sign;
    putLe64(f, 17, amount);
    putBytes(f, 25, text);
    return f;
}

// The catalogue holds ids 3, 4 and 1001 at positions 1 to 3; slot 0 of GoodsTable is left unused.
class GoodsTest : public MatchTest {
protected:
    GoodsTest() {
        MatchState& m = c.st.match;
        m.GoodsTable.assign(4, GoodsItem{});
        m.GoodsCount = 3;
        const std::pair<int32_t, const char16_t*> kinds[] = {{3, u"香烟"}, {4, u"参赛证"}, {1001, u"门票"}};
        for (int k = 1; k <= 3; ++k) {
            m.GoodsTable.at(k).ItemId = kinds[k - 1].first;
            m.GoodsTable.at(k).ItemName = QString::fromUtf16(kinds[k - 1].second);
        }
    }
    std::vector<std::pair<int32_t, int32_t>> myGoods() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        const auto& g = c.st.match.MyGoods;
        for (size_t i = 1; i < g.size(); ++i) out.push_back({g[i].GoodsId, g[i].GoodsNum});
        return out;
    }
    std::vector<int32_t> shownCounts() const {
        std::vector<int32_t> out;
        const auto& g = c.st.match.GoodsShow;
        for (size_t i = 1; i < g.size(); ++i) out.push_back(g[i].GoodsNum);
        return out;
    }
    using Goods = std::vector<std::pair<int32_t, int32_t>>;
};

TEST_F(GoodsTest, TheGoodsListReplacesTheGoodsShowsTheBankAndAsksForPrizeNotices) {
    form->Bank.setVisible(false);
    // Two entries for id 3 and one for id 77, which is not in the catalogue, cover duplicates and
    // unknown goods.
    dispatch(goodsList({{3, 40}, {77, 5}, {3, 9}, {1001, 2}}));
    EXPECT_EQ(myGoods(), (Goods{{3, 40}, {77, 5}, {3, 9}, {1001, 2}}));
    EXPECT_EQ(c.st.match.MyGoods.at(2).GoodsIdx, 0);  // not in the catalogue
    EXPECT_EQ(c.st.match.MyGoods.at(4).GoodsIdx, 3);
    EXPECT_EQ(GetMyGoodsNum(c, 3), 40);            // the first entry counts
    EXPECT_EQ(form->Lb_mysmoke.Caption(), "40");
    EXPECT_TRUE(form->Bank.Visible());
    EXPECT_TRUE(form->Bank.Enabled());
    // The shop shows both cigarette entries, but not the unknown goods.
    EXPECT_EQ(shownCounts(), (std::vector<int32_t>{40, 9, 2}));
    EXPECT_EQ(GoodsWindow(c).LblshowPage.Caption(), "1/1");
    // The saved bet goes out again (command 93) before the prize notices are asked for.
    const size_t first = queued().size();
    ASSERT_GE(first, 1u);
    // Byte 3 of a frame holds its command number.
    EXPECT_EQ(queued().back()[3], 95);

    // An empty list clears the goods, sets the count shown to 0 and still asks for the prize
    // notices again.
    dispatch(goodsList({}));
    EXPECT_TRUE(myGoods().empty());
    EXPECT_EQ(form->Lb_mysmoke.Caption(), "0");
    EXPECT_EQ(GoodsWindow(c).LblshowPage.Caption(), "");  // the shop is left empty
    EXPECT_GT(queued().size(), first);
    EXPECT_EQ(queued().back()[3], 95);
}

TEST_F(GoodsTest, AMalformedGoodsListIsDroppedWhole) {
    dispatch(goodsList({{3, 40}}));
    const size_t sent = queued().size();
    struct Case { const char* what; WireFrame f; };
    // Each malformed frame must leave the goods as they were and send nothing: 43 claimed entries
    // exceed the 42 a frame holds, and 0x80000000 is 2^31, one past the largest 32-bit signed
    // count.
    const Case cases[] = {
        {"43 entries", goodsList(std::vector<std::pair<uint16_t, uint32_t>>(42, {5, 1}), 43)},
        {"a count of 2^31", goodsList({{3, 1}, {4, 0x80000000u}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        dispatch(k.f);
        EXPECT_EQ(myGoods(), (Goods{{3, 40}}));
        EXPECT_EQ(queued().size(), sent);
    }
    // 42 entries fit the frame.
    dispatch(goodsList(std::vector<std::pair<uint16_t, uint32_t>>(42, {5, 1})));
    EXPECT_EQ(myGoods().size(), 42u);
}

TEST_F(GoodsTest, OneGoodsCountChangesRemovesOrAppends) {
    dispatch(goodsList({{1001, 2}, {3, 40}, {77, 1}}));
    struct Case { uint16_t id; uint32_t count; Goods after; };
    // Each case runs on the goods left by the one before.
    const Case cases[] = {
        {3, 35, {{1001, 2}, {3, 35}, {77, 1}}},
        {1001, 0, {{3, 35}, {77, 1}}},          // 0 removes and closes the gap
        {1001, 0, {{3, 35}, {77, 1}}},          // 0 for goods not owned: nothing
        {4, 1, {{3, 35}, {77, 1}, {4, 1}}},     // appended
        {77, 0, {{3, 35}, {4, 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        dispatch(goodsCount(k.id, k.count));
        EXPECT_EQ(myGoods(), k.after);
    }
    // After the removals id 4 comes second, and its GoodsIdx of 2 is its place in the catalogue.
    EXPECT_EQ(c.st.match.MyGoods.at(2).GoodsIdx, 2);  // looked up in the catalogue
    EXPECT_EQ(form->Lb_mysmoke.Caption(), "35");
    // This is 2^31 again, as in the dropped list.
    dispatch(goodsCount(3, 0x80000000u));  // malformed: dropped
    EXPECT_EQ(GetMyGoodsNum(c, 3), 35);
}

TEST_F(GoodsTest, FewerCigarettesMarkTheBetForTheNextHand) {
    dispatch(goodsList({{3, 40}}));
    auto& e = c.st.economy;
    // A rise from 40 to 50 leaves the bet alone; the fall to 10 below must set the skip flag.
    dispatch(goodsCount(3, 50));
    EXPECT_FALSE(e.bets.SkipChipApply);
    dispatch(goodsCount(3, 10));
    EXPECT_TRUE(e.bets.SkipChipApply) << "the next start leaves the bet once";
    EXPECT_EQ(e.prizeNeedUpdate, 0) << "the winners list is no part of it";
    EXPECT_EQ(form->Lb_mysmoke.Caption(), "10");
}

TEST_F(GoodsTest, AnEntryPassThatArrivesPopsUpItsPanelOnce) {
    dispatch(goodsList({{3, 40}}));
    RuleWindow(c).setVisible(true);
    ShowRecordAndScoreWindows(c);
    frmBiaoqing(c).show();
    // A count of 0 for the entry pass, id 4, opens nothing; only the rise to 1 does.
    dispatch(goodsCount(4, 0));
    EXPECT_FALSE(EntryPassShown(c));
    dispatch(goodsCount(4, 1));
    EXPECT_TRUE(EntryPassShown(c));
    // the windows that could cover it are put away
    EXPECT_FALSE(RuleWindow(c).isVisible());
    EXPECT_FALSE(HeroWindowShown(c));
    EXPECT_FALSE(ScoreWindowShown(c));
    EXPECT_FALSE(frmBiaoqing(c).isVisible());
    c.st.match.EntryPass->btn_gskh_no.Click();  // either button puts it away
    EXPECT_FALSE(EntryPassShown(c));
    // The panel pops up only on a rise: neither a repeat of 1 nor a fall to 0 opens it again.
    dispatch(goodsCount(4, 1));  // the same count again
    EXPECT_FALSE(EntryPassShown(c));
    dispatch(goodsCount(4, 0));  // fewer
    EXPECT_FALSE(EntryPassShown(c));
}

TEST_F(GoodsTest, LargeCountsSpreadOverCellsAndPagesStayInRange) {
    MatchState& m = c.st.match;
    // A cell holds at most 9999999, so 2*9999999+5 cigarettes take three cells of 9999999, 9999999
    // and 5, ahead of id 4's single full cell.
    m.MyGoods = {{}, {3, 2 * 9999999 + 5, 1}, {4, 9999999, 2}};
    splitGoodsInfo(c);
    EXPECT_EQ(shownCounts(), (std::vector<int32_t>{9999999, 9999999, 5, 9999999}));
    // A count of 9999999+1 splits into cells of 9999999 and 1.
    m.MyGoods.at(1).GoodsNum = 9999999 + 1;
    splitGoodsInfo(c);
    EXPECT_EQ(shownCounts(), (std::vector<int32_t>{9999999, 1, 9999999}));

    // 13 entries: two pages.
    m.MyGoods.assign(1, MyGoodsRec{});
    // Thirteen entries at twelve cells a page make two pages; entry i holds count i, so the first
    // cell shows which page is up.
    for (int i = 1; i <= 13; ++i) m.MyGoods.push_back({1001, i, 3});
    splitGoodsInfo(c);
    struct Case { int16_t asked, page; };
    const Case cases[] = {{5, 2}, {0, 1}, {2, 2}, {-3, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.asked);
        int16_t page = k.asked;
        // ShowGoodsPage clamps the asked page into 1..2 and writes it back: 5 gives 2, while 0 and
        // -3 give 1; page 2 starts at cell 13.
        ShowGoodsPage(c, page);
        EXPECT_EQ(page, k.page);
        FrmGoods& w = GoodsWindow(c);
        EXPECT_EQ(w.FormTag, QString::number(k.page));
        EXPECT_EQ(w.LblshowPage.Caption(), QString::number(k.page) + "/2");
        EXPECT_EQ(w.LblNum(1).Caption(), QString::number((k.page - 1) * 12 + 1));
    }
}

TEST_F(GoodsTest, OwnCoinsMoveTheBalanceAndPostTheServersText) {
    c.st.shared.Detail(0).gold = 15500;
    // Sign 1 takes 500 from 15500; in the text, %d and %D both become 500, while %s and %n stay as
    // written.
    dispatch(coins(91, 1, 500, toGbk(QStringLiteral("您花费了%d金币，余%D%s%n"))));
    EXPECT_EQ(c.st.shared.Detail(0).gold, 15000);
    EXPECT_EQ(form->Cash(0).Caption(), QStringLiteral("15000金币"));
    EXPECT_EQ(form->Sysmsg(0).item(0)->text(), QStringLiteral("您花费了500金币，余500%s%n"));

    // Sign 0 adds, taking 15000 to 15250, and an empty text posts no message.
    dispatch(coins(91, 0, 250, ""));
    EXPECT_EQ(form->Cash(0).Caption(), QStringLiteral("15250金币"));
    EXPECT_EQ(form->Sysmsg(0).count(), 1);  // no text, no message
    // A sign of 9 takes away as 1 does, and taking 99999 from 15250 stops at 0.
    dispatch(coins(91, 9, 99999, "x"));
    EXPECT_EQ(c.st.shared.Detail(0).gold, 0);  // never below 0
    EXPECT_EQ(form->Cash(0).Caption(), QStringLiteral("0金币"));
}

TEST_F(GoodsTest, AnotherPlayersCoinsFollowTheirUserId) {
    const QByteArray longId = "abcdefghijklmnopq";  // bytes 25..41, no zero byte
    c.st.shared.Detail(1).uid = "";
    c.st.shared.Detail(2).uid = "li4";
    c.st.shared.Detail(3).uid = QString::fromLatin1(longId);
    for (int s = 1; s <= 3; ++s) c.st.shared.Detail(s).gold = 1000;
    struct Case { const char* what; WireFrame f; std::array<double, 3> after; };
    WireFrame full = coins(92, 0, 7, longId);
    // The id fills the field up to byte 41 with no terminator; the 'z' at byte 42 must not join
    // it, or seat 3 would not match.
    full[42] = 'z';  // after the field
    // Seat 1's empty uid must not match an empty id in the frame.
    const Case cases[] = {
        {"added", coins(92, 0, 300, "li4"), {1000, 1300, 1000}},
        {"taken, not below 0", coins(92, 1, 5000, "li4"), {1000, 0, 1000}},
        {"17-byte id", full, {1000, 0, 1007}},
        {"unknown id", coins(92, 0, 1, "wang5"), {1000, 0, 1007}},
        {"empty id names nobody", coins(92, 0, 1, ""), {1000, 0, 1007}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        dispatch(k.f);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(c.st.shared.Detail(s).gold, k.after[s - 1]);
    }
    EXPECT_EQ(form->Cash(2).Caption(), QStringLiteral("0金币"));
    EXPECT_EQ(form->Cash(3).Caption(), QStringLiteral("1007金币"));
    EXPECT_EQ(TalkText1(c).count(), 0);  // no message
}

TEST_F(GoodsTest, CommandsWithoutMeaningForTheClientChangeNothing) {
    dispatch(goodsList({{3, 40}}));
    const size_t sent = queued().size();
    // Each of these commands, with its payload filled with 0xFF, must leave the goods alone and
    // send nothing.
    for (int cmd : {76, 84, 96, 97, 98, 99}) {
        SCOPED_TRACE(cmd);
        WireFrame f = matchFrame(cmd);
        for (int i = 16; i < 272; ++i) f[i] = 0xFF;
        dispatch(f);
    }
    EXPECT_EQ(myGoods(), (Goods{{3, 40}}));
    EXPECT_EQ(queued().size(), sent);
}

}  // namespace
}  // namespace lanyu::test
