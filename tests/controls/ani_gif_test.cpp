// The animated-GIF control on the manual clock.
#include "controls/ani_gif.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <limits>

#include "gif_reference.h"

using namespace lanyu;

namespace {

// Fills all w x h indices with one palette index; the size_t cast keeps the product out of int
// arithmetic.
gif::EncodeFrame frameOf(int w, int h, uint8_t index, int delayMs = 0) {
    gif::EncodeFrame f;
    f.width = w;
    f.height = h;
    f.indices.assign(size_t(w) * h, index);
    f.delayMs = delayMs;
    return f;
}

// Three 6 x 4 frames of indices 1, 2 and 3. loops becomes the file's loop count, and delays gives
// each frame's delay in milliseconds.
QByteArray threeFrames(int loops, std::vector<int> delays = {100, 0, 200}) {
    gif::EncodeImage e;
    e.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    e.loopCount = loops;
    for (int i = 0; i < 3; ++i) e.frames.push_back(frameOf(6, 4, uint8_t(i + 1), delays[size_t(i)]));
    return gif::encode(e);
}

// ended counts LoopsEnded calls; the control is sized to the GIF so no scaling is involved.
struct AniGif : ::testing::Test {
    ManualClock clock;
    ucAniGIF ctl{nullptr, clock};
    int ended = 0;
    AniGif() {
        ctl.resize(6, 4);
        ctl.LoopsEnded = [this] { ++ended; };
    }
    // Frames shown from now on, one entry per change, until the clock has run ms.
    std::vector<std::pair<int64_t, int>> run(int64_t ms) {
        std::vector<std::pair<int64_t, int>> seen;
        int last = ctl.currentFrame();
        // One-millisecond steps record the exact time of each change; each entry is the clock
        // after the step and the frame then showing.
        for (int64_t t = 0; t < ms; ++t) {
            clock.advance(1);
            if (ctl.currentFrame() != last) seen.emplace_back(clock.now(), last = ctl.currentFrame());
        }
        return seen;
    }
};

}  // namespace

TEST_F(AniGif, TwoLoopsOfThreeFramesThenEmpty) {
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(2)));
    EXPECT_EQ(ctl.currentFrame(), 1);
    EXPECT_EQ(ctl.FrameCount(), 3);
    EXPECT_EQ(ctl.Action(), 1);
    // Frame 2's delay of 0 is raised to the minimum of 50.
    const std::vector<std::pair<int64_t, int>> want = {
        {100, 2}, {150, 3}, {350, 1}, {450, 2}, {500, 3}, {700, 0}};
    // Loop one: frame 1 for 100 ms, frame 2 for 50, frame 3 for 200, back to 1 at 350. Loop two
    // repeats at 450 and 500. At 700 the control empties to frame 0 instead of wrapping.
    EXPECT_EQ(run(2000), want);
    EXPECT_EQ(ended, 1);
    // Once the loops end, the loop count resets, the frames go, LoopsRemaining reads -1 and no
    // timer stays armed.
    EXPECT_EQ(ctl.loopsDone(), 0);
    EXPECT_EQ(ctl.FrameCount(), 0);
    EXPECT_EQ(ctl.LoopsRemaining(), -1);
    EXPECT_EQ(clock.armedCount(), 0u);
    // Empty now: every action is ignored until the next load.
    ctl.setAction(1);
    EXPECT_TRUE(run(1000).empty());
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(1)));
    // Two runs of 1000 ms put the clock at 3000; one loop of 100 + 50 + 200 ends at 3350.
    EXPECT_EQ(run(1000).back(), (std::pair<int64_t, int>{3350, 0}));  // loaded at 3000
    EXPECT_EQ(ended, 2);
}

TEST_F(AniGif, LoopCountZeroNeverEnds) {
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(0)));
    // With no loop count, each 350 ms loop makes three changes; 35000 ms is 100 loops, or 300
    // changes.
    EXPECT_EQ(run(35000).size(), 300u);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ctl.LoopsRemaining(), 0);
}

TEST_F(AniGif, LoadStartsCountingLoopsAfresh) {
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(5)));
    run(1000);  // three wraps
    // Wraps fall at 350 and 700, so 1000 ms leaves two loops done; the next load resets that count
    // and takes the new file's single loop.
    EXPECT_EQ(ctl.loopsDone(), 2);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(1)));
    EXPECT_EQ(ctl.loopsDone(), 0);
    EXPECT_EQ(ctl.LoopsRemaining(), 1);
    run(1000);
    EXPECT_EQ(ended, 1);
}

