// jadetask.xml, and the awards after a hand: jade award, prize draw, score
// sheet, and the skip that ends with the ready record.
#include "economy_fixture.h"

namespace lanyu::test {
namespace {

// load() writes jadetask.xml into the program folder and then parses it with InitJadeTask.
class JadeTaskTest : public EconomyTest {
protected:
    void load(const QByteArray& xml) {
        writeProgramFile("jadetask.xml", xml);
        InitJadeTask(c);
    }
    const std::vector<JadeLevel>& levels() { return c.st.economy.bets.JadeLevels; }
    const std::vector<JadeTask>& tasks() { return c.st.economy.bets.JadeTasks; }
};

TEST_F(JadeTaskTest, LevelsAndTasks) {
    load(R"(<jade>
  <task n="3">
    <task_1 id="11" des="胡牌一次" des2="任意牌型" prize="5:1;10:2"/>
    <task_2 id="12" des="自摸" des2="" prize="7:3"/>
    <task_3 id="13" des="x" des2="y" prize=""/>
  </task>
  <rank n="3"><lvl1 color="255" mutiple="2.5"/><lvl3 color="-1" mutiple="3.5"/><lvl02 color="1" mutiple="1"/></rank>
  <other/>
</jade>)");
    ASSERT_EQ(levels().size(), 4u);
    EXPECT_EQ(levels()[1].level, 1);
    EXPECT_EQ(levels()[1].color, 255);
    // Multiples round half to even: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(levels()[1].mutiple, 2) << "halves go to the even neighbour";
    EXPECT_EQ(levels()[2].level, 0) << "a missing level stays empty";
    EXPECT_EQ(levels()[3].mutiple, 4);
    EXPECT_EQ(levels()[3].color, -1);
    ASSERT_EQ(tasks().size(), 4u);
    EXPECT_EQ(tasks()[1].id, 11);
    EXPECT_EQ(tasks()[1].des, "胡牌一次");
    EXPECT_EQ(tasks()[1].prizeCount, 2);
    // The prize is split on ';' into entries and each entry on ':', so "5:1;10:2" gives firsts {5,
    // 10} and seconds {1, 2}.
    EXPECT_EQ(tasks()[1].prizeFirst, (std::vector<int32_t>{5, 10}));
    EXPECT_EQ(tasks()[1].prizeSecond, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(tasks()[2].prizeCount, 1) << "one entry without a semicolon";
    EXPECT_EQ(tasks()[3].prizeCount, 0);
    EXPECT_EQ(tasks()[0].id, 0) << "element 0 stays empty";
}

TEST_F(JadeTaskTest, MalformedEntriesAreSkipped) {
    load(R"(<jade>
  <rank n="2"><lvl1 mutiple="2"/><lvl2 color="1" mutiple="300"/></rank>
  <task n="4">
    <task_1 des="a" des2="b" prize="1:1"/>
    <task_2 id="abc" des="a" des2="b" prize="1:1"/>
    <task_3 id="3" des="a" des2="b" prize="5"/>
    <task_4 id="4" des="a" des2="b" prize="2:9x;3:"/>
  </task>
</jade>)");
    ASSERT_EQ(levels().size(), 3u);
    EXPECT_EQ(levels()[1].level, 0) << "no colour";
    EXPECT_EQ(levels()[2].level, 0) << "a multiple beyond a byte";
    ASSERT_EQ(tasks().size(), 5u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(tasks()[static_cast<size_t>(i)].id, 0) << i;
    // "9x" yields its leading 9, and the empty text after "3:" yields 0.
    EXPECT_EQ(tasks()[4].prizeSecond, (std::vector<int32_t>{9, 0})) << "leading numbers; none gives 0";
}

TEST_F(JadeTaskTest, NumbersTooLargeForANumberAreMalformedToo) {
    load(R"(<jade>
  <rank n="2"><lvl1 color="1" mutiple="1e999"/><lvl2 color="2" mutiple="2"/></rank>
  <task n="2">
    <task_1 id="1" des="a" des2="b" prize="1e400:1"/>
    <task_2 id="2" des="a" des2="b" prize="3:4"/>
  </task>
</jade>)");
    ASSERT_EQ(levels().size(), 3u);
    EXPECT_EQ(levels()[1].level, 0);
    EXPECT_EQ(levels()[2].mutiple, 2);
    ASSERT_EQ(tasks().size(), 3u);
    EXPECT_EQ(tasks()[1].id, 0);
    EXPECT_EQ(tasks()[2].prizeSecond, (std::vector<int32_t>{4}));
    // n values that overflow leave only element 0 in each table.
    load("<jade><task n=\"8e995\"/><rank n=\"1e400\"/></jade>");
    EXPECT_EQ(levels().size(), 1u);
    EXPECT_EQ(tasks().size(), 1u);
}

TEST_F(JadeTaskTest, FilesThatGiveEmptyTables) {
    struct Case {
        const char* what;
        QByteArray xml;
        size_t levels, tasks;
    };
    const Case cases[] = {
        {"no rank", "<j><task n=\"1\"><task_1 id=\"1\" des=\"\" des2=\"\" prize=\"\"/></task></j>", 1, 2},
        {"no task", "<j><rank n=\"1\"><lvl1 color=\"1\" mutiple=\"1\"/></rank></j>", 2, 1},
        {"n 0", "<j><rank n=\"0\"/><task n=\"0\"/></j>", 1, 1},
        {"negative n", "<j><rank n=\"-2\"/><task n=\"-1\"/></j>", 1, 1},
        {"too many", "<j><rank n=\"300\"/><task n=\"99999\"/></j>", 1, 1},
        {"not XML", "rank n=3", 1, 1},
        {"empty", "", 1, 1},
        {"too large", "<j><rank n=\"1\"><lvl1 color=\"1\" mutiple=\"1\"/></rank>" + QByteArray(2 * 1024 * 1024, ' ') + "</j>", 1, 1},
    };
    for (const Case& k : cases) {
        load(k.xml);
        EXPECT_EQ(levels().size(), k.levels) << k.what;
        EXPECT_EQ(tasks().size(), k.tasks) << k.what;
    }
    // A missing file also resets both tables to element 0 alone.
    QFile::remove(c.folders().programFile("jadetask.xml"));
    InitJadeTask(c);
    EXPECT_EQ(levels().size(), 1u) << "no file";
}

// The award sequence as the pump drives it, one poll every 50 ms.
class AwardTest : public EconomyTest {
protected:
    // The steps run in a fixed order, each only while its state flag is set.
    void poll() {
        auto& e = c.st.economy;
        if (e.AwardAniOn != 0) PrizeNumAniStep(c);
        if (e.JadeAniStep != 0) EndJadeFinishAni(c);
        if (e.JadeFinishAniOn) EndPrizeAni(c);
        if (e.AwardReadyPending) AwardAniStep(c);
        if (e.PrizeAniOn != 0) RefreshPrizePool(c);
    }
    // Runs the pump for ms and returns the first moment (ms from now) at
    // which pred held after a poll, or -1.
    template <class P>
    int runUntil(int ms, P pred) {
        // At t = 0 the pump polls without advancing, so 0 means pred already held. Results are
        // multiples of 50.
        for (int t = 0; t <= ms; t += 50) {
            if (t > 0) advance(50);
            poll();
            if (pred()) return t;
        }
        return -1;
    }
    // The hand's result has filled the score sheet.
    void result() {
        // The sheet counts as shown once JadeFinishAniOn is cleared; the tick stamped here starts
        // its timer.
        c.st.economy.JadeFinishAniOn = true;
        c.st.economy.bets.JadeAniTick = clock().now();
    }
    bool sheetShown() { return !c.st.economy.JadeFinishAniOn; }
    bool readySent() {
        for (const Frame& fr : sent())
            if (fr[3] == 16) {
                readyFrame = fr;
                return true;
            }
        return false;
    }
    Frame readyFrame{};
};

TEST_F(AwardTest, SheetWithoutAwardsAt2001NotAt2000) {
    result();
    // At exactly 2000 ms the sheet is still held back, and it appears at 2001.
    advance(2000);
    poll();
    EXPECT_FALSE(sheetShown());
    advance(1);
    poll();
    EXPECT_TRUE(sheetShown());
}

TEST_F(AwardTest, JadeAwardDelaysTheSheetUntilItCloses) {
    result();
    advance(1000);
    // The jade amount 25 gives two digits 20 apart at K+180 and K+200, whose frame indices match
    // the digits.
    DrawResultNotice(c, "0;0;0;25");
    ASSERT_EQ(f().APNG_JadeNum.size(), 2u);
    const double K = f().APNG_JadeKuang->Left();
    EXPECT_EQ(f().APNG_JadeNum[0]->Left(), K + 180);
    EXPECT_EQ(f().APNG_JadeNum[1]->Left(), K + 200);
    EXPECT_EQ(f().APNG_JadeNum[0]->frameIndex(), 2);
    EXPECT_EQ(f().APNG_JadeNum[1]->frameIndex(), 5);
    EXPECT_FALSE(f().APNG_Jadefinish->isHidden());
    // The count starts 1000 ms after result(), when the award began, so the sheet appears 5000 ms
    // after the award.
    EXPECT_EQ(runUntil(6000, [&] { return sheetShown(); }), 5000) << "five seconds after the award started";
    EXPECT_TRUE(f().APNG_Jadefinish->isHidden());
    EXPECT_TRUE(f().APNG_JadeNum[1]->isHidden());
}

TEST_F(AwardTest, JadeThenPrizeThenSheet) {
    DrawResultNotice(c, "0;5000;0;3");
    result();
    EXPECT_EQ(runUntil(6000, [&] { return c.st.economy.AwardAniOn != 0; }), 5000) << "the draw follows the award";
    EXPECT_FALSE(sheetShown());
    const int end = runUntil(10000, [&] { return sheetShown(); });
    // The draw animation steps by polls, so its end is checked within a window rather than at an
    // exact time.
    EXPECT_GT(end, 8000);
    EXPECT_LT(end, 8300);
    EXPECT_FALSE(c.st.economy.bets.PrizeAniRunning);
}

TEST_F(AwardTest, SecondResultReplacesTheJadeDigits) {
    DrawResultNotice(c, "0;0;0;1234");
    ASSERT_EQ(f().APNG_JadeNum.size(), 4u);
    advance(3000);
    // The new notice removes the four old digits, places the single digit at K+190 and restarts
    // the five seconds.
    DrawResultNotice(c, "0;0;0;7");
    EXPECT_EQ(f().APNG_JadeNum.size(), 1u);
    EXPECT_EQ(f().APNG_JadeNum[0]->Left(), f().APNG_JadeKuang->Left() + 190);
    EXPECT_EQ(runUntil(6000, [&] { return c.st.economy.JadeAniStep == 0; }), 5000) << "the five seconds start again";
}

// The amount frame's gap holds eight digits at their full size; a longer
// amount shows every digit, narrower, across the same span.
TEST_F(AwardTest, ALongJadeAmountShowsEveryDigitInTheGap) {
    // Twelve digits must fit the span that eight full digits use: 140 + 7 × 16 + 22 = 274 from K,
    // so each digit is narrower than 22.
    DrawResultNotice(c, "0;0;0;123456789012");
    ASSERT_EQ(f().APNG_JadeNum.size(), 12u);
    const double K = f().APNG_JadeKuang->Left();
    const int shown[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2};
    for (int i = 0; i < 12; ++i) {
        const APNG& d = *f().APNG_JadeNum[size_t(i)];
        EXPECT_EQ(d.frameIndex(), shown[i]) << i;
        EXPECT_FALSE(d.isHidden()) << i;
        EXPECT_LT(d.Width(), 22) << i;
        if (i > 0) EXPECT_GT(d.Left(), f().APNG_JadeNum[size_t(i - 1)]->Left()) << i;
    }
    EXPECT_EQ(f().APNG_JadeNum[0]->Left(), K + 140) << "from where eight digits start";
    // The 1e-9 allows for rounding in the narrowed positions.
    EXPECT_LE(f().APNG_JadeNum[11]->Left() + f().APNG_JadeNum[11]->Width(), K + 274 + 1e-9)
        << "to where eight digits end, inside the frame's gap";
    SkipAwardAni(c);
    EXPECT_EQ(f().APNG_JadeNum[0]->frameIndex(), 1) << "the skip writes the same digits";
    EXPECT_EQ(f().APNG_JadeNum[11]->frameIndex(), 2);

    DrawResultNotice(c, "0;0;0;87654321");  // eight digits keep their full size and step
    // Eight digits keep a step of 16 and a width of 22.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f().APNG_JadeNum[size_t(i)]->Left(), K + 140 + 16 * i) << i;
    EXPECT_EQ(f().APNG_JadeNum[7]->Width(), 22);
}

TEST_F(AwardTest, SkipWithNothingPlayingSendsTheReadyRecord) {
    SkipAwardAni(c);
    // The ready record comes 2000 ms after the skip. Byte 6 holds the local seat bit 4 and byte 15
    // holds 1.
    EXPECT_EQ(runUntil(3000, [&] { return readySent(); }), 2000);
    EXPECT_EQ(readyFrame[3], 16);
    EXPECT_EQ(readyFrame[5], 0);
    EXPECT_EQ(readyFrame[6], 4) << "the local seat bit";
    EXPECT_EQ(readyFrame[15], 1) << "value(3) = 1";
    EXPECT_FALSE(c.st.economy.AwardReadyPending);
}

TEST_F(AwardTest, EarlySkipShowsTheSheetThenSendsTheReadyRecord) {
    result();
    advance(500);
    SkipAwardAni(c);
    // The skip came 500 ms after the result, so the sheet appears 2000 ms after the skip instead
    // of at 2001 ms after the result.
    EXPECT_EQ(runUntil(5000, [&] { return sheetShown(); }), 2000) << "not by the 2001 ms rule: a skip is under way";
    EXPECT_EQ(runUntil(5000, [&] { return readySent(); }), 2000);
}

TEST_F(AwardTest, SkipDuringJadeAwardWithAPrizeDue) {
    result();
    // This notice makes a prize draw due as well as a jade award of 8.
    DrawResultNotice(c, "0;123456;0;8");
    advance(2500);
    SkipAwardAni(c);
    EXPECT_FALSE(c.st.economy.bets.JadeFinishActive);
    // By now 2500 ms have passed since the result, so a single poll starts the draw and closes the
    // award.
    poll();  // more than 2000 ms after the result: the draw starts, the award closes
    EXPECT_NE(c.st.economy.AwardAniOn, 0);
    EXPECT_TRUE(f().APNG_Jadefinish->isHidden());
    EXPECT_EQ(runUntil(3000, [&] { return !c.st.economy.bets.PrizeAniRunning; }), 2000)
        << "the skip settles the amount 2000 ms after the click";
    EXPECT_EQ(f().APNG_prizenum[10]->frameIndex(), 6);
    // Each later phase follows 2000 ms after the previous one.
    EXPECT_EQ(runUntil(3000, [&] { return sheetShown(); }), 2000);
    EXPECT_EQ(runUntil(3000, [&] { return readySent(); }), 2000);
}

TEST_F(AwardTest, TwoClicksSendOneReadyRecord) {
    SkipAwardAni(c);
    advance(1500);
    SkipAwardAni(c);
    // The second click restarts the 2000 ms wait, and no second record arrives in the next 5000
    // ms.
    EXPECT_EQ(runUntil(3000, [&] { return readySent(); }), 2000) << "the second click restarts the wait";
    EXPECT_EQ(runUntil(5000, [&] { return readySent(); }), -1);
}

TEST_F(AwardTest, SkipStillEndsInTheReadyRecordWhenTheJadeTextOutgrowsItsDigits) {
    DrawResultNotice(c, "0;0;0;7");
    // The text now differs from the one digit on screen, and the skip must still arm the ready
    // record.
    c.st.economy.bets.JadeAmountText = "-12";  // a later result whose jade amount is not above 0
    SkipAwardAni(c);
    EXPECT_TRUE(c.st.economy.AwardReadyPending);
    EXPECT_EQ(f().APNG_JadeNum[0]->frameIndex(), 7) << "the digits shown are kept";
    EXPECT_NE(runUntil(6000, [&] { return readySent(); }), -1);
}

TEST_F(AwardTest, IdleClearsTheAwardFlagsButNotASkipUnderWay) {
    DrawResultNotice(c, "0;5000;0;3");
    result();
    SkipAwardAni(c);
    // These calls clear the award flags, but AwardReadyPending from the skip survives and still
    // leads to the ready record.
    InitPrizeChipUI(c);
    InitJadeTask(c);
    auto& e = c.st.economy;
    EXPECT_FALSE(e.JadeFinishAniOn);
    EXPECT_FALSE(e.bets.PrizeAniRunning);
    EXPECT_EQ(e.JadeAniStep, 0);
    EXPECT_TRUE(e.AwardReadyPending);
    EXPECT_NE(runUntil(3000, [&] { return readySent(); }), -1);
}

}  // namespace
}  // namespace lanyu::test
