// The start-up layouts of the status bar, the seat panels and the play area,
// at 1280 x 1024 (full size) and at 800 x 600 (scaled by 25/32, so every
// place below is exact).
#include <functional>

#include "table_fixture.h"

namespace lanyu::test {
namespace {

// Checks the windows built by startUp and buildWindow at 1280 x 1024 and 800 x 600. It covers each
// listed control's box, the spacing on the place strip, the flags and visibilities after start-up,
// fonts and the bank's size on the small screen, and the pictures buttons and dice show. It also
// checks the stacking of the tile slots, and that running InitDeskLayout and InitPlayAreaLayout
// again adds no control. placedControls() pairs each control with a getter that reads its box from
// a form and the box wanted on each screen. expectBox compares only the parts of a wanted box that
// are not negative. shows() matches a control's picture against a resource GIF pixel by pixel.
class LayoutTest : public TableTest {};

// Left and top below zero are skipped as well (Speak(4) uses this), so a control placed at a
// negative coordinate cannot be checked through this table.
struct Box { double left, top, width, height; };  // width/height < 0: not checked

// One row of placedControls: the name for traces, a getter that reads the box from any form, and
// the wanted box at full size and at reduced size.
struct Placed {
    const char* name;
    std::function<Box(MainForm&)> get;
    Box full, reduced;
};

// Any control with Left/Top/Width/Height fits, so Image and Label rows share this one helper.
template <class C>
Box boxOf(const C& x) { return {x.Left(), x.Top(), x.Width(), x.Height()}; }

// Built once on the first call and shared by every test. Most reduced boxes are the full ones
// times 25/32, e.g. QoRen's left 936 x 0.78125 = 731.25. Some are not: AnNiu(1) shrinks to 47 x 23
// from its small picture, AnNiu(0) and Operation(6) keep 50 x 30 and 50 x 71, and Operation(6)'s
// left 579.6875 differs from 658 x 0.78125 = 514.0625. WebBrowser1 stays 2 right of and 2 below
// Bird on both screens, rather than being scaled.
const std::vector<Placed>& placedControls() {
    static const std::vector<Placed> table = {
        {"QoRen", [](MainForm& f) { return boxOf(f.QoRen); }, {936, 92, 74, 130}, {731.25, 71.875, 57.8125, 101.5625}},
        {"QR_Image", [](MainForm& f) { return boxOf(f.QR_Image); }, {956, 151, 36, 56}, {746.875, 117.96875, 28.125, 43.75}},
        {"Tou(0)", [](MainForm& f) { return boxOf(f.Tou(0)); }, {8, 664, 89, 90}, {6.25, 518.75, 69.53125, 70.3125}},
        {"Tou(2)", [](MainForm& f) { return boxOf(f.Tou(2)); }, {348, 7, 75, 74}, {271.875, 5.46875, 58.59375, 57.8125}},
        {"img_vip(3)", [](MainForm& f) { return boxOf(f.img_vip(3)); }, {740, 60, -1, -1}, {578.125, 46.875, -1, -1}},
        {"img_buyvip", [](MainForm& f) { return boxOf(f.img_buyvip); }, {400, 390, 223, 32}, {312.5, 304.6875, 174.21875, 25}},
        {"ImgJadeExch", [](MainForm& f) { return boxOf(f.ImgJadeExch); }, {0, 623, -1, -1}, {0, 486.71875, -1, -1}},
        {"ImgJadeTask", [](MainForm& f) { return boxOf(f.ImgJadeTask); }, {3, 450, -1, -1}, {2.34375, 351.5625, -1, -1}},
        {"AnNiu(0)", [](MainForm& f) { return boxOf(f.AnNiu(0)); }, {569, 730, 50, 30}, {433.59375, 570.3125, 50, 30}},
        {"AnNiu(1)", [](MainForm& f) { return boxOf(f.AnNiu(1)); }, {648, 699, 60, 30}, {506.25, 546.09375, 47, 23}},
        {"AnNiu(4)", [](MainForm& f) { return boxOf(f.AnNiu(4)); }, {858, 699, 60, 30}, {670.3125, 546.09375, 47, 23}},
        {"AnNiu(5)", [](MainForm& f) { return boxOf(f.AnNiu(5)); }, {648, 731, 60, 30}, {506.25, 571.09375, 47, 23}},
        {"AnNiu(8)", [](MainForm& f) { return boxOf(f.AnNiu(8)); }, {858, 731, 60, 30}, {670.3125, 571.09375, 47, 23}},
        {"Nid(1)", [](MainForm& f) { return boxOf(f.Nid(1)); }, {165, 15, -1, -1}, {128.90625, 11.71875, -1, -1}},
        {"Cash(2)", [](MainForm& f) { return boxOf(f.Cash(2)); }, {509, 40, -1, -1}, {397.65625, 31.25, -1, -1}},
        {"Level(0)", [](MainForm& f) { return boxOf(f.Level(0)); }, {181, 743, -1, -1}, {141.40625, 580.46875, -1, -1}},
        {"OK(3)", [](MainForm& f) { return boxOf(f.OK(3)); }, {900, 330, -1, -1}, {703.125, 257.8125, -1, -1}},
        {"Speak(4)", [](MainForm& f) { return boxOf(f.Speak(4)); }, {-1, -1, 81, 81}, {-1, -1, 63.28125, 63.28125}},
        {"Location", [](MainForm& f) { return boxOf(f.Location); }, {760, 668, -1, -1}, {593.75, 521.875, -1, -1}},
        {"imgword2", [](MainForm& f) { return boxOf(f.imgword2); }, {662, 660, -1, -1}, {517.1875, 515.625, -1, -1}},
        {"imgLocation", [](MainForm& f) { return boxOf(f.imgLocation); }, {629, 652, 395, 41}, {491.40625, 509.375, 308.59375, 32.03125}},
        {"Bank", [](MainForm& f) { return boxOf(f.Bank); }, {693, 658, -1, -1}, {541.40625, 514.0625, -1, -1}},
        {"Time_Img", [](MainForm& f) { return boxOf(f.Time_Img); }, {855, 485, 81, 38}, {667.96875, 378.90625, 63.28125, 29.6875}},
        {"Number", [](MainForm& f) { return boxOf(f.Number); }, {903, 490, 24, 24}, {707.46875, 382.8125, 18.75, 18.75}},
        {"Operation(6)", [](MainForm& f) { return boxOf(f.Operation(6)); }, {658, 461, 50, 71}, {579.6875, 360.15625, 50, 71}},
        {"Sysmsg(0)", [](MainForm& f) { return boxOf(f.Sysmsg(0)); }, {312, 696, 281, 13}, {243.75, 541.75, 219.53125, 12.15625}},
        {"Sysmsg(1)", [](MainForm& f) { return boxOf(f.Sysmsg(1)); }, {312, 709, 281, 13}, {243.75, 553.90625, 219.53125, 12.15625}},
        {"Lbchat", [](MainForm& f) { return boxOf(f.Lbchat); }, {594, 694, 25, 33}, {464.0625, 542.1875, 19.53125, 25.78125}},
        {"Chat", [](MainForm& f) { return boxOf(f.Chat); }, {312, 732, 250, 25}, {243.75, 571.875, 195.3125, 19.53125}},
        {"Bird", [](MainForm& f) { return boxOf(f.Bird); }, {936, 680, 82, 80}, {731.25, 531.25, 64.0625, 62.5}},
        {"WebBrowser1", [](MainForm& f) { return boxOf(f.WebBrowser1); }, {938, 682, 82, 80}, {733.25, 533.25, 64.0625, 62.5}},
        {"imgBeishu", [](MainForm& f) { return boxOf(f.imgBeishu); }, {6, 256, -1, -1}, {4.6875, 250, -1, -1}},
        {"lblDifen", [](MainForm& f) { return boxOf(f.lblDifen); }, {58, 257, -1, -1}, {53.3125, 251.5625, -1, -1}},
        {"Imgwealth", [](MainForm& f) { return boxOf(f.Imgwealth); }, {3, 298, -1, -1}, {2.34375, 285.9375, -1, -1}},
        {"lbwealth", [](MainForm& f) { return boxOf(f.lbwealth); }, {65, 300, -1, -1}, {58.78125, 287.5, -1, -1}},
        {"imgsezi(0)", [](MainForm& f) { return boxOf(f.imgsezi(0)); }, {20, 230, -1, -1}, {15.625, 225.6875, -1, -1}},
        {"imgsezi(1)", [](MainForm& f) { return boxOf(f.imgsezi(1)); }, {50, 230, -1, -1}, {44.40625, 222.5625, -1, -1}},
        {"lbfont(0)", [](MainForm& f) { return boxOf(f.lbfont(0)); }, {424, 280, -1, -1}, {321.25, 218.75, -1, -1}},
        {"lbfont(2)", [](MainForm& f) { return boxOf(f.lbfont(2)); }, {424, 344, -1, -1}, {321.25, 268.75, -1, -1}},
    };
    return table;
}

// EXPECT_DOUBLE_EQ allows four units in the last place, so fractions such as 101.5625 still
// compare after float arithmetic.
void expectBox(const Box& got, const Box& want) {
    if (want.left >= 0) EXPECT_DOUBLE_EQ(got.left, want.left);
    if (want.top >= 0) EXPECT_DOUBLE_EQ(got.top, want.top);
    if (want.width >= 0) EXPECT_DOUBLE_EQ(got.width, want.width);
    if (want.height >= 0) EXPECT_DOUBLE_EQ(got.height, want.height);
}

// The table and claim buttons take the size of their pictures: the send
// button and the claim buttons have no small pictures, so they keep their full
// size on the small layout.
TEST_F(LayoutTest, ControlsStandInTheirPlacesOnBothScreens) {
    // Both screens are checked against the same fixture client, one after the other.
    for (bool full : {true, false}) {
        MainForm& f = full ? startUp(1280, 1024) : startUp(800, 600);
        for (const Placed& p : placedControls()) {
            SCOPED_TRACE(testing::Message() << (full ? "1280x1024 " : "800x600 ") << p.name);
            expectBox(p.get(f), full ? p.full : p.reduced);
        }
        // The seven claim buttons Operation(0..6) sit edge to edge: each starts one width of
        // Operation(0) after the one before. On the small screen, Operation(0) therefore lies at
        // 579.6875 - 6 x 50 = 279.6875.
        for (int i = 1; i <= 6; ++i)
            EXPECT_DOUBLE_EQ(f.Operation(i).Left() - f.Operation(i - 1).Left(), f.Operation(0).Width());
    }
}

// The emoticon, phrase and shop buttons sit side by side on the place strip,
// left of the place caption: none may cover the next or leave the strip.
TEST_F(LayoutTest, ButtonsOnThePlaceStripStandApart) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "1280x1024" : "800x600");
        MainForm& f = full ? startUp(1280, 1024) : startUp(800, 600);
        // imgLocation is the strip the buttons must stay within from top to bottom, starting at
        // its left edge.
        const Box strip = boxOf(f.imgLocation);
        const std::pair<const char*, Box> row[] = {
            {"imgword1", boxOf(f.imgword1)}, {"imgword2", boxOf(f.imgword2)}, {"Bank", boxOf(f.Bank)}};
        double leftEdge = strip.left;
        for (const auto& [name, b] : row) {
            SCOPED_TRACE(name);
            EXPECT_GT(b.width, 0);
            EXPECT_GE(b.left, leftEdge);
            EXPECT_GE(b.top, strip.top);
            EXPECT_LE(b.top + b.height, strip.top + strip.height);
            // leftEdge moves to each button's right edge, so the next button may not start inside
            // it.
            leftEdge = b.left + b.width;
        }
        // The last button's right edge must not pass the Location caption.
        EXPECT_LE(leftEdge, f.Location.Left());
    }
}

