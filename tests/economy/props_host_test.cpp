// The props plug-in host driven by the test plug-in: loading, the send-buffer
// pump, the settlement after a hand and the teardown.
#include "dispatch/dispatch.h"
#include "economy2_fixture.h"
#include "transport/pump_clocks.h"

namespace lanyu::test {
namespace {

using PropsHostTest = Economy2Test;

TEST_F(PropsHostTest, WithoutThePluginFilePropsAreUnavailable) {
    c.st.shared.OnTable = true;
    InitQuillet(c);
    EXPECT_EQ(c.st.economy.Prop_GameDllState, -1);
    EXPECT_FALSE(PropPluginExists(c));
    EXPECT_FALSE(c.st.economy.PropReady);
    EXPECT_TRUE(form->Bank.Visible());  // the bank stays reachable
}

TEST_F(PropsHostTest, AwayFromATableThePluginIsNotLoaded) {
    TestPluginScript& s = installPlugin();
    c.st.shared.OnTable = false;
    InitQuillet(c);
    EXPECT_EQ(c.st.economy.Prop_GameDllState, -1);
    EXPECT_EQ(s.objects, 0);
}

TEST_F(PropsHostTest, LoadsFromTheProgramFolderWithItsChests) {
    c.st.mw.UserAccount = "zhang3";
    c.st.mw.PropArg15 = 7;
    TestPluginScript& s = loadPlugin(true);
    EXPECT_EQ(c.st.economy.Prop_GameDllState, 2);
    EXPECT_TRUE(c.st.economy.PropReady);
    EXPECT_EQ(s.objects, 1);
    EXPECT_TRUE(called(s, "Initdll zhang3 DLL newqrp scale=1 arg15=7"));
    EXPECT_TRUE(form->KeyPreview);
    for (int i = 0; i <= 14; ++i) {
        ASSERT_TRUE(form->ImgProp.exists(i)) << i;
        EXPECT_FALSE(form->ImgProp(i).Visible());
        EXPECT_FALSE(form->ImgProp(i).Enabled());
    }
}

TEST_F(PropsHostTest, InitdllAnswersDecideTheState) {
    struct Case { bool answer, throws; int16_t state; bool kept; };
    for (Case k : {Case{true, false, 1, true}, Case{false, false, 0, false}, Case{true, true, -1, true}}) {
        ReleasePropPlugin(c);
        c.st.economy.Prop_GameDllState = 0;
        c.st.economy.PropReady = false;
        TestPluginScript& s = installPlugin();
        s.initdll = k.answer;
        s.throwInInitdll = k.throws;
        c.st.shared.OnTable = true;
        InitQuillet(c);
        EXPECT_EQ(c.st.economy.Prop_GameDllState, k.state);
        EXPECT_EQ(PropPluginExists(c), k.kept);
        EXPECT_EQ(c.st.economy.PropReady, k.state > 0);
    }
}

TEST_F(PropsHostTest, RefusedInitdllLetsTheNextRecordTryAgain) {
    TestPluginScript& s = installPlugin();
    s.initdll = false;
    c.st.shared.OnTable = true;
    InitQuillet(c);
    ASSERT_EQ(c.st.economy.Prop_GameDllState, 0);
    s.initdll = true;
    InitQuillet(c);
    EXPECT_EQ(c.st.economy.Prop_GameDllState, 1);
    EXPECT_EQ(s.objects, 2);  // a new object after the refused one was let go
}

TEST_F(PropsHostTest, PumpActsOnEachKindOfItem) {
    TestPluginScript& s = loadPlugin();
    PropSendItem list;
    list.kind = 0;
    list.text = "道具：炸弹";
    PropSendItem label;
    label.kind = 1;
    label.text = "你获得了一个宝箱";
    label.labelPos = {200, 40, 300, 250};
    label.labelStyle = {100, 3, 12, 0xFF, 2};
    PropSendItem shortLabel = label;
    shortLabel.text = "不显示";
    shortLabel.labelPos = {200, 40, 300};
    PropSendItem frame;
    frame.kind = 2;
    frame.frame.assign(272, 0);
    frame.frame[3] = 44;
    PropSendItem avatar;
    avatar.kind = 3;
    avatar.text = "4";
    s.items = {list, label, shortLabel, frame, avatar};

    PumpClockPhases(c);
    EXPECT_TRUE(s.items.empty());
    EXPECT_EQ(form->Sysmsg(0).item(0)->text(), "道具：炸弹");
    EXPECT_EQ(form->LbProp.Caption(), "你获得了一个宝箱");
    EXPECT_EQ(QRectF(form->LbProp.Left(), form->LbProp.Top(), form->LbProp.Width(), form->LbProp.Height()),
              QRectF(300, 250, 200, 40));
    EXPECT_TRUE(form->LbProp.Visible());
    const auto sent = sentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 44);

