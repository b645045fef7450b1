// A lobby window on its own thread, the way the real lobby is another program:
// the client's restore and minimise calls block until it answers, so it cannot
// share the test's thread. It records every message it receives.
#pragma once

#include <QString>
#include <QThread>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/lobby_channel.h"

namespace lanyu::test {

class FakeLobby {
public:
    explicit FakeLobby(const QString& title);
    ~FakeLobby();

    bool isOpen() const { return open_; }
    // Messages received so far, in order.
    std::vector<WindowMessage> received() const;
    // Lets the test thread's events run until n messages have arrived (bounded).
    bool waitForCount(size_t n) const;
    // Only the posted message numbers, e.g. {0x16, 0x303}.
    std::vector<uint32_t> posted() const;
    // The window goes away.
    void close();

    const QString title;

private:
    QThread thread_;
    QObject* context_ = nullptr;
    std::unique_ptr<WindowChannel> channel_;
    bool open_ = false;
    mutable std::mutex mutex_;
    std::vector<WindowMessage> received_;
};

// A title no other test running at the same time uses.
QString uniqueTitle(const QString& base);

}  // namespace lanyu::test
