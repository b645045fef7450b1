// The onlooker's table drawn from the server's commands, one display at a
// time, on a laid-out table with its walls built.
#include <array>
#include <functional>

#include "dispatch/score_window.h"
#include "dispatch/sheet_list.h"
#include "spectator/onlooker.h"
#include "spectator/spectator.h"
#include "table/hand_fixture.h"
#include "table/table_layout.h"

namespace lanyu::test {
namespace {

// Seat bits of the sides: the watched player at seat 0.
constexpr uint8_t kSeatOfSide[4] = {1, 8, 4, 2};

// Each case starts from a new hand with SideSee set, the wall front at 40 and the back at 11, so
// the first dealt tile takes image 40 and the first replacement image 11.
class OnlookerTest : public HandTest {
protected:
    OnlookerTest() {
        newHand();
        c.st.mw.SideSee = true;
        t().WallFront = 40;
        t().WallBack = 11;
    }
    // Four codes for ShowHandTiles, with zero where none is given.
    static BoundedArray<int16_t, 0, 3> Tiles(int a, int b = 0, int d = 0, int e = 0) {
        BoundedArray<int16_t, 0, 3> v;
        v(0) = int16_t(a), v(1) = int16_t(b), v(2) = int16_t(d), v(3) = int16_t(e);
        return v;
    }
    // Sides map to seat bits through kSeatOfSide. A deal passes four codes and a draw passes one,
    // with its code in the last place.
    void deal(int s, int a, int b, int d, int e) { ShowHandTiles(c, kSeatOfSide[s], 4, Tiles(a, b, d, e)); }
    void draw(int s, int code) { ShowHandTiles(c, kSeatOfSide[s], 1, Tiles(0, 0, 0, code)); }
    void discard(int s, int code) { ShowDiscard(c, kSeatOfSide[s], int16_t(code), 0); }
    // Going by the case names, lx 1 is a pass, 4 a chi, 8 a peng, 16 a kong on a discard, 32 a
    // concealed kong, 64 an added tile, 128 a win and 512 an egg.
    void action(int s, int lx, int a, int b, int d) {
        BoundedArray<int16_t, 0, 2> v;
        v(0) = int16_t(a), v(1) = int16_t(b), v(2) = int16_t(d);
        ShowAction(c, int16_t(lx), kSeatOfSide[s], v);
    }
    // Thirteen tiles for every side, as the deal gives them.
    void dealAll() {
        // Three rounds of four tiles in the order 0, 3, 2, 1, then one draw each: thirteen tiles
        // per side, all from the wall front.
        for (int batch = 0; batch < 3; ++batch)
            for (int s : {0, 3, 2, 1}) deal(s, 0x21, 0x22, 0x23, 0x24);
        for (int s : {0, 3, 2, 1}) draw(s, 0x25);
    }
    int W(int s) const { return c.st.table.TileW(s); }
};

TEST_F(OnlookerTest, DealAndDrawsOfTheWatchedSeat) {
    deal(0, 0x21, 0x42, 0x83, 0x14);
    PlayerRec& r = side(0);
    EXPECT_EQ(r.sum, 4);
    // The watched hand's tile width: 48 scaled by X, rounded as ToInt16 does.
    const int w = ToInt16(48 * X());
    for (int k = 0; k < 4; ++k) {
        const MJEntry& e = r.mj(r.First + k);
        EXPECT_EQ(e.image, 40 + k) << "from the wall front";
        EXPECT_DOUBLE_EQ(slot(e.image).Left(), r.HandLeft + (r.First + k) * w);
        EXPECT_TRUE(shows(e.image, 7)) << "a standing back";
    }
    EXPECT_EQ(r.mj(r.First + 1).value, 0x42) << "the watched codes are kept";

    draw(0, 0x35);
    // With no locked tile the drawn tile sits flush, one width past the fourth.
    EXPECT_DOUBLE_EQ(slot(44).Left(), r.HandLeft + (r.First + 4) * w) << "flush while no tile is locked";
    t().LockedTile = 0x29;
    draw(0, 0x36);
    // With a locked tile set, the drawn tile stands half a width off the row.
    EXPECT_DOUBLE_EQ(slot(45).Left(), r.HandLeft + (r.First + 5) * w + w / 2.0) << "half a tile apart";

    // A replacement takes image 11 from the back and sets DrawDone again. The back moves to 8,
    // while the front stays at 46, past the four dealt and two drawn.
    t().DrawDone = false;  // after a kong: a replacement from the back
    draw(0, 0x37);
    EXPECT_EQ(r.mj(r.First + 6).image, 11);
    EXPECT_TRUE(t().DrawDone);
    EXPECT_EQ(t().WallBack, 8);
    EXPECT_EQ(t().WallFront, 46);
}

TEST_F(OnlookerTest, WallPointersWalkTheStacks) {
    // Back pointer before and after one replacement draw; the walk is not a plain decrement, and
    // it goes from 1 to 134.
    const std::pair<int, int> back[] = {{11, 8}, {8, 9}, {1, 134}, {0, 1}};
    for (auto [from, to] : back) {
        t().WallBack = int16_t(from);
        t().DrawDone = false;
        draw(2, 0x21);
        EXPECT_EQ(t().WallBack, to) << from;
    }
    // The front wraps from 135 to 0 on a normal draw.
    t().WallFront = 135;
    draw(2, 0x21);
    EXPECT_EQ(t().WallFront, 0);
}

// The right side's replacement takes the Top of the tile before it and lies behind it in z-order.
TEST_F(OnlookerTest, RightSideReplacementLandsOneStepShort) {
    deal(3, 0, 0, 0, 0);
    const PlayerRec& r = side(3);
    const int lastFront = r.mj(r.First + 3).image;
    t().DrawDone = false;
    draw(3, 0);
    const Image& replacement = slot(r.mj(r.First + 4).image);
    EXPECT_DOUBLE_EQ(replacement.Top(), slot(lastFront).Top()) << "on the place of the tile before it";
    EXPECT_LT(zIndex(replacement), zIndex(slot(lastFront))) << "and behind it";
}

TEST_F(OnlookerTest, DiscardRowsWrapAndTheRightColumnsRestack) {
    dealAll();
    for (int k = 0; k < 9; ++k) {
        draw(0, 0x21);
        discard(0, 0x45);
    }
    const PlayerRec& r0 = side(0);
    // After nine discards DiscardLeft stands one tile past the second row's start, so a row holds
    // eight.
    EXPECT_EQ(r0.DiscardLeft, ToInt16(r0.DiscardRowLeft + ToInt16(36 * X()))) << "the ninth starts the second row";
    EXPECT_EQ(W(0), ToInt16(48 * X())) << "the hand size afterwards";
    EXPECT_EQ(t().LastDiscardTile, 0x45);
    EXPECT_TRUE(shows(t().MJlp, 9 * 2 + 5 - 1)) << "5 万 in the bottom block";

    for (int k = 0; k < 26; ++k) {
        draw(3, 0);
        discard(3, 0x11);
    }
    // Of twenty-six discards of the right side, DrawList holds 24; a lower tile stacks in front of
    // the one above, and a later column in front of an earlier one.
    EXPECT_EQ(t().DrawCount, 24) << "three columns are listed; the rest are laid all the same";
    EXPECT_GT(zIndex(slot(t().DrawList(8))), zIndex(slot(t().DrawList(9)))) << "the lower tile in front";
    EXPECT_GT(zIndex(slot(t().DrawList(16))), zIndex(slot(t().DrawList(15)))) << "a later column in front";
}

TEST_F(OnlookerTest, DiscardPausesOnlyAfterARestore) {
    dealAll();
    const int64_t before = clock().now();
    // Discards pause a second only once ShowActionOn is set, as a restore does.
    discard(2, 0x21);
    EXPECT_EQ(clock().now(), before) << "no pause before the first restore";
    c.st.spectator.ShowActionOn = true;
    draw(2, 0x22);
    discard(2, 0x22);
    EXPECT_EQ(clock().now(), before + 1000) << "a second in the middle of the table";
    const PlayerRec& r = side(2);
    EXPECT_DOUBLE_EQ(slot(t().MJlp).Left(), t().LaidLeft) << "then laid in the row";
    EXPECT_EQ(r.sum, 12);

    // A discard from a hand that holds nothing is left alone.
    side(1).sum = 0;
    const int16_t mjlp = t().MJlp;
    // With sum 0 the discard leaves MJlp and the hand untouched.
    discard(1, 0x23);
    EXPECT_EQ(t().MJlp, mjlp);
    EXPECT_EQ(side(1).sum, 0);
}

TEST_F(OnlookerTest, PengByTheTopSide) {
    dealAll();
    discard(0, 0x29);
    const int claimed = t().MJlp;
    const int laidLeft = t().LaidLeft;
    PlayerRec& r = side(2);
    const int16_t e4 = r.mj(4).image, e5 = r.mj(5).image, e6 = r.mj(6).image;
    r.sum = 13;
    // Entries 4 and 5 move down to meld entries 2 and 3, the claimed tile goes to 4, and entry 6
    // moves to the row's end at 17; First, sum and MeldCursor follow.
    action(2, 8, 0x29, 0x29, 0x29);
    EXPECT_EQ(r.First, 7);
    EXPECT_EQ(r.sum, 11);
    EXPECT_EQ(r.MeldCursor, 7);
    EXPECT_EQ(r.mj(2).image, e4);
    EXPECT_EQ(r.mj(3).image, e5);
    EXPECT_EQ(r.mj(4).image, claimed);
    EXPECT_EQ(r.mj(17).image, e6) << "the third front entry moves to the end";
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(r.mj(k).status, 3);
        EXPECT_DOUBLE_EQ(slot(r.mj(k).image).Left(), r.HandLeft - double(k) * ToInt16(34 * X()));
        EXPECT_TRUE(shows(r.mj(k).image, 72 + 9 + 8)) << "9 条 in the top block";
    }
    // The discarder's DiscardLeft goes back to the LaidLeft read before the claim.
    EXPECT_EQ(side(0).DiscardLeft, laidLeft) << "the discarder gets its place back";
}

TEST_F(OnlookerTest, ChiOfTheWatchedSeatWritesNoStatus) {
    dealAll();
    discard(1, 0x23);
    PlayerRec& r = side(0);
    r.sum = 13;
    action(0, 4, 0x21, 0x22, 0x23);
    // For the watched seat the chi leaves entries 1 to 3 with their earlier status.
    const int statusBefore[4] = {0, 1, 1, 0};  // two hand entries, then the reset's 0
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(r.mj(k).status, statusBefore[k]) << "the status the entries had";
        // The watched seat's melds run rightwards from HandLeft, one step of 45 scaled by X less
        // 2X per tile.
        EXPECT_DOUBLE_EQ(slot(r.mj(k).image).Left(), r.HandLeft + k * (ToInt16(45 * X()) - 2 * X()));
        EXPECT_TRUE(shows(r.mj(k).image, 9 + k - 1));
    }
    EXPECT_EQ(r.MeldCursor, 6);
}

