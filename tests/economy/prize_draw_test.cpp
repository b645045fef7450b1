// The prize draw's states, the pool rolling in on the manual clock, the
// prize notices and the request of command 95.
#include "economy/award_controls.h"
#include "economy_fixture.h"

namespace lanyu::test {
namespace {

class PrizeTest : public EconomyTest {
protected:
    // at() throws std::out_of_range for an index past the built places, so a call made before
    // InitPrizeChipUI has filled APNG_prizenum fails loudly instead of reading past the end.
    APNG& place(int k) { return *f().APNG_prizenum.at(static_cast<size_t>(k)); }
    // Which of the eleven places show, as a string of 0 and 1 from place 0.
    QString shownPlaces() {
        QString s;
        // Place 0 is the leftmost character, so "00000001111" means only places 7 to 10 show.
        for (int k = 0; k <= 10; ++k) s += place(k).isHidden() ? '0' : '1';
        return s;
    }
    // The pool labels as they read, "." for a hidden one.
    QString pool() {
        QString s;
        // Every one of the twelve labels adds one character: its caption when visible, or "." when
        // hidden. An amount of 9999 on labels 8 to 11 therefore reads "........9999".
        for (int i = 0; i <= 11; ++i) s += f().Lb_prize(i).Visible() ? f().Lb_prize(i).Caption() : ".";
        return s;
    }
    // Steps the pool roll as the pump does, every 50 ms, until it has settled.
    int rollPool() {
        int ticks = 0;
        // The 10000-tick cap is 500 s of manual clock. It stops a roll that never settles from
        // hanging the run, and the returned count lets a test check how long the roll took.
        while (c.st.economy.PrizeAniOn != 0 && ticks < 10000) {
            advance(50);
            // Each refresh sees the 50 ms the clock just moved, as the pump's own tick would.
            RefreshPrizePool(c);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(PrizeTest, LayoutRunsTwiceWithElevenQuietPlaces) {
    InitPrizeChipUI(c);
    ASSERT_EQ(f().APNG_prizenum.size(), 11u);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_TRUE(place(k).isHidden());
        EXPECT_FALSE(place(k).running());
        // The places sit 40 px apart, starting 140 px right of APNG_prize. Place 0 is at +140 and
        // place 10 at +540.
        EXPECT_EQ(place(k).Left(), f().APNG_prize->Left() + 140 + 40 * k);
    }
    EXPECT_TRUE(f().APNG_prize->isHidden());
    EXPECT_TRUE(f().Pic_prize.Visible());
    EXPECT_FALSE(f().Pic_buy.Visible());
    EXPECT_EQ(c.st.economy.bets.MaxChip, 0);
}

TEST_F(PrizeTest, DrawResultNotices) {
    struct Case {
        const char* text;
        double won;
        bool running;
    };
    // Field 1 is the amount and field 3 the jade amount, whatever fields 0, 2 or 4 hold. 999 stays
    // below the amount that starts the draw, 1000 starts it, and 25000 starts it even with the
    // text fields around it.
    for (const Case& k : {Case{"0;999;0;0", 0, false}, Case{"0;1000;0;0", 1000, true}, Case{"x;25000;y;0;z", 25000, true}}) {
        // Cleared on each pass so a running draw from one case cannot carry into the next.
        c.st.economy.bets.PrizeAniRunning = false;
        DrawResultNotice(c, k.text);
        EXPECT_EQ(c.st.economy.bets.PrizeWon, k.won) << k.text;
        EXPECT_EQ(c.st.economy.bets.PrizeAniRunning, k.running) << k.text;
        EXPECT_EQ(c.st.economy.JadeAniStep, 0) << "no jade with field 3 at 0";
    }
    // A non-numeric amount, only three fields, an empty text or a non-numeric field 3 each throw
    // RuntimeFault.
    for (const char* bad : {"0;abc;0;0", "0;1000;0", "", "0;1000;0;x"})
        EXPECT_THROW(DrawResultNotice(c, bad), RuntimeFault) << bad;
    // A non-zero field 3 stores its text as JadeAmountText and sets JadeAniStep to 1.
    DrawResultNotice(c, "0;0;0;12");
    EXPECT_EQ(c.st.economy.bets.JadeAmountText, "12");
    EXPECT_EQ(c.st.economy.JadeAniStep, 1) << "a jade amount puts the award on screen";
}

TEST_F(PrizeTest, DrawRollsSettlesHoldsAndShowsTheWaitingSheet) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    b.PrizeWon = 1000;
    b.PrizeAniRunning = true;
    // Set beforehand so the end of the draw can be seen clearing it, which puts the score sheet
    // up.
    e.JadeFinishAniOn = true;
    StartPrizeDraw(c);
    EXPECT_FALSE(f().APNG_prize->isHidden());
    // The first step enters state 1 and shows one place for each digit of the amount, counted from
    // the right.
    PrizeNumAniStep(c);
    EXPECT_EQ(b.ReMyPrizeWeiState, 1);
    EXPECT_EQ(shownPlaces(), "00000001111") << "1000 takes the four rightmost places";
    EXPECT_TRUE(place(10).running());

    struct Step {
        int after;  // ms since the last state change
        int state;
    };
    // Each step moves the clock by the given ms since the last state change, then steps once. 1000
    // ms in state 1 is not enough and one more ms reaches state 5. 2000 ms in state 5 is not
    // enough and one more ms reaches 10. State 10 goes to 11 with no wait.
    for (const Step& s : {Step{1000, 1}, Step{1, 5}, Step{2000, 5}, Step{1, 10}, Step{0, 11}}) {
        advance(s.after);
        PrizeNumAniStep(c);
        EXPECT_EQ(b.ReMyPrizeWeiState, s.state) << s.after;
    }
    // The settled places show the digits of 1000 from left to right on places 7 to 10, each as its
    // frame index.
    const int digits[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(place(7 + i).frameIndex(), digits[i]);
        EXPECT_FALSE(place(7 + i).running());
    }
    // The hold lasts more than 5000 ms: at exactly 5000 the draw still runs, and at 5001 it ends
    // and every place hides.
    advance(5000);
    PrizeNumAniStep(c);
    EXPECT_TRUE(b.PrizeAniRunning) << "the amount holds for more than five seconds";
    advance(1);
    PrizeNumAniStep(c);
    EXPECT_FALSE(b.PrizeAniRunning);
    EXPECT_EQ(e.AwardAniOn, 0);
    EXPECT_EQ(shownPlaces(), "00000000000");
    EXPECT_TRUE(f().APNG_prize->isHidden());
    EXPECT_FALSE(e.JadeFinishAniOn) << "the score sheet is shown";
}

TEST_F(PrizeTest, AmountsAndThePlacesTheyTake) {
    auto& b = c.st.economy.bets;
    struct Case {
        double won;
        const char* shown;  // places 0..10
        const char* text;
    };
    // 1234567 has seven digits and takes places 4 to 10. 1e15 needs sixteen places, so it is
    // clamped to eleven nines.
    const Case cases[] = {
        {7, "00000000001", "7"},
        {1234567, "00001111111", "1234567"},
        {1e15, "11111111111", "99999999999"},  // more than eleven places: the largest that fits
    };
    for (const Case& k : cases) {
        b.PrizeWon = k.won;
        WritePrizeAmount(c);
        EXPECT_EQ(shownPlaces(), k.shown) << k.won;
        EXPECT_EQ(PrizeText(k.won), k.text);
    }
    // The pool text clamps to twelve nines, one place more than the prize, matching the twelve
    // pool labels.
    EXPECT_EQ(PoolText(5e13), "999999999999");
}

TEST_F(PrizeTest, PoolShowsFirstAmountAtOnceAndRollsLaterOnes) {
    // The first amount after the layout is written at once, without rolling.
    PrizePoolNotice(c, 9999);
    EXPECT_EQ(c.st.economy.PrizeAniOn, 0);
    EXPECT_EQ(pool(), "........9999");
    PrizePoolNotice(c, 9999);
    EXPECT_EQ(c.st.economy.PrizeAniOn, 0) << "the same amount does not roll";

    // A changed amount starts the roll, and PrizeAniOn becomes 1.
    PrizePoolNotice(c, 10000);
    EXPECT_EQ(c.st.economy.PrizeAniOn, 1);
    const int ticks = rollPool();
    EXPECT_EQ(pool(), ".......10000");
    // At least 150 ticks of 50 ms, which is 7.5 s for the five places of 10000.
    EXPECT_GE(ticks, 5 * 30) << "five places, each about 1.5 s and more";

    PrizePoolNotice(c, 9999);
    rollPool();
    // Rolling from 10000 down to 9999 hides label 7 instead of leaving a stale 1 there.
    EXPECT_EQ(pool(), "........9999") << "the old leftmost digit is gone";

    // The layout hides every label and makes the next amount count as a first one again.
    InitPrizeChipUI(c);
    EXPECT_EQ(pool(), "............");
    PrizePoolNotice(c, 500);
    EXPECT_EQ(c.st.economy.PrizeAniOn, 0) << "after the layout the first amount shows at once";
    EXPECT_EQ(pool(), ".........500");
}

TEST_F(PrizeTest, PoolRollStepsOnTheClock) {
    // 100 is written at once, and 205 then starts a roll.
    PrizePoolNotice(c, 100);
    PrizePoolNotice(c, 205);
    auto& b = c.st.economy.bets;
    // After 201 ms the roll enters state 1. While a place is unsettled it shows the counter, 0
    // here, so "100" reads "000".
    advance(201);
    RefreshPrizePool(c);
    EXPECT_EQ(b.RePoolWeiState, 1);
    EXPECT_EQ(pool(), ".........000") << "every unsettled place shows the counter";
    // A step here needs more than 200 ms: 200 ms leaves the state at 1, and one more ms moves it
    // to 2.
    advance(200);
    RefreshPrizePool(c);
    EXPECT_EQ(b.RePoolWeiState, 1) << "slow steps need more than 200 ms";
    advance(1);
    RefreshPrizePool(c);
    EXPECT_EQ(b.RePoolWeiState, 2);
}

TEST_F(PrizeTest, PrizeNoticeRequest) {
    Send95(c);
    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    // The request is all zero except byte 3, which carries command 95.
    Frame expected{};
    expected[3] = 95;
    EXPECT_EQ(frames[0], expected);
    // With G_MatchType at 2, Send95 sends no frame.
    c.st.shared.G_MatchType = 2;
    Send95(c);
    EXPECT_TRUE(sent().empty()) << "a match client asks for no prize notices";
}

}  // namespace
}  // namespace lanyu::test
