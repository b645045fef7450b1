/*
 * Shared waiting and firing for Clock, the Timer that schedules itself only through its clock, and
 * the two clocks. restart, resumeAt and tick call the clock's arm or disarm; the clock later calls
 * fire, which runs tick under the clock's last guard. ManualClock keeps due times in a map and
 * fires them inside advance(). QtClock keeps one single-shot QTimer per Timer and fires it from
 * Qt's event loop.
 */
#include "platform/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace lanyu {

bool Clock::waitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs) {
    const int64_t until = now() + timeoutMs;
    while (!done()) {
        // On timeout, done() is asked once more, so a condition met during the last step still
        // counts. Each step waits at most stepMs and never past the deadline: a 25 ms timeout with
        // 10 ms steps waits 10, 10, then 5.
        if (now() >= until) return done();
        processEvents(static_cast<int>(std::min<int64_t>(stepMs, until - now())));
    }
    return true;
}

// A timer's handler runs under the clock's last guard.
void Clock::fire(Timer* t) {
    t->clock_.runGuarded([t] { t->tick(); });
}

Timer::Timer(Clock& clock, int intervalMs, std::function<void()> onTick)
    : clock_(clock), interval_(intervalMs), onTick_(std::move(onTick)) {}

Timer::~Timer() { clock_.forget(this); }

void Timer::setInterval(int ms) {
    // A negative interval becomes 0, and restart then disarms the timer.
    interval_ = ms < 0 ? 0 : ms;
    restart();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

void Timer::restart() {
    if (enabled_ && interval_ > 0) {
        due_ = clock_.now() + interval_;
        clock_.arm(this, due_);
    } else {
        clock_.disarm(this);
    }
}

void Timer::resumeAt(int64_t dueAt) {
    enabled_ = true;
    // With interval 0 the timer stays marked enabled but is disarmed by restart, so it never
    // fires.
    if (interval_ <= 0) return restart();
    due_ = dueAt;
    clock_.arm(this, due_);
}

void Timer::tick() {
    // A repeating timer is re-armed from now, not from its old due time, before its handler runs.
    // The handler can therefore stop it or change it and have that stick.
    if (singleShot_) {
        enabled_ = false;
        clock_.disarm(this);
    } else {
        due_ = clock_.now() + interval_;
        clock_.arm(this, due_);
    }
    if (onTick_) onTick_();
}

// ---- ManualClock -----------------------------------------------------------

void ManualClock::arm(Timer* t, int64_t dueAt) { due_[t] = Due{dueAt, seq_++}; }
void ManualClock::disarm(Timer* t) { due_.erase(t); }
void ManualClock::sleep(int ms) { if (ms > 0) now_ += ms; }
void ManualClock::processEvents(int ms) {
    if (QCoreApplication::instance()) {
        if (realWaitMs_ > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            realWaitMs_);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // A negative ms moves no time but still lets pending events run.
    advance(ms < 0 ? 0 : ms);
}

void ManualClock::advance(int64_t ms) {
    const int64_t target = now_ + (ms < 0 ? 0 : ms);
    for (;;) {
        Timer* next = nullptr;
        Due best{0, 0};
        // Each pass fires the one timer due earliest at or before target, ties going to the
        // earlier arming. The scan then starts over, because firing can re-arm timers. Example: a
        // 100 ms timer armed at 0, advance(250): it fires at 100 and is re-armed for 200, fires at
        // 200 and is re-armed for 300, which is past the target, so time ends at 250.
        for (const auto& [t, d] : due_) {
            if (d.at > target) continue;
            if (!next || d.at < best.at || (d.at == best.at && d.seq < best.seq)) {
                next = t;
                best = d;
            }
        }
        if (!next) break;
        // Time jumps to the due time so the handler sees now() equal to it. A timer already
        // overdue never moves time backwards.
        if (best.at > now_) now_ = best.at;
        fire(next);
    }
    if (target > now_) now_ = target;
}

// ---- QtClock ---------------------------------------------------------------

struct QtClock::Impl {
    QElapsedTimer elapsed;
    // One QTimer per Timer, made on its first arm and kept through disarm until forget.
    std::map<Timer*, std::unique_ptr<QTimer>> timers;
};

QtClock::QtClock() : d(std::make_unique<Impl>()) { d->elapsed.start(); }
QtClock::~QtClock() = default;

int64_t QtClock::now() const { return d->elapsed.elapsed(); }

void QtClock::sleep(int ms) {
    // Paint what is pending first, so the window shows its state while it waits.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->repaint();
    }
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void QtClock::processEvents(int ms) {
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, ms);
}

void QtClock::arm(Timer* t, int64_t dueAt) {
    auto& qt = d->timers[t];
    if (!qt) {
        qt = std::make_unique<QTimer>();
        // Single-shot, since Timer::tick re-arms repeating timers itself.
        qt->setSingleShot(true);
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt.get(), &QTimer::timeout, [t] { Clock::fire(t); });
    }
    // A due time already passed starts the QTimer with a 0 ms wait.
    const int64_t wait = dueAt - now();
    qt->start(static_cast<int>(wait < 0 ? 0 : wait));
}

void QtClock::disarm(Timer* t) {
    auto it = d->timers.find(t);
    if (it != d->timers.end()) it->second->stop();
}

}  // namespace lanyu

namespace lanyu {
void QtClock::forget(Timer* t) {
    auto it = d->timers.find(t);
    if (it == d->timers.end()) return;
    it->second->stop();
    // release() keeps erase from destroying the QTimer at once.
    it->second.release()->deleteLater();  // may be inside its own timeout signal
    d->timers.erase(it);
}
}  // namespace lanyu