TEST_F(OnlookerTest, KongsOnADiscardAndConcealed) {
    dealAll();
    discard(0, 0x25);
    const int claimed = t().MJlp;
    PlayerRec& left = side(1);
    left.sum = 13;
    const int16_t e5 = left.mj(5).image;
    // The claimed fourth tile is raised 18 scaled by Y above the middle tile at entry 3, and
    // DrawDone is cleared so the next draw comes from the back.
    action(1, 16, 0x25, 0x25, 0x25);
    EXPECT_EQ(left.sum, 10);
    EXPECT_EQ(left.First, 7);
    EXPECT_EQ(left.MeldCursor, 7);
    EXPECT_EQ(left.mj(3).image, e5);
    EXPECT_DOUBLE_EQ(slot(claimed).Top(), slot(e5).Top() - 18 * Y()) << "over the middle tile, raised";
    EXPECT_TRUE(shows(claimed, 36 + 9 + 4));
    EXPECT_FALSE(t().DrawDone);

    PlayerRec& top = side(2);
    draw(2, 0x31);
    const int16_t last = top.mj(17).image;
    // For a concealed kong the tile just drawn, at entry 17, becomes MJlp and the fourth tile, and
    // all four show the same picture.
    action(2, 32, 0x31, 0x31, 0x31);
    EXPECT_EQ(t().MJlp, last) << "the last concealed tile is the fourth";
    EXPECT_EQ(top.sum, 10);
    for (int k = 2; k <= 4; ++k) EXPECT_TRUE(shows(top.mj(k).image, 80));
    EXPECT_TRUE(shows(last, 80));
}

