// The bet at the start of a hand: a fall of the cigarettes owned (command 86)
// skips the next application of the saved bet once, whichever start comes
// next; and an in-game order left behind by a leave is not sent at the next
// table's hand end.
#include <functional>

#include "dispatch/dispatch_fixture.h"
#include "economy/economy.h"
#include "mainwindow/mainwindow.h"
#include "platform/gbk.h"
#include "transport/pump_clocks.h"

namespace lanyu::test {
namespace {

WireFrame GoodsCount(uint16_t id, uint32_t count) {
    WireFrame f = ServerFrame(86);
    f[16] = static_cast<uint8_t>(id);
    f[17] = static_cast<uint8_t>(id >> 8);
    for (int k = 0; k < 4; ++k) f[18 + k] = static_cast<uint8_t>(count >> (8 * k));
    return f;
}

// Command 9: a seat's hand score of 1.
WireFrame Score(int seatBit) {
    WireFrame f = ServerFrame(9, 0, seatBit, 0, {0, 1, 0, 0});
    f[16] = 1;
    return f;
}

class HandStartsTest : public ArmTest {
protected:
    HandStartsTest() {
        seatAt(0);
        c.st.shared.custom(0).name = toGbk("zhang3");
        InitPrizeChipUI(c);
        auto& m = c.st.match;
        m.GoodsTable.assign(2, GoodsItem{});
        m.GoodsTable.at(1).ItemId = 3;
        m.GoodsTable.at(1).ItemName = QStringLiteral("香烟");
        m.GoodsCount = 1;
        m.MyGoods.assign(1, MyGoodsRec{});
        m.MyGoods.push_back({3, 10, 1});
        frames93();
    }

public:
    // Command-93 frames queued since the last call: (op, count).
    std::vector<std::pair<int, int>> frames93() {
        auto& n = c.st.net;
        std::vector<std::pair<int, int>> out;
        while (RingFill(n.SendRead, n.SendWrite) >= kFrameSize) {
            Frame fr{};
            for (int i = 0; i < kFrameSize; ++i) {
                fr[i] = n.SendRing[static_cast<size_t>(n.SendRead)];
                n.SendRead = (n.SendRead + 1) % kRingSize;
            }
            if (fr[3] == 93) out.push_back({fr[16], fr[21] | fr[22] << 8 | fr[23] << 16 | fr[24] << 24});
        }
        return out;
    }
    void handEnd() {
        for (int bit : {1, 2, 4, 8}) dispatch(Score(bit));
    }
    void countdownEnds() {
        auto& n = c.st.net;
        c.st.shared.OnTable = true;
        n.ContinueWait = true;
        n.CountDown = 0;
        clock().advance(1000);
        PumpClockPhases(c);
    }
    void startPressed() {
        c.st.shared.AnNiuOn(2) = false;
        AnNiu_Click(c, 2);
    }
};

TEST_F(HandStartsTest, AFallOfTheCigarettesSkipsTheBetOnceAtEachStart) {
    using Pairs = std::vector<std::pair<int, int>>;
    struct Start { const char* name; std::function<void(HandStartsTest&)> run; };
    const Start starts[] = {
        {"the fourth score", [](HandStartsTest& t) { t.handEnd(); }},
        {"the continue countdown's end", [](HandStartsTest& t) { t.countdownEnds(); }},
        {"the start button", [](HandStartsTest& t) { t.startPressed(); }},
    };
    int owned = 10;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        form->Txt_chip.setText("3");  // a bet the saved one (1) will replace
        dispatch(GoodsCount(3, static_cast<uint32_t>(--owned)));
        EXPECT_TRUE(c.st.economy.bets.SkipChipApply);
        EXPECT_EQ(c.st.economy.prizeNeedUpdate, 0) << "the winners list is not asked for";
        frames93();
        s.run(*this);
        EXPECT_EQ(frames93(), Pairs{}) << "skipped";
        EXPECT_EQ(form->Txt_chip.text(), "3");
        EXPECT_FALSE(c.st.economy.bets.SkipChipApply);
        s.run(*this);
        EXPECT_EQ(frames93(), (Pairs{{3, 1}})) << "applied at the next start";
        EXPECT_EQ(form->Txt_chip.text(), "1");
    }
}

TEST_F(HandStartsTest, AnOrderLeftAtTheTableIsNotSentAtTheNext) {
    c.st.match.MyGoods.assign(1, MyGoodsRec{});  // no cigarettes: no bet goes out either
    auto& e = c.st.economy;
    e.OrderPending = true;
    e.g_buy_smoke_num = 12;
    ResetToIdle(c);
    EXPECT_FALSE(e.OrderPending);
    EXPECT_EQ(e.g_buy_smoke_num, 0);
    seatAt(2);  // a new table
    handEnd();
    EXPECT_EQ(frames93(), (std::vector<std::pair<int, int>>{}));
}

}  // namespace
}  // namespace lanyu::test
