// The manual clock lets queued Qt events (socket notifications and the like)
// run inside its waits, while its own time still moves only by what it is told.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace lanyu {
namespace {

TEST(ManualClockEvents, WaitsRunQueuedEventsWithoutMovingTimeFurther) {
    ManualClock clock;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    const bool done = clock.waitUntil([&] { return ran; }, 1000);
    EXPECT_TRUE(done);
    EXPECT_LE(clock.now(), 10) << "one step of the wait at most";

    clock.advance(500);
    EXPECT_EQ(clock.now(), 510) << "advance alone moves the time";
}

}  // namespace
}  // namespace lanyu