TEST_F(OnlookerTest, AddedTilesGoToTheirStacksOrPengs) {
    dealAll();
    PlayerRec& top = side(2);
    draw(2, 0x15);
    const int16_t last = top.mj(17).image;
    // An added 中 of the top side goes to stack A and entry 0 at HandLeft, and no MeldInfo record
    // is made.
    action(2, 64, 0, 0, 0x15);
    EXPECT_EQ(top.StackCountA, 1);
    EXPECT_EQ(top.mj(0).image, last) << "the first 中 is kept in entry 0";
    EXPECT_DOUBLE_EQ(slot(last).Left(), top.HandLeft);
    EXPECT_TRUE(shows(last, 72 + 4));
    EXPECT_EQ(c.st.spectator.MeldInfo(2)(0), 0) << "the top side's stack is not recorded";

    PlayerRec& right = side(3);
    t().LockedTile = 0x27;
    const int16_t rightLast = right.mj(right.First + right.sum - 1).image;
    // The right side's locked 7 条 goes to stack B, and its image is recorded in MeldInfo(3)(4),
    // laid 15X left of HandLeft.
    action(3, 64, 0, 0, 0x27);
    EXPECT_EQ(c.st.spectator.MeldInfo(3)(4), rightLast);
    EXPECT_EQ(right.StackCountB, 1);
    EXPECT_DOUBLE_EQ(slot(rightLast).Left(), right.HandLeft - 15 * X());

    // A fifth 中 has no place on the stack.
    top.StackCountA = 4;
    // With four already on stack A, a fifth ends the client with ClientEnded.
    EXPECT_THROW(action(2, 64, 0, 0, 0x15), ClientEnded);
}

