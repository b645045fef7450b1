// A seat's melds brought back by a table restore (command 40) lie where the
// same melds lie when they are played, in the seat's entries and on the
// table, so that the seat's later actions find them: an added kong on a
// restored peng, a tile added to a restored egg and the seat's next meld.
// Seated client and onlooker alike.
#include <QRectF>
#include <cmath>
#include <map>

#include "action_fixture.h"
#include "support/hand_frames.h"

namespace lanyu::test {
namespace {

constexpr int kLeft = 1, kTop = 2;

// What the table shows of the left seat after its actions.
struct SeatPicture {
    std::vector<int> entries;               // First, sum, MeldCursor; value and status of the pengs and eggs
    std::map<int, QRectF> meldPlaces;       // by entry
    QRectF fourth;                          // the kong's fourth tile
    std::vector<QRectF> added;              // the added kong's tile, the egg's added tile
    std::vector<int> eggCounts;
};

class RestoredMelds : public ActionTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override { newTable(); }
    // A new hand's table: the wall broken at slot 40, its back end just before.
    void newTable() {
        fresh();
        c.st.mw.SideSee = GetParam();
        t().WallFront = 40;
        t().WallBack = 38;
    }
    void draw(int s, int n = 1) {
        for (int i = 0; i < n; ++i) dispatch(Draw(seatOf(s), 0));
    }
    void discardFrom(int s, int tile) {
        draw(s);
        dispatch(Discard(seatOf(s), tile));
    }
    QRectF place(int image) const {
        const Image& i = form->MJ_Image(image);
        return {i.Left(), i.Top(), i.Width(), i.Height()};
    }
    static bool near(const QRectF& a, const QRectF& b) {
        return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3 &&
               std::abs(a.width() - b.width()) < 1e-3 && std::abs(a.height() - b.height()) < 1e-3;
    }
    int16_t carrier() { return side(kLeft).mj(side(kLeft).MeldCursor - 2).image; }

    // The left seat's turns after its melds: it draws and adds 5 万 to its
    // peng, draws the replacement and adds 筒 1 to its 幺 egg, draws again and
    // discards; the top seat's discard of 3 万 gives it a chi of 2 3 4 万.
    SeatPicture playOn() {
        SeatPicture p;
        draw(kLeft);
        act(kLeft, 64, 0, 0, W(5));
        p.added.push_back(place(carrier()));
        draw(kLeft);
        act(kLeft, 64, 0, 0, B(1));
        p.added.push_back(place(carrier()));
        draw(kLeft);
        dispatch(Discard(seatOf(kLeft), T(9)));
        discardFrom(kTop, W(3));
        act(kLeft, 4, W(2), W(4), W(3));
        const PlayerRec& r = side(kLeft);
        p.entries = {r.First, r.sum, r.MeldCursor};
        for (int j = 2; j <= 10; ++j)
            if (j < 5 || j > 7) p.entries.insert(p.entries.end(), {r.mj(j).value, r.mj(j).status});
        for (int j = 2; j <= 13; ++j) p.meldPlaces[j] = place(r.mj(j).image);
        for (int s = 1; s <= 3; ++s) p.eggCounts.push_back(r.YaoEggCount(s));
        return p;
    }
};

TEST_P(RestoredMelds, LieWherePlayedMeldsLie) {
    // Played: the 幺 egg, a concealed kong of 筒 7 and a peng of 万 5.
    draw(kLeft, 13);
    act(kLeft, 512, B(1), W(1), T(1));
    act(kLeft, 32, B(7), B(7), B(7));
    const QRectF fourth = place(t().MJlp);
    discardFrom(kTop, W(5));
    act(kLeft, 8, W(5), W(5), W(5));
    dispatch(Discard(seatOf(kLeft), T(9)));
    ASSERT_EQ(side(kLeft).sum, 3);
    const SeatPicture played = playOn();

    // Restored: the same seat from one frame of a burst.
    newTable();
    const std::vector<int> exposed = {W(5), B(7), T(1), B(7), W(5), B(1), B(7), W(1), W(5), B(7)};
    dispatch(Restore(seatOf(kLeft), 0, 40, 135, {T(8), H(6), H(7)}, exposed));
    for (int s : {0, 2, 3}) dispatch(Restore(seatOf(s), 0, 40, 135, {}, {}));
    const PlayerRec& r = side(kLeft);
    EXPECT_EQ(r.MeldCursor, 13);
    EXPECT_EQ(r.First, 13);
    EXPECT_EQ(r.sum, 3);
    // The kong's fourth tile stands where the played one stands, face up.
    bool fourthFound = false;
    for (int i = 0; i <= 135; ++i)
        if (slot(i).Visible() && near(place(i), fourth) && shows(i, 36 * kLeft + 9 * 3 + 6)) fourthFound = true;
    EXPECT_TRUE(fourthFound);
    const SeatPicture restored = playOn();

    EXPECT_EQ(restored.entries, played.entries);
    for (const auto& [j, at] : played.meldPlaces) EXPECT_TRUE(near(restored.meldPlaces.at(j), at)) << "entry " << j;
    ASSERT_EQ(restored.added.size(), 2u);
    EXPECT_TRUE(near(restored.added[0], played.added[0])) << "the added kong";
    EXPECT_TRUE(near(restored.added[1], played.added[1])) << "the egg's added tile";
    EXPECT_EQ(restored.eggCounts, played.eggCounts);
}

// The local seat's restored melds lie where its own melds lie: a seated
// client's claims lay them two places further right than the onlooker's view.
TEST_P(RestoredMelds, TheLocalSeatsMeldsLieWhereItsOwnLie) {
    dispatch(Restore(seatOf(0), 0, 40, 135, {W(1), W(2)}, {B(3), B(3), B(3)}));
    const PlayerRec& r = side(0);
    EXPECT_EQ(r.MeldCursor, 6);
    EXPECT_EQ(r.First, 7);
    const double step = Nearest(45 * X()) - 2 * X();
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(r.mj(j).value, B(3));
        EXPECT_EQ(r.mj(j).status, 3);
        const double place = GetParam() ? j : j + 2;
        EXPECT_NEAR(slot(r.mj(j).image).Left(), r.HandLeft + place * step, 1e-3) << j;
        EXPECT_EQ(slot(r.mj(j).image).Top(), r.HandTop);
    }
}

