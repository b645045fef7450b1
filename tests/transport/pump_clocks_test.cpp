// The clock phases of the pump on the manual clock.
#include "support/client_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

class PumpClocksTest : public ClientTest {
protected:
    PumpClocksTest() {
        InitNetwork(c);
        c.st.net.TimerBong->setEnabled(true);
        c.st.shared.OnTable = true;
        c.st.shared.custom(0).seat = 2;
    }
    void tick(int n = 1) { clock().advance(50 * n); }
    int queuedFrames() const { return RingFill(c.st.net.SendRead, c.st.net.SendWrite) / kFrameSize; }
};

TEST_F(PumpClocksTest, TurnCountdownStepsBySecondsAndTimesOut) {
    auto& n = c.st.net;
    n.ActionTime = 8;
    n.CountDown = 8;
    n.CountdownOn = true;
    n.TimeoutLimit = 2;
    std::vector<int> shown;
    for (int s = 0; s < 9; ++s) {
        tick(s == 0 ? 1 : 20);  // the first step comes at once, then one a second
        shown.push_back(n.CountDown);
    }
    EXPECT_EQ(shown, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 8}));
    EXPECT_FALSE(n.CountdownOn);
    EXPECT_EQ(c.st.shared.TurnState, 3) << "automatic play took over";
    EXPECT_EQ(n.TimeoutCount, 1);

    c.st.shared.TableHidden = true;  // hidden with F1: time-outs are not counted
    n.CountDown = 0;
    n.CountdownOn = true;
    tick(20);
    EXPECT_EQ(n.TimeoutCount, 1);
}

TEST_F(PumpClocksTest, ContinueCountdownEndsWithTheReadyRecord) {
    auto& n = c.st.net;
    n.CountDown = 2;
    n.ContinueWait = true;
    tick(1);
    EXPECT_EQ(n.CountDown, 1);
    int ticks = 1;
    while (n.ContinueWait && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_GT(ticks, 40) << "two more seconds";
    EXPECT_LE(ticks, 42);
    EXPECT_TRUE(n.TableReady);
    EXPECT_TRUE(c.st.shared.AnNiuOn(2));
    ASSERT_EQ(queuedFrames(), 1);
    Frame ready{};
    ready[3] = 16;
    ready[6] = 2;
    ready[15] = 1;
    for (int i = 0; i < kFrameSize; ++i) EXPECT_EQ(n.SendRing[static_cast<size_t>(n.SendRead + i)], ready[i]) << i;
}

TEST_F(PumpClocksTest, ActionWordAndEmoticonGoAfterTheirTime) {
    auto& n = c.st.net;
    n.DBQS_flag = true;
    n.DBQS_Num = 0;
    n.ActionWordOn = true;
    n.ActionAniTicks = 0;
    tick(39);
    EXPECT_EQ(n.ActionAniTicks, 39);
    tick(1);
    EXPECT_EQ(n.ActionAniTicks, 0) << "two seconds: the word is hidden";
    tick(19);
    EXPECT_TRUE(n.DBQS_flag);
    tick(1);
    EXPECT_FALSE(n.DBQS_flag) << "three seconds: the emoticons are cleared";
}

}  // namespace
}  // namespace lanyu::test
