/*
 * Tests the form layer. Items such as Image and Label are hit-tested and painted in z-order using
 * the form's scale, where twips are 15 per pixel, and windowed controls lie above all items.
 * Geometry is kept as doubles and rounded only on conversion to pixels. Mouse input goes to the
 * item under the cursor, which keeps it for the rest of a press. The file also covers auto-sized
 * labels, ControlArray loading and lookup, and KeyPreview, which lets the form see, and zero out,
 * the keys of a focused child.
 */
#include "platform/forms.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "support/test_files.h"

using namespace lanyu;

namespace {

using lanyu::test::solid;

// Three overlapping items on a twips form:
//   a (0,0)-(1500,1500)   b (750,750)-(2250,2250)   c (1500,0)-(3000,1500)
struct Scene {
    Form form{ScaleMode::Twips};
    Image a{&form}, b{&form};
    Label c{&form};
    Scene() {
        form.Move(0, 0, 4500, 4500);
        a.Name = "a";
        b.Name = "b";
        c.Name = "c";
        // With Stretch set, Move decides the image size; without it an image takes its picture's
        // size.
        a.Stretch = b.Stretch = true;
        a.Move(0, 0, 1500, 1500);
        b.Move(750, 750, 1500, 1500);
        c.Move(1500, 0, 1500, 1500);
    }
    // Returns the name of the item hit at form coordinates, or "-" when there is none.
    QString at(double x, double y) {
        Item* it = form.itemAt(x, y);
        return it ? it->Name : "-";
    }
};

}  // namespace

TEST(Forms, HitTestTakesTheTopmostVisibleEnabledItem) {
    struct Case {
        const char* step;
        std::function<void(Scene&)> change;
        double x, y;
        const char* expect;
    };
    // At (1000,1000) both a and b cover the point. ZOrder(0) raises a, and ZOrder(1) lowers b, so
    // either change leaves a on top. At x = 1500 the right edge of a is outside a, while the left
    // edge of c is inside c.
    const Case cases[] = {
        {"later item lies above", {}, 1000, 1000, "b"},
        {"only a", {}, 100, 100, "a"},
        {"nothing", {}, 4000, 4000, "-"},
        {"right edge is outside", {}, 1500, 100, "c"},
        {"a brought to front", [](Scene& s) { s.a.ZOrder(0); }, 1000, 1000, "a"},
        {"b sent to back", [](Scene& s) { s.b.ZOrder(1); }, 1000, 1000, "a"},
        {"hidden item is skipped", [](Scene& s) { s.b.setVisible(false); }, 1000, 1000, "a"},
        {"disabled item is skipped", [](Scene& s) { s.b.setEnabled(false); }, 1000, 1000, "a"},
        {"label over image", [](Scene& s) { s.c.Move(750, 750, 1500, 1500); }, 1000, 1000, "c"},
    };
    for (const auto& k : cases) {
        // A fresh Scene per case keeps one case's change out of the next.
        Scene s;
        if (k.change) k.change(s);
        EXPECT_EQ(s.at(k.x, k.y), QString(k.expect)) << k.step;
    }
}

TEST(Forms, ShapesAndLinesNeverTakeTheMouse) {
    Form form(ScaleMode::Pixels);
    Image img(&form);
    img.Stretch = true;
    img.Move(0, 0, 10, 10);
    Shape sh(&form);
    sh.Move(0, 0, 10, 10);
    Line ln(&form);
    ln.setPoints(0, 0, 10, 10);
    // Shape and Line were added after img and cover (5,5), yet img is found because they never
    // take the mouse.
    EXPECT_EQ(form.itemAt(5, 5), &img);
}

TEST(Forms, GeometryIsKeptExactlyAndRoundedOnlyWhenPainted) {
    Form form(ScaleMode::Twips);
    Image img(&form);
    img.Stretch = true;
    img.Move(809 * 1.25, 476 * 0.8, 123.4, 56.7);
    EXPECT_DOUBLE_EQ(img.Left(), 809 * 1.25);
    EXPECT_DOUBLE_EQ(img.Width(), 123.4);
    // Worked: 156, 54, 30 and 30 twips are 10.4, 3.6, 2 and 2 pixels, which toRect rounds to (10,
    // 4, 2, 2).
    EXPECT_EQ(form.toPixels(15 * 10.4, 15 * 3.6, 15 * 2, 15 * 2).toRect(), QRect(10, 4, 2, 2));
}

