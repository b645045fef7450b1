// The local seat's own claims coming back from the server: the table lays
// the meld that the claim booked, the counters move on, and no word or
// voice is given (the player chose it and heard it already).
#include <functional>

#include "action_fixture.h"
#include "platform/sound_device.h"
#include "mainwindow/main_form.h"

namespace lanyu::test {
namespace {

// The helpers read side 0's concealed row, entries First to First + sum - 1.
class LocalSeat : public ActionTest {
protected:
    // at() returns the first row entry holding the value, or -1 when none does. The claims store
    // its result as ChiPos or GangPos.
    int at(int tile) {
        const PlayerRec& r = side(0);
        for (int m = r.First; m < r.First + r.sum; ++m)
            if (r.mj(m).value == tile) return m;
        return -1;
    }
    std::vector<int> concealed() {
        std::vector<int> v;
        for (int m = side(0).First; m < side(0).First + side(0).sum; ++m) v.push_back(side(0).mj(m).value);
        return v;
    }
    // The concealed row stands at its places, left to right.
    void expectRowClosed() {
        const PlayerRec& r = side(0);
        // The loop starts at the second entry and compares each tile with its left neighbour, so a
        // row of zero or one tiles checks nothing.
        for (int m = r.First + 1; m < r.First + r.sum; ++m)
            EXPECT_GT(slot(r.mj(m).image).Left(), slot(r.mj(m - 1).image).Left()) << m;
    }
};

// The hand holds W(1) and W(2) for the chi on W(3), two T(3) for the peng, three W(5) for the kong
// on a discard, and four B(4) for the concealed kong.
const std::vector<int> kHand = {W(1), W(2), W(5), W(5), W(5), T(3), T(3), T(7), B(4), B(4), B(4), B(4), H(6)};

TEST_F(LocalSeat, ClaimsComeBackAsMeldsAndMoveTheCounters) {
    struct Case {
        const char* name;
        int lx;
        int discard;                     // claimed from the left seat, 0 none
        int draw;                        // drawn before the claim, 0 none
        std::function<void()> claim;
        int p[3];
        // These are the changes expected in sum, First and MeldCursor after act().
        int sumBy, firstBy, cursorBy;
    };
    // Chi and peng take two tiles from the hand, and the kong on a discard takes three. The
    // concealed kong takes four, after T(9) is drawn to make 14. Every meld moves First and
    // MeldCursor by 3.
    const Case cases[] = {
        {"chi", 4, W(3), 0,
         [this] {
             // ChiPos must hold the row entries of the two hand tiles before SendChi reads them.
             c.st.table.ChiPos(0) = static_cast<int16_t>(at(W(1)));
             c.st.table.ChiPos(1) = static_cast<int16_t>(at(W(2)));
             SendChi(c, c.st.table.ChiPos(0), c.st.table.ChiPos(1));
         },
         {W(1), W(2), W(3)}, -2, 3, 3},
        {"peng", 8, T(3), 0, [this] { SendPeng(c, T(3)); }, {T(3), T(3), T(3)}, -2, 3, 3},
        {"kong on a discard", 16, W(5), 0,
         [this] {
             c.st.table.GangPos(0) = static_cast<int16_t>(at(W(5)));
             SendKong10(c, c.st.table.GangPos(0));
         },
         {W(5), W(5), W(5)}, -3, 3, 3},
        {"concealed kong", 32, 0, T(9),
         [this] {
             c.st.table.GangPos(0) = static_cast<int16_t>(at(B(4)));
             SendKong20(c, c.st.table.GangPos(0));
         },
         {B(4), B(4), B(4)}, -4, 3, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        auto log = recordSounds({});
        // dynamic_cast on a reference throws std::bad_cast unless the fixture's device is a
        // SilentSoundDevice.
        auto& device = dynamic_cast<SilentSoundDevice&>(*c.st.net.SoundDevice);
        dealOwn(kHand);
        if (k.discard) discardBy(1, k.discard);
        if (k.draw) dealOwn({k.draw});
        // MJlp is read before the claim. For chi and peng it is the image of the discard being
        // claimed.
        const int claimed = c.st.table.MJlp;
        PlayerRec& r = side(0);
        const int sum = r.sum, first = r.First, cursor = r.MeldCursor;
        k.claim();
        // Only sounds made after the claim is sent count, so the log is cleared just before act().
        device.log->clear();
        act(0, k.lx, k.p[0], k.p[1], k.p[2]);
        EXPECT_EQ(r.sum, sum + k.sumBy);
        EXPECT_EQ(r.First, first + k.firstBy);
        EXPECT_EQ(r.MeldCursor, cursor + k.cursorBy);
        EXPECT_FALSE(form->Words.Visible()) << "no word for the local seat";
        EXPECT_TRUE(device.log->empty()) << "no voice for the local seat";
        expectRowClosed();
        const int meldTop = r.HandTop;
        if (k.lx == 4 || k.lx == 8) {
            // For chi and peng, the claimed discard lands at the entry MeldCursor held before the
            // claim.
            EXPECT_EQ(r.mj(cursor).image, claimed);
            EXPECT_DOUBLE_EQ(slot(claimed).Top(), meldTop) << "the claimed discard lies in the meld row";
        }
        if (k.lx == 16 || k.lx == 32) {
            EXPECT_FALSE(c.st.table.DrawDone);
            EXPECT_TRUE(c.st.table.DealDone);
            // For both kongs the draw is still pending, and the fourth tile lies 18 * YScale above
            // the meld row.
            EXPECT_NEAR(slot(c.st.table.MJlp).Top(), meldTop - 18 * c.st.shared.YScale, 1e-3);
            for (int i = 0; i <= 2; ++i) {
                // These are entries cursor down to cursor - 2, where cursor is the value before
                // the claim.
                const Image& m = slot(r.mj(cursor - i).image);
                EXPECT_EQ(m.Width(), Nearest(45 * c.st.shared.XScale));
                EXPECT_TRUE(m.Visible()) << i;
                EXPECT_DOUBLE_EQ(m.Top(), meldTop) << i;
                for (int h = r.First; h < r.First + r.sum; ++h)
                    EXPECT_NE(r.mj(h).image, r.mj(cursor - i).image) << "meld tile " << i << " still in the hand";
            }
            for (int h = r.First; h < r.First + r.sum; ++h)
                EXPECT_NE(r.mj(h).image, c.st.table.MJlp) << "the fourth tile still in the hand";
        }
        const std::vector<int> left = concealed();
        // Each meld value may remain at most once in the hand. For example, the peng of T(3) uses
        // both copies and leaves none.
        for (int t : k.p) EXPECT_LE(std::count(left.begin(), left.end(), t), 1) << std::hex << t;
    }
}

TEST_F(LocalSeat, EggsAndAdditionsOfTheLocalSeat) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        int egg[3];
        int added;  // then drawn and added, 0 none
        bool wind;
    };
    const Case cases[] = {
        {"wind egg, fourth wind added", {H(1), H(2), H(3), W(5), W(6), W(7), T(2), T(2), B(5), B(6), B(7), B(8), B(9)},
         {H(1), H(2), H(3)}, H(4), true},
        {"dragon egg, a copy added", {H(5), H(6), H(7), W(5), W(6), W(7), T(2), T(2), B(5), B(6), B(7), B(8), B(9)},
         {H(5), H(6), H(7)}, H(6), false},
        {"幺 egg", {T(1), W(1), B(1), W(5), W(6), W(7), T(2), T(2), B(5), B(6), B(7), B(8), B(9)},
         {T(1), W(1), B(1)}, 0, false},
        {"九 egg, a 9 added", {T(9), W(9), B(9), W(5), W(6), W(7), T(2), T(2), B(5), B(6), B(7), B(8), B(1)},
         {T(9), W(9), B(9)}, W(9), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        dealOwn(k.hand);
        // T(4) makes the hand 14 tiles, so the egg can be claimed on the seat's own turn.
        dealOwn({T(4)});
        PlayerRec& r = side(0);
        const int sum = r.sum, first = r.First, cursor = r.MeldCursor;
        // DaoPuTab(0) is filled with the egg tiles' row entries before SendFengGang reads them.
        auto& row = c.st.table.DaoPuTab(0);
        for (int i = 0; i <= 2; ++i) row(i) = static_cast<int16_t>(at(k.egg[i]));
        SendFengGang(c, row(0), row(1), row(2));
        act(0, 512, k.egg[0], k.egg[1], k.egg[2]);
        EXPECT_EQ(r.sum, sum - 3);
        // A wind egg leaves First and MeldCursor in place, while the other eggs move both by 3.
        EXPECT_EQ(r.First, first + (k.wind ? 0 : 3));
        EXPECT_EQ(r.MeldCursor, cursor + (k.wind ? 0 : 3));
        EXPECT_EQ(r.WindEggCount, k.wind ? 3 : 0);
        expectRowClosed();
        // The 幺 case lays its egg only.
        if (!k.added) continue;

        // The row's last tile is discarded before the tile to be added is dealt.
        PlayerDiscard(c, seatOf(0), static_cast<int16_t>(concealed().back()), 0);
        dealOwn({k.added});
        const int pos = at(k.added);
        // The image is saved before act(), because adding the tile moves it out of the row.
        const int tileSlot = r.mj(pos).image;
        c.st.table.GangPos(0) = static_cast<int16_t>(pos);
        SendKong40(c, static_cast<int16_t>(pos));
        const int before = r.sum;
        act(0, 64, 0, 0, k.added);
        EXPECT_EQ(r.sum, before - 1);
        EXPECT_EQ(c.st.table.MJlp, tileSlot);
        EXPECT_EQ(c.st.table.LastDiscardTile, k.added);
        EXPECT_FALSE(c.st.table.DrawDone);
        const std::vector<int> hand = concealed();
        EXPECT_EQ(std::count(hand.begin(), hand.end(), k.added), 0);
        EXPECT_TRUE(shows(tileSlot, TilePictureNumber(k.added, 0)));
        if (k.wind) {
            EXPECT_EQ(r.WindEggCount, 4);
            // The fourth wind lies two steps of Nearest(48 * XScale) - 5 * XScale right of
            // HandLeft.
            EXPECT_NEAR(slot(tileSlot).Left(),
                        r.HandLeft + 2.0 * (Nearest(48 * c.st.shared.XScale) - 5 * c.st.shared.XScale), 1e-3);
        } else {
            EXPECT_NEAR(slot(tileSlot).Top(), r.HandTop - 18 * c.st.shared.YScale, 1e-3) << "stacked on the egg";
        }
    }
}

TEST_F(LocalSeat, AddedKongOnTheLocalPeng) {
    dealOwn(kHand);
    discardBy(1, T(3));
    SendPeng(c, T(3));
    act(0, 8, T(3), T(3), T(3));
    PlayerRec& r = side(0);
    // Entry 2 is the peng's middle tile, which the added T(3) must stack over.
    const int middle = r.mj(2).image;
    PlayerDiscard(c, seatOf(0), H(6), 0);
    dealOwn({T(3)});
    const int pos = at(T(3));
    const int tileSlot = r.mj(pos).image;
    c.st.table.GangPos(0) = static_cast<int16_t>(pos);
    SendKong40(c, static_cast<int16_t>(pos));
    act(0, 64, 0, 0, T(3));
    EXPECT_DOUBLE_EQ(slot(tileSlot).Left(), slot(middle).Left()) << "over the peng's middle tile";
    EXPECT_NEAR(slot(tileSlot).Top(), r.HandTop - 18 * c.st.shared.YScale, 1e-3);
    // 13 tiles minus 2 for the peng leaves 11. Discarding H(6) leaves 10, drawing T(3) makes 11,
    // and adding it leaves 10.
    EXPECT_EQ(r.sum, 10);
    EXPECT_EQ(r.MeldCursor, 6);
}

}  // namespace
}  // namespace lanyu::test
