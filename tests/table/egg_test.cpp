// Eggs of the local seat: the eggs the hand can lay, the claim, and the egg
// laid once the server confirms it.
#include "claims_fixture.h"
#include "mainwindow/main_form.h"

namespace lanyu::test {
namespace {

// Tile codes keep the suit in the high nibble and the face in the low one. The honours take 0x11
// to 0x17, winds first, then dragons.
constexpr int W(int f) { return 0x40 + f; }
constexpr int T(int f) { return 0x20 + f; }
constexpr int B(int f) { return 0x80 + f; }
constexpr int kEast = 0x11, kSouth = 0x12, kWest = 0x13, kNorth = 0x14, kRed = 0x15, kGreen = 0x16,
              kWhite = 0x17;

// All 21 egg buttons are hidden at the start, so shownButtons counts only those the choice turns
// on.
class EggTest : public ClaimTest {
protected:
    void SetUp() override {
        ClaimTest::SetUp();
        for (int i = 0; i <= 20; ++i) form->FGang(i).setVisible(false);
    }
    // Row i of DaoPuTab holds three hand entry indexes. This returns the codes of those entries.
    std::vector<int> row(int i) {
        std::vector<int> v;
        for (int j = 0; j <= 2; ++j) v.push_back(me().mj(c.st.table.DaoPuTab(i)(j)).value);
        return v;
    }
    int shownButtons() {
        int n = 0;
        for (int i = 0; i <= 20; ++i) n += form->FGang(i).Visible();
        return n;
    }
};

// Rows list each possible egg as a three-tile row. The four winds give the four three-of-four
// combinations in order, before the dragon egg, and nines come before ones.
TEST_F(EggTest, ChoiceListsTheEggsTheHandCanLayInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        int laidHonour;  // HonourEggCount entry set to 1 first, -1 none
        std::vector<std::vector<int>> rows;
    };
    const Case cases[] = {
        {"all winds and dragons", {kEast, kSouth, kWest, kNorth, kRed, kGreen, kWhite}, -1,
         {{kEast, kSouth, kWest}, {kEast, kSouth, kNorth}, {kEast, kWest, kNorth}, {kSouth, kWest, kNorth},
          {kRed, kGreen, kWhite}}},
        {"nines before ones", {B(1), B(9), W(1), W(9), T(1), T(9), W(5)}, -1,
         {{T(9), W(9), B(9)}, {T(1), W(1), B(1)}}},
        {"a laid wind blocks every wind egg", {kEast, kSouth, kWest, kNorth, kRed, kGreen, kWhite, W(2)}, 3,
         {{kRed, kGreen, kWhite}, {}}},
        {"a laid dragon blocks only the dragons", {kEast, kSouth, kWest, kRed, kGreen, kWhite, W(2), W(3)}, 5,
         {{kEast, kSouth, kWest}, {}}},
        {"nothing", {kEast, kSouth, kRed, W(1), W(9)}, -1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // SetUp is run again so that each case starts from a fresh table.
        SetUp();
        deal(k.hand);
        // Index 3 counts one wind and index 5 one dragon. A count of 1 stands for an egg already
        // laid with that tile.
        if (k.laidHonour >= 0) me().HonourEggCount(k.laidHonour) = 1;
        ShowFGangChoice(c);
        std::vector<std::vector<int>> rows = k.rows;
        // A trailing empty row marks a case expected to have a single egg. It is dropped so that n
        // becomes 1 and the lone-egg branch runs.
        if (!rows.empty() && rows.back().empty()) rows.pop_back();  // a lone egg
        const int n = static_cast<int>(rows.size());
        for (int i = 0; i < n; ++i) EXPECT_EQ(row(i), rows[i]) << "row " << i;
        // A single egg is claimed straight away, with no buttons and no countdown.
        if (n == 1) {
            ASSERT_EQ(sent().size(), 1u);
            EXPECT_EQ(shownButtons(), 0);
            EXPECT_FALSE(c.st.net.CountdownOn);
            continue;
        }
        EXPECT_TRUE(sent().empty());
        // Several rows show three buttons each, start a countdown from 7 and hide the seven
        // operation buttons.
        EXPECT_EQ(shownButtons(), 3 * n);
        EXPECT_TRUE(c.st.net.CountdownOn);
        EXPECT_EQ(c.st.net.CountDown, 7);
        for (int i = 0; i <= 6; ++i) EXPECT_FALSE(form->Operation(i).Visible());
    }
}

TEST_F(EggTest, EggRowsStandSideBySideFromTheEggButtonAndRise) {
    deal({kEast, kSouth, kWest, kNorth});
    ShowFGangChoice(c);
    // Both scales are 0.8 of the hand tile size. Rows then rise 0.8 of that again, so each row is
    // 0.64 tile heights above the last.
    const double h = c.st.table.TileH(0) * 0.8, w = c.st.table.TileW(0) * 0.8;
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 2; ++j) {
            const Image& b = form->FGang(3 * i + j);
            EXPECT_DOUBLE_EQ(b.Top(), form->Operation(0).Top() - i * 0.8 * h);
            EXPECT_DOUBLE_EQ(b.Left(), form->Operation(3).Left() + j * w);
        }
}

TEST_F(EggTest, ALoneWindEggGoesOutAtOnceFromTheFirstOfEachTile) {
    // The hand starts at entry 4, so the two Easts are entries 6 and 9, and the claim is expected
    // to use entry 6.
    deal({W(1), W(2), kEast, kSouth, kWest, kEast});  // 东 at entries 6 and 9
    ShowFGangChoice(c);
    EXPECT_EQ(c.st.table.DaoPuTab(0)(0), 6);
    ASSERT_EQ(sent().size(), 1u);
    const SentClaim s = sent()[0];
    EXPECT_EQ(s.cmd, 7);
    // The first word is the egg op. The other three carry each tile code with 0x2000 set.
    EXPECT_EQ(s.value[0], 0x200);
    EXPECT_EQ(s.value[1], 0x2011);
    EXPECT_EQ(s.value[2], 0x2012);
    EXPECT_EQ(s.value[3], 0x2013);
    EXPECT_TRUE(c.st.shared.OperSent);
    // A wind egg is marked on the three wind-egg records.
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(me().WindEgg(i).status, 11);
    EXPECT_EQ(me().mj(1).status, 0) << "a wind egg books no meld entry";
    // The hand keeps every tile until the server confirms.
    EXPECT_EQ(concealed(), (std::vector<int>{W(1), W(2), kEast, kSouth, kWest, kEast}));
}

TEST_F(EggTest, OtherEggsAreBookedIntoTheNextMeldEntries) {
    deal({T(1), W(1), B(1), W(4)});
    // Entries 4, 5 and 6 are T(1), W(1) and B(1). They are copied in order to meld entries 1 to 3,
    // so entry 2 holds W(1) and the cursor ends at 3.
    SendFengGang(c, 4, 5, 6);
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(me().mj(m).status, 11);
    EXPECT_EQ(me().mj(2).value, W(1));
    EXPECT_EQ(me().WindEgg(0).status, 0);
    EXPECT_EQ(me().MeldCursor, 3);
}

TEST_F(EggTest, FaultWhileChoosingEndsTheClient) {
    deal({kEast, kSouth, kWest});
    // The three entries are also turned into dragons, which is the egg the failing choice then
    // tries to copy.
    me().MeldCursor = 18;  // no room for the copies
    me().mj(4).value = kRed;
    me().mj(5).value = kGreen;
    me().mj(6).value = kWhite;
    EXPECT_THROW(ShowFGangChoice(c), ClientEnded);
}

// Each case lays one confirmed egg. The test then moves the counters on as the confirmation
// handler would, and checks that the hand closed up around the three removed tiles.
TEST_F(EggTest, ConfirmedEggLeavesTheHandClosedAndTheBookkeepingSet) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        int p1, p2, p3;
        std::vector<int> rest;
    };
    const Case cases[] = {
        {"wind, out of order", {W(2), kWest, W(3), kEast, W(4), kSouth, W(5)}, 7, 9, 5, {W(2), W(3), W(4), W(5)}},
        {"wind at the right end", {W(2), W(3), kEast, kSouth, kWest}, 6, 7, 8, {W(2), W(3)}},
        {"dragon, adjacent", {W(2), kRed, kGreen, kWhite, W(5)}, 5, 6, 7, {W(2), W(5)}},
        {"dragon at the left end", {kRed, kGreen, kWhite, W(5), W(6)}, 4, 5, 6, {W(5), W(6)}},
        {"dragon at the right end", {W(5), W(6), kRed, kGreen, kWhite}, 6, 7, 8, {W(5), W(6)}},
        {"幺, spread", {T(1), W(3), W(1), W(4), B(1), W(6)}, 4, 6, 8, {W(3), W(4), W(6)}},
        {"九", {T(9), W(9), B(9), W(2)}, 4, 5, 6, {W(2)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        deal(k.hand);
        // A wind is a code whose suit nibble is 1 and whose face is at most 4.
        const bool wind = (me().mj(k.p1).value & 0xF) <= 4 && (me().mj(k.p1).value >> 4) == 1;
        SendFengGang(c, static_cast<int16_t>(k.p1), static_cast<int16_t>(k.p2), static_cast<int16_t>(k.p3));
        // The first tile's slot is read before the layout, which moves the entries.
        const int firstImage = me().mj(k.p1).image;
        ShowDaoPu(c, static_cast<int16_t>(k.p1), static_cast<int16_t>(k.p2), static_cast<int16_t>(k.p3));
        // What the confirmation handler does next.
        if (wind) {
            me().WindEggCount = 3;
        } else {
            me().First += 3;
            me().MeldCursor += 3;
        }
        me().sum -= 3;

        EXPECT_EQ(concealed(), k.rest);
        expectRowInPlace();
        EXPECT_EQ(c.st.table.TileW(0), W48());
        // Laid tiles step 45 scaled, rounded, minus 2 scaled units. Wind eggs start one step to
        // the left of the hand, and other eggs fill meld places 3 to 5.
        const float step = Nearest(45 * X()) - 2 * X();
        if (wind) {
            EXPECT_FLOAT_EQ(form->MJ_Image(firstImage).Left(), me().HandLeft - step) << "drawn in the order given";
            // HonourEggImg is indexed by face minus 1. In the first case entry 7 holds East, face
            // 1, index 0.
            EXPECT_EQ(me().HonourEggImg((k.hand[k.p1 - 4] & 0xF) - 1)(0), firstImage);
        } else {
            for (int m = 1; m <= 3; ++m)
                EXPECT_FLOAT_EQ(form->MJ_Image(me().mj(m).image).Left(), me().HandLeft + (m + 2) * step);
        }
    }
}

TEST_F(EggTest, EggBookkeepingCountsEachTileOnce) {
    deal({kEast, kSouth, kWest});
    // A count already present for a tile outside the egg must stay as it is.
    me().HonourEggCount(3) = 7;  // 北 is not in the egg
    SendFengGang(c, 4, 5, 6);
    ShowDaoPu(c, 4, 5, 6);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(me().HonourEggCount(i), 1);
    EXPECT_EQ(me().HonourEggCount(3), 7);

    // The second half starts a new table to check the 幺 counts in the same way.
    SetUp();
    deal({T(1), W(1), B(1)});
    me().YaoEggCount(0) = 9;
    SendFengGang(c, 4, 5, 6);
    ShowDaoPu(c, 4, 5, 6);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(me().YaoEggCount(s), 1);
    EXPECT_EQ(me().YaoEggImg(1)(0), 105);
    // Index 0 is outside the three suits and keeps its earlier value.
    EXPECT_EQ(me().YaoEggCount(0), 9);
}

TEST_F(EggTest, ATileThatBeginsNoEggChangesNothing) {
    // W(5) starts no egg, so the layout leaves the hand and its row as dealt.
    deal({W(5), kRed, kGreen});
    ShowDaoPu(c, 4, 5, 6);
    EXPECT_EQ(concealed(), (std::vector<int>{W(5), kRed, kGreen}));
    expectRowInPlace();
}

}  // namespace
}  // namespace lanyu::test
