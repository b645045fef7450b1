// The small custom controls: three-image animation, sprite sheet, image
// button, picture with caption and message ticker.
#include <QBuffer>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "support/test_files.h"

#include "controls/caption_picture.h"
#include "controls/image_button.h"
#include "controls/sprite_sheet.h"
#include "controls/three_image_animation.h"
#include "controls/ticker.h"
#include "platform/fault.h"

using namespace lanyu;

namespace {

using lanyu::test::solid;

}  // namespace

// ---- Animation ----

struct ThreeImages : ::testing::Test {
    // Each tick of the timer renders once and logs Render's result.
    ManualClock clock;
    Form form{ScaleMode::Pixels};
    Timer timer{clock};
    Image a{&form}, b{&form}, c{&form};
    Animation ani;
    std::vector<int> results;
    ThreeImages() {
        timer.setHandler([this] { results.push_back(ani.Render()); });
    }
    // One character per picture, in order a, b, c: '1' where it is visible.
    std::string shown() const {
        std::string s;
        for (const Image* p : {&a, &b, &c}) s += p->Visible() ? '1' : '0';
        return s;
    }
};

TEST_F(ThreeImages, PlaysOnceThenHoldsTheThirdPicture) {
    EXPECT_EQ(ani.Render(), 1);  // nothing set up yet
    // Setting up hides all three pictures and places them. Width 100 and left 20 follow from this
    // call, and Stretch defaults to on.
    ani.SetControl({&timer, {&a, &b, &c}}, 30, 20);
    EXPECT_EQ(shown(), "000");
    EXPECT_EQ(a.Width(), 100);
    EXPECT_EQ(a.Left(), 20);
    EXPECT_TRUE(c.Stretch);
    ani.Play(true, 200);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        clock.advance(200);
        seen.push_back(shown());
    }
    // Pictures 1, 2 and 3 each show for one tick, then the third holds. Render returns 1 while
    // moving and 2 once held. Play(false) hides all, stops the timer and leaves the count of five
    // renders.
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "010", "001", "001", "001"}));
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 2, 2}));
    ani.Play(false);
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(ani.frame(), 5);
}

TEST_F(ThreeImages, LoopsWithoutEnd) {
    ani.SetControl({&timer, {&a, &b, &c}}, 0, 0, 50, 60, false);
    EXPECT_FALSE(a.Stretch);
    // With looping on, the third picture is followed by the first again, and every render returns
    // 1.
    ani.Play(true, 100, true);
    std::string cycle;
    for (int i = 0; i < 7; ++i) {
        clock.advance(100);
        cycle += shown() + " ";
    }
    EXPECT_EQ(cycle, "100 010 001 100 010 001 100 ");
    EXPECT_EQ(std::count(results.begin(), results.end(), 1), 7);
}

TEST_F(ThreeImages, TooFewPicturesFailQuietly) {
    // With one picture, the first Render returns 1 and the second 0.
    ani.SetControl({&timer, {&a}}, 0, 0);
    EXPECT_EQ(ani.Render(), 1);
    EXPECT_EQ(ani.Render(), 0);
    // A set-up that stops at a missing picture leaves the frame where it was.
    ani.SetControl({&timer, {&a, &b}}, 0, 0);
    EXPECT_EQ(ani.frame(), 1);
}