TEST(Forms, ImageWithoutStretchTakesThePictureSize) {
    Form form(ScaleMode::Twips);
    Image img(&form);
    img.setPicture(solid(48, 78, Qt::red));
    // A 48 by 78 pixel picture makes the image 720 by 1170 twips on a twips form.
    EXPECT_DOUBLE_EQ(img.Width(), 48 * 15);
    EXPECT_DOUBLE_EQ(img.Height(), 78 * 15);
    Form px(ScaleMode::Pixels);
    Image img2(&px);
    img2.setPicture(solid(48, 78, Qt::red));
    EXPECT_DOUBLE_EQ(img2.Width(), 48);
}

// A picture set again changes nothing on screen and costs no repaint of the
// window; whatever changes what is drawn repaints it.
TEST(Forms, ImageRepaintsOnlyWhenWhatItShowsChanges) {
    // Counts paint events reaching the form and lets them through.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    };
    struct Case {
        const char* step;
        bool stretch;
        std::function<void(Image&, const QImage&)> change;
        bool repaints;
    };
    // The same QImage set again repaints nothing, but a copy with its own pixels counts as a
    // change. Turning on Stretch repaints, and so does setting the picture again after setWidth(4)
    // on an unstretched image.
    const Case cases[] = {
        {"the same picture", false, [](Image& i, const QImage& p) { i.setPicture(p); }, false},
        {"the same picture, stretched", true, [](Image& i, const QImage& p) { i.setPicture(p); }, false},
        {"a copy with its own pixels", false, [](Image& i, const QImage& p) { i.setPicture(p.copy()); }, true},
        {"another picture", true, [](Image& i, const QImage&) { i.setPicture(solid(10, 10, Qt::blue)); }, true},
        {"the same picture, now stretched", false,
         [](Image& i, const QImage& p) { i.Stretch = true; i.setPicture(p); }, true},
        {"the same picture back at its own size", false,
         [](Image& i, const QImage& p) { i.setWidth(4); i.setPicture(p); }, true},
    };
    for (const auto& k : cases) {
        Form form(ScaleMode::Pixels);
        form.resize(20, 20);
        Image img(&form);
        img.Stretch = k.stretch;
        img.Move(0, 0, 10, 10);
        const QImage picture = solid(10, 10, Qt::red);
        img.setPicture(picture);
        form.show();
        // Processing events after show lets the first paint happen before the counter is
        // installed, so only paints caused by the change are counted.
        QCoreApplication::processEvents();
        PaintCounter counter;
        form.installEventFilter(&counter);
        k.change(img, picture);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints > 0, k.repaints) << k.step;
        // Whether or not it repainted, the centre pixel on screen must match the picture.
        EXPECT_EQ(form.grab().toImage().pixelColor(5, 5), img.Picture().pixelColor(5, 5)) << k.step;
    }
}

