// Chi and peng of the local seat: the claim that goes out and the meld laid
// once the server confirms it.
#include "claims_fixture.h"
#include "mainwindow/main_form.h"

namespace lanyu::test {
namespace {

class ChiPengTest : public ClaimTest {
protected:
    // What the confirmation handler does after the layout.
    void confirmMeld() {
        // The claimed discard came from outside the hand, so only two concealed tiles leave; First
        // then skips the three entries the meld now holds.
        me().sum -= 2;
        me().First += 3;
        me().MeldCursor += 3;
    }
};

// A tile code is a suit base plus its face 1–9; for example, W(5) is 0x45.
constexpr int W(int f) { return 0x40 + f; }  // 万
constexpr int T(int f) { return 0x20 + f; }  // 条
constexpr int B(int f) { return 0x80 + f; }  // 筒
constexpr int kEast = 0x11, kSouth = 0x12, kRed = 0x15, kGreen = 0x16, kWhite = 0x17;

TEST_F(ChiPengTest, ChiChoiceFindsEveryWayAndSendsALoneOneAtOnce) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        int claimed;
        std::vector<std::pair<int, int>> options;  // tile codes of each pair
        std::vector<int> secondOfFace;             // entries that must be the later of two equal tiles
    };
    const Case cases[] = {
        {"three ways", {W(3), W(4), W(6), W(7), T(1), kEast}, W(5), {{W(3), W(4)}, {W(4), W(6)}, {W(6), W(7)}}, {}},
        {"later of two fours", {W(3), W(4), W(4), W(6), B(2)}, W(5), {{W(3), W(4)}, {W(4), W(6)}}, {W(4)}},
        {"a one only upward", {T(2), T(3), T(4), W(2), W(3)}, T(1), {{T(2), T(3)}}, {}},
        {"a nine only downward", {B(7), B(8), B(6), T(8)}, B(9), {{B(7), B(8)}}, {}},
        {"dragons, never winds", {kEast, kSouth, kRed, kGreen, W(1)}, kWhite, {{kRed, kGreen}}, {}},
        {"no neighbour", {W(1), W(9), T(5)}, W(5), {}, {}},
        {"a lone tile of the suit", {W(4), T(5), kEast}, W(5), {}, {}},
        {"no tile of the suit", {T(4), T(5), kEast}, W(5), {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Runs SetUp again so each case starts from a fresh table and an empty send ring.
        SetUp();
        c.st.net.SendRead = c.st.net.SendWrite = 0;
        c.st.shared.OperSent = false;
        c.st.net.CountdownOn = false;
        // Hides all six chi buttons, so any button visible afterwards was shown by ShowChiChoice.
        for (int i = 0; i <= 5; ++i) form->Chi(i).setVisible(false);
        deal(k.hand);
        discard(k.claimed);
        ShowChiChoice(c, static_cast<int16_t>(k.claimed));

        const auto& t = c.st.table;
        const int n = static_cast<int>(k.options.size());
        // With exactly one way, the claim goes out at once: cmd 7, the fixture's seat 4, extra
        // equal to FrameByte7 (0x5A), value[0] 4, then the two hand tiles and the discard, each
        // ORed with 0x2000.
        if (n == 1) {
            ASSERT_EQ(sent().size(), 1u);
            const SentClaim s = sent()[0];
            EXPECT_EQ(s.cmd, 7);
            EXPECT_EQ(s.seat, 4);
            EXPECT_EQ(s.extra, 0x5A);
            EXPECT_EQ(s.value[0], 4);
            EXPECT_EQ(s.value[1], 0x2000 | k.options[0].first);
            EXPECT_EQ(s.value[2], 0x2000 | k.options[0].second);
            EXPECT_EQ(s.value[3], 0x2000 | k.claimed);
            // The pair's two entries are recorded left to right.
            EXPECT_LT(t.ChiPos(0), t.ChiPos(1));
            EXPECT_TRUE(c.st.shared.OperSent);
            EXPECT_FALSE(c.st.net.CountdownOn);
            EXPECT_FALSE(form->Chi(0).Visible());
            EXPECT_FALSE(form->Operation(0).Visible());
            continue;
        }
        EXPECT_TRUE(sent().empty());
        EXPECT_FALSE(c.st.shared.OperSent);
        // Option i takes ChiPos entries 2i and 2i+1; for "three ways" these are W3 W4, W4 W6, W6
        // W7.
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(me().mj(t.ChiPos(2 * i)).value, k.options[i].first) << "option " << i;
            EXPECT_EQ(me().mj(t.ChiPos(2 * i + 1)).value, k.options[i].second) << "option " << i;
        }
        // In "later of two fours", the hand sits at entries 4–8 as W3 W4 W4 W6 B2; the chosen four
        // must be entry 6, the one followed by W6.
        for (int face : k.secondOfFace)
            for (int i = 0; i < 2 * n; ++i)
                if (me().mj(t.ChiPos(i)).value == face) EXPECT_EQ(me().mj(t.ChiPos(i) + 1).value & 0xFF, W(6));
        // Button i is shown exactly when i < 2n, so with no option all six stay hidden.
        for (int i = 0; i <= 5; ++i) EXPECT_EQ(form->Chi(i).Visible(), i < 2 * n) << "button " << i;
        // With several options or none the half countdown answers for the player.
        EXPECT_TRUE(c.st.net.CountdownOn);
        // Half of the fixture's ActionTime of 15, with integer division, gives 7.
        EXPECT_EQ(c.st.net.CountDown, 7);
    }
}

TEST_F(ChiPengTest, ChiButtonsRiseInRowsOfTwoFromThePengButton) {
    deal({W(3), W(4), W(6), W(7)});
    discard(W(5));
    ShowChiChoice(c, W(5));
    // Buttons are 0.8 of the scaled 48×78 tile; button i sits in row i/2 and column i%2. For
    // example, button 3 is one column right of Operation(1) and 0.8·h above Operation(0).
    const double h = 0.8 * Nearest(78 * Y()), w = 0.8 * Nearest(48 * X());
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const Image& b = form->Chi(i);
        EXPECT_DOUBLE_EQ(b.Height(), h);
        EXPECT_DOUBLE_EQ(b.Width(), w);
        EXPECT_DOUBLE_EQ(b.Top(), form->Operation(0).Top() - (i / 2) * 0.8 * h);
        EXPECT_DOUBLE_EQ(b.Left(), form->Operation(1).Left() + (i % 2) * w);
        EXPECT_TRUE(b.Enabled());
    }
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(form->Operation(i).Visible());
}