TEST_F(ThreeImages, PlayBeforeSetControlDoesNothing) {
    // Play before SetControl is ignored, loop flag included, so the renders after set-up play once
    // and end holding the third picture.
    ani.Play(true, 100, true);  // no timer yet: the loop flag is not taken either
    ani.SetControl({&timer, {&a, &b, &c}}, 0, 0);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(ani.Render());
    EXPECT_EQ(got, (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(shown(), "001");
}

// ---- APNG ----

struct SpriteSheet : ::testing::Test {
    ManualClock clock;
    APNG ctl{nullptr, clock};
    // Cells of 4 x 3 pixels whose red channel is the cell number x 10.
    static QByteArray sheet(int cx, int cy, int extraX = 0) {
        // extraX adds columns past the last full cell; cell n is at column n % cx and row n / cx.
        QImage img(4 * cx + extraX, 3 * cy, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        for (int n = 0; n < cx * cy; ++n)
            p.fillRect((n % cx) * 4, (n / cx) * 3, 4, 3, QColor(n * 10, 0, 0));
        p.end();
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return png;
    }
    // Reads the cell number back from the top-left pixel's red channel; -1 when no cell is shown.
    int cell() { return ctl.currentCell().isNull() ? -1 : qRed(ctl.currentCell().pixel(0, 0)) / 10; }
};

TEST_F(SpriteSheet, StartShowsTheCellThenSteps) {
    ctl.Resources = [](int id) { return id == 701 ? sheet(2, 3) : QByteArray(); };
    // Loads a 2 x 3 sheet through Resources under id 701; 0 is the success value here.
    EXPECT_EQ(ctl.LoadAnimation(701, 5, 6, 2, 3), 0);
    EXPECT_EQ(ctl.cellSize(), QSize(4, 3));
    // Start shows cell 5 at once, and each 100 ms step wraps through the six cells: 0, 1, 2, 3.
    ctl.Start(5, 100);
    EXPECT_EQ(cell(), 5);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        clock.advance(100);
        seen.push_back(cell());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    ctl.Pause();
    clock.advance(1000);
    EXPECT_EQ(cell(), 3);
    // Start with no arguments keeps cell 3 and steps again every 100 ms.
    ctl.Start();  // the interval last set
    clock.advance(100);
    EXPECT_EQ(cell(), 4);
}

TEST_F(SpriteSheet, IndexWrapsAndBadLoadsChangeNothing) {
    EXPECT_TRUE(ctl.currentCell().isNull());
    ctl.LoadAnimationBytes(sheet(1, 10), 0, 0, 1, 10);
    // 17 wraps to 7 among ten cells.
    ctl.Pause(17);
    EXPECT_EQ(cell(), 7);
    EXPECT_EQ(ctl.frameIndex(), 7);
    // A count of 0 and bytes that are no picture both leave the loaded sheet as it was.
    ctl.LoadAnimationBytes(sheet(3, 1), 0, 0, 0, 1);   // count 0
    ctl.LoadAnimationBytes("not a picture", 0, 0, 3, 1);
    EXPECT_EQ(ctl.CountY(), 10);
    // A new sheet keeps the frame index; leftover columns are never shown.
    ctl.LoadAnimationBytes(sheet(3, 3, 2), 0, 0, 3, 3);
    EXPECT_EQ(ctl.cellSize(), QSize(4, 3));
    EXPECT_EQ(cell(), 7);
    // Start without an interval ever set: enabled, but no tick comes.
    APNG fresh(nullptr, clock);
    fresh.LoadAnimationBytes(sheet(2, 1), 0, 0, 2, 1);
    // No interval was ever given, so no step comes even after 5000 ms.
    fresh.Start();
    clock.advance(5000);
    EXPECT_EQ(fresh.frameIndex(), 0);
}

// A running animation nobody can see keeps no timer armed; seen again it is at
// the frame its steps would have reached and steps on in the same rhythm.
TEST_F(SpriteSheet, AHiddenAnimationSleepsAndCatchesUp) {
    ctl.LoadAnimationBytes(sheet(2, 3), 0, 0, 2, 3);
    ctl.resize(8, 6);
    // Started while hidden: running, but no timer is armed.
    ctl.Start(0, 100);  // not shown yet
    EXPECT_EQ(clock.armedCount(), 0u);
    EXPECT_TRUE(ctl.running());
    clock.advance(150);  // a step at 100
    // Shown at 150, it catches up the step due at 100 and arms one timer.
    ctl.show();
    EXPECT_EQ(clock.armedCount(), 1u);
    EXPECT_EQ(ctl.frameIndex(), 1);
    // The clock reaches 250 and the step at 200 shows cell 2.
    clock.advance(100);  // 200
    EXPECT_EQ(cell(), 2);
    ctl.hide();
    EXPECT_EQ(clock.armedCount(), 0u);
    // Hidden from 250 to 670: steps at 300, 400, 500 and 600 take index 2 to 6, which wraps to 0.
    clock.advance(420);  // 300, 400, 500, 600: six cells, back to the first
    EXPECT_EQ(ctl.frameIndex(), 0);
    ctl.show();
    // Shown at 670, the next step stays due at 700 and not a full interval later.
    clock.advance(29);
    EXPECT_EQ(cell(), 0);
    clock.advance(1);  // 700
    EXPECT_EQ(cell(), 1);
    ctl.hide();
    // Paused while hidden, it arms nothing when shown and keeps cell 1.
    ctl.Pause();
    EXPECT_FALSE(ctl.running());
    clock.advance(1000);
    ctl.show();
    EXPECT_EQ(clock.armedCount(), 0u);
    EXPECT_EQ(cell(), 1);
}

// The scale is min(w / 40, h / 20), capped at 1. A 40 x 22 control gives min(1, 1.1) = 1; 30 x 16
// gives 0.75; 20 x 20 gives 0.5, so the cell is 20 x 10 and (10, 15) stays transparent.
TEST_F(SpriteSheet, ACellIsShrunkToASmallerControlAndNeverEnlarged) {
    // One cell of 40 x 20: its left half red, its right half blue.
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QPainter(&img).fillRect(20, 0, 20, 20, Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    ctl.LoadAnimationBytes(png, 0, 0, 1, 1);
    const struct {
        QSize control;
        double scale;
        QPoint blueAt, emptyAt;  // a point showing the right half, and one past the cell
    } cases[] = {
        {{40, 20}, 1.0, {30, 10}, {-1, -1}},    // the full-size layout: as it is
        {{40, 22}, 1.0, {30, 10}, {20, 21}},    // a taller control: not stretched
        {{30, 16}, 0.75, {25, 10}, {-1, -1}},   // the small layout: the whole cell, shrunk
        {{20, 20}, 0.5, {15, 5}, {10, 15}},     // narrower: shrunk in proportion
    };
    for (const auto& k : cases) {
        ctl.resize(k.control);
        EXPECT_DOUBLE_EQ(ctl.cellScale(), k.scale) << k.control.width();
        QImage shot(k.control, QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        // Rendering into a transparent image shows where the control drew nothing.
        ctl.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(QColor(shot.pixel(k.blueAt)), QColor(Qt::blue)) << k.control.width();
        EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::red)) << k.control.width();
        if (k.emptyAt.x() >= 0) {
            EXPECT_EQ(qAlpha(shot.pixel(k.emptyAt)), 0) << k.control.width();
        }
    }
}

// ---- inode_pic ----

TEST(ImageButton, StateTable) {
    // States: 0 normal, 1 hover, 2 selected. The bottom-right pixel of the 40 x 20 drawing shows
    // which 4 x 4 picture is drawn.
    inode_pic btn(nullptr);
    btn.resize(40, 20);
    const QImage normal = solid(4, 4, Qt::red), hover = solid(4, 4, Qt::green), selected = solid(4, 4, Qt::blue),
                 off = solid(4, 4, Qt::gray);
    std::string events;
    btn.ItemSelected = [&] { events += "S"; };
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
        QColor shows;
    };
    // Once selected, mouse moves leave state 2. Disabled shows the off picture and ignores the
    // mouse. A state with no picture is not entered.
    const std::vector<Step> steps = {
        {"set up", [&] { btn.init(); btn.setMouseOriPic(normal); btn.setMouseInPic(hover); btn.setISelectPic(selected); btn.setINotPic(off); btn.refresh(); }, 0, Qt::red},
        {"mouse in", [&] { btn.MouseIn(); }, 1, Qt::green},
        {"mouse out", [&] { btn.MouseOut(); }, 0, Qt::red},
        {"select", [&] { btn.SelectItem(); }, 2, Qt::blue},
        {"mouse out keeps selected", [&] { btn.MouseOut(); }, 2, Qt::blue},
        {"mouse in keeps selected", [&] { btn.MouseIn(); }, 2, Qt::blue},
        {"select again", [&] { btn.SelectItem(); }, 2, Qt::blue},
        {"iState 1", [&] { btn.setIState(1); }, 1, Qt::green},
        {"disabled shows its picture", [&] { btn.setEnabled(false); }, 1, Qt::gray},
        {"disabled ignores mouse out", [&] { btn.MouseOut(); }, 1, Qt::gray},
        {"disabled ignores select", [&] { btn.SelectItem(); }, 1, Qt::gray},
        {"enabled again", [&] { btn.setEnabled(true); }, 1, Qt::green},
        {"no hover picture: mouse in stays", [&] { btn.setIState(0); btn.setMouseInPic(QImage()); btn.MouseIn(); }, 0, Qt::red},
        {"no selected picture: select stays", [&] { btn.setISelectPic(QImage()); btn.SelectItem(); }, 0, Qt::red},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(btn.iState(), s.state);
        EXPECT_EQ(btn.drawing().pixelColor(39, 19), s.shows);
    }
    EXPECT_EQ(events, "SSS");  // select raises even without a change of picture
}

TEST(ImageButton, MouseEventsInOrder) {
    inode_pic btn(nullptr);
    btn.resize(40, 20);
    btn.init();
    btn.setMouseOriPic(solid(4, 4, Qt::red));
    btn.setMouseInPic(solid(4, 4, Qt::green));
    btn.setISelectPic(solid(4, 4, Qt::blue));
    // Each event records its name and the state it saw.
    std::string seen;
    // Each handler appends its letter and the state at the moment it is called.
    auto note = [&](char c) { return [&, c](int, int, double, double) { seen += c + std::to_string(btn.iState()); }; };
    btn.MouseMove = note('M');
    btn.MouseDown = note('D');
    btn.MouseUp = note('U');
    btn.ItemSelected = [&] { seen += 'S' + std::to_string(btn.iState()); };
    btn.DblClick = [&] { seen += 'K'; };
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        const QPointF at(3, 3);
        QMouseEvent e(type, at, btn.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&btn, &e);
    };
    // A move from state 0 shows the hover picture. Press sees state 1, and selection follows while
    // the press is handled. The double click raises only DblClick, and its release still sees
    // state 2.
    send(QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(btn.drawing().pixelColor(39, 19), QColor(Qt::green));
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(seen, "M0D1S2U2KU2");
    // Disabled, neither a move nor a press raises anything.
    btn.setEnabled(false);
    seen.clear();
    send(QEvent::MouseMove, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(seen, "");
}

TEST(ImageButton, CaptionPlacementAndStoredDefaults) {
    inode_pic btn(nullptr);
    btn.resize(120, 30);
    // Read without "Word": the caption is "1", printed only once a font is named.
    EXPECT_EQ(btn.iCaption(), "1");
    EXPECT_EQ(btn.iFontSize(), 10);
    EXPECT_EQ(btn.iColor(), QColor(Qt::white));
    EXPECT_EQ(btn.captionAt(), QPoint(-1, -1));
    // init empties the caption.
    btn.init();
    EXPECT_TRUE(btn.iCaption().isEmpty());
    btn.setICaption("Match");
    QFont f(btn.iFont());
    f.setPointSize(10);
    const QFontMetrics fm(f);
    // The caption is centred by the metrics of the 10-point font: (control size - text size) / 2.
    EXPECT_EQ(btn.captionAt(), QPoint((120 - fm.horizontalAdvance("Match")) / 2, (30 - fm.height()) / 2));
    btn.setIstyle("0");
    btn.refresh();
    EXPECT_EQ(btn.captionAt().x(), 0);
    // A font size of 0 prints no caption.
    btn.setIFontSize(0);
    btn.refresh();
    EXPECT_EQ(btn.captionAt(), QPoint(-1, -1));
    // A style that is not a number, or is 256, raises RuntimeFault and keeps the previous "0".
    EXPECT_THROW(btn.setIstyle("256"), RuntimeFault);
    EXPECT_THROW(btn.setIstyle("x"), RuntimeFault);
    EXPECT_EQ(btn.istyle(), "0");
}

// ---- iPic ----

TEST(CaptionPicture, CornerCaptionAndFontLimits) {
    // Caption and picture are drawn together; setBackPic sizes the control to the picture.
    iPic pic(nullptr);
    pic.setText("12");
    EXPECT_TRUE(pic.drawing().isNull());  // no picture: blank, caption too
    pic.setBackPic(solid(40, 40, Qt::darkGreen));
    EXPECT_EQ(pic.size(), QSize(40, 40));
    EXPECT_EQ(pic.captionAt(), QPoint(-1, -1));  // not until the next refresh
    pic.refresh();
    QFont f = pic.font();
    f.setBold(true);
    const QFontMetrics fm(f);
    // The bold caption's bottom-right corner meets the picture's.
    EXPECT_EQ(pic.captionAt() + QPoint(fm.horizontalAdvance("12"), fm.height()), QPoint(40, 40));
    // Font sizes are clamped into 8..12.
    const std::vector<std::pair<int, int>> sizes = {{20, 12}, {5, 8}, {8, 8}, {10, 10}};
    for (auto [set, want] : sizes) {
        pic.setFontSize(set);
        EXPECT_EQ(pic.FontSize(), want);
    }
}

// ---- moveWord ----

struct Ticker : ::testing::Test {
    ManualClock clock;
    // 728 x 25, and each EndShow logs the key of the message that left.
    moveWord t{nullptr, clock};
    std::vector<double> ended;
    Ticker() {
        t.resize(728, 25);
        t.EndShow = [this](double& key) { ended.push_back(key); };
    }
};

TEST_F(Ticker, TickCountOfOneMessage) {
    t.textWidth = [](const QString& s) { return s == "  hello" ? 100 : 0; };
    // A text of only blanks is refused with key 0 and starts nothing.
    EXPECT_EQ(t.Add("   "), 0);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.Add(" hello "), 1);
    int ticks = 0;
    // The count stops at the tick that raised EndShow.
    while (ended.empty() && ticks < 1000) {
        clock.advance(100);
        ++ticks;
    }
    EXPECT_EQ(t.tickTotal(), 139);  // (100 + 728) / 6 + 1
    EXPECT_EQ(t.drawCount(), 140);
    EXPECT_EQ(ticks, 141);
    EXPECT_EQ(ended, (std::vector<double>{1}));
    // 6 pixels per tick: 728 - 834 - 1 = -107.
    EXPECT_EQ(t.lastTextRect().left(), 728 - 6 * 139 - 1);
    EXPECT_EQ(t.lastTextRect().top(), 1);  // one pixel up and left, no shade copy
    clock.advance(1000);
    EXPECT_EQ(t.drawCount(), 140);  // an empty ring draws nothing
}

TEST_F(Ticker, OrderPriorityAndFullRing) {
    t.textWidth = [](const QString&) { return 0; };
    // Width 12 and text width 0 give (0 + 12) / 6 + 1 = 3 ticks per message.
    t.resize(12, 25);  // each message: 3 ticks on show
    EXPECT_EQ(t.Add("first", 0xFF, 0, 1), 1);   // the very first goes to the tail
    EXPECT_EQ(t.Add("second"), 2);
    clock.advance(100);                           // "first" on show
    // Added while "first" shows, the urgent message goes before "second", so the ending order is
    // keys 1, 3, 2.
    EXPECT_EQ(t.Add("urgent", 0xFF, 0, 1), 3);
    std::vector<double> order;
    t.EndShow = [&](double& key) { order.push_back(key); };
    clock.advance(100 * 20);
    EXPECT_EQ(order, (std::vector<double>{1, 3, 2}));

    // The ring refuses when full instead of losing waiting messages.
    t.setSpeed(100000);
    int accepted = 0;
    // Of 250 adds, kSlots - 1 are taken; the urgent one is refused too.
    for (int i = 0; i < 250; ++i) accepted += t.Add(QString("m%1").arg(i)) > 0;
    EXPECT_EQ(accepted, moveWord::kSlots - 1);
    EXPECT_EQ(t.waiting(), moveWord::kSlots - 1);
    EXPECT_EQ(t.Add("urgent", 0xFF, 0, 1), 0);
}

TEST_F(Ticker, OnlyBlanksAreTrimmedAndTheBackgroundShowsAtOnce) {
    std::vector<QString> texts;
    t.textWidth = [&](const QString& s) { texts.push_back(s); return 0; };
    // Only the trailing ASCII space is dropped; the leading spaces and U+3000 are measured as they
    // stand.
    EXPECT_EQ(t.Add("  \u3000\u6BD4\u8D5B "), 1);
    clock.advance(100);
    EXPECT_EQ(texts, (std::vector<QString>{"  \u3000\u6BD4\u8D5B"}));
    moveWord fresh(nullptr, clock);
    // A background picture sizes the control and is drawn without waiting for a tick.
    fresh.setBackPic(solid(30, 10, Qt::blue));
    EXPECT_EQ(fresh.size(), QSize(30, 10));
    EXPECT_EQ(fresh.drawing().pixelColor(29, 9), QColor(Qt::blue));
}

TEST_F(Ticker, FontSizeLimits) {
    // Font sizes are clamped into 8..24.
    const std::vector<std::pair<int, int>> sizes = {{30, 24}, {5, 8}, {12, 12}};
    for (auto [set, want] : sizes) {
        t.setFontSize(set);
        EXPECT_EQ(t.font().pointSize(), want);
    }
}

TEST_F(Ticker, AddRightAfterAMessageEndedWaitsForTheNextTick) {
    t.textWidth = [](const QString&) { return 0; };
    t.resize(12, 25);
    // Advances 100 ms at a time until the one message has ended, with a limit of 100000 ms.
    t.Add("one");
    while (ended.empty() && clock.now() < 100000) clock.advance(100);
    ASSERT_EQ(ended.size(), 1u) << "the first message never ended";
    const int64_t endedAt = clock.now();
    // The next key is 2, continuing from the first message.
    EXPECT_EQ(t.Add("two"), 2);
    EXPECT_EQ(clock.now(), endedAt + 100);  // the wait let the next tick run
    while (ended.size() < 2 && clock.now() < 100000) clock.advance(100);
    EXPECT_EQ(ended, (std::vector<double>{1, 2}));
}
