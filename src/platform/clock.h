// Time for the whole client: one monotonic millisecond clock that drives every
// Timer. The program runs on QtClock; tests run on ManualClock, whose advance()
// fires due timers in order so that long countdowns take no real time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/last_guard.h"

namespace lanyu {

class Timer;

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic milliseconds; never wraps.
    virtual int64_t now() const = 0;
    // Blocks the whole client for ms milliseconds: no event, no timer.
    virtual void sleep(int ms) = 0;
    // Lets pending events and due timers run, for at most ms milliseconds of
    // waiting (0: only what is pending now).
    virtual void processEvents(int ms) = 0;
    // Lets pending events and due timers run until done() is true or timeoutMs
    // has passed; returns done().
    bool waitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 10);

    // The last guard of the timers on this clock (and of other handlers the
    // client runs through runGuarded); none at first.
    void setLastGuard(LastGuardAction guard) { lastGuard_ = std::move(guard); }
    template <class F>
    void runGuarded(F&& body) {
        RunGuarded(&lastGuard_, std::forward<F>(body));
    }

protected:
    friend class Timer;
    virtual void arm(Timer* t, int64_t dueAt) = 0;
    virtual void disarm(Timer* t) = 0;
    // The timer is going away: drop everything kept for it.
    virtual void forget(Timer* t) { disarm(t); }
    static void fire(Timer* t);

private:
    LastGuardAction lastGuard_;
};

// A timer: fires every Interval ms while Enabled. Interval 0 never fires.
// Setting Enabled or Interval restarts the period; a single-shot timer disables
// itself before its handler runs.
class Timer {
public:
    explicit Timer(Clock& clock, int intervalMs = 0, std::function<void()> onTick = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setSingleShot(bool s) { singleShot_ = s; }
    bool singleShot() const { return singleShot_; }
    void setHandler(std::function<void()> h) { onTick_ = std::move(h); }
    void start(int ms) { setInterval(ms); setEnabled(true); }
    void stop() { setEnabled(false); }
    // Switches the timer on with its next tick at dueAt on the clock (at once
    // when that has passed) rather than a whole period from now.
    void resumeAt(int64_t dueAt);
    // When the next tick is due, while the timer is on.
    int64_t dueAt() const { return due_; }
    Clock& clock() const { return clock_; }

private:
    friend class Clock;
    void restart();
    void tick();

    Clock& clock_;
    int interval_ = 0;
    int64_t due_ = 0;
    bool enabled_ = false;
    bool singleShot_ = false;
    std::function<void()> onTick_;
};

// Clock of the tests: time moves only through advance() and sleep().
class ManualClock : public Clock {
public:
    int64_t now() const override { return now_; }
    void sleep(int ms) override;          // moves time, fires nothing
    // Lets pending Qt events (sockets) run, then does advance(ms). With a real
    // wait set, Qt may block that many real milliseconds for events first, so a
    // loopback peer can answer; the clock's own time still moves only by ms.
    void processEvents(int ms) override;
    void setRealWaitMs(int ms) { realWaitMs_ = ms < 0 ? 0 : ms; }
    // Moves time forward by ms, firing every timer that falls due, in order of
    // due time and then of arming.
    void advance(int64_t ms);
    // Number of armed timers (for tests that check nothing is left running).
    size_t armedCount() const { return due_.size(); }

protected:
    void arm(Timer* t, int64_t dueAt) override;
    void disarm(Timer* t) override;

private:
    struct Due { int64_t at; uint64_t seq; };
    int64_t now_ = 0;
    uint64_t seq_ = 0;
    int realWaitMs_ = 0;
    std::map<Timer*, Due> due_;
};

// Clock of the program, on Qt's event loop.
class QtClock : public Clock {
public:
    QtClock();
    ~QtClock() override;
    int64_t now() const override;
    void sleep(int ms) override;
    void processEvents(int ms) override;

protected:
    void arm(Timer* t, int64_t dueAt) override;
    void disarm(Timer* t) override;
    void forget(Timer* t) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace lanyu