// The flags are dirtied before startUp to show that it resets them. LayoutTop comes out 310 at
// full size and 242 on the small screen, where 310 x 0.78125 = 242.1875.
TEST_F(LayoutTest, StartUpStateOfFlagsAndControls) {
    struct Case { int w, h; int16_t layoutTop; };
    for (Case k : {Case{1280, 1024, 310}, Case{800, 600, 242}}) {
        SCOPED_TRACE(k.w);
        // Each value here is the opposite of what startUp must leave, so a value it fails to reset
        // shows up in the checks below.
        c.st.dispatch.SeatMoney.fill(9);
        c.st.shared.AnNiuHover(4) = true;
        c.st.net.VipAniOn = true;
        c.st.net.VipAniTicks(3) = 7;
        c.st.dispatch.ContinueArmed = false;
        MainForm& f = startUp(k.w, k.h);
        EXPECT_FALSE(c.st.net.VipAniOn);
        EXPECT_EQ(c.st.net.VipAniTicks(3), 0);
        EXPECT_EQ(c.st.table.LayoutDX, 2);
        EXPECT_EQ(c.st.table.LayoutTop, k.layoutTop);
        for (int i = 0; i <= 8; ++i) {
            // Only AnNiu(2) is on after start-up, and no button keeps a hover mark.
            EXPECT_EQ(c.st.shared.AnNiuOn(i), i == 2) << i;
            EXPECT_FALSE(c.st.shared.AnNiuHover(i)) << i;
        }
        EXPECT_TRUE(c.st.dispatch.ContinueArmed);
        EXPECT_FALSE(c.st.dispatch.FirstHand);
        for (int32_t m : c.st.dispatch.SeatMoney) EXPECT_EQ(m, 0);

        // These stay visible after start-up, while the list below is hidden, including the last
        // tile slot 135 and the claim buttons.
        for (Item* shown : std::initializer_list<Item*>{&f.Tou(3), &f.AnNiu(8), &f.Nid(3), &f.lbl_sort(2),
                                                         &f.ImgJadeExch, &f.Bank, &f.Bird})
            EXPECT_TRUE(shown->Visible()) << shown->Name.toStdString() << shown->Index;
        for (Item* hidden : std::initializer_list<Item*>{
                 &f.QR_Image, &f.img_vip(0), &f.img_vipshow, &f.ImgJadeTask, &f.OK(1), &f.Speak(5), &f.Words,
                 &f.lbl_matchtime, &f.ZhiNan, &f.Operation(0), &f.Operation(6), &f.MJ_Image(135),
                 &f.imgBeishu, &f.lbwealth, &f.imgsezi(1), &f.lbfont(1)})
            EXPECT_FALSE(hidden->Visible()) << hidden->Name.toStdString() << hidden->Index;
        // Every claim button is also disabled, not only hidden.
        for (int i = 0; i <= 6; ++i) EXPECT_FALSE(f.Operation(i).Enabled());
        EXPECT_TRUE(f.Sysmsg(1).Visible());
        EXPECT_TRUE(f.Chat.Visible());
        EXPECT_FALSE(f.WebBrowser1.Visible());
        // The match info captions start empty.
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.lbl_matchinfo(i).Caption(), "");
    }
}

