// The plug-in's texts and labels, the score count-up and the flights.
#include "economy2_fixture.h"

namespace lanyu::test {
namespace {

class PropEffectsTest : public Economy2Test {
protected:
    PropEffectsTest() {
        // Records each text the props code sends to the chat and checks that every one arrives
        // with width 44.
        SetPropTalkSink(c, [this](const QString& text, int width) {
            talk << text;
            EXPECT_EQ(width, 44);
        });
    }
    QStringList sysmsg() {
        QStringList out;
        // Reads item 0 of each of the two lines, or an empty string when a line has no item, so
        // the list always has two entries.
        for (int i = 0; i <= 1; ++i) out << (form->Sysmsg(i).count() ? form->Sysmsg(i).item(0)->text() : QString());
        return out;
    }
    QStringList talk;
};

TEST_F(PropEffectsTest, ListTextsFillTheTwoLines) {
    ShowPropList(c, "一");
    EXPECT_EQ(sysmsg(), QStringList({"一", ""}));
    ShowPropList(c, "二");
    EXPECT_EQ(sysmsg(), QStringList({"一", "二"}));
    // A third text scrolls the lines: the old lower line moves up and the new text takes the lower
    // line.
    ShowPropList(c, "三");
    EXPECT_EQ(sysmsg(), QStringList({"二", "三"}));
    const QString sixty = QString(60, QChar(u'字'));
    // A 60-character text reaches the chat whole, but the strip line keeps only its first 45
    // characters.
    ShowPropList(c, sixty);
    EXPECT_EQ(talk.last(), sixty);
    EXPECT_EQ(sysmsg()[1], sixty.left(45));
}

TEST_F(PropEffectsTest, ScoreLabelIsSizedByNamesAndAmounts) {
    TestPluginScript& s = loadPlugin(true);
    (void)s;
    auto& e = c.st.economy;
    e.PropScoreGold(0) = 1234.5;
    e.PropScoreGold(2) = 60;
    e.PropScoreLines[0][0] = "张";
    e.PropScoreLines[0][2] = "李四";
    auto& props = e.e2.props;
    props.PropShowTicks = 40;
    // Called with -1 to size the label. "1234.5" gives six digits, the longer name "李四" gives a
    // width of 4, and the 196-px label is centred on x 512 (512 − 196/2 = 414).
    ShowPropScore(c, -1);
    EXPECT_EQ(props.PropDigits, 6);
    EXPECT_EQ(props.PropNameWidth, 4);
    EXPECT_EQ(form->LbProp.Width(), 196);
    EXPECT_EQ(form->LbProp.Height(), 120);
    EXPECT_EQ(form->LbProp.Left(), 512 - 98);
    // Called with 40, the last tick, to write the lines. Names are not padded; amounts are
    // right-aligned to six digits, so "60" gets four spaces. Each line also goes to the chat.
    ShowPropScore(c, 40);
    EXPECT_EQ(form->LbProp.Caption(), "张1234.5金币\r\n李四    60金币");
    EXPECT_EQ(talk, QStringList({"张1234.5金币", "李四    60金币"}));
}

TEST_F(PropEffectsTest, ShowCountsUpThenFliesThePrizeAndShowsTheSheet) {
    TestPluginScript& s = loadPlugin(true);
    auto& e = c.st.economy;
    e.PropScoreGold(0) = 400;
    e.PropScoreGold(1) = -100;
    e.PropScoreLines[0][0] = "我";
    e.PropScoreLines[0][1] = "左";
    // Chest 2 is recorded as side 0's chest in Prop_BaoChs(0), and the plug-in is told to show gif
    // 1.
    StartPropShow(c, 2);
    EXPECT_TRUE(called(s, "ShowGif 1 on"));
    EXPECT_EQ(e.e2.props.Prop_BaoChs(0), 2);
    // After 20 ticks of 50 ms, 400 reads as 190 (400 × 19 / 40). The losing side reads 0, padded,
    // until the final lines.
    clock().advance(50 * 20);  // halfway: 400 counted up in 40 steps
    EXPECT_EQ(form->LbProp.Caption(), "我190金币\r\n左  0金币");
    clock().advance(50 * 19);
    EXPECT_TRUE(e.e2.props.PropShowOn);
    EXPECT_FALSE(called(s, "ShowGif 1 off"));
    // The 40th tick writes the final amounts, turns the gif off and asks the plug-in for
    // InitShowNext 0.
    clock().advance(50);  // tick 40: the final lines
    EXPECT_FALSE(e.e2.props.PropShowOn);
    EXPECT_EQ(form->LbProp.Caption(), "我400金币\r\n左-100金币");
    EXPECT_TRUE(called(s, "ShowGif 1 off"));
    EXPECT_TRUE(called(s, "InitShowNext 0"));
    // The prize shows at the centre and flies to the local seat.
    Image& prize = form->ImgProp(2);
    EXPECT_TRUE(prize.Visible());
    // Five flight steps of 37 ms bring the prize from the centre to (500, 600).
    clock().advance(37 * 5);
    EXPECT_EQ(prize.Left(), 500);
    EXPECT_EQ(prize.Top(), 600);
    EXPECT_FALSE(PropFlightsRunning(c));
    // The final lines stay a second.
    EXPECT_TRUE(form->LbProp.Visible());
    clock().advance(1000);
    EXPECT_FALSE(form->LbProp.Visible());
}

TEST_F(PropEffectsTest, AShowOfNoLengthEndsAtOnce) {
    TestPluginScript& s = installPlugin();
    s.chests = true;
    s.layout = layout();
    // PropShowTiming {0, 0} is a show of no ticks; one 50 ms tick ends it with the final line.
    s.layout.PropShowTiming = {0, 0};
    c.st.shared.OnTable = true;
    InitQuillet(c);
    c.st.economy.PropScoreGold(0) = 10;
    StartPropShow(c, 0);
    clock().advance(50);
    EXPECT_FALSE(c.st.economy.e2.props.PropShowOn);
    EXPECT_EQ(form->LbProp.Caption(), "10金币");
}

// A show shorter than the chests' flights to the centre: each prize still
// ends at its seat, shown, however the flights and the show's ticks interleave.
TEST_F(PropEffectsTest, APrizeStaysAtItsSeatWhateverTheShowsLength) {
    // Either side 0 chose a chest (2) and no other side did, or side 0 chose none (-1) and the
    // other sides' chests fly. Show lengths of 1, 2 or 3 ticks end before the flights.
    struct Case { int16_t chest; std::vector<int> others; int16_t ticks; };  // others: chests of sides 1 to 3
    const Case cases[] = {
        {2, {-1, -1, -1}, 1}, {2, {-1, -1, -1}, 3}, {2, {-1, -1, -1}, 40},
        {-1, {6, -1, 12}, 1}, {-1, {6, -1, 12}, 2}, {-1, {6, 9, 12}, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "chest " << k.chest << ", " << k.ticks << " ticks");
        TestPluginScript& s = installPlugin();
        s.chests = true;
        s.layout = layout();
        s.layout.PropShowTiming = {50, k.ticks};
        c.st.shared.OnTable = true;
        InitQuillet(c);
        auto& props = c.st.economy.e2.props;
        props.Prop_BaoChs.fill(-1);  // as the chest choice leaves it
        for (int side = 1; side <= 3; ++side) props.Prop_BaoChs(side) = static_cast<int16_t>(k.others[side - 1]);
        c.st.economy.PropScoreGold(0) = 10;
        StartPropShow(c, k.chest);
        // 50 ms per show tick, plus five 37 ms steps for each of up to four flights.
        clock().advance(50 * k.ticks + 37 * 5 * 4);  // the show and every flight are over
        ASSERT_FALSE(props.PropShowOn);
        EXPECT_FALSE(PropFlightsRunning(c));
        for (int side = 0; side <= 3; ++side) {
            // Side 0 expects k.chest. Sides 1 to 3 expect their own chests only when side 0 chose
            // none; -1 means that side has nothing to check.
            const int chest = side == 0 ? k.chest : (k.chest == -1 ? k.others[side - 1] : -1);
            if (chest == -1) continue;
            const Image& prize = form->ImgProp(chest);
            EXPECT_TRUE(prize.Visible()) << "side " << side;
            EXPECT_EQ(prize.Left(), layout().PrizeDest[side][0]) << "side " << side;
            EXPECT_EQ(prize.Top(), layout().PrizeDest[side][1]) << "side " << side;
        }
        // Tears props down after each case so the next installPlugin starts a fresh load.
        ExitProp(c, 0);
    }
}

// The final lines of a show stay a second; a label the plug-in shows within
// that second keeps its own time.
TEST_F(PropEffectsTest, ALabelShownAfterTheShowKeepsItsOwnTime) {
    loadPlugin(true);
    c.st.economy.PropScoreGold(0) = 10;
    StartPropShow(c, 2);
    // The show ends at 2000 ms, so its final lines would hide at 3000 ms.
    clock().advance(50 * 40);
    ASSERT_FALSE(c.st.economy.e2.props.PropShowOn);
    clock().advance(500);
    // Shown at 2500 ms, the label's own ten 100 ms ticks run to 3500 ms.
    ShowPropLabel(c, "道具", {200, 30, 10, 10}, {100, 10, 12, 0xFF, 0});  // ten ticks of 100 ms
    // This reaches 3100 ms: the final lines' timer has passed without hiding the later label.
    clock().advance(600);  // past the final lines' second
    EXPECT_TRUE(form->LbProp.Visible());
    EXPECT_EQ(form->LbProp.Caption(), "道具");
    clock().advance(400);
    EXPECT_FALSE(form->LbProp.Visible()) << "hidden after its own second";
}

TEST_F(PropEffectsTest, ChosenChestLeavesItsGroupAndFlies) {
    loadPlugin(true);
    for (int i = 5; i <= 9; ++i) {
        // Chests 5 to 9 stand in a row at y 180, 60 px apart, which puts chest 7 at x 220.
        form->ImgProp(i).Move(100 + 60 * (i - 5), 180);
        form->ImgProp(i).setVisible(true);
    }
    // Flying chest 7 hides the other chests of its group, 5 to 9.
    FlyPropImage(c, 7, -1, 0);
    for (int i : {5, 6, 8, 9}) EXPECT_FALSE(form->ImgProp(i).Visible()) << i;
    EXPECT_TRUE(form->ImgProp(7).Visible());
    clock().advance(37);
    // One 37 ms step covers a fifth of the way from 220 to 480, so x becomes 272.
    EXPECT_DOUBLE_EQ(form->ImgProp(7).Left(), 220 + (480 - 220) / 5.0);
    clock().advance(37 * 4);
    EXPECT_EQ(form->ImgProp(7).Left(), 480);
    EXPECT_EQ(form->ImgProp(7).Top(), 280);
    // This flight ends hidden at (480, 280), unlike the prize flight to a seat, which stays shown.
    EXPECT_FALSE(form->ImgProp(7).Visible());
}

TEST_F(PropEffectsTest, TeardownStopsTheShow) {
    loadPlugin(true);
    c.st.economy.PropScoreGold(0) = 10;
    StartPropShow(c, 1);
    // Tearing down right after the start stops the show timer and any flights.
    ExitProp(c, 0);
    EXPECT_FALSE(c.st.economy.e2.props.PropShowOn);
    EXPECT_FALSE(form->TimerProp.enabled());
    EXPECT_FALSE(PropFlightsRunning(c));
    // Five seconds of clock after the teardown must fire nothing on the unloaded pictures.
    clock().advance(5000);  // nothing left to fire on unloaded pictures
}

}  // namespace
}  // namespace lanyu::test
