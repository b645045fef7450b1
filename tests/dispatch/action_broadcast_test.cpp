// Action broadcasts, the start countdown and the dealer set-up.
#include <QRandomGenerator>

#include "controls/controls.h"
#include "dispatch/dispatch_fixture.h"

namespace lanyu::test {
namespace {

class Broadcast : public ArmTest {
protected:
    Broadcast() { seatAt(0); }
    static WireFrame Action(int seat, int lx, int p0, int p1, int p2) {
        return ServerFrame(7, 0, seat, 0, {lx, p0, p1, p2});
    }
    // The seat at side 3 (seat bit 2) with thirteen face-down tiles and a
    // discard on the table, so that any meld of it fits.
    void giveHand() {
        PlayerRec& r = c.st.shared.custom(3);
        r.First = r.MeldCursor = 4;
        r.sum = 13;
        for (int i = 0; i < 13; ++i) r.mj(4 + i) = {1, 0, static_cast<int16_t>(i)};
        c.st.table.MJlp = 100;
    }
    int seenTotal() const {
        int n = 0;
        for (const auto& s : c.st.dispatch.SeenTiles)
            for (int v : s) n += v;
        return n;
    }
};

TEST_F(Broadcast, SeenTilesCountTheShownMeldTiles) {
    struct Case { int lx; int added; int tile; int tileAdded; };  // tile 0x23 sits in each word it counts
    const Case cases[] = {
        {0x08, 2, 0x23, 1},   // peng: words 0 and 1
        {0x04, 2, 0x23, 1},   // chi
        {0x10, 3, 0x25, 3},   // kong on a discard: word 2 three times
        {0x40, 1, 0x25, 1},   // added kong
        {0x200, 3, 0x29, 1},  // egg (of 9s): every word
        {0x01, 0, 0x23, 0}, {0x20, 0, 0x23, 0}, {0x80, 0, 0x23, 0},
    };
    for (const Case& k : cases) {
        for (auto& s : c.st.dispatch.SeenTiles) s.fill(0);
        giveHand();
        if (k.lx == 0x200)
            dispatch(Action(2, k.lx, 0x29, 0x49, 0x89));
        else
            dispatch(Action(2, k.lx, 0x23, 0x24, 0x25));
        EXPECT_EQ(seenTotal(), k.added) << std::hex << k.lx;
        EXPECT_EQ(c.st.dispatch.SeenTiles(1)(k.tile & 15), k.tileAdded) << std::hex << k.lx;
    }
    c.st.mw.SideSee = true;
    // The actor (side 3) holds four tiles and claims the last discard.
    PlayerRec& actor = c.st.shared.custom(3);
    for (int i = 0; i < 4; ++i) actor.mj(actor.First + i) = {1, 0, static_cast<int16_t>(10 + i)};
    actor.sum = 4;
    c.st.table.MJlp = 20;
    for (auto& s : c.st.dispatch.SeenTiles) s.fill(0);
    dispatch(Action(2, 0x02, 0, 0, 0));
    dispatch(Action(2, 0x08, 0x23, 0x23, 0));
    EXPECT_EQ(seenTotal(), 0) << "an onlooker only draws the action";
    EXPECT_EQ(c.st.table.g_firstTing, -1);
}

TEST_F(Broadcast, FirstTingIsKeptAndEveryBroadcastClosesTheTurn) {
    c.st.shared.OfferState(5) = 2;
    c.st.shared.TurnState = 0;
    c.st.table.CanDiscard = true;
    dispatch(Action(4, 0x02, 0, 0, 0));  // seat 2 sits opposite
    dispatch(Action(8, 0x02, 0, 0, 0));
    EXPECT_EQ(c.st.table.g_firstTing, 2);
    EXPECT_FALSE(c.st.table.CanDiscard);
    EXPECT_EQ(c.st.shared.OfferState(5), 2);
    EXPECT_EQ(c.st.shared.TurnState, 0);
}

TEST_F(Broadcast, AWinShowsTheBaoTiles) {
    auto& t = c.st.table;
    t.MJlp = 17;
    t.LastDiscardTile = 0x33;
    dispatch(Action(2, 0x80, 0, 0, 0));
    EXPECT_EQ(t.g_bao, 0);
    EXPECT_EQ(t.MJlp, 17);
    EXPECT_EQ(t.LastDiscardTile, 0x33);

    t.BaoSlot = 98;
    dispatch(Action(2, 0x80, 0, 0x15, 0x27));
    EXPECT_EQ(t.g_bao, 0x27);
    EXPECT_EQ(t.MJlp, 98) << "the winning tile is shown from the bao's wall slot";
    EXPECT_EQ(t.LastDiscardTile, 0x27);
}

TEST_F(Broadcast, StartCountdownShowsThreeTwoOne) {
    dispatch(ServerFrame(13, 0, 0, 0, {1, 0, 0, 0}));
    EXPECT_FALSE(c.st.dispatch.AniPlaying);
    dispatch(ServerFrame(13, 0, 0, 0, {2, 0, 0, 0}));
    EXPECT_TRUE(c.st.dispatch.AniPlaying);
    Image* digit[3] = {&form->Picture_ani1, &form->Picture_ani2, &form->Picture_ani3};
    for (int i = 0; i < 4; ++i) {
        clock().advance(1500);
        const int shown = std::min(i, 2);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(digit[k]->Visible(), k == shown) << i << " " << k;
    }
    StopCountdownAnimation(c);
    for (Image* d : digit) EXPECT_FALSE(d->Visible());
}

TEST_F(Broadcast, DealerSetUp) {
    struct Case { int bit; const char* wind; };
    const Case cases[] = {{8, "东"}, {1, "北"}, {2, "西"}, {4, "南"}};
    for (const Case& k : cases) {
        dispatch(ServerFrame(41, 0, k.bit, 0, {5, 9, 0x35, 7}));
        EXPECT_EQ(form->Zhuang.Caption(), QString::fromUtf8(k.wind)) << k.bit;
        EXPECT_TRUE(form->Host.Visible());
        EXPECT_EQ(c.st.dispatch.DealerBit, k.bit);
    }
    EXPECT_EQ(c.st.table.LockedTile, 0x35);
    EXPECT_EQ(c.st.dispatch.DiceSums(0), 5);
    EXPECT_EQ(c.st.dispatch.DiceSums(1), 9);
    EXPECT_TRUE(c.st.net.TableReady);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_TRUE(c.st.shared.AnNiuOn(i));
        EXPECT_FALSE(form->AnNiu(i).Enabled());
    }
}

}  // namespace
}  // namespace lanyu::test

namespace lanyu::test {
namespace {

// Random bodies under the commands of the turn, on a laid-out table: a bad
// frame may end the client, never reach memory unchecked.
TEST_F(ArmTest, RandomTurnFramesAreSafe) {
    QRandomGenerator rng(77);
    const int cmds[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 41};
    for (int i = 0; i < 600; ++i) {
        WireFrame f{};
        for (auto& b : f) b = static_cast<uint8_t>(rng.bounded(256));
        f[3] = static_cast<uint8_t>(cmds[rng.bounded(static_cast<int>(std::size(cmds)))]);
        if (rng.bounded(2)) f[6] = static_cast<uint8_t>(1 << rng.bounded(4));
        try {
            dispatch(f);
        } catch (const ClientEnded&) {
        }
    }
    SUCCEED();
}

}  // namespace
}  // namespace lanyu::test