TEST_F(AniGif, MinFrameDelayClampsAndRaisesShortDelays) {
    // Set values are clamped into 10..32700.
    const std::vector<std::pair<int, int>> clamps = {{5, 10}, {40000, 32700}, {10, 10}, {120, 120}};
    for (auto [set, want] : clamps) {
        ctl.setMinFrameDelay(set);
        EXPECT_EQ(ctl.MinFrameDelay(), want);
    }
    ctl.setMinFrameDelay(120);
    // With a minimum of 120, the delays 0, 0 and 300 become 120, 120 and 300, so changes come at
    // 120, 240 and 540.
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(0, {0, 0, 300})));
    const auto seen = run(700);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<int64_t, int>{120, 2}));
    EXPECT_EQ(seen[1], (std::pair<int64_t, int>{240, 3}));
    EXPECT_EQ(seen[2], (std::pair<int64_t, int>{540, 1}));
}

TEST_F(AniGif, PausePlayStepAndRestart) {
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(0)));
    // Frame 2 has shown since 100 and is paused at 120.
    run(120);  // frame 2 since 100
    ctl.setAction(2);
    EXPECT_EQ(ctl.Action(), 2);
    EXPECT_TRUE(run(5000).empty());
    // Play waits the paused frame's full delay; a second play changes nothing.
    ctl.setAction(1);
    run(30);
    ctl.setAction(1);
    const int64_t played = clock.now() - 30;
    // Play starts frame 2's 50 ms afresh; the second play 30 ms later does not restart it, so
    // frame 3 comes 50 ms after the first play.
    EXPECT_EQ(run(100), (std::vector<std::pair<int64_t, int>>{{played + 50, 3}}));
    // Step from the last frame goes to frame 1 and stays paused.
    ctl.setAction(3);
    EXPECT_EQ(ctl.currentFrame(), 1);
    EXPECT_EQ(ctl.Action(), 2);
    EXPECT_TRUE(run(1000).empty());
    // Action 4 goes to frame 1 and plays; frame 1's 100 ms delay gives one change within 100 ms.
    ctl.setAction(4);
    EXPECT_EQ(ctl.currentFrame(), 1);
    EXPECT_EQ(ctl.Action(), 1);
    EXPECT_EQ(run(100).size(), 1u);
    // Values out of range are ignored.
    ctl.setAction(7);
    EXPECT_EQ(ctl.Action(), 1);
    // Action 0 stops: frame 0 and no armed timer.
    ctl.setAction(0);
    EXPECT_EQ(ctl.currentFrame(), 0);
    EXPECT_EQ(clock.armedCount(), 0u);
}

TEST_F(AniGif, DelayAnimationTwoWaitsForPlayAndOneFrameNeverPlays) {
    // DelayAnimation 2 loads without playing until Action 1. A single-frame GIF refuses to play:
    // Action stays 0 and frame 1 stays.
    ctl.setDelayAnimation(2);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(0)));
    EXPECT_TRUE(run(1000).empty());
    ctl.setAction(1);
    EXPECT_FALSE(run(1000).empty());

    gif::EncodeImage one;
    one.palette = {0, 0xFFFFFF};
    one.frames = {frameOf(3, 3, 1, 100)};
    ctl.setDelayAnimation(1);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(gif::encode(one)));
    ctl.setAction(1);
    EXPECT_EQ(ctl.Action(), 0);
    EXPECT_TRUE(run(1000).empty());
    EXPECT_EQ(ctl.currentFrame(), 1);
}

TEST_F(AniGif, PropertiesAndFailedLoads) {
    // A negative count is taken as its absolute value. INT_MIN has no positive int, and the count
    // stays 3.
    ctl.setLoops(-3);
    EXPECT_EQ(ctl.loops(), 3);
    ctl.setLoops(std::numeric_limits<int>::min());
    EXPECT_EQ(ctl.loops(), 3);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(2)));
    EXPECT_EQ(ctl.loops(), 2);  // the file's own count
    EXPECT_EQ(ctl.LoopsRemaining(), 2);
    EXPECT_EQ(ctl.ActualWidth(), 6);
    // A failed load leaves the control empty, not showing the old GIF.
    EXPECT_FALSE(ctl.LoadAnimatedGIF_Array("GIF88a and no more"));
    EXPECT_EQ(ctl.FrameCount(), 0);
    EXPECT_TRUE(ctl.currentPicture().isNull());
    EXPECT_FALSE(ctl.LoadAnimatedGIF_File("/nonexistent/file.gif"));
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(2)));
    // Setting an empty GIF clears the frames and disarms the timer.
    ctl.setAnimatedGIF(QByteArray());
    EXPECT_EQ(ctl.FrameCount(), 0);
    EXPECT_EQ(clock.armedCount(), 0u);
}