    // The label times out after three ticks of 100 ms.
    clock().advance(250);
    EXPECT_TRUE(form->LbProp.Visible());
    clock().advance(100);
    EXPECT_FALSE(form->LbProp.Visible());
}

TEST_F(PropsHostTest, NoItemsMeansNoFetch) {
    TestPluginScript& s = loadPlugin();
    PumpClockPhases(c);
    EXPECT_FALSE(called(s, "GetSendBuff"));
}

TEST_F(PropsHostTest, SettlementIsAskedForUntilItIsReady) {
    TestPluginScript& s = loadPlugin();
    PropsResultArrived(c);
    EXPECT_TRUE(c.st.economy.ResultPending);
    EXPECT_EQ(c.st.economy.ResultPhase, 1);
    EXPECT_TRUE(called(s, "InitShowEnd"));
    c.st.economy.PropMsg46 = true;
    PumpClockPhases(c);
    PumpClockPhases(c);
    EXPECT_EQ(std::count(s.calls.begin(), s.calls.end(), "GetScoreInfo"), 2);
    EXPECT_TRUE(c.st.economy.ResultPending);

    s.scoreReady = 1;
    s.settlement.ScoreGold = {100, 0, -100, 0};
    s.settlement.ScoreLines[0] = {"我", "", "李四", ""};
    PumpClockPhases(c);
    EXPECT_FALSE(c.st.economy.ResultPending);
    EXPECT_EQ(c.st.economy.PropScoreGold(0), 100);
    EXPECT_EQ(c.st.economy.PropScoreLines[0][2], "李四");
    EXPECT_TRUE(called(s, "InitShowNext 0"));  // state 1: the sheet, no chests
}

TEST_F(PropsHostTest, WithoutAPluginTheResultShowsAtOnce) {
    c.st.economy.Prop_GameDllState = -1;
    PropsResultArrived(c);
    EXPECT_FALSE(c.st.economy.ResultPending);
}

TEST_F(PropsHostTest, ChestSettlementOpensTheChoice) {
    TestPluginScript& s = loadPlugin(true);
    PropsResultArrived(c);
    c.st.economy.PropMsg46 = true;
    s.scoreReady = 1;
    s.settlement.ScoreLines[0][0] = "我";
    s.settlement.ScoreGold[0] = 50;
    PumpClockPhases(c);
    EXPECT_TRUE(c.st.net.ChestOpen);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(form->ImgProp(i).Visible() && form->ImgProp(i).Enabled()) << i;
}

TEST_F(PropsHostTest, TeardownUnloadsTheChestsAndKeepsTheObject) {
    TestPluginScript& s = loadPlugin(true);
    ExitProp(c, 1);
    EXPECT_TRUE(called(s, "InitExit 1"));
    EXPECT_EQ(c.st.economy.Prop_GameDllState, 0);
    EXPECT_FALSE(c.st.economy.PropReady);
    EXPECT_FALSE(form->ImgProp.exists(1));
    EXPECT_TRUE(PropPluginExists(c));
    // A later load calls Initdll on the same object again.
    InitQuillet(c);
    EXPECT_EQ(s.objects, 1);
    EXPECT_EQ(std::count_if(s.calls.begin(), s.calls.end(), [](auto& x) { return x.rfind("Initdll", 0) == 0; }), 2);
}

TEST_F(PropsHostTest, RefusedPropsAreFinal) {
    TestPluginScript& s = loadPlugin(true);
    c.st.economy.Prop_GameDllState = -1;  // a later seat record refused props
    ExitProp(c, 0);
    EXPECT_FALSE(called(s, "InitExit 0"));
    EXPECT_TRUE(form->ImgProp.exists(14));  // the chests stay loaded
}

// A seat record (command 20) of another player with its coins and props byte.
Frame SeatRecord(int seatByte, const QByteArray& uid, int props) {
    Frame f{};
    f[3] = 20;
    f[6] = static_cast<uint8_t>(seatByte);
    for (int i = 0; i < uid.size(); ++i) f[168 + i] = static_cast<uint8_t>(uid[i]);
    f[16] = 'n';
    f[96] = 0xF4;  // 500 coins
    f[97] = 0x01;
    f[255] = static_cast<uint8_t>(props);
    return f;
}

TEST_F(PropsHostTest, SeatRecordsLoadThePluginOnce) {
    TestPluginScript& s = installPlugin();
    s.chests = true;
    s.layout = layout();
    c.st.shared.OnTable = true;
    c.st.mw.Prop_swicth = 1;
    c.st.shared.custom(0).seat = 2;
    auto dispatch = [this](const Frame& f) {
        c.st.shared.Msg = f;
        c.st.shared.info = DecodeHeader(f);
        MsgProcess(c, c.st.shared.info);
    };
    dispatch(SeatRecord(1, "p1", 0));
    EXPECT_EQ(c.st.economy.Prop_GameDllState, 2);
    dispatch(SeatRecord(8, "p2", 0));
    EXPECT_EQ(s.objects, 1);
    EXPECT_EQ(std::count_if(s.calls.begin(), s.calls.end(), [](auto& x) { return x.rfind("Initdll", 0) == 0; }), 1);
    EXPECT_EQ(std::count_if(s.calls.begin(), s.calls.end(), [](auto& x) { return x.rfind("SetUserinfo", 0) == 0; }),
              2);
    // A record that refuses props makes them unavailable without a teardown.
    dispatch(SeatRecord(4, "p3", 1));
    EXPECT_EQ(c.st.economy.Prop_GameDllState, -1);
    EXPECT_TRUE(form->ImgProp.exists(14));
    EXPECT_FALSE(called(s, "InitExit 0"));
}

TEST_F(PropsHostTest, MembersPassTheirArguments) {
    TestPluginScript& s = loadPlugin();
    PropPlugin_rec_state(c, 2, true, 3);
    PropPlugin_ClearUser(c, 2);
    PropPlugin_SetKeyDown(c, 112);
    PropPlugin_Ainit(c, "newqrp.xml");
    Frame f{};
    f[3] = 45;
    PropPlugin_Rec_MSG(c, f);
    EXPECT_TRUE(PropPlugin_SetUserinfo(c, "青竹客", "li4", 4, 2, true, 1, "", "m1"));
    for (const char* call : {"rec_state 2 1 3", "ClearUser 2", "SetKeyDown 112", "Ainit newqrp.xml", "Rec_MSG 45",
                             "SetUserinfo 青竹客 side=2 seat=4"})
        EXPECT_TRUE(called(s, call)) << call;
    s.userinfo = false;
    EXPECT_FALSE(PropPlugin_SetUserinfo(c, "x", "y", 1, 1, false, 0, "", ""));
}

}  // namespace
}  // namespace lanyu::test