// An auto-sized label takes the size of its text in the font it had when the
// caption was set, however late the size is first read; a size given
// afterwards replaces the measured one in its own dimension only.
TEST(Forms, AutoSizedLabelTakesItsCaptionsSize) {
    Form form(ScaleMode::Twips);
    QFont font;
    font.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    font.setPointSizeF(12);
    const QFontMetricsF fm(font);
    // The caption's size in pixels, rounded up, then multiplied by 15 to give twips.
    const double w = std::ceil(fm.horizontalAdvance("澜屿麻将")) * 15, h = std::ceil(fm.height()) * 15;

    Label late(&form);
    late.AutoSize = true;
    late.Font = font;
    late.setCaption("澜屿麻将");
    // Neither the larger font nor the new caption set with AutoSize off changes the measured size.
    // Move with only left and top keeps that size.
    late.Font.setPointSizeF(30);  // changes after the caption do not count
    late.AutoSize = false;
    late.setCaption("x");
    late.Move(300, 450);
    EXPECT_DOUBLE_EQ(late.Left(), 300);
    EXPECT_DOUBLE_EQ(late.Width(), w);
    EXPECT_DOUBLE_EQ(late.Height(), h);

    Label widened(&form);
    widened.AutoSize = true;
    widened.Font = font;
    widened.setCaption("澜屿麻将");
    // A width given afterwards replaces the measured width, while the height stays as measured.
    widened.setWidth(4000);
    EXPECT_DOUBLE_EQ(widened.Width(), 4000);
    EXPECT_DOUBLE_EQ(widened.Height(), h);

    Label placed(&form);
    placed.AutoSize = true;
    placed.Font = font;
    placed.setCaption("澜屿麻将");
    placed.Move(0, 0, 900, 300);
    EXPECT_DOUBLE_EQ(placed.Width(), 900);
    EXPECT_DOUBLE_EQ(placed.Height(), 300);

    // Hit-testing and copies see the measured size too.
    Label hit(&form);
    hit.AutoSize = true;
    hit.Font = font;
    hit.Name = "hit";
    hit.setCaption("澜屿麻将");
    hit.Move(6000, 6000);
    // One twip inside and one twip outside the measured width shows that hit-testing uses the
    // measured size.
    EXPECT_TRUE(hit.hitTest(6000 + w - 1, 6000 + h - 1));
    EXPECT_FALSE(hit.hitTest(6000 + w + 1, 6000));
    const std::unique_ptr<Item> copy = hit.clone();
    EXPECT_DOUBLE_EQ(copy->Width(), w);
}

TEST(Forms, PaintsInZOrder) {
    Form form(ScaleMode::Pixels);
    form.resize(20, 20);
    Image red(&form), blue(&form);
    red.setPicture(solid(10, 10, Qt::red));
    blue.setPicture(solid(10, 10, Qt::blue));
    auto centre = [&] { return form.grab().toImage().pixelColor(5, 5); };
    // Both images sit at 0,0 with their picture's size, and blue was added later, so it lies on
    // top until red is raised.
    EXPECT_EQ(centre(), QColor(Qt::blue));
    red.ZOrder(0);
    EXPECT_EQ(centre(), QColor(Qt::red));
    red.setVisible(false);
    EXPECT_EQ(centre(), QColor(Qt::blue));
}

TEST(Forms, WindowedControlsLieAboveItems) {
    Form form(ScaleMode::Pixels);
    form.resize(40, 40);
    Image img(&form);
    img.setPicture(solid(40, 40, Qt::red));
    PictureBox box(&form, ScaleMode::Pixels);
    box.SurfaceBackColor = Qt::green;
    box.Move(0, 0, 10, 10);
    box.show();
    // ZOrder(0) orders the image only among items. The PictureBox, a child widget, still covers
    // (5,5), while (20,20) lies outside the box and shows the image.
    img.ZOrder(0);  // still below the windowed control
    EXPECT_EQ(form.grab().toImage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(form.grab().toImage().pixelColor(20, 20), QColor(Qt::red));
}

TEST(Forms, MouseGoesToItemWithItsOwnCoordinatesAndCapture) {
    Form form(ScaleMode::Twips);
    form.resize(200, 200);
    Image img(&form);
    img.Stretch = true;
    // Worked: 150 twips is 10 pixels and 300 is 20, so the image spans pixels 10 to 30.
    img.Move(150, 150, 300, 300);  // pixels 10..30
    std::vector<std::string> log;
    img.MouseDown = [&](int b, int, double x, double y) {
        log.push_back("down " + std::to_string(b) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    img.MouseMove = [&](int, int, double x, double) { log.push_back("move " + std::to_string(int(x))); };
    img.Click = [&] { log.push_back("click"); };
    form.MouseMove = [&](int, int, double x, double) { log.push_back("form move " + std::to_string(int(x))); };

    // At pixel (5,5) no item lies, so the form gets the move at 75 twips.
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&form, &hover);
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(12, 12));
    // Dragging outside still reaches the item that took the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &move);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(50, 50));  // released outside: no click
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(20, 20));
    // Worked: the press at pixel 12 is 2 pixels into the image, or 30 twips. The drag to pixel 50
    // is 40 pixels in, or 600 twips, and it still goes to the image rather than the form. The
    // release outside gives no click, while the press and release at pixel 20 give 150 twips and a
    // click.
    std::vector<std::string> want = {"form move 75", "down 1 30,30", "move 600", "down 1 150,150", "click"};
    EXPECT_EQ(log, want);
}

