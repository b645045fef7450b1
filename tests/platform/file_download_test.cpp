// The download class's two limits, on the manual clock, against a web server
// on 127.0.0.1 that accepts and then says nothing, or stops half way: the
// transfer ends once, as a failure, and leaves no file behind; a pause under
// the silence limit does not end it.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "match/http_fixture.h"
#include "platform/clock.h"
#include "platform/file_download.h"

namespace lanyu::test {
namespace {

using Answer = LocalHttpServer::Answer;

class FileDownloadTest : public ::testing::Test {
protected:
    struct Ended {
        bool ok;
        QByteArray body;
        QString why;
    };

    // Starts the transfer (into a file, or into memory) and waits until the
    // server has the request.
    void start(bool toFile) {
        const int before = server.hits;
        const QString url = server.url("/p.gif");
        const bool started =
            toFile ? d.Execute(url, target(), {}, [this](bool ok, const QString& why) { ends.push_back({ok, {}, why}); })
                   : d.Fetch(url, [this](bool ok, const QByteArray& body, const QString& why) {
                         ends.push_back({ok, body, why});
                     });
        ASSERT_TRUE(started);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits > before; }, 5000));
    }
    // Moves the clock on by stepMs at a time, letting the sockets run between
    // steps, until the transfer has ended (bytes that arrive late put the
    // silence limit back, so it may take more than one step).
    void runUntilEnded(int stepMs) {
        for (int i = 0; i < 20 && ends.empty(); ++i) {
            QTest::qWait(2);
            clock.advance(stepMs);
        }
    }
    QString target() const { return dir.path() + "/p.gif"; }

    ManualClock clock;
    QTemporaryDir dir;
    LocalHttpServer server;
    FileDownload d{1024 * 1024, clock};
    std::vector<Ended> ends;
};

TEST_F(FileDownloadTest, AServerThatHangsEndsTheTransferOnceAsAFailure) {
    constexpr int kLong = 1'000'000'000;
    const struct {
        const char* name;
        Answer answer;
        int silenceMs, transferMs;
        bool toFile;
        const char* why;
    } cases[] = {
        {"silent, into memory", Answer::Silent, 1000, kLong, false, "nothing received"},
        {"half way, into a file", Answer::HalfWay, 1000, kLong, true, "nothing received"},
        {"silent, the whole limit", Answer::Silent, kLong, 1000, false, "not complete"},
        {"half way, the whole limit", Answer::HalfWay, kLong, 1000, true, "not complete"},
    };
    server.body = QByteArray(4000, 'g');
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ends.clear();
        server.answer = k.answer;
        d.setLimits(k.silenceMs, k.transferMs);
        start(k.toFile);
        runUntilEnded(std::min(k.silenceMs, k.transferMs));
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FALSE(ends[0].ok);
        EXPECT_TRUE(ends[0].body.isEmpty());  // what came of a cut body is not handed on
        EXPECT_TRUE(ends[0].why.contains(k.why)) << ends[0].why.toStdString();
        EXPECT_FALSE(d.busy());
        // Nothing more is reported, however long the clock runs on.
        clock.advance(kLong);
        QTest::qWait(20);
        EXPECT_EQ(ends.size(), 1u);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(FileDownloadTest, APauseUnderTheSilenceLimitKeepsTheTransferGoing) {
    server.answer = Answer::Silent;
    start(false);
    clock.advance(FileDownload::kSilenceLimitMs - 1);
    QTest::qWait(20);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(d.busy());
    // Abandoned, it reports nothing.
    d.abort();
    clock.advance(FileDownload::kTransferLimitMs);
    QTest::qWait(20);
    EXPECT_TRUE(ends.empty());
}

TEST_F(FileDownloadTest, AWholeAnswerIsNotCutByTheLimits) {
    server.body = QByteArray(200 * 1024, 'g');
    start(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 5000));
    EXPECT_TRUE(ends[0].ok);
    EXPECT_EQ(ends[0].body, server.body);
    clock.advance(FileDownload::kTransferLimitMs);
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
}  // namespace lanyu::test
