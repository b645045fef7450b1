/*
 * Tests ManualClock and Timer. Timers fire only while advance or waitUntil moves the clock, in
 * order of due time. A timer rearms from the time it was due, and ties go to the timer armed
 * earliest. The cases cover single-shot, zero-interval, self-disabling and destroyed timers, as
 * well as sleep, which moves time without firing anything.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <string>

using namespace lanyu;

TEST(ManualClock, FiresDueTimersInOrderOfDueTimeThenArming) {
    ManualClock clock;
    std::string log;
    Timer a(clock, 50, [&] { log += "a" + std::to_string(clock.now()) + " "; });
    Timer b(clock, 20, [&] { log += "b" + std::to_string(clock.now()) + " "; });
    Timer c(clock, 50, [&] { log += "c" + std::to_string(clock.now()) + " "; });
    a.setEnabled(true);
    b.setEnabled(true);
    c.setEnabled(true);
    clock.advance(100);
    // Worked: b fires at 20 and 40, then a and c are both due at 50 and fire in their arming
    // order. At 100 all three are due, but a and c were last rearmed at 50 and b at 80, so a and c
    // fire first.
    EXPECT_EQ(log, "b20 b40 a50 c50 b60 b80 a100 c100 b100 ");
    EXPECT_EQ(clock.now(), 100);
}

TEST(ManualClock, TimerThatDisablesItselfFiresOnce) {
    ManualClock clock;
    int ticks = 0;
    Timer t(clock, 50);
    t.setHandler([&] { ++ticks; t.setEnabled(false); });
    t.setEnabled(true);
    clock.advance(1000);
    EXPECT_EQ(ticks, 1);
    // Disabling from inside the handler takes the timer off the clock, so nothing stays armed.
    EXPECT_EQ(clock.armedCount(), 0u);
}

TEST(ManualClock, SingleShotAndZeroInterval) {
    ManualClock clock;
    int shots = 0, zero = 0;
    Timer once(clock, 30, [&] { ++shots; });
    once.setSingleShot(true);
    once.setEnabled(true);
    Timer never(clock, 0, [&] { ++zero; });
    never.setEnabled(true);
    clock.advance(500);
    EXPECT_EQ(shots, 1);
    // An interval of 0 never fires, even across 500 ms.
    EXPECT_EQ(zero, 0);
    EXPECT_FALSE(once.enabled());
}

TEST(ManualClock, SettingIntervalRestartsThePeriod) {
    ManualClock clock;
    std::string log;
    Timer t(clock, 100, [&] { log += std::to_string(clock.now()) + " "; });
    t.setEnabled(true);
    clock.advance(60);
    t.setInterval(100);  // restarts from 60
    clock.advance(150);
    // Only 160 is logged: the due time of 100 set at arming is dropped once the interval is set
    // again at 60.
    EXPECT_EQ(log, "160 ");
}

TEST(ManualClock, SleepMovesTimeWithoutFiring) {
    ManualClock clock;
    int ticks = 0;
    Timer t(clock, 10, [&] { ++ticks; });
    t.setEnabled(true);
    clock.sleep(100);
    EXPECT_EQ(ticks, 0);
    clock.advance(0);  // now overdue: fires once, then rearms from now
    EXPECT_EQ(ticks, 1);
}

TEST(ManualClock, WaitUntilLetsTimersRunAndTimesOut) {
    ManualClock clock;
    bool flag = false;
    Timer t(clock, 300, [&] { flag = true; });
    t.setEnabled(true);
    EXPECT_TRUE(clock.waitUntil([&] { return flag; }, 1000));
    EXPECT_GE(clock.now(), 300);
    const auto before = clock.now();
    // A predicate that never holds makes waitUntil return false after moving the clock by exactly
    // the timeout.
    EXPECT_FALSE(clock.waitUntil([] { return false; }, 500));
    EXPECT_EQ(clock.now(), before + 500);
}

TEST(ManualClock, DestroyedTimerNeverFires) {
    ManualClock clock;
    int ticks = 0;
    {
        Timer t(clock, 10, [&] { ++ticks; });
        t.setEnabled(true);
    }
    clock.advance(100);
    // The timer left scope while armed, and advancing past its due time calls nothing.
    EXPECT_EQ(ticks, 0);
}