// A wind egg, played and restored, on every side: the same places, and where
// two of its tiles overlap, the same one in front. A seated client's seats add
// the fourth wind to it; an onlooker's view adds nothing to an egg.
TEST_P(RestoredMelds, AWindEggLooksAlikePlayedAndRestored) {
    const std::vector<int> winds = GetParam() ? std::vector<int>{H(1), H(2), H(3)} : std::vector<int>{H(1), H(2), H(3), H(4)};
    const int n = static_cast<int>(winds.size());
    // Each wind's place, and for each pair of its tiles that overlap whether
    // the first lies in front.
    auto picture = [&](int s) {
        const PlayerRec& r = side(s);
        std::vector<int16_t> images;
        std::vector<QRectF> places;
        for (int w : winds) {
            images.push_back(r.HonourEggImg((w & 0x0F) - 1)(0));
            places.push_back(place(images.back()));
        }
        std::vector<int> fronts;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (places[i].intersects(places[j])) fronts.insert(fronts.end(), {i, j, z(images[i]) > z(images[j])});
        return std::pair(places, fronts);
    };
    auto localAt = [&](int tile) {
        const PlayerRec& r = side(0);
        for (int m = r.First; m < r.First + r.sum; ++m)
            if (r.mj(m).value == tile) return m;
        return -1;
    };
    for (int s = 0; s <= 3; ++s) {
        SCOPED_TRACE(testing::Message() << "side " << s);
        newTable();
        if (s == 0 && !GetParam()) {
            // The local seat claims its egg and then adds the fourth wind.
            dealOwn({H(1), H(2), H(3), W(5), W(6), W(7), T(2), T(2), B(5), B(6), B(7), B(8), B(9)});
            dealOwn({T(4)});
            auto& row = c.st.table.DaoPuTab(0);
            for (int i = 0; i <= 2; ++i) row(i) = static_cast<int16_t>(localAt(winds[i]));
            SendFengGang(c, row(0), row(1), row(2));
            act(0, 512, H(1), H(2), H(3));
            PlayerDiscard(c, seatOf(0), T(4), 0);
            dealOwn({H(4)});
            c.st.table.GangPos(0) = static_cast<int16_t>(localAt(H(4)));
            SendKong40(c, c.st.table.GangPos(0));
            act(0, 64, 0, 0, H(4));
        } else {
            draw(s, 13);
            act(s, 512, H(1), H(2), H(3));
            if (!GetParam()) {
                draw(s);
                act(s, 64, 0, 0, H(4));
            }
        }
        ASSERT_EQ(side(s).WindEggCount, n);
        const auto played = picture(s);

        newTable();
        for (int k = 0; k <= 3; ++k) dispatch(Restore(seatOf(k), 0, 40, 135, {T(8), B(6)}, k == s ? winds : std::vector<int>{}));
        ASSERT_EQ(side(s).WindEggCount, n);
        const auto restored = picture(s);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(near(restored.first[i], played.first[i])) << "wind " << i;
        EXPECT_EQ(restored.second, played.second) << "the overlapping tiles stack alike";
        if (s == 1 || s == 3) EXPECT_FALSE(played.second.empty()) << "the side's winds overlap";
    }
}

INSTANTIATE_TEST_SUITE_P(SeatedAndOnlooker, RestoredMelds, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Onlooker" : "Seated"; });

}  // namespace
}  // namespace lanyu::test