TEST_F(ChiPengTest, SendersBookTheMeldAndLeaveTheCountersAlone) {
    deal({W(2), W(3), W(7), W(7), T(5)});
    discard(W(7));
    SendPeng(c, W(7));
    ASSERT_EQ(sent().size(), 1u);
    // Peng goes out as 8, followed by the claimed tile three times: 0x2047 is 0x2000 | W(7).
    EXPECT_EQ(sent()[0].value[0], 8);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(sent()[0].value[i], 0x2047);
    // The two W7 entries are 6 and 7 in the hand dealt from entry 4, so their pictures are slots
    // 106 and 107; the discard keeps slot 60.
    EXPECT_EQ(me().mj(1).image, 106);
    EXPECT_EQ(me().mj(2).image, 107);
    EXPECT_EQ(me().mj(3).image, 60);
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(me().mj(m).status, 3);
    // Sending books only the meld entries; First, sum and MeldCursor wait for the confirmation.
    EXPECT_EQ(me().First, 4);
    EXPECT_EQ(me().sum, 5);
    EXPECT_EQ(me().MeldCursor, 3);
    EXPECT_EQ(me().mj(6).status, 0) << "the hand entries keep their status";

    c.st.net.SendRead = c.st.net.SendWrite = 0;
    // A chi from entries 4 and 5 rebooks the same meld entries with status 2 in place of peng's 3.
    SendChi(c, 4, 5);
    EXPECT_EQ(sent()[0].value[0], 4);
    EXPECT_EQ(sent()[0].value[3], 0x2047) << "the claimed discard comes last";
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(me().mj(m).status, 2);
}

TEST_F(ChiPengTest, PengWithoutThePairAnswersWithAPass) {
    deal({W(2), W(3), W(7), T(5)});
    discard(W(7));
    SendPeng(c, W(7));
    ASSERT_EQ(sent().size(), 1u);
    // Without two matching tiles in hand, the peng is answered with code 1, but OperSent is still
    // set.
    EXPECT_EQ(sent()[0].value[0], 1);
    EXPECT_TRUE(c.st.shared.OperSent);
    EXPECT_EQ(me().mj(3).status, 0) << "nothing booked";
}

TEST_F(ChiPengTest, ConfirmedChiLaysTheMeldAndClosesTheHand) {
    struct Case { int first, second; };
    // Claimed tiles apart, adjacent, and at the very left of the hand.
    const Case cases[] = {{6, 9}, {7, 8}, {4, 5}, {10, 13}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.first << "," << k.second);
        SetUp();
        c.st.table.MeldCount = 0;
        deal({W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9), T(1)});
        discard(W(5));
        std::vector<int> rest = concealed();
        // The later entry is erased first so the earlier index stays valid; subtracting 4 turns an
        // entry into an index of rest.
        rest.erase(rest.begin() + (k.second - 4));
        rest.erase(rest.begin() + (k.first - 4));
        SendChi(c, static_cast<int16_t>(k.first), static_cast<int16_t>(k.second));
        BoundedArray<int16_t, 0, 2> p;
        // SendChi put the two hand tiles in meld entries 1 and 2; the discard completes the meld.
        p(0) = me().mj(1).value, p(1) = me().mj(2).value, p(2) = W(5);
        ShowChi(c, static_cast<int16_t>(k.first), static_cast<int16_t>(k.second), p);
        confirmMeld();

        EXPECT_EQ(concealed(), rest);
        expectRowInPlace();
        const int w = Nearest(45 * X());
        for (int m = 1; m <= 3; ++m) {
            const Image& tile = form->MJ_Image(me().mj(m).image);
            // Meld tiles are 45X wide and overlap by 2X each; entry 1 starts three steps in, at
            // HandLeft + 3·(w − 2X).
            EXPECT_FLOAT_EQ(tile.Left(), me().HandLeft + (m + 2) * (w - 2 * X()));
            EXPECT_DOUBLE_EQ(tile.Top(), me().HandTop);
            EXPECT_DOUBLE_EQ(tile.Width(), w);
            EXPECT_DOUBLE_EQ(tile.Height(), Nearest(60 * Y()));
        }
        // TileW(0) must still be the 48-wide hand tile after the meld is laid.
        EXPECT_EQ(c.st.table.MeldCount, 0) << "a suited chi has no tile face down";
        EXPECT_EQ(c.st.table.TileW(0), W48());
    }
}

