// Kongs of the local seat: the candidates, the claim, and the meld laid once
// the server confirms it.
#include "claims_fixture.h"
#include "mainwindow/main_form.h"

namespace lanyu::test {
namespace {

// Same code helpers as the egg tests: suit in the high nibble, face in the low one.
constexpr int W(int f) { return 0x40 + f; }
constexpr int T(int f) { return 0x20 + f; }
constexpr int B(int f) { return 0x80 + f; }
constexpr int kEast = 0x11, kSouth = 0x12, kRed = 0x15, kGreen = 0x16, kWhite = 0x17;

class KongTest : public ClaimTest {
public:
    void offer(int mask) {
        c.st.table.OperMask = static_cast<int16_t>(mask);
        c.st.shared.TurnState = 2;
        c.st.shared.OperSent = false;
        c.st.net.SendRead = c.st.net.SendWrite = 0;
    }
    // Counts at indexes 4 to 6 mark the dragon egg as laid, and 0 to 2 the wind egg.
    void layDragonEgg() {
        for (int i = 4; i <= 6; ++i) me().HonourEggCount(i) = 1;
    }
    void layWindEgg() {
        for (int i = 0; i <= 2; ++i) me().HonourEggCount(i) = 1;
    }
    // A peng of tile in meld entries 1 to 3.
    void layPeng(int tile) {
        // Status 3 and images 51 to 53 mark the meld. The cursor then moves past it and the hand
        // starts at entry 7.
        for (int m = 1; m <= 3; ++m) me().mj(m) = MJEntry{3, static_cast<int16_t>(tile), static_cast<int16_t>(50 + m)};
        me().MeldCursor = 6;
        me().First = 7;
    }
    // Reads the tile code at each entry GangPos points to, in candidate order.
    std::vector<int> candidates(int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(me().mj(c.st.table.GangPos(i)).value);
        return v;
    }
    int shownButtons() {
        int n = 0;
        for (int i = 0; i <= 4; ++i) n += form->Gang(i).Visible();
        return n;
    }
};

// Masks 0x10, 0x20 and 0x40 allow a kong on the discard, a concealed kong and an addition. A
// single candidate is claimed at once, and several show buttons.
TEST_F(KongTest, CandidatesComeInTheirOrderAndALoneOneIsClaimedAtOnce) {
    struct Case {
        const char* name;
        int mask;
        std::vector<int> hand;
        int discard;
        void (KongTest::*lay)();
        std::vector<int> expect;  // tile of each candidate; one alone is claimed
        int op;                   // op of the claim when one is claimed
    };
    const Case cases[] = {
        {"on the discard", 0x10, {W(1), W(5), W(5), W(5), T(2)}, W(5), nullptr, {W(5)}, 0x10},
        {"two concealed", 0x20, {B(2), B(2), B(2), B(2), W(7), W(7), W(7), W(7), kEast}, 0, nullptr, {B(2), W(7)}, 0},
        {"concealed and added, one found", 0x60, {W(3), W(3), W(3), W(3), T(9)}, 0, nullptr, {W(3)}, 0x20},
        {"dragon egg additions, 中 before 白", 0x40, {W(1), kRed, kWhite}, 0, &KongTest::layDragonEgg,
         {kRed, kWhite}, 0},
        {"no wind kong beside a wind egg", 0x20, {W(1), kEast, kEast, kEast, kEast}, 0, &KongTest::layWindEgg, {}, 0},
        {"nothing fits", 0x10, {W(1), W(5), W(5), T(2)}, W(5), nullptr, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        offer(k.mask);
        for (int i = 0; i <= 4; ++i) form->Gang(i).setVisible(false);
        deal(k.hand);
        discard(k.discard);
        // The egg helpers run after the deal, so the laid counts stand beside the dealt hand.
        if (k.lay) (this->*k.lay)();
        const std::vector<int> before = concealed();
        ShowGangChoice(c);

        if (k.expect.size() == 1) {
            ASSERT_EQ(sent().size(), 1u);
            EXPECT_EQ(sent()[0].value[0], k.op);
            // Each of the three claim words carries the tile with 0x2000 set.
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(sent()[0].value[i], 0x2000 | k.expect[0]);
            EXPECT_TRUE(c.st.shared.OperSent);
            EXPECT_EQ(concealed(), before) << "the hand waits for the server";
            EXPECT_EQ(shownButtons(), 0);
            // The claimed tile is already booked two entries before MeldCursor, while the hand
            // itself waits.
            EXPECT_EQ(me().mj(me().MeldCursor - 2).value, k.expect[0]);
            continue;
        }
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(candidates(static_cast<int>(k.expect.size())), k.expect);
        EXPECT_EQ(shownButtons(), static_cast<int>(k.expect.size()));
        EXPECT_TRUE(c.st.net.CountdownOn);
        EXPECT_EQ(c.st.net.CountDown, 7);
        for (int i = 0; i <= 6; ++i) EXPECT_FALSE(form->Operation(i).Visible());
    }
}

TEST_F(KongTest, GangButtonsStackUpFromTheClaimRowAtTheEggButton) {
    offer(0x20);
    deal({B(2), B(2), B(2), B(2), W(7), W(7), W(7), W(7)});
    ShowGangChoice(c);
    const double h = c.st.table.TileH(0) * 0.8;
    for (int i = 0; i <= 1; ++i) {
        // Each button rises 0.8 of a 0.8-scaled tile height above the last, all at the egg
        // button's Left.
        EXPECT_DOUBLE_EQ(form->Gang(i).Top(), form->Operation(0).Top() - i * h * 0.8);
        EXPECT_DOUBLE_EQ(form->Gang(i).Left(), form->Operation(3).Left());
    }
}

// Mask 0x70 allows all three kinds. The hand holds four W(4), three T(6) beside a T(6) peng, and a
// W(4) discard.
TEST_F(KongTest, AutomaticPlayerClaimsTheFirstCandidateQuietly) {
    offer(0x70);
    deal({W(4), W(4), W(4), W(4), T(6), T(6), T(6)});
    layPeng(T(6));  // moves the hand to start at entry 7
    // The deal is repeated after layPeng because the hand now starts at entry 7.
    deal({W(4), W(4), W(4), W(4), T(6), T(6), T(6)});
    discard(W(4));
    // TurnState 3 is the automatic player: it claims without buttons or a countdown.
    c.st.shared.TurnState = 3;
    ShowGangChoice(c);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].value[0], 0x40) << "the peng addition comes first";
    EXPECT_EQ(sent()[0].value[3], 0x2026);
    // The addition's second word is 0, unlike the other claims, which fill all three tile words.
    EXPECT_EQ(sent()[0].value[1], 0);
    EXPECT_EQ(me().mj(me().MeldCursor - 2).status, 6);
    EXPECT_EQ(shownButtons(), 0);
}

TEST_F(KongTest, ManyCandidatesKeepToTheButtonsThereAre) {
    // Every egg laid and a hand full of additions: more candidates than buttons.
    offer(0x40);
    // With every egg laid and many addition tiles, there are more candidates than the five Gang
    // buttons.
    for (int i = 0; i <= 6; ++i) me().HonourEggCount(i) = 1;
    for (int s = 1; s <= 3; ++s) me().YaoEggCount(s) = me().JiuEggCount(s) = 1;
    deal({kEast, kSouth, kRed, kGreen, kWhite, T(1), W(1), B(1), T(9), W(9)});
    ShowGangChoice(c);
    EXPECT_EQ(shownButtons(), 5);
    // Dragons come before winds among the additions.
    EXPECT_EQ(candidates(5), (std::vector<int>{kRed, kGreen, kWhite, kEast, kSouth}));
}

// Masks are tried by kind. 0x30 with a T(2) that is not the discard skips the discard kong and
// claims the concealed one. A tile of 0, or a tile the mask cannot form, sends nothing.
TEST_F(KongTest, AutoGangClaimsTheNamedTileByTheFirstKindThatFits) {
    struct Case { int mask; int tile; int discard; int op; };
    const Case cases[] = {
        {0x10, W(5), W(5), 0x10},
        {0x30, T(2), W(5), 0x20},  // not the discard: the concealed kong
        {0x40, W(5), 0, 0x40},
        {0x20, B(9), 0, 0},        // the hand has no such kong
        {0x10, 0, W(5), 0},
    };
    for (const Case& k : cases) {
        SetUp();
        offer(k.mask);
        deal({W(5), W(5), W(5), T(2), T(2), T(2), T(2), B(9)});
        discard(k.discard);
        AutoGang(c, static_cast<int16_t>(k.tile));
        if (k.op == 0) {
            EXPECT_TRUE(sent().empty());
            continue;
        }
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0].value[0], k.op);
        EXPECT_EQ(sent()[0].value[3], 0x2000 | k.tile);
        // GangPos(0) points at an entry holding the named tile.
        EXPECT_EQ(me().mj(c.st.table.GangPos(0)).value, k.tile);
    }
}

