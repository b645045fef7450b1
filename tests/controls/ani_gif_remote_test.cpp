// The animated-GIF control fetching its GIF from a web address, against a
// web server on 127.0.0.1; and its mouse pointer.
#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/ani_gif.h"
#include "gif_reference.h"
#include "match/http_fixture.h"

using namespace lanyu;
using lanyu::test::LocalHttpServer;

namespace {

// Builds a 6 x 4 GIF of three frames, each filled with one palette index (1, 2 and 3 in turn) and
// a 100 ms delay; the "complete 6x4" events in the tests below are this size.
QByteArray threeFrameGif() {
    gif::EncodeImage e;
    e.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) {
        gif::EncodeFrame f;
        f.width = 6;
        f.height = 4;
        f.indices.assign(24, uint8_t(i + 1));
        f.delayMs = 100;
        e.frames.push_back(f);
    }
    return gif::encode(e);
}

// Encodes a 40 x 40 red PNG and pads it with zero bytes up to bytesAtLeast, so the body is long
// and still not a GIF. For example, a 150-byte PNG asked for 2000 gets 1850 zeros; std::max keeps
// the pad at 0 when the PNG is already longer.
QByteArray pngOf(int bytesAtLeast) {
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    out += QByteArray(std::max<qsizetype>(0, bytesAtLeast - out.size()), '\0');
    return out;
}

// An address on which nothing listens.
QString refusedAddress() {
    // Port 0 lets the system choose a free port; closing the probe leaves that port with no
    // listener, so a request built on it normally gets its connection refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/x.gif").arg(port);
}

// Fixture with a manual clock, one control whose handlers log to events, and a local HTTP server
// whose status, body and answer mode each test sets before fetching.
struct AniGifRemote : ::testing::Test {
    ManualClock clock;
    ucAniGIF ctl{nullptr, clock};
    LocalHttpServer server;
    // One string per raised event; completion sizes are truncated to int before they are written.
    std::vector<std::string> events;  // "complete WxH", "failure"
    // Copied into the Cancel out-parameter each time completion is raised, so a test chooses
    // whether the host refuses the fetched GIF.
    bool cancel = false;

