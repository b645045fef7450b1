// Command 94: decoding the winners, merging them into the two lists, and the
// request the ranking button sends.
#include "economy2_fixture.h"
#include "platform/gbk.h"

namespace lanyu::test {
namespace {

struct Rec {
    int32_t id;
    uint8_t cls = 255;
    QByteArray name = "winner";
    int32_t time = 0;
    QByteArray info = "info";
    int16_t v16 = 0;
    int32_t v32 = 0;
    std::vector<std::pair<uint16_t, int32_t>> goods = {};
};

void put32(Frame& f, int at_, int32_t v) {
    for (int i = 0; i < 4; ++i) f[at_ + i] = static_cast<uint8_t>(uint32_t(v) >> (8 * i));
}

// A command-94 frame of list kind 4 holding the records.
Frame Frame94(const std::vector<Rec>& recs, uint8_t kind = 4, uint8_t more = 0) {
    Frame f{};
    f[3] = 94;
    f[16] = kind;
    f[17] = more;
    f[18] = static_cast<uint8_t>(recs.size());
    int p = 19;
    for (const Rec& r : recs) {
        put32(f, p, r.id);
        std::copy(r.name.begin(), r.name.end(), f.begin() + p + 4);
        put32(f, p + 20, r.time);
        std::copy(r.info.begin(), r.info.end(), f.begin() + p + 24);
        f[p + 48] = uint8_t(r.v16);
        f[p + 49] = uint8_t(r.v16 >> 8);
        put32(f, p + 50, r.v32);
        f[p + 54] = static_cast<uint8_t>(r.goods.size());
        int e = p + 55;
        for (auto [id, n] : r.goods) {
            f[e] = uint8_t(id);
            f[e + 1] = uint8_t(id >> 8);
            put32(f, e + 2, n);
            e += 6;
        }
        f[e] = r.cls;
        p = e + 1;
    }
    return f;
}

class WinnersTest : public Economy2Test {
protected:
    std::vector<int32_t> ordinary() {
        std::vector<int32_t> ids;
        for (int i = 1; i <= 9; ++i) ids.push_back(c.st.economy.e2.winners.prizesorts(i).ID);
        return ids;
    }
    std::vector<int32_t> big() {
        std::vector<int32_t> ids;
        for (int i = 1; i <= 3; ++i) ids.push_back(c.st.economy.e2.winners.BigPrizes(i).ID);
        return ids;
    }
    void insert(int32_t id, uint8_t cls = 255) {
        PrizeRec r;
        r.ID = id;
        r.PrizeClass = cls;
        InsertPrizeRecord(c, r);
    }
};

TEST_F(WinnersTest, DecodesARecordFieldByField) {
    Rec r{77};
    r.name = toGbk("青竹客");
    r.time = 3600;
    r.info = toGbk("一等奖");
    r.v16 = -2;
    r.v32 = 123456;
    r.goods = {{5, 200}, {9, 1}};
    r.cls = 3;
    MsgDecode_94(c, Frame94({r}));
    const PrizeRec& got = c.st.economy.e2.winners.prizesorts(1);
    EXPECT_EQ(got.ID, 77);
    EXPECT_EQ(got.WinnerName, "青竹客");
    EXPECT_EQ(got.WinTime, 3600);
    EXPECT_EQ(got.InfoText, "一等奖");
    EXPECT_EQ(got.Value16, -2);
    EXPECT_EQ(got.Value32, 123456);
    EXPECT_EQ(got.ItemCount, 2);
    EXPECT_EQ(got.ItemIds, (std::vector<int32_t>{0, 5, 9}));
    EXPECT_EQ(got.ItemAmounts, (std::vector<int32_t>{0, 200, 1}));
    EXPECT_EQ(got.PrizeClass, 3);
}

TEST_F(WinnersTest, InfoTextIsShortenedAtItsEnd) {
    struct Case { QString info; QString shown; };
    const Case cases[] = {
        {QString(12, QChar(u'奖')), QString(11, QChar(u'奖')) + "..."},
        {QString(22, 'a') + "b", QString(22, 'a') + "..."},
        {QString(22, 'a'), QString(22, 'a')},
        {"短", "短"},
    };
    for (const Case& k : cases) {
        ResetPrizeWinners(c);
        Rec r{1};
        r.info = toGbk(k.info).left(24);
        MsgDecode_94(c, Frame94({r}));
        EXPECT_EQ(c.st.economy.e2.winners.prizesorts(1).InfoText, k.shown) << k.info.toStdString();
    }
}

TEST_F(WinnersTest, FrameKindAndMoreFlag) {
    MsgDecode_94(c, Frame94({Rec{5}}, 3, 255));
    EXPECT_EQ(c.st.economy.e2.winners.prizesorts(1).ID, 0);
    EXPECT_EQ(c.st.economy.prizeNeedUpdate, 0);
    MsgDecode_94(c, Frame94({Rec{5}}, 4, 255));
    EXPECT_EQ(c.st.economy.e2.winners.prizesorts(1).ID, 5);
    EXPECT_NE(c.st.economy.prizeNeedUpdate, 0);
}

TEST_F(WinnersTest, RecordsRunningPastTheFrameAreNotRead) {
    Frame f = Frame94({Rec{1}, Rec{2}, Rec{3}});  // 3 x 56 bytes from byte 19
    f[18] = 200;                                  // a count far beyond the frame
    MsgDecode_94(c, f);
    EXPECT_EQ(ordinary(), (std::vector<int32_t>{3, 2, 1, 0, 0, 0, 0, 0, 0}));
    Frame g = Frame94({Rec{9}});
    g[19 + 54] = 60;  // 60 goods entries cannot fit
    MsgDecode_94(c, g);
    EXPECT_EQ(ordinary()[0], 3);
}

TEST_F(WinnersTest, MergeKeepsTheNineNewestAndMovesBigPrizesAside) {
    for (int id = 1; id <= 9; ++id) insert(id * 10, id == 1 ? 2 : 255);
    EXPECT_EQ(ordinary(), (std::vector<int32_t>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
    insert(50);  // held already
    insert(5);   // older than all nine
    EXPECT_EQ(ordinary().back(), 10);
    EXPECT_EQ(big(), (std::vector<int32_t>{0, 0, 0}));
    insert(100);  // pushes 10 (class 2) out: it becomes a big prize
    EXPECT_EQ(ordinary(), (std::vector<int32_t>{100, 90, 80, 70, 60, 50, 40, 30, 20}));
    EXPECT_EQ(big(), (std::vector<int32_t>{10, 0, 0}));
    EXPECT_EQ(c.st.economy.e2.winners.BigPrizeCount, 1);
    // An older big prize skips the slot of its class and takes a free one.
    insert(4, 2);
    EXPECT_EQ(big(), (std::vector<int32_t>{10, 4, 0}));
    // With two big prizes held, the record moving from slot 7 to 8 is the one considered.
    insert(200, 255);
    EXPECT_EQ(big(), (std::vector<int32_t>{10, 4, 0}));
    EXPECT_EQ(ordinary(), (std::vector<int32_t>{200, 100, 90, 80, 70, 60, 50, 40, 30}));
}

TEST_F(WinnersTest, OlderRecordConsidersTheRowTheBigPrizesHide) {
    for (int id = 1; id <= 9; ++id) insert(id * 10, id == 1 ? 4 : 255);  // 10 is of a big class
    insert(1, 3);  // older than all: it becomes a big prize itself,
    // and row 9, which it now hides, offers its own record as well.
    EXPECT_EQ(big(), (std::vector<int32_t>{1, 10, 0}));
    insert(2, 255);  // an ordinary older record changes nothing
    EXPECT_EQ(big(), (std::vector<int32_t>{1, 10, 0}));
}

TEST_F(WinnersTest, RankingButtonAsksOnlyWhenNeeded) {
    bt_prizesort_Click(c);
    auto sent = sentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 94);
    EXPECT_EQ(sent[0][16] | sent[0][17] | sent[0][18] | sent[0][19], 0);
    EXPECT_TRUE(form->Pic_prizesort.Visible());
    bt_prizesort_Click(c);  // hides, sends nothing
    EXPECT_FALSE(form->Pic_prizesort.Visible());
    EXPECT_EQ(sentFrames().size(), 1u);
    bt_prizesort_Click(c);  // the list is still empty: asks again from 0
    EXPECT_EQ(sentFrames().size(), 2u);
    bt_prizesort_Click(c);
    MsgDecode_94(c, Frame94({Rec{0x01020304}}));
    bt_prizesort_Click(c);  // held records and no "more": no request
    EXPECT_EQ(sentFrames().size(), 2u);
    bt_prizesort_Click(c);
    c.st.economy.prizeNeedUpdate = 1;
    bt_prizesort_Click(c);
    sent = sentFrames();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ((std::vector<int>{sent[2][16], sent[2][17], sent[2][18], sent[2][19]}), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(WinnersTest, PrizeTextNamesCatalogueGoods) {
    auto& table = c.st.match.GoodsTable;
    table.resize(3);
    table[1].ItemId = 5;
    table[1].ItemName = "翡翠";
    table[1].ItemUnit = "个";
    table[2].ItemId = 3;
    table[2].ItemName = "香烟";
    table[2].ItemUnit = "根";
    PrizeRec r;
    r.ItemCount = 3;
    r.ItemIds = {0, 5, 99, 3};
    r.ItemAmounts = {0, 200, 1, 10};
    EXPECT_EQ(PrizeGoodsText(c, r), "翡翠200个 香烟10根 ");
    EXPECT_EQ(FindGoods(c, 99), -1);
}

}  // namespace
}  // namespace lanyu::test
