/*
 * Hosts a lobby message channel on a private worker thread and logs each message it receives under
 * a mutex, so the test thread can read the log while the worker keeps answering. The channel is
 * created, closed and destroyed only on that thread, through blocking queued calls.
 */
#include "fake_lobby.h"

#include <QCoreApplication>
#include <QTest>
#include <atomic>

namespace lanyu::test {

FakeLobby::FakeLobby(const QString& t) : title(t) {
    thread_.start();
    context_ = new QObject;
    context_->moveToThread(&thread_);
    // The call blocks, so the constructor returns only once the channel exists and open_ holds the
    // result. Each message is logged and answered with 0.
    QMetaObject::invokeMethod(context_, [this] {
        channel_ = std::make_unique<WindowChannel>([this](const WindowMessage& m) {
            std::lock_guard lock(mutex_);
            received_.push_back(m);
            return 0;
        });
        open_ = channel_->open(title);
    }, Qt::BlockingQueuedConnection);
}

FakeLobby::~FakeLobby() {
    // The channel and the context object are destroyed on their own thread before that thread is
    // stopped.
    QMetaObject::invokeMethod(context_, [this] {
        channel_.reset();
        delete context_;
    }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

std::vector<WindowMessage> FakeLobby::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool FakeLobby::waitForCount(size_t n) const {
    return QTest::qWaitFor([&] { return received().size() >= n; }, 5000);
}

std::vector<uint32_t> FakeLobby::posted() const {
    std::vector<uint32_t> out;
    for (const auto& m : received())
        if (!m.sent) out.push_back(m.msg);
    return out;
}

void FakeLobby::close() {
    QMetaObject::invokeMethod(context_, [this] { channel_->close(); }, Qt::BlockingQueuedConnection);
    open_ = false;
}

QString uniqueTitle(const QString& base) {
    static std::atomic<int> n{0};
    return QStringLiteral("%1 %2-%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++n);
}

}  // namespace lanyu::test