TEST_F(KongTest, ClaimWordsKeepTheCodesUpperBits) {
    // 0x2000 is combined with the full code 0x345, not just its low byte.
    deal({0x345, 0x45, 0x45});
    SendKong10(c, 4);
    EXPECT_EQ(sent()[0].value[1], 0x2345);
}

TEST_F(KongTest, FaultWhileChoosingEndsTheClient) {
    offer(0x20);
    // The code 0x4F is used as a face no tile has, and the fault ends the client.
    deal({0x4F, 0x4F, 0x4F, 0x4F});  // a face no tile has
    EXPECT_THROW(ShowGangChoice(c), ClientEnded);
}

// After the layout the confirmation handler moves the counters on.
struct Confirm { int sum, first, cursor; };

// For each kind the meld is laid, and the counters are then moved as the confirmation handler
// would. A discard kong takes three hand tiles, a concealed kong four, and an addition one. The
// first two move First and MeldCursor by 3.
TEST_F(KongTest, ConfirmedKongsLayTheMeldAndCloseTheHand) {
    enum Kind { OnDiscard, Concealed, Added };
    struct Case { Kind kind; std::vector<int> hand; int pos; std::vector<int> rest; };
    const Case cases[] = {
        {OnDiscard, {W(1), W(2), W(2), W(2), W(3), W(4), W(5)}, 5, {W(1), W(3), W(4), W(5)}},
        {OnDiscard, {W(2), W(2), W(2), W(3), W(4)}, 4, {W(3), W(4)}},
        {Concealed, {W(1), W(2), W(2), W(2), W(2), W(3), W(4)}, 5, {W(1), W(3), W(4)}},
        {Concealed, {W(2), W(2), W(2), W(2), W(3), W(4)}, 4, {W(3), W(4)}},
        {Added, {W(1), W(2), W(3), W(4)}, 5, {W(1), W(3), W(4)}},
        {Added, {W(1), W(2), W(3), W(4)}, 7, {W(1), W(2), W(3)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kind << " at " << k.pos);
        SetUp();
        deal(k.hand);
        // Only a discard kong gets its tile put out as the discard.
        discard(k.kind == OnDiscard ? me().mj(k.pos).value : 0);
        BoundedArray<int16_t, 0, 2> p;
        // All three entries of p hold the kong tile, which is given to the layout.
        p(0) = p(1) = p(2) = me().mj(k.pos).value;
        const int16_t pos = static_cast<int16_t>(k.pos);
        // The slot is read before the layout, because for a concealed kong MJlp changes and names
        // the fourth tile.
        const int discardSlot = c.st.table.MJlp;
        Confirm step{};
        switch (k.kind) {
        case OnDiscard: SendKong10(c, pos); ShowKong10(c, pos, p); step = {-3, 3, 3}; break;
        case Concealed: SendKong20(c, pos); ShowKong20(c, pos, p); step = {-4, 3, 3}; break;
        case Added: SendKong40(c, pos); ShowKong40(c, pos); step = {-1, 0, 0}; break;
        }
        me().sum += step.sum;
        me().First += step.first;
        me().MeldCursor += step.cursor;
        EXPECT_EQ(concealed(), k.rest);
        expectRowInPlace();
        EXPECT_EQ(c.st.table.TileW(0), W48());
        if (k.kind == Added) {
            // An addition leaves its tile as the last discard, and MJlp points at meld entry 1's
            // image.
            EXPECT_EQ(c.st.table.LastDiscardTile, p(0));
            EXPECT_EQ(c.st.table.MJlp, me().mj(1).image);
            continue;
        }
        const int w = Nearest(45 * X());
        for (int m = 1; m <= 3; ++m)
            EXPECT_FLOAT_EQ(form->MJ_Image(me().mj(m).image).Left(), me().HandLeft + (m + 2) * (w - 2 * X()));
        // The fourth tile is the discard slot for a discard kong, and for a concealed kong it is
        // the slot MJlp names after the layout.
        const int fourth = k.kind == OnDiscard ? discardSlot : c.st.table.MJlp;
        EXPECT_DOUBLE_EQ(form->MJ_Image(fourth).Left(), form->MJ_Image(me().mj(2).image).Left());
        // The fourth tile sits above the middle meld tile, 18 scaled units up, and is stacked in
        // front of it.
        EXPECT_FLOAT_EQ(form->MJ_Image(fourth).Top(), me().HandTop - 18 * Y());
        EXPECT_GT(zIndex(form->MJ_Image(fourth)), zIndex(form->MJ_Image(me().mj(2).image)));
    }
}

}  // namespace
}  // namespace lanyu::test