// buildWindow and the two layout calls run separately, so the design fonts and the bank size can
// be read before any scaling. On the small screen, the Cash, score and sort labels of seats 1 to 3
// drop to 8 points while seat 0's keep their design size. Level shrinks for all four seats, Nid
// never changes, Number becomes 12 and lblDifen is 18 on both screens.
TEST_F(LayoutTest, ReducedScreenShrinksFontsAndTheBank) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "1280x1024" : "800x600");
        MainForm& f = full ? buildWindow(1280, 1024) : buildWindow(800, 600);
        auto font = [](const ControlArray<Label>& a, int i) { return a(i).Font.pointSize(); };
        const int cashFont = font(f.Cash, 0), levelFont = font(f.Level, 0), nidFont = font(f.Nid, 0);
        const int scoreFont = font(f.lbl_score, 0), sortFont = font(f.lbl_sort, 0);
        const int designNumberFont = f.Number.Font.pointSize();
        const double bankW = f.Bank.Width(), bankH = f.Bank.Height();
        InitDeskLayout(c);
        InitPlayAreaLayout(c);

        // At full size every font keeps its design size. On the small screen it is 8.
        auto small = [&](int design) { return full ? design : 8; };
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(font(f.Cash, i), small(cashFont));
            EXPECT_EQ(font(f.lbl_score, i), small(scoreFont));
            EXPECT_EQ(font(f.lbl_sort, i), small(sortFont));
            EXPECT_EQ(font(f.Nid, i), nidFont) << "names keep their size";
        }
        for (int i = 0; i <= 3; ++i) EXPECT_EQ(font(f.Level, i), small(levelFont));
        EXPECT_EQ(font(f.Cash, 0), cashFont);
        EXPECT_EQ(font(f.lbl_score, 0), scoreFont);
        EXPECT_EQ(f.Number.Font.pointSize(), full ? designNumberFont : 12);
        EXPECT_EQ(f.lblDifen.Font.pointSize(), 18);
        // 0.78125 is 25/32 and exact in float, so the factor itself adds no rounding to the bank's
        // scaled size.
        EXPECT_DOUBLE_EQ(f.Bank.Width(), full ? bankW : bankW * 0.78125f);
        EXPECT_DOUBLE_EQ(f.Bank.Height(), full ? bankH : bankH * 0.78125f);
    }
}