    AniGifRemote() {
        ctl.resize(6, 4);
        // Completion logs the size it was given, then answers with the fixture's cancel flag.
        ctl.RemoteLoadComplete = [this](float w, float h, bool& Cancel) {
            events.push_back("complete " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
            Cancel = cancel;
        };
        ctl.RemoteLoadFailure = [this] { events.push_back("failure"); };
    }
    // Waits until the control has raised an event, then a little longer for
    // any that should not follow.
    void waitForEvents() {
        (void)QTest::qWaitFor([this] { return !events.empty(); }, 5000);
        // The extra 20 ms gives a second, unwanted event time to arrive, so the exact-vector
        // checks also catch duplicates.
        QTest::qWait(20);
    }
};

// Each case sets the server's answer and checks the events and frame count. A 14-byte body and a
// 2000-byte PNG fail. The first 20 bytes of the GIF still report the 6 x 4 size from its header,
// but no frames are loaded.
TEST_F(AniGifRemote, AnswersOfTheServerDecideTheEvents) {
    const QByteArray gif = threeFrameGif();
    const struct {
        const char* name;
        int status;
        QByteArray body;
        bool cancel;
        std::vector<std::string> events;
        int frames;
    } cases[] = {
        {"a GIF", 200, gif, false, {"complete 6x4"}, 3},
        {"a GIF the host cancels", 200, gif, true, {"complete 6x4"}, 0},
        {"not found", 404, gif, false, {"failure"}, 0},
        {"a body under 15 bytes", 200, gif.left(14), false, {"failure"}, 0},
        {"a PNG", 200, pngOf(2000), false, {"failure"}, 0},
        {"a GIF header over a broken body", 200, gif.left(20), false, {"complete 6x4"}, 0},
    };
    for (const auto& k : cases) {
        // A new control per case keeps frames from an earlier case out of FrameCount; it borrows
        // the fixture's handlers, which write to the shared events and read cancel.
        ucAniGIF fresh(nullptr, clock);
        fresh.resize(6, 4);
        fresh.RemoteLoadComplete = ctl.RemoteLoadComplete;
        fresh.RemoteLoadFailure = ctl.RemoteLoadFailure;
        events.clear();
        cancel = k.cancel;
        server.status = k.status;
        server.body = k.body;
        fresh.LoadAnimatedGIF_Remote(server.url("/ani.gif"));
        // Checked straight after the call: results arrive through the event loop, never inside
        // LoadAnimatedGIF_Remote itself.
        EXPECT_TRUE(events.empty()) << k.name << ": events come from the event loop";
        waitForEvents();
        EXPECT_EQ(events, k.events) << k.name;
        EXPECT_EQ(fresh.FrameCount(), k.frames) << k.name;
        EXPECT_EQ(server.lastPath, "/ani.gif") << k.name;
    }
}

// The first frame's 100 ms delay is all the clock needs to show frame 2, so playback starts as
// soon as the fetch completes.
TEST_F(AniGifRemote, AFetchedGifPlaysLikeALoadedOne) {
    server.body = threeFrameGif();
    ctl.LoadAnimatedGIF_Remote(server.url("/ani.gif"));
    waitForEvents();
    ASSERT_EQ(ctl.FrameCount(), 3);
    EXPECT_EQ(ctl.Action(), 1);
    clock.advance(100);
    EXPECT_EQ(ctl.currentFrame(), 2);
}

// Frame 2 of an array-loaded GIF is showing when a fetch is cancelled by the host; the completion
// event is still raised, but the shown GIF and its position stay.
TEST_F(AniGifRemote, ACancelledGifLeavesTheShownOneAlone) {
    server.body = threeFrameGif();
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrameGif()));
    clock.advance(100);
    cancel = true;
    ctl.LoadAnimatedGIF_Remote(server.url("/other.gif"));
    waitForEvents();
    EXPECT_EQ(events, std::vector<std::string>{"complete 6x4"});
    EXPECT_EQ(ctl.currentFrame(), 2);
}

// A 6 x 4 pixel GIF inside a twips container is reported as 90 x 60, 15 twips per pixel at the
// scale this test runs under.
TEST_F(AniGifRemote, SizesComeInTheContainersUnits) {
    PictureBox host(nullptr, ScaleMode::Twips);
    ucAniGIF inTwips(&host, clock);
    std::vector<std::pair<float, float>> sizes;
    inTwips.RemoteLoadComplete = [&](float w, float h, bool&) { sizes.emplace_back(w, h); };
    server.body = threeFrameGif();
    inTwips.LoadAnimatedGIF_Remote(server.url("/ani.gif"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sizes.empty(); }, 5000));
    EXPECT_EQ(sizes, (std::vector<std::pair<float, float>>{{90, 60}}));
}

TEST_F(AniGifRemote, FailuresToStartAreReportedAtOnceAndAnEmptyPathDoesNothing) {
    // An empty path raises nothing and sends no request.
    ctl.LoadAnimatedGIF_Remote("");
    QTest::qWait(20);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(server.hits, 0);

    // A file URL, an FTP URL, a bare path and an HTTP URL with no host each fail inside the call,
    // checked without waiting, and none reaches the server.
    for (const char* path : {"file:///etc/passwd", "ftp://127.0.0.1/a.gif", "/tmp/a.gif", "http://"}) {
        events.clear();
        ctl.LoadAnimatedGIF_Remote(path);
        EXPECT_EQ(events, std::vector<std::string>{"failure"}) << path;
    }
    EXPECT_EQ(server.hits, 0);

    events.clear();
    // A refused connection fails only later, through the event loop.
    ctl.LoadAnimatedGIF_Remote(refusedAddress());
    waitForEvents();
    EXPECT_EQ(events, std::vector<std::string>{"failure"});
}

TEST_F(AniGifRemote, ABodyOverTheCapIsRefused) {
    // The body is larger than kMaxPictureDownloadBytes by the GIF's own length.
    server.body = threeFrameGif() + QByteArray(kMaxPictureDownloadBytes, '\0');
    ctl.LoadAnimatedGIF_Remote(server.url("/big.gif"));
    waitForEvents();
    EXPECT_EQ(events, std::vector<std::string>{"failure"});
    EXPECT_EQ(ctl.FrameCount(), 0);
}