// Fits a 40 x 20 GIF into w x h. Mode 1 keeps the aspect ratio: 100/40 = 2.5 is below 100/20 = 5,
// giving 100 x 50. Mode 2 stretches each axis. Mode 3 only shrinks, taking the smaller factor:
// 50/40 = 1.25 against 15/20 = 0.75. Mode 4 always keeps 1 : 1.
TEST(GifScaleToFit, Modes) {
    struct Case { int mode, w, h; float xs, ys; int rw, rh; };
    const Case cases[] = {
        {0, 100, 20, 1, 1, 40, 20},      // clipped to the GIF
        {1, 100, 100, 2.5f, 2.5f, 100, 50},
        {1, 30, 100, 0.75f, 0.75f, 30, 15},
        {2, 80, 60, 2, 3, 80, 60},
        {3, 100, 100, 1, 1, 40, 20},     // larger both ways: never enlarged
        {3, 100, 10, 0.5f, 0.5f, 20, 10},
        {3, 50, 15, 0.75f, 0.75f, 30, 15},  // larger one way only: the smaller factor
        {4, 7, 7, 1, 1, 40, 20},
    };
    for (const Case& c : cases) {
        // mode * 1000 + w tells the cases apart in a failure message.
        SCOPED_TRACE(c.mode * 1000 + c.w);
        const GifFit f = ScaleToFit(c.mode, c.w, c.h, 40, 20);
        EXPECT_FLOAT_EQ(f.xScale, c.xs);
        EXPECT_FLOAT_EQ(f.yScale, c.ys);
        EXPECT_EQ(f.width, c.rw);
        EXPECT_EQ(f.height, c.rh);
    }
}

TEST_F(AniGif, MirroredPictureAndWrittenFrame) {
    gif::EncodeImage e;
    e.palette = {0x000000, 0xFF0000, 0x00FF00};
    gif::EncodeFrame f = frameOf(3, 2, 1);
    // Row 0 of the 3 x 2 frame is red, green, green; row 1 is all green. Frame 2 is one green
    // pixel at (2, 1).
    f.indices = {1, 2, 2, 2, 2, 2};
    e.frames = {f, frameOf(1, 1, 2, 0)};
    e.frames[1].left = 2;
    e.frames[1].top = 1;
    // DelayAnimation 2 keeps frame 1 on show while the mirrored picture is checked.
    ctl.setDelayAnimation(2);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(gif::encode(e)));
    // Mirroring flips horizontally: red moves from x 0 to x 2. The written frame is mirrored too,
    // so row 0 reads 2, 2, 1.
    ctl.setMirrored(1);
    EXPECT_EQ(ctl.currentPicture().pixel(2, 0), 0xFFFF0000u);
    EXPECT_EQ(ctl.currentPicture().pixel(0, 0), 0xFF00FF00u);
    const gif::Image written = gif::decode(ctl.EncodeFrameAsGif(1));
    ASSERT_EQ(written.frames.size(), 1u);
    EXPECT_EQ(written.frames[0].indices, (std::vector<uint8_t>{2, 2, 1, 2, 2, 2}));
    // A partial frame is written as its own rectangle, not the canvas.
    ctl.setAction(3);
    EXPECT_EQ(ctl.AnimatedGIF().size(), QSize(1, 1));
    EXPECT_EQ(ctl.currentPicture().size(), QSize(3, 2));
}

