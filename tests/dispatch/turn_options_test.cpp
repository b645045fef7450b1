// The local player's offer at a turn.
#include "dispatch/dispatch_fixture.h"

namespace lanyu::test {
namespace {

// The own hand is given 14 tiles, which leaves a discard due; this is why CanDiscard is expected
// to be true. CountdownSeconds lowers the hand to 13 to avoid this.
class TurnOptions : public ArmTest {
protected:
    TurnOptions() {
        seatAt(1);  // local seat bit 2
        c.st.shared.custom(0).sum = 14;
    }
    // A command 6 for seat bit seat with mask, token, seconds and an optional
    // allowed-discard list.
    static WireFrame Offer(int seat, int mask, int seconds = 10, std::vector<int> list = {}, int marker = 1) {
        // 0x5C is the byte that MaskLightsItsButtons later finds copied into FrameByte7. The
        // countdown seconds go into byte 100.
        WireFrame f = ServerFrame(6, 0, seat, 0x5C, {mask, 0, 0, 0});
        f[100] = static_cast<uint8_t>(seconds);
        // The list block is written only when there is a list or a marker other than 1, so a plain
        // offer leaves it zero. For example, the list {0x23, 0x26} writes 1, 2, 0x23, 0x26 into
        // bytes 16 to 19.
        if (!list.empty() || marker != 1) {
            f[16] = static_cast<uint8_t>(marker);
            f[17] = static_cast<uint8_t>(list.size());
            for (size_t i = 0; i < list.size(); ++i) f[18 + i] = static_cast<uint8_t>(list[i]);
        }
        return f;
    }
    // Reads OfferState for the seven buttons in the order chi, peng, kong, egg, ting, hu, pass. A
    // value of 2 means the button is offered.
    std::array<int, 7> offers() const {
        std::array<int, 7> o{};
        for (int i = 0; i <= 6; ++i) o[i] = c.st.shared.OfferState(i);
        return o;
    }
};

// The cases show that 0x30 and 0x70 both light kong alone and that 0x100 alone lights nothing.
// When peng is the only meaningful bit, only peng lights.
TEST_F(TurnOptions, MaskLightsItsButtons) {
    struct Case { int mask; std::array<int, 7> offered; };  // chi peng kong egg ting hu pass
    const Case cases[] = {
        {0x000, {0, 0, 0, 0, 0, 0, 0}},
        {0x100, {0, 0, 0, 0, 0, 0, 0}},
        {0x030, {0, 0, 2, 0, 0, 0, 0}},
        {0x070, {0, 0, 2, 0, 0, 0, 0}},
        {0x28F, {2, 2, 0, 2, 2, 2, 2}},
        {0x7C00 | 0x08, {0, 2, 0, 0, 0, 0, 0}},  // bits 10 to 14 mean nothing
    };
    // Every button stays visible in every case; only Enabled follows the offer.
    for (const Case& k : cases) {
        dispatch(Offer(2, k.mask));
        EXPECT_EQ(offers(), k.offered) << std::hex << k.mask;
        for (int i = 0; i <= 6; ++i) {
            EXPECT_TRUE(form->Operation(i).Visible()) << i;
            EXPECT_EQ(form->Operation(i).Enabled(), k.offered[i] == 2) << std::hex << k.mask << " button " << i;
        }
        EXPECT_TRUE(c.st.table.CanDiscard);
        EXPECT_TRUE(c.st.net.CountdownOn);
        EXPECT_EQ(c.st.net.FrameByte7, 0x5C);
    }
    EXPECT_EQ(c.st.table.OperMask, 0x70) << "the last offer with a kong";
}

// The first offer leaves hu and pass offered. The second offer goes to seat bit 4 instead of the
// local bit 2. It leaves OfferState and TurnState as they were, but it closes discarding and the
// countdown.
TEST_F(TurnOptions, AnOfferForAnotherSeatOnlyClosesTheTurn) {
    dispatch(Offer(2, 0x81));
    c.st.net.ActionTime = 7;
    c.st.shared.TurnState = 2;
    // CountDown falls back to ActionTime, 7, and button 5 and the number are hidden.
    dispatch(Offer(4, 0x04));
    EXPECT_EQ(offers(), (std::array<int, 7>{0, 0, 0, 0, 0, 2, 2}));
    EXPECT_EQ(c.st.shared.TurnState, 2);
    EXPECT_FALSE(c.st.table.CanDiscard);
    EXPECT_FALSE(c.st.net.CountdownOn);
    EXPECT_EQ(c.st.net.CountDown, 7);
    EXPECT_FALSE(form->Operation(5).Visible());
    EXPECT_FALSE(form->Number.Visible());
}

// Seconds of 0 or 1 become 8, while 2 and 15 are used as sent. A hidden table gives 1. Under a
// ting, a single allowed tile with no hu or kong offered also gives 1; two choices, a hu or a kong
// keep 15.
TEST_F(TurnOptions, CountdownSeconds) {
    struct Case { int seconds; bool hidden; bool ting; int mask; std::vector<int> list; int countdown; };
    const Case cases[] = {
        {0, false, false, 0, {}, 8},
        {1, false, false, 0, {}, 8},
        {2, false, false, 0, {}, 2},
        {15, false, false, 0, {}, 15},
        {15, true, false, 0, {}, 1},
        {15, false, true, 0x01, {0x13}, 1},        // ting, one choice: plays at once
        {15, false, true, 0x01, {0x13, 0x14}, 15},  // two choices
        {15, false, true, 0x80, {0x13}, 15},        // hu offered
        {15, false, true, 0x20, {}, 15},            // kong offered
    };
    c.st.shared.custom(0).sum = 13;  // no discard due: nothing to raise
    for (const Case& k : cases) {
        c.st.shared.TableHidden = k.hidden;
        c.st.table.TingOn = k.ting;
        dispatch(Offer(2, k.mask, k.seconds, k.list));
        EXPECT_EQ(c.st.net.CountDown, k.countdown) << k.seconds << k.hidden << k.ting << k.mask;
        // The Number caption always shows the same value as CountDown.
        EXPECT_EQ(form->Number.Caption(), QString::number(k.countdown));
    }
}

// Seat 0 is local here, and its seat bit is 1. The deal puts twelve tiles in hand before the offer
// arrives.
TEST_F(TurnOptions, AfterATingChiPengAndTingAreWithdrawnAndAllowedTilesRaised) {
    seatAt(0);
    OperInit(c);
    WireFrame deal = ServerFrame(1, 0, 0, 0, {0, 12, 0, 0});
    for (int k = 0; k < 12; ++k) {
        deal[16 + 2 * k] = static_cast<uint8_t>(1 + k % 6);  // 1..6 twice
        deal[17 + 2 * k] = 2;
    }
    dispatch(deal);
    PlayerRec& own = c.st.shared.custom(0);
    own.sum = 11;
    c.st.table.TingOn = true;
    c.st.table.CanDiscard = false;
    // The mask would offer chi, peng, kong and hu, but under TingOn only kong, hu and pass remain.
    // Chi's button stays visible but disabled.
    dispatch(Offer(1, 0x8F | 0x20, 10, {0x23, 0x26}));
    EXPECT_EQ(offers(), (std::array<int, 7>{0, 0, 2, 0, 0, 2, 2}));
    EXPECT_FALSE(form->Operation(0).Enabled());
    EXPECT_TRUE(form->Operation(0).Visible());
    int raised = 0;
    // Every tile from First over sum tiles is checked: a listed value sits 10 above HandTop and
    // any other tile sits at HandTop.
    for (int i = own.First; i < own.First + own.sum; ++i) {
        const int v = own.mj(i).value;
        const double top = form->MJ_Image(own.mj(i).image).Top();
        const bool allowed = v == 0x23 || v == 0x26;
        EXPECT_EQ(top, own.HandTop - (allowed ? 10 : 0)) << std::hex << v;
        raised += allowed;
    }
    EXPECT_GE(raised, 3) << "equal tiles are all raised";
    // AutoDiscardCount takes the length of the allowed list, which is 2 here.
    EXPECT_EQ(c.st.table.AutoDiscardCount, 2);

    // A marker of 0 or 2 leaves AutoDiscardCount at 0, even with a one-tile list.
    for (int marker : {0, 2}) {
        dispatch(Offer(1, 0x01, 10, {0x23}, marker));
        EXPECT_EQ(c.st.table.AutoDiscardCount, 0) << marker;
    }
    dispatch(Offer(1, 0x01, 10, std::vector<int>(14, 0x23)));
    EXPECT_EQ(c.st.table.AutoDiscardCount, 0) << "a list of 14 is no list";
}

}  // namespace
}  // namespace lanyu::test