// Silent never answers; HalfWay stops partway through the body. Each must end in exactly one
// failure and no frames.
TEST_F(AniGifRemote, AServerThatHangsRaisesOneFailure) {
    server.body = threeFrameGif();
    for (auto answer : {LocalHttpServer::Answer::Silent, LocalHttpServer::Answer::HalfWay}) {
        events.clear();
        server.answer = answer;
        const int before = server.hits;
        ctl.LoadAnimatedGIF_Remote(server.url("/ani.gif"));
        // Waiting for the hit counter to grow makes sure the request has reached the server before
        // any limit is run down.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits > before; }, 5000));
        // The sockets run between steps of the clock: bytes that arrive late
        // put the silence limit back, so it may take more than one step.
        for (int i = 0; i < 20 && events.empty(); ++i) {
            QTest::qWait(2);
            clock.advance(FileDownload::kSilenceLimitMs);
        }
        // Running the transfer limit afterwards covers a server that keeps trickling bytes; the
        // check then proves no second failure follows.
        clock.advance(FileDownload::kTransferLimitMs);
        QTest::qWait(20);
        EXPECT_EQ(events, std::vector<std::string>{"failure"});
        EXPECT_EQ(ctl.FrameCount(), 0);
    }
}

TEST_F(AniGifRemote, ControlGoneBeforeTheAnswerRaisesNothing) {
    server.body = threeFrameGif();
    {
        ucAniGIF shortLived(nullptr, clock);
        shortLived.RemoteLoadComplete = ctl.RemoteLoadComplete;
        shortLived.RemoteLoadFailure = ctl.RemoteLoadFailure;
        // The control is destroyed at the closing brace while the fetch is in flight. Its copied
        // handlers still point at the live fixture, so any late event would show up in events.
        shortLived.LoadAnimatedGIF_Remote(server.url("/ani.gif"));
    }
    QTest::qWait(100);
    EXPECT_TRUE(events.empty());
}

// Settable pointers read back as set. 16 and -1 leave the previous 11 in place, and 99 with no
// icon shows the arrow. An icon gives a bitmap cursor. Stored properties are applied the same way,
// icon before pointer.
TEST(AniGifPointer, MousePointerAndIcon) {
    ManualClock clock;
    ucAniGIF ctl(nullptr, clock);
    EXPECT_EQ(ctl.MousePointer(), 0);
    const struct {
        int set, read;
        Qt::CursorShape shape;
    } cases[] = {
        {2, 2, Qt::CrossCursor},     {11, 11, Qt::WaitCursor},   {16, 11, Qt::WaitCursor},
        {-1, 11, Qt::WaitCursor},    {9, 9, Qt::SizeHorCursor},  {15, 15, Qt::SizeAllCursor},
        {99, 99, Qt::ArrowCursor},  // custom without an icon: the default pointer
    };
    for (const auto& k : cases) {
        ctl.setMousePointer(k.set);
        EXPECT_EQ(ctl.MousePointer(), k.read) << k.set;
        EXPECT_EQ(ctl.cursor().shape(), k.shape) << k.set;
    }
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    ctl.setMouseIcon(icon);
    EXPECT_EQ(ctl.cursor().shape(), Qt::BitmapCursor);
    ctl.setMouseIcon(QImage());  // no icon: the pointer goes back to 0
    EXPECT_EQ(ctl.MousePointer(), 0);
    EXPECT_EQ(ctl.cursor().shape(), Qt::ArrowCursor);

    ucAniGIF stored(nullptr, clock);
    stored.ReadProperties({{"MousePointer", 3}});
    EXPECT_EQ(stored.MousePointer(), 3);
    EXPECT_EQ(stored.cursor().shape(), Qt::IBeamCursor);
    ucAniGIF custom(nullptr, clock);
    custom.ReadProperties({{"MouseIcon", icon}, {"MousePointer", 99}});
    EXPECT_EQ(custom.cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