TEST_F(OnlookerTest, AnEggMovesTheSeatsTiles) {
    dealAll();
    PlayerRec& left = side(1);
    const int16_t lastThree[3] = {left.mj(14).image, left.mj(15).image, left.mj(16).image};
    // An egg of three honours moves the left's last three entries into WindEgg and HonourEggImg
    // and drops them from sum.
    action(1, 512, 0x11, 0x12, 0x13);
    EXPECT_EQ(left.sum, 10) << "no phantom tiles stay in the hand";
    EXPECT_EQ(left.WindEggCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(left.WindEgg(i).image, lastThree[i]);
        EXPECT_TRUE(shows(lastThree[i], 36 + i));
        EXPECT_EQ(left.HonourEggImg(i)(0), lastThree[i]);
    }
    PlayerRec& top = side(2);
    // An egg of one 1 of each suit moves the top's tiles into meld entries and counts in
    // YaoEggCount(3).
    action(2, 512, 0x21, 0x41, 0x81);
    EXPECT_EQ(top.First, 7);
    EXPECT_EQ(top.MeldCursor, 7);
    EXPECT_EQ(top.YaoEggCount(3), 1);
}

TEST_F(OnlookerTest, AnnouncementsWaitForTheFirstRestore) {
    dealAll();
    const int64_t before = clock().now();
    // Announcements pause two seconds only after a restore and never for the watched seat; a pass
    // of side 3 pauses too, and Words is hidden again afterwards.
    action(1, 2, 0, 0, 0);
    EXPECT_EQ(clock().now(), before);
    c.st.spectator.ShowActionOn = true;
    action(0, 2, 0, 0, 0);
    EXPECT_EQ(clock().now(), before) << "the watched seat is never announced";
    action(3, 1, 0, 0, 0);
    EXPECT_EQ(clock().now(), before + 2000) << "a pass of another side pauses too";
    EXPECT_FALSE(form->Words.Visible());

    // With two wins, HuSeat keeps the first.
    action(2, 128, 0, 0, 0);
    action(1, 128, 0, 0, 0);
    EXPECT_EQ(c.st.shared.HuSeat, 2) << "the first winner stays";
}