TEST_F(ChiPengTest, DragonChiLaysTheClaimedTileFaceDownAndListsIt) {
    // The face-down list already holds one entry, so the dragon meld must land at index 1.
    c.st.table.MeldCount = 1;
    deal({W(1), kRed, kGreen, T(3)});
    discard(kWhite);
    SendChi(c, 5, 6);
    BoundedArray<int16_t, 0, 2> p;
    p(0) = kRed, p(1) = kGreen, p(2) = kWhite;
    ShowChi(c, 5, 6, p);
    EXPECT_EQ(c.st.table.MeldCount, 2);
    EXPECT_EQ(c.st.table.MeldImgB(1), 60);
    EXPECT_EQ(c.st.table.MeldImgA(1), kWhite);
}

TEST_F(ChiPengTest, ConfirmedPengShiftsAroundThePairAndWithdrawsAnEggAddition) {
    struct Case {
        int claimed, lastDiscard;
        // HonourEggCount(4) is the count; HonourEggImg(4)(count−1) gets slot 60, the picture of
        // the discard.
        int eggCount;      // of 中 at seat 2, newest copy on the claimed picture
        int expectCount;
    };
    const Case cases[] = {
        {kRed, kRed, 2, 1},
        {kRed, kRed, 1, 1},     // a first copy stays
        {kRed, kGreen, 2, 2},   // not the last discard
        {W(7), W(7), 2, 2},     // suited: no egg
    };
    for (const Case& k : cases) {
        SetUp();
        // The claimed tile is dealt as a pair into entries 5 and 6, so rest is the hand without
        // them.
        deal({W(2), k.claimed, k.claimed, W(9), T(5)});
        discard(k.lastDiscard);
        PlayerRec& other = c.st.shared.custom(2);
        other.HonourEggCount(4) = static_cast<int16_t>(k.eggCount);
        other.HonourEggImg(4)(k.eggCount - 1) = 60;
        std::vector<int> rest = {W(2), W(9), T(5)};
        SendPeng(c, static_cast<int16_t>(k.claimed));
        BoundedArray<int16_t, 0, 2> p;
        p(0) = p(1) = p(2) = static_cast<int16_t>(k.claimed);
        ShowPeng(c, p);
        confirmMeld();
        EXPECT_EQ(concealed(), rest);
        expectRowInPlace();
        // The count drops only when the claimed honour is the last discard and the count is above
        // 1.
        EXPECT_EQ(other.HonourEggCount(4), k.expectCount);
    }
}

TEST_F(ChiPengTest, ConfirmedPengWithoutThePairIsAFault) {
    deal({W(2), W(7), W(9)});
    BoundedArray<int16_t, 0, 2> p;
    p(0) = p(1) = p(2) = W(7);
    EXPECT_THROW(ShowPeng(c, p), RuntimeFault);
    // The throw leaves the concealed tiles exactly as dealt.
    EXPECT_EQ(concealed(), (std::vector<int>{W(2), W(7), W(9)}));
}

TEST_F(ChiPengTest, TingAndHuGoOutWithoutTiles) {
    const std::pair<void (*)(Client&), int> cases[] = {{SendTing, 2}, {SendHu, 0x80}};
    for (const auto& [send, op] : cases) {
        c.st.net.SendRead = c.st.net.SendWrite = 0;
        c.st.shared.OperSent = false;
        send(c);
        ASSERT_EQ(sent().size(), 1u);
        const SentClaim s = sent()[0];
        EXPECT_EQ(s.cmd, 7);
        EXPECT_EQ(s.value[0], op);
        // Ting (2) and Hu (0x80) carry no tiles, so all three tile fields are zero.
        EXPECT_EQ(s.value[1] | s.value[2] | s.value[3], 0);
        EXPECT_TRUE(c.st.shared.OperSent);
    }
}

}  // namespace
}  // namespace lanyu::test