TEST(Forms, ControlArrayLoadClonesTheLowestElementHidden) {
    Form form(ScaleMode::Twips);
    ControlArray<Image> tiles;
    auto& first = tiles.add(0, std::make_unique<Image>(&form));
    first.Stretch = true;
    first.Tag = "0";
    first.Move(10, 20, 30, 40);
    // Load clones element 0, the lowest, with its Tag and size, and leaves the clone hidden.
    auto& copy = tiles.Load(5);
    EXPECT_EQ(copy.Index, 5);
    EXPECT_EQ(copy.Tag, "0");
    EXPECT_DOUBLE_EQ(copy.Width(), 30);
    EXPECT_FALSE(copy.Visible());
    EXPECT_EQ(tiles.UBound(), 5);
    // Loading an index in use throws, and so does reading an index never added.
    EXPECT_THROW(tiles.Load(5), RuntimeFault);
    EXPECT_THROW(tiles(3), RuntimeFault);
    tiles.Unload(5);
    EXPECT_FALSE(tiles.exists(5));
    EXPECT_THROW(tiles(5), RuntimeFault);
    // After Unload the form holds only the original item.
    EXPECT_EQ(form.items().size(), 1u);
}

TEST(Forms, ControlArrayIndexesFarAndWide) {
    Form form(ScaleMode::Twips);
    ControlArray<Image> a;
    // Negative and far-apart indexes each store and find their own element.
    for (int i : {-3, 0, 7, 5000}) a.add(i, std::make_unique<Image>(&form)).Tag = QString::number(i);
    for (int i : {-3, 0, 7, 5000}) EXPECT_EQ(a(i).Tag, QString::number(i));
    // An index wider than an int names nothing, even where its low bits name an element.
    for (long long i : {(1LL << 32) + 7, (1LL << 32), -(1LL << 32) - 3}) {
        EXPECT_THROW(a(i), RuntimeFault) << i;
        EXPECT_FALSE(a.exists(i)) << i;
        // Unloading such an index removes nothing, as the count of 4 below shows.
        a.Unload(i);
    }
    EXPECT_EQ(a.Count(), 4u);
    // A replaced element is the one found.
    a.add(7, std::make_unique<Image>(&form)).Tag = "new";
    EXPECT_EQ(a(7).Tag, "new");
    a.Unload(7);
    EXPECT_THROW(a(7), RuntimeFault);
    // After Unload, Load can use index 7 again and gives the clone that index.
    EXPECT_EQ(a.Load(7).Index, 7);
    EXPECT_EQ(a(7).Index, 7);
}

TEST(Forms, KeyPreviewSeesKeysOfTheFocusedControlOnce) {
    Form form(ScaleMode::Pixels);
    Windowed<QLineEdit> edit(&form);
    edit.Move(0, 0, 100, 20);
    form.show();
    QApplication::setActiveWindow(&form);
    edit.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &edit);
    std::vector<int> codes;
    form.KeyDown = [&](int& code, int shift) {
        // The code is recorded times 10 plus the shift mask, where 1 is Shift and 2 is Control.
        // Setting the code through the reference to 0 marks the key as eaten.
        codes.push_back(code * 10 + shift);
        if (code == kKeyF1) code = 0;  // eaten
    };
    form.KeyPreview = true;
    QTest::keyClick(&edit, Qt::Key_F1);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
    // Modifier keys arrive as keys of their own.
    EXPECT_EQ(codes, (std::vector<int>{kKeyF1 * 10, kKeyShift * 10 + 1, kKeyA * 10 + 1,
                                       kKeyControl * 10 + 2, kKeyReturn * 10 + 2}));
    // The A still reached the edit after the preview, because the handler zeroed only F1.
    EXPECT_EQ(edit.text().toUpper(), "A");
    form.KeyPreview = false;
    QTest::keyClick(&edit, Qt::Key_B);
    // With KeyPreview off, B goes only to the edit and the form records nothing.
    EXPECT_EQ(codes.size(), 5u);
}