// Both images are converted to ARGB32 before comparing, so a picture held in another format still
// matches. A resource that fails to load gives a null image and never counts as shown.
bool shows(Client& c, const Image& img, int id) {
    const QImage want = GetResGif(c, id, "GIF");
    return !want.isNull() && img.Picture().convertToFormat(QImage::Format_ARGB32) ==
                                 want.convertToFormat(QImage::Format_ARGB32);
}

// For the table buttons AnNiu(1..8), the reduced picture's id is the full one plus 278 (103 to
// 381). The send button, claim buttons, dice and jade and word images use one id on both screens.
TEST_F(LayoutTest, ButtonsAndDiceShowTheirPictures) {
    struct Case { const char* name; std::function<Image&(MainForm&)> get; int full, reduced; };
    const Case cases[] = {
        {"AnNiu(0) send", [](MainForm& f) -> Image& { return f.AnNiu(0); }, 101, 101},
        {"AnNiu(1) chat", [](MainForm& f) -> Image& { return f.AnNiu(1); }, 103, 381},
        {"AnNiu(2) start", [](MainForm& f) -> Image& { return f.AnNiu(2); }, 105, 383},
        {"AnNiu(3) settings", [](MainForm& f) -> Image& { return f.AnNiu(3); }, 109, 387},
        {"AnNiu(8) exit", [](MainForm& f) -> Image& { return f.AnNiu(8); }, 119, 397},
        {"Operation(0) chi", [](MainForm& f) -> Image& { return f.Operation(0); }, 141, 141},
        {"Operation(3) wind egg", [](MainForm& f) -> Image& { return f.Operation(3); }, 138, 138},
        {"Operation(4) ting", [](MainForm& f) -> Image& { return f.Operation(4); }, 159, 159},
        {"Operation(6) pass", [](MainForm& f) -> Image& { return f.Operation(6); }, 153, 153},
        {"SZ_Image(0)", [](MainForm& f) -> Image& { return f.SZ_Image(0); }, 161, 161},
        {"SZ_Image(15)", [](MainForm& f) -> Image& { return f.SZ_Image(15); }, 176, 176},
        {"ImgJadeExch", [](MainForm& f) -> Image& { return f.ImgJadeExch; }, 560, 560},
        {"imgword2", [](MainForm& f) -> Image& { return f.imgword2; }, 634, 634},
    };
    for (bool full : {true, false}) {
        MainForm& f = full ? startUp(1280, 1024) : startUp(800, 600);
        for (const Case& k : cases)
            EXPECT_TRUE(shows(c, k.get(f), full ? k.full : k.reduced)) << (full ? "full " : "reduced ") << k.name;
    }
}

