// The props plug-in host driven by the test plug-in: loading, the send-buffer
// pump, the settlement after a hand and the teardown.
#include "dispatch/dispatch.h"
#include "mainwindow/information_form.h"
#include "economy2_fixture.h"
#include "transport/pump_clocks.h"

namespace lanyu::test {
namespace {

using PropsHostTest = Economy2Test;

TEST_F(PropsHostTest, WithoutThePluginFilePropsAreUnavailable) {
    // With no plug-in file installed, loading ends at state -1 and PropReady stays false.
    c.st.shared.OnTable = true;
    InitQuillet(c);
    EXPECT_EQ(c.st.economy.Prop_GameDllState, -1);
    EXPECT_FALSE(PropPluginExists(c));
    EXPECT_FALSE(c.st.economy.PropReady);
    EXPECT_TRUE(form->Bank.Visible());  // the bank stays reachable
}

TEST_F(PropsHostTest, AwayFromATableThePluginIsNotLoaded) {
    TestPluginScript& s = installPlugin();
    // Even with the file installed, OnTable false means the factory makes no object.
    c.st.shared.OnTable = false;
    InitQuillet(c);
    EXPECT_EQ(c.st.economy.Prop_GameDllState, -1);
    EXPECT_EQ(s.objects, 0);
}

TEST_F(PropsHostTest, LoadsFromTheProgramFolderWithItsChests) {
    // The account and PropArg15 show up in the recorded Initdll call.
    c.st.mw.UserAccount = "zhang3";
    c.st.mw.PropArg15 = 7;
    TestPluginScript& s = loadPlugin(true);
    // A load with chests ends at state 2, and the factory has made exactly one object.
    EXPECT_EQ(c.st.economy.Prop_GameDllState, 2);
    EXPECT_TRUE(c.st.economy.PropReady);
    EXPECT_EQ(s.objects, 1);
    EXPECT_TRUE(called(s, "Initdll zhang3 DLL newqrp scale=1 arg15=7"));
    EXPECT_TRUE(form->KeyPreview);
    // Fifteen chest pictures, 0 to 14, are loaded hidden and disabled.
    for (int i = 0; i <= 14; ++i) {
        ASSERT_TRUE(form->ImgProp.exists(i)) << i;
        EXPECT_FALSE(form->ImgProp(i).Visible());
        EXPECT_FALSE(form->ImgProp(i).Enabled());
    }
}

TEST_F(PropsHostTest, InitdllAnswersDecideTheState) {
    struct Case { bool answer, throws; int16_t state; bool kept; };
    // An accepted Initdll gives state 1 and keeps the object. A refused one gives state 0 and lets
    // the object go. A throwing one gives state -1 but keeps the object.
    for (Case k : {Case{true, false, 1, true}, Case{false, false, 0, false}, Case{true, true, -1, true}}) {
        // Each case starts from no plug-in, state 0 and PropReady false.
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
        // PropReady follows the state: true only when the state is above 0.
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
    // Two objects: the retry after the refused Initdll made a new one.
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
    // A label with only three position values is not shown; LbProp keeps the caption of the
    // earlier label.
    shortLabel.labelPos = {200, 40, 300};
    PropSendItem frame;
    frame.kind = 2;
    // A 272-byte frame with command byte 44 is sent as it stands.
    frame.frame.assign(272, 0);
    frame.frame[3] = 44;
    PropSendItem avatar;
    avatar.kind = 3;
    avatar.text = "4";
    s.items = {list, label, shortLabel, frame, avatar};

    // One pump pass fetches and acts on all five items, emptying the queue.
    PumpClockPhases(c);
    EXPECT_TRUE(s.items.empty());
    EXPECT_EQ(form->Sysmsg(0).item(0)->text(), "道具：炸弹");
    EXPECT_EQ(form->LbProp.Caption(), "你获得了一个宝箱");
    // labelPos reads as width 200, height 40, left 300, top 250.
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

// The plug-in's items arrive on the pump's own ticks.
class PropsPumpTickTest : public PropsHostTest {
protected:
    PropsPumpTickTest() {
        c.st.shared.OnTable = true;
        // Sides 1 to 3 get names and seat bytes 1 << side (2, 4 and 8); side 0's name is unused.
        const char* names[] = {"", "li4", "青竹客", "wang5"};
        for (int side = 1; side <= 3; ++side) {
            c.st.shared.Detail(side).username = QString::fromUtf8(names[side]);
            c.st.shared.custom(side).seat = static_cast<uint8_t>(1 << side);
        }
        // With TimerBong enabled, each clock advance runs the pump's tick.
        c.st.net.TimerBong->setEnabled(true);
    }
    ~PropsPumpTickTest() override {
        // The callback captures this, so it is cleared before the fixture goes away.
        if (script) script->onGetSendBuff = nullptr;  // the plug-in outlives this test
    }
    void item(int kind, const char* text) {
        PropSendItem it;
        it.kind = kind;
        it.text = QString::fromUtf8(text);
        script->items.push_back(it);
    }
    // One pump tick of 50 ms.
    void tick() { clock().advance(50); }
    TestPluginScript* script = nullptr;
};

TEST_F(PropsPumpTickTest, ItemNumbersAreLeadingNumbersRoundedHalfToEven) {
    script = &loadPlugin();
    // Kind 3 opens a private line to sides 1 to 3.
    const struct {
        const char* text;
        int side;  // 0: no line
    } lines[] = {{"3x", 3}, {"2.5", 2}, {"1.5 seats", 2}, {" 1", 1}, {"0.5", 0}, {"3.5", 0}, {"x3", 0}, {"1e999", 0}};
    for (const auto& k : lines) {
        form->Chat.setText("");
        c.st.chat.PrivateSeat = 0;
        item(3, k.text);
        tick();
        EXPECT_TRUE(script->items.empty()) << k.text;
        // PrivateSeat holds the side as a bit, 1 << side.
        EXPECT_EQ(c.st.chat.PrivateSeat, k.side ? 1 << k.side : 0) << k.text;
        // When a line opens, the chat box holds that side's username; otherwise it must not
        // contain "说".
        EXPECT_EQ(form->Chat.text().contains(k.side ? c.st.shared.Detail(k.side).username : "说"), k.side != 0)
            << k.text;
    }
    // Kind 4 is a key on the table: 27 (Esc) passes the bank's state to the plug-in.
    const struct {
        const char* text;
        bool escape;
    } keys[] = {{"27x", true}, {"27.4", true}, {"26.5", false}, {"27.5", false}, {"99999", false}};
    for (const auto& k : keys) {
        script->calls.clear();
        item(4, k.text);
        tick();
        EXPECT_EQ(called(*script, "setbankstate 2"), k.escape) << k.text;
        // Called after each key so the next key starts with the exit dialogs hidden.
        HideExitDialogs(c);
    }
    // Kind 5 shows a side's player card.
    item(5, "3.5");
    tick();
    EXPECT_TRUE(!form->Information || !form->Information->isVisible());
    item(5, "2.5x");
    tick();
    ASSERT_TRUE(form->Information);
    EXPECT_TRUE(form->Information->isVisible());
    EXPECT_EQ(form->Information->Inf(0).Caption(), QString::fromUtf8("青竹客"));
}

TEST_F(PropsPumpTickTest, LeavingThePluginStepEarlyLetsTheTickRunOn) {
    script = &loadPlugin();
    auto& n = c.st.net;
    auto& e = c.st.economy;
    // An item's action makes props unavailable: the next item is not fetched.
    script->onGetSendBuff = [this] { c.st.economy.Prop_GameDllState = -1; };
    item(0, "道具：炸弹");
    item(0, "道具：鲜花");
    // ResultPending belongs to the plug-in step that is cut short, so it survives the tick.
    e.ResultPending = true;  // left alone with the rest of the plug-in step
    n.DBQS_flag = true;
    n.DBQS_Num = 59;
    tick();
    EXPECT_EQ(std::count(script->calls.begin(), script->calls.end(), "GetSendBuff"), 1);
    EXPECT_EQ(script->items.size(), 1u);
    EXPECT_TRUE(e.ResultPending);
    EXPECT_FALSE(n.DBQS_flag) << "the emoticons are cleared on the same tick";
    // The pump timer stays enabled after the early exit.
    EXPECT_TRUE(n.TimerBong->enabled());

    // Without the plug-in the waiting result is shown, and the chest
    // countdown, the emoticons and the VIP badges still run that tick.
    script->onGetSendBuff = nullptr;
    n.ChestOpen = true;
    // With 19 ticks already counted, this tick drops ChestSeconds from 5 to 4. PropShowStarted
    // then closes the chest choice.
    n.ChestTicks = 19;
    n.ChestSeconds = 5;
    e.PropShowStarted = true;  // the click has started the show: the countdown ends
    n.DBQS_flag = true;
    n.DBQS_Num = 59;
    n.VipAniOn = true;
    c.st.shared.Detail(1).vip = 2;
    form->img_vip(1).setVisible(true);
    // With 9 VIP ticks counted, this tick moves side 1's frame on by one, wrapping at 4.
    n.VipAniTicks(1) = 9;
    const int16_t frameBefore = n.VipAniFrame(1);
    tick();
    // With state -1 and no plug-in step to wait for, the pending result is shown on this tick.
    EXPECT_FALSE(e.ResultPending);
    EXPECT_FALSE(n.ChestOpen);
    EXPECT_EQ(n.ChestSeconds, 4);
    EXPECT_FALSE(n.DBQS_flag);
    EXPECT_EQ(n.VipAniFrame(1), (frameBefore + 1) % 4);
    EXPECT_TRUE(n.TimerBong->enabled());
}

TEST_F(PropsHostTest, NoItemsMeansNoFetch) {
    TestPluginScript& s = loadPlugin();
    // With an empty queue, the pump never calls GetSendBuff.
    PumpClockPhases(c);
    EXPECT_FALSE(called(s, "GetSendBuff"));
}

TEST_F(PropsHostTest, SettlementIsAskedForUntilItIsReady) {
    TestPluginScript& s = loadPlugin();
    // The arrival marks the result pending at phase 1 and asks the plug-in for InitShowEnd.
    PropsResultArrived(c);
    EXPECT_TRUE(c.st.economy.ResultPending);
    EXPECT_EQ(c.st.economy.ResultPhase, 1);
    EXPECT_TRUE(called(s, "InitShowEnd"));
    // Once PropMsg46 is set, each pump pass asks GetScoreInfo, twice here while the answer is 0.
    c.st.economy.PropMsg46 = true;
    PumpClockPhases(c);
    PumpClockPhases(c);
    EXPECT_EQ(std::count(s.calls.begin(), s.calls.end(), "GetScoreInfo"), 2);
    EXPECT_TRUE(c.st.economy.ResultPending);

    // An answer of 1 makes the next pass copy the settlement's gold and lines and clear
    // ResultPending.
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
    // At state -1 there is no plug-in to wait for, so the result is not left pending.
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
    // With chests loaded, a ready settlement opens the choice: ChestOpen, with chests 0 to 4 shown
    // and enabled.
    PumpClockPhases(c);
    EXPECT_TRUE(c.st.net.ChestOpen);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(form->ImgProp(i).Visible() && form->ImgProp(i).Enabled()) << i;
}

TEST_F(PropsHostTest, TeardownUnloadsTheChestsAndKeepsTheObject) {
    TestPluginScript& s = loadPlugin(true);
    // ExitProp(1) passes its argument to InitExit, drops the state to 0, unloads the chests and
    // keeps the plug-in object.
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
    // At state -1, ExitProp skips InitExit and leaves the chest pictures loaded.
    c.st.economy.Prop_GameDllState = -1;  // a later seat record refused props
    ExitProp(c, 0);
    EXPECT_FALSE(called(s, "InitExit 0"));
    EXPECT_TRUE(form->ImgProp.exists(14));  // the chests stay loaded
}

// A seat record (command 20) of another player with its coins and props byte.
Frame SeatRecord(int seatByte, const QByteArray& uid, int props) {
    Frame f{};
    f[3] = 20;
    // Byte 3 is the command, byte 6 the seat byte, bytes 168 onward the uid and byte 16 the name.
    f[6] = static_cast<uint8_t>(seatByte);
    for (int i = 0; i < uid.size(); ++i) f[168 + i] = static_cast<uint8_t>(uid[i]);
    f[16] = 'n';
    // The coins are little-endian, low byte first: 0xF4 + 0x01 × 256 = 500.
    f[96] = 0xF4;  // 500 coins
    f[97] = 0x01;
    // Byte 255 is the props byte; 1 refuses props.
    f[255] = static_cast<uint8_t>(props);
    return f;
}

TEST_F(PropsHostTest, SeatRecordsLoadThePluginOnce) {
    TestPluginScript& s = installPlugin();
    s.chests = true;
    s.layout = layout();
    c.st.shared.OnTable = true;
    // Props are switched on and the local player sits at seat byte 2.
    c.st.mw.Prop_swicth = 1;
    c.st.shared.custom(0).seat = 2;
    // Routes a frame as if it had just been received: store it, decode its header, then run
    // MsgProcess.
    auto dispatch = [this](const Frame& f) {
        c.st.shared.Msg = f;
        c.st.shared.info = DecodeHeader(f);
        MsgProcess(c, c.st.shared.info);
    };
    // The first record loads the plug-in to state 2. The second makes no new object and no second
    // Initdll, but each record sends SetUserinfo.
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
    // Booleans are recorded as 1, so rec_state(2, true, 3) reads "rec_state 2 1 3".
    for (const char* call : {"rec_state 2 1 3", "ClearUser 2", "SetKeyDown 112", "Ainit newqrp.xml", "Rec_MSG 45",
                             "SetUserinfo 青竹客 side=2 seat=4"})
        EXPECT_TRUE(called(s, call)) << call;
    // SetUserinfo returns the plug-in's answer, which is false here.
    s.userinfo = false;
    EXPECT_FALSE(PropPlugin_SetUserinfo(c, "x", "y", 1, 1, false, 0, "", ""));
}

}  // namespace
}  // namespace lanyu::test
