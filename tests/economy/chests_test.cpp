// The treasure-chest choice and its countdown on the pump's ticks.
#include "economy2_fixture.h"
#include "transport/pump_clocks.h"

namespace lanyu::test {
namespace {

// The plug-in is loaded with chests on. entry() gives one side a name line, prize lines and gold.
class ChestsTest : public Economy2Test {
protected:
    ChestsTest() : script(loadPlugin(true)) {}
    void entry(int side, double gold, const QString& lines = {}) {
        c.st.economy.PropScoreLines[0][side] = "玩家" + QString::number(side);
        c.st.economy.PropScoreLines[1][side] = lines;
        c.st.economy.PropScoreGold(side) = gold;
    }
    // One second of pump ticks.
    void second() {
        // Twenty phases make one second: one call to second() takes the caption's count from 5 to
        // 4.
        for (int i = 0; i < 20; ++i) PumpClockPhases(c);
    }
    bool shown(int i) { return form->ImgProp(i).Visible(); }
    TestPluginScript& script;
};

// The local side gets the first row of five chests, all enabled, at x = 100 + 60 * i. The side
// with -100 gets no row and no choice.
TEST_F(ChestsTest, LocalPlayerChoosesAmongFive) {
    entry(0, 100);
    entry(2, -100);
    PlayBaoXiang(c);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_TRUE(shown(i) && form->ImgProp(i).Enabled()) << i;
        EXPECT_EQ(form->ImgProp(i).Left(), 100 + 60 * i);
    }
    for (int i = 5; i <= 14; ++i) EXPECT_FALSE(shown(i)) << i;
    EXPECT_EQ(c.st.economy.e2.props.Prop_BaoChs(2), -1);
    EXPECT_EQ(form->LbProp.Caption(), "请选择一个宝箱打开\r\n5");
    // The label's width and its red colour are checked exactly as laid out.
    EXPECT_EQ(form->LbProp.Width(), 18 * 14);
    EXPECT_EQ(form->LbProp.ForeColor, QColor(255, 0, 0));
    EXPECT_TRUE(c.st.net.ChestOpen);
}

// The other sides' rows follow the order of the sides. Their chests are disabled and each side's
// choice falls within its own row. A side with 0 gold but prize lines still gets a row.
TEST_F(ChestsTest, OthersChestsArePickedAtRandom) {
    entry(1, 10);
    entry(3, 0, "炸弹|鲜花");
    PlayBaoXiang(c);
    for (int i = 0; i <= 9; ++i) EXPECT_TRUE(shown(i) && !form->ImgProp(i).Enabled()) << i;
    const auto& chosen = c.st.economy.e2.props.Prop_BaoChs;
    EXPECT_GE(chosen(1), 0);
    EXPECT_LE(chosen(1), 4);
    EXPECT_GE(chosen(3), 5);
    EXPECT_LE(chosen(3), 9);
    EXPECT_EQ(form->LbProp.Caption(), "请等待其他玩家打开宝箱\r\n5");
}

// With no entries there are no chests to open: ChestOpen stays false and the plug-in is asked for
// InitShowNext 0 at once.
TEST_F(ChestsTest, NoEntryShowsTheSheetAtOnce) {
    PlayBaoXiang(c);
    EXPECT_FALSE(c.st.net.ChestOpen);
    EXPECT_TRUE(called(script, "InitShowNext 0"));
}

// A click starts the show with that chest, hides the other four and disables the clicked one. A
// second click does not change the choice, and one more second closes the chests.
TEST_F(ChestsTest, ClickStartsTheShowWithThatChest) {
    entry(0, 100);
    PlayBaoXiang(c);
    second();
    EXPECT_EQ(form->LbProp.Caption(), "请选择一个宝箱打开\r\n4");
    ImgProp_Click(c, 3);
    EXPECT_TRUE(c.st.economy.e2.props.PropShowOn);
    for (int i : {0, 1, 2, 4}) EXPECT_FALSE(shown(i)) << i;
    EXPECT_FALSE(form->ImgProp(3).Enabled());
    ImgProp_Click(c, 1);  // a second click does nothing
    EXPECT_EQ(c.st.economy.e2.props.Prop_BaoChs(0), 3);
    second();
    EXPECT_FALSE(c.st.net.ChestOpen);
}

// After four seconds the countdown is at 1 and no show has started. At zero a chest from 0 to 4 is
// picked for the local side.
TEST_F(ChestsTest, NoClickPicksAChestAtZero) {
    entry(0, 100);
    PlayBaoXiang(c);
    for (int s = 0; s < 4; ++s) second();
    EXPECT_FALSE(c.st.economy.e2.props.PropShowOn);
    second();
    EXPECT_TRUE(c.st.economy.e2.props.PropShowOn);
    EXPECT_GE(c.st.economy.e2.props.Prop_BaoChs(0), 0);
    EXPECT_LE(c.st.economy.e2.props.Prop_BaoChs(0), 4);
}

// With 0 gold the local side only waits. After three seconds the show starts by itself and
// ChestOpen is false again.
TEST_F(ChestsTest, EmptyLocalEntryWaitsForTheOthers) {
    entry(0, 0);
    PlayBaoXiang(c);
    second();
    EXPECT_EQ(form->LbProp.Caption(), "请等待玩家打开宝箱\r\n4");
    second();
    second();
    EXPECT_TRUE(c.st.economy.e2.props.PropShowOn);  // countdown 2
    EXPECT_FALSE(c.st.net.ChestOpen);
}

// Once the plug-in state is -1, a click hides the local chests and starts no show.
TEST_F(ChestsTest, ClickAfterPropsWereRefusedTakesTheChestsAway) {
    entry(0, 100);
    PlayBaoXiang(c);
    c.st.economy.Prop_GameDllState = -1;
    ImgProp_Click(c, 2);
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(shown(i)) << i;
    EXPECT_FALSE(c.st.economy.e2.props.PropShowOn);
}

}  // namespace
}  // namespace lanyu::test