// Slot 0 lies above slot 135, and each slot from 2 up lies above the one before. The order from
// the top is therefore 0, then 135 down to 1.
TEST_F(LayoutTest, TileSlotZeroLiesOnTopThenTheRestInReverse) {
    MainForm& f = startUp(1280, 1024);
    EXPECT_EQ(f.MJ_Image.Count(), 136u);
    EXPECT_GT(zIndex(f.MJ_Image(0)), zIndex(f.MJ_Image(135)));
    for (int i = 2; i <= 135; ++i) EXPECT_GT(zIndex(f.MJ_Image(i)), zIndex(f.MJ_Image(i - 1))) << i;
}

// The layouts run a second time on a started window: the item count of Pic1 and every control
// array count must stay the same, and every listed control keeps its place.
TEST_F(LayoutTest, RunningTheLayoutsAgainCreatesNothingTwice) {
    MainForm& f = startUp(800, 600);
    std::vector<Box> before;
    for (const Placed& p : placedControls()) before.push_back(p.get(f));
    const size_t items = f.Pic1.items().size();

    InitDeskLayout(c);
    InitPlayAreaLayout(c);

    EXPECT_EQ(f.Pic1.items().size(), items);
    const std::pair<const char*, size_t> counts[] = {
        {"Tou", f.Tou.Count()},           {"AnNiu", f.AnNiu.Count()},       {"Nid", f.Nid.Count()},
        {"lbl_sort", f.lbl_sort.Count()}, {"OK", f.OK.Count()},             {"Speak", f.Speak.Count()},
        {"Operation", f.Operation.Count()}, {"MJ_Image", f.MJ_Image.Count()}, {"SZ_Image", f.SZ_Image.Count()},
    };
    // Same order as counts above.
    const size_t expected[] = {4, 9, 4, 4, 4, 6, 7, 136, 16};
    for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(counts[i].second, expected[i]) << counts[i].first;
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(placedControls()[i].name);
        const Box now = placedControls()[i].get(f);
        // The bank is scaled from its current size, so only its place repeats.
        EXPECT_EQ(now.left, before[i].left);
        EXPECT_EQ(now.top, before[i].top);
    }
}

}  // namespace
}  // namespace lanyu::test