TEST_F(OnlookerTest, LeftRowIsRestackedAfterItsAction) {
    dealAll();
    // After the left side's action its row is restacked so that each later tile lies in front.
    action(1, 2, 0, 0, 0);
    const PlayerRec& r = side(1);
    for (int i = r.First; i < r.First + r.sum - 1; ++i)
        EXPECT_LT(zIndex(slot(r.mj(i).image)), zIndex(slot(r.mj(i + 1).image))) << "each later tile in front";
}

TEST_F(OnlookerTest, FaceUpWatchedHandMovesByCode) {
    dealAll();
    c.st.shared.Detail(0).FacesVisible = 1;
    PlayerRec& r = side(0);
    const std::vector<int16_t> codes = {0x21, 0x22, 0x23, 0x24, 0x25};
    for (int i = 0; i < 5; ++i) r.mj(r.First + i).value = codes[size_t(i)];
    r.sum = 5;
    const double aLeft = slot(r.mj(4).image).Left();
    t().LastDiscardTile = 0x23;
    t().MJlp = 3;
    // With the watched hand face up, MoveMeldPair finds the two codes by value. They move to
    // entries 1 and 2, the tile in MJlp goes to entry 3, and the rest shifts to start at 7, three
    // widths to the right.
    EXPECT_TRUE(MoveMeldPair(c, 0x22, 0x24));
    EXPECT_EQ(r.mj(1).value, 0x22);
    EXPECT_EQ(r.mj(2).value, 0x24);
    EXPECT_EQ(r.mj(3).image, 3);
    EXPECT_EQ(r.mj(7).value, 0x21);
    EXPECT_EQ(r.mj(8).value, 0x23);
    EXPECT_EQ(r.mj(9).value, 0x25);
    EXPECT_DOUBLE_EQ(slot(r.mj(7).image).Left(), aLeft + 3 * ToInt16(48 * X()));

    // A code the hand does not hold moves nothing.
    const auto before = r.mj;
    EXPECT_FALSE(MoveMeldTile(c, 0x39));
    EXPECT_FALSE(MarkHandTile(c, 0x39));
    for (int i = 0; i <= 17; ++i) EXPECT_EQ(r.mj(i).value, before(i).value);
    // A peng of such a code is not drawn at all: the discarder keeps its row.
    t().LastDiscardSide = 2;
    // LastDiscardSide 2 and LaidLeft 1 set up a discarder whose place a peng would give back if it
    // were laid.
    t().LaidLeft = 1;
    const int16_t cursor = r.MeldCursor, discardLeft = side(2).DiscardLeft;
    action(0, 8, 0x39, 0x39, 0x39);
    EXPECT_EQ(r.MeldCursor, cursor);
    EXPECT_EQ(side(2).DiscardLeft, discardLeft);
}

TEST_F(OnlookerTest, RestoreHelpers) {
    BoundedArray<int16_t, 0, 23> codes;
    const int16_t in[] = {0x13, 0x81, 0x45, 0x41, 0x29};
    for (int i = 0; i < 5; ++i) codes(i) = in[i];
    // SortTileCodes orders the first n codes by suit, here 筒 before 万 before honours, and by face
    // within a suit.
    SortTileCodes(codes, 4);
    EXPECT_EQ(codes(0), 0x81);
    EXPECT_EQ(codes(1), 0x41);
    EXPECT_EQ(codes(2), 0x45);
    EXPECT_EQ(codes(3), 0x13);
    EXPECT_EQ(codes(4), 0x29) << "entries from n on stay";

    auto& sp = c.st.spectator;
    // Nine face-down discards for the left side from RestoreFront 50: RestoreIndex advances by
    // nine, and the ninth starts the second column.
    sp.RestoreSeatInfo(1) = 9;
    sp.RestoreFront = 50;
    sp.RestoreIndex = 0;
    const PlayerRec& r = side(1);
    const int x1 = r.DiscardLeft;
    RestoreDiscardRows(c);
    EXPECT_EQ(sp.RestoreIndex, 9);
    EXPECT_EQ(r.DiscardTop, ToInt16(r.DiscardRowTop + ToInt16(35 * Y()) - 17 * Y())) << "one tile into the second column";
    EXPECT_EQ(r.DiscardLeft, ToInt16(ToInt16(x1 + ToInt16(48 * X()) - 5 * X()) - 5));
    EXPECT_TRUE(shows(48, 44)) << "the ninth lies face down";
    EXPECT_EQ(t().LastDiscardSide, kNoDiscarder) << "face-down discards name no discarder";

    // With RestoreIndex at 51 no tile is laid and the index stays.
    sp.RestoreIndex = 51;  // past the bound: only the sizes are set
    RestoreDiscardRows(c);
    EXPECT_EQ(sp.RestoreIndex, 51);
}