// Base frame 13 x 5 with indices cycling 1, 2, 3. Frame 2 is 9 x 3 at (3, 1) with disposal 3.
// Frame 3 is one pixel at (0, 0) using index 7.
TEST(GifCompositor, RestoreAtAnyLeftEdgeAndIndexesPastThePalette) {
    // Frame 2 restores what was under it at left 3 (not a multiple of 8);
    // frame 3 uses index 7 of a 4-colour table.
    gif::EncodeImage e;
    e.palette = {0x000000, 0x111111, 0x222222, 0x333333};
    gif::EncodeFrame base = frameOf(13, 5, 0);
    for (size_t i = 0; i < base.indices.size(); ++i) base.indices[i] = uint8_t(i % 3 + 1);
    e.frames = {base, frameOf(9, 3, 3), frameOf(1, 1, 7)};
    e.frames[1].left = 3;
    e.frames[1].top = 1;
    e.frames[1].disposal = 3;
    const gif::Image g = gif::decode(gif::encode(e));
    gif::Compositor comp(g);
    const QImage before = comp.frame(0).copy();
    EXPECT_NE(comp.frame(1), before);
    const QImage after = comp.frame(2).copy();
    // Index 7 is past the four-colour palette and shows as opaque black; every other pixel must
    // equal frame 0, so the restore at left 3 was complete.
    EXPECT_EQ(after.pixel(0, 0), 0xFF000000u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x)
            if (x || y) ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

// reportOver is raised on every paint of the last frame. A one-frame GIF reports 1 on each grab.
// With three frames, the paint on frame 1 reports nothing and the paint after 150 ms, on frame 3,
// reports 3.
TEST_F(AniGif, PaintingTheLastFrameReportsIt) {
    std::vector<int> reports;
    ctl.reportOver = [&](int f) { reports.push_back(f); };
    gif::EncodeImage one;
    one.palette = {0, 0xFFFFFF};
    one.frames = {frameOf(6, 4, 1)};
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(gif::encode(one)));
    ctl.grab();
    ctl.grab();
    EXPECT_EQ(reports, (std::vector<int>{1, 1}));
    const QImage shown = ctl.grab().toImage();
    EXPECT_EQ(shown.pixel(5, 3), 0xFFFFFFFFu);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(threeFrames(0)));
    reports.clear();
    ctl.grab();
    clock.advance(150);  // frame 3
    ctl.grab();
    EXPECT_EQ(reports, (std::vector<int>{3}));
}

TEST_F(AniGif, StoredProperties) {
    // DelayLoad -1 reads as DelayAnimation 1 and starts playing. A stored Loops of 2 wins over the
    // GIF's 4. With DelayLoad 2 and no Loops, the control takes the GIF's count and does not play.
    // An empty property set leaves no frames and Stretch 1.
    ctl.ReadProperties({{"GIF", threeFrames(4)}, {"Delay", 5}, {"DelayLoad", -1}, {"Loops", 2}});
    EXPECT_EQ(ctl.MinFrameDelay(), 5);  // stored values are not clamped
    EXPECT_EQ(ctl.DelayAnimation(), 1);
    EXPECT_EQ(ctl.loops(), 2);
    EXPECT_EQ(ctl.Action(), 1);
    ucAniGIF plain(nullptr, clock);
    plain.ReadProperties({{"GIF", threeFrames(4)}, {"DelayLoad", 2}});
    EXPECT_EQ(plain.loops(), 4);  // the GIF's own count
    EXPECT_EQ(plain.Action(), 0);
    ucAniGIF empty(nullptr, clock);
    empty.ReadProperties({});
    EXPECT_EQ(empty.FrameCount(), 0);
    EXPECT_EQ(empty.Stretch(), 1);
}

TEST_F(AniGif, DoubleClickIsOneClick) {
    // What the window system delivers for a double click with the left button.
    std::string seen;
    ctl.Click = [&] { seen += 'C'; };
    ctl.MouseDown = [&](int button, int, double, double) { seen += "D" + std::to_string(button); };
    ctl.MouseUp = [&](int, int, double, double) { seen += 'U'; };
    const QPointF at(2, 2);
    const std::pair<QEvent::Type, Qt::MouseButtons> events[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::NoButton},
        {QEvent::MouseButtonDblClick, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::NoButton},
        {QEvent::MouseButtonPress, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::NoButton},
    };
    // The double-click event raises no MouseDown and no Click, and the release after it raises
    // only MouseUp. A double click therefore gives one click in all, from the first press.
    for (auto [type, buttons] : events) {
        QMouseEvent e(type, at, ctl.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&ctl, &e);
    }
    EXPECT_EQ(seen, "D1UCUD1UC");
}