// After a restore no seat is the last discarder: a claim before the next
// discard gives no seat a place back, and the right side's next discard is
// listed and restacked from the first place.
TEST_F(OnlookerTest, AClaimRightAfterARestoreGivesNoPlaceBack) {
    dealAll();
    auto& sp = c.st.spectator;
    t().WallFront = 40;
    sp.RestoreSeatInfo(1) = 2;  // two face-down discards of the left side, on slots 104 and 105
    sp.RestoreFront = 120;
    sp.RestoreIndex = 64;
    RestoreDiscardRows(c);
    ASSERT_EQ(t().MJlp, 105) << "in the wall's last quarter, which is no seat";
    const int16_t left = side(3).DiscardLeft, top = side(3).DiscardTop;
    // A peng by the top now moves no seat's discard place, and DrawCount stays at 0.
    action(2, 8, 0x29, 0x29, 0x29);
    EXPECT_EQ(side(3).DiscardLeft, left);
    EXPECT_EQ(side(3).DiscardTop, top);
    EXPECT_EQ(t().DrawCount, 0) << "never below nothing";
    // The right side's next discard becomes the first DrawList entry and makes side 3 the last
    // discarder.
    discard(3, 0x25);
    EXPECT_EQ(t().DrawCount, 1);
    EXPECT_EQ(t().DrawList(0), t().MJlp) << "the discard is listed";
    EXPECT_EQ(t().LastDiscardSide, 3);
}

TEST_F(OnlookerTest, TheFirstWinMarksTheScoreSheet) {
    dealAll();
    // The first win colours its seat's score label 0x0000FF and the others 0x00FF00; the later win
    // changes nothing.
    action(1, 128, 0, 0, 0);
    action(0, 128, 0, 0, 0);
    EXPECT_EQ(c.st.shared.HuSeat, 1);
    for (int s = 0; s <= 3; ++s)
        EXPECT_EQ(ColorValue(ScoreWindow(c).ID(s).ForeColor), s == 1 ? 0x0000FF : 0x00FF00) << s;
}

TEST_F(OnlookerTest, AnEggOfNoKindIsDroppedWhole) {
    dealAll();
    // Two honours with a 条, a 条 run, and 1 条 and 1 万 with 中: none is taken as an egg, so the whole
    // record keeps its counts and meld entries.
    for (const auto& tiles : {std::array<int, 3>{0x11, 0x12, 0x25}, std::array<int, 3>{0x25, 0x26, 0x27},
                              std::array<int, 3>{0x21, 0x41, 0x15}}) {
        const PlayerRec before = side(2);
        action(2, 512, tiles[0], tiles[1], tiles[2]);
        EXPECT_EQ(side(2).First, before.First);
        EXPECT_EQ(side(2).sum, before.sum);
        EXPECT_EQ(side(2).MeldCursor, before.MeldCursor);
        EXPECT_EQ(side(2).mj(2).image, before.mj(2).image);
    }
    // A real egg of the seat still goes into the next meld entries.
    action(2, 512, 0x29, 0x49, 0x89);
    EXPECT_EQ(side(2).MeldCursor, 7);
    EXPECT_EQ(side(2).First, 7);
}

}  // namespace
}  // namespace lanyu::test
