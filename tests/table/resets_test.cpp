// The three resets of the table: what each puts back, and what survives.
#include "table_fixture.h"

namespace lanyu::test {
namespace {

// Tests OperInit, OperInit2 and SetInit, and the three run in a row without a window. dirty()
// writes a value unlike any reset result into each field a reset may touch, across the four seat
// records and the table, dispatch, net and spectator state. Every field is thus either seen
// cleared or seen keeping its dirty value. The test expects the same of OperInit and OperInit2
// except HandDealt and LoggedIn, which the first leaves at 1 and the second zeroes. SetInit sizes
// tiles from the scale, places the ting marks, clears the view markers and hides pictures, leaving
// the seat records alone.
class ResetsTest : public TableTest {
protected:
    // Every field a reset may touch holds something else first.
    void dirty() {
        for (int s = 0; s <= 3; ++s) {
            PlayerRec& r = c.st.shared.custom(s);
            r.name = "seat" + QByteArray::number(s);
            // Seats 1, 2, 4 and 8 make each record's seat distinct and nonzero, so a kept seat can
            // be told from a cleared one.
            r.seat = static_cast<uint8_t>(1 << s);
            r.coins = 5000;
            r.IsDealer = -1;
            r.HandLeft = 11;
            r.DiscardLeft = 12;
            // The tile value 0x45 is one the game resets must keep, while WindEgg's value 0x12
            // must be cleared.
            for (MJEntry& e : r.mj) e = {3, 0x45, 77};
            for (MJEntry& e : r.WindEgg) e = {11, 0x12, 78};
            r.MeldCursor = 9;
            r.First = 10;
            r.sum = 7;
            r.StackCountA = 2;
            r.StackCountB = 3;
            r.WindEggCount = 4;
            // The whole array is filled so that entries 7 and 8, which no reset touches, can be
            // seen keeping 2.
            for (auto& v : r.HonourEggCount) v = 2;
            for (auto& row : r.HonourEggImg) row.fill(50);
            for (auto& row : r.YaoEggImg) row.fill(51);
            for (auto& row : r.JiuEggImg) row.fill(52);
            for (auto& v : r.YaoEggCount) v = 3;
            for (auto& v : r.JiuEggCount) v = 4;
            // Every field of the result row is dirtied, though only field 16 is reset.
            c.st.dispatch.result(s).fill(9);
            c.st.dispatch.SeatScore(s) = 1.5;
            c.st.net.SeatName(s) = "x";
            c.st.spectator.MeldInfo(s).fill(6);
        }
        TableState& t = c.st.table;
        t.LockedTile = 0x23;
        t.DrawDone = false;
        t.CanDiscard = true;
        t.DrawList.fill(40);
        t.DrawCount = 5;
        t.MJlp = 17;
        c.st.net.LitDiscardImage = 18;
        t.ownMJLock = 1;
        t.ownMJLockTile = 0x31;
        DispatchState& d = c.st.dispatch;
        d.SeatMsgCount = 4;
        for (int i = 1; i <= 3; ++i) d.OtherRows(i).fill(8);
        d.ResultCount = 2;
        d.HandDealt = 1;
        d.LoggedIn = 1;
        c.st.shared.HuSeat = 2;
        c.st.shared.PlayingHand = 1;
    }
};

// Both resets start from the same dirty state. MeldCursor comes back as 3 for seat 0 and 4 for the
// other seats, and First as 4.
TEST_F(ResetsTest, GameResetsPutEverySeatBackAndKeepNamesSeatsAndTiles) {
    struct Case { const char* name; void (*reset)(Client&); int16_t handDealt; };
    for (Case k : {Case{"OperInit", OperInit, 1}, Case{"OperInit2", OperInit2, 0}}) {
        SCOPED_TRACE(k.name);
        dirty();
        k.reset(c);
        for (int s = 0; s <= 3; ++s) {
            const PlayerRec& r = c.st.shared.custom(s);
            EXPECT_EQ(r.name, "seat" + QByteArray::number(s));
            EXPECT_EQ(r.seat, 1 << s);
            EXPECT_EQ(r.HandLeft, 11) << "row origins are InitDesk's";
            EXPECT_EQ(r.DiscardLeft, 12);
            EXPECT_EQ(r.coins, 0);
            EXPECT_EQ(r.IsDealer, 0);
            for (const MJEntry& e : r.mj) {
                EXPECT_EQ(e.status, 0);
                EXPECT_EQ(e.image, -1);
                EXPECT_EQ(e.value, 0x45) << "tile codes are left for InitDesk";
            }
            for (const MJEntry& e : r.WindEgg) {
                EXPECT_EQ(e.status, 0);
                EXPECT_EQ(e.image, -1);
                EXPECT_EQ(e.value, 0) << "no wind of the last hand's egg survives";
            }
            EXPECT_EQ(r.First, 4);
            EXPECT_EQ(r.sum, 0);
            // Seat 0 differs from the other three here.
            EXPECT_EQ(r.MeldCursor, s == 0 ? 3 : 4);
            EXPECT_EQ(r.StackCountA, 0);
            EXPECT_EQ(r.StackCountB, 0);
            EXPECT_EQ(r.WindEggCount, 0);
            for (int f = 0; f <= 6; ++f) {
                EXPECT_EQ(r.HonourEggCount(f), 0);
                for (int n = 0; n <= 3; ++n) EXPECT_EQ(r.HonourEggImg(f)(n), -1);
            }
            EXPECT_EQ(r.HonourEggCount(7), 2) << "unused counts keep their values";
            EXPECT_EQ(r.HonourEggCount(8), 2);
            EXPECT_EQ(r.YaoEggCount(0), 3);
            EXPECT_EQ(r.JiuEggCount(0), 4);
            // The Yao and Jiu counts are reset for suits 1 to 3, whose images sit in rows su - 1.
            // Count 0 keeps its dirty value.
            for (int su = 1; su <= 3; ++su) {
                EXPECT_EQ(r.YaoEggCount(su), 0);
                EXPECT_EQ(r.JiuEggCount(su), 0);
                for (int n = 0; n <= 3; ++n) {
                    EXPECT_EQ(r.YaoEggImg(su - 1)(n), -1);
                    EXPECT_EQ(r.JiuEggImg(su - 1)(n), -1);
                }
            }
            const DispatchState& d = c.st.dispatch;
            EXPECT_EQ(d.result(s)(16), 0);
            EXPECT_EQ(d.result(s)(15), 9) << "only the result field 16 is a game's";
            EXPECT_EQ(d.SeatScore(s), 0);
            EXPECT_TRUE(c.st.net.SeatName(s).isEmpty());
            for (int16_t v : c.st.spectator.MeldInfo(s)) EXPECT_EQ(v, 0);
        }
        const TableState& t = c.st.table;
        EXPECT_EQ(t.LockedTile, -1);
        EXPECT_TRUE(t.DrawDone);
        EXPECT_FALSE(t.CanDiscard);
        for (int16_t v : t.DrawList) EXPECT_EQ(v, 0);
        EXPECT_EQ(t.DrawCount, 0);
        EXPECT_EQ(t.MJlp, 17) << "the view markers are SetInit's";
        const DispatchState& d = c.st.dispatch;
        EXPECT_EQ(d.SeatMsgCount, 0);
        for (int i = 1; i <= 3; ++i)
            for (int16_t v : d.OtherRows(i)) EXPECT_EQ(v, 0);
        EXPECT_EQ(d.ResultCount, 0);
        // OperInit leaves HandDealt and LoggedIn at 1, and OperInit2 zeroes both.
        EXPECT_EQ(d.HandDealt, k.handDealt);
        EXPECT_EQ(d.LoggedIn, k.handDealt);
        EXPECT_EQ(c.st.shared.HuSeat, -1);
        EXPECT_EQ(c.st.shared.PlayingHand, 0);
    }
}

// The tile sizes per side are the full 36 x 50, 48 x 35, 30 x 36 and 48 x 35 times the scale,
// rounded to the nearest. At 0.99, 36 gives 35.64 and stays 36. At 0.78125, 48 gives 37.5 and
// becomes the even 38, and 50 gives 39.0625, which becomes 39. The left ting mark sits at 95 at
// full scale but at 70 times the scale otherwise, so scale 1.0 is a case of its own.
TEST_F(ResetsTest, HandViewResetSizesTilesPlacesTingMarksAndTouchesNoSeat) {
    struct Case {
        float scale;
        bool onlooker;
        int tileW[4], tileH[4];
        double leftTing;  // Left of the left side's ting mark
    };
    // 0.625 puts 36 x 0.625 = 22.5 on a tie, which rounds to the even 22.
    const Case cases[] = {
        {1.0f, false, {36, 48, 30, 48}, {50, 35, 36, 35}, 95},
        {0.99f, false, {36, 48, 30, 48}, {50, 35, 36, 35}, 70 * 0.99f},
        {0.78125f, true, {28, 38, 23, 38}, {39, 27, 28, 27}, 70 * 0.78125f},
        {0.625f, false, {22, 30, 19, 30}, {31, 22, 22, 22}, 70 * 0.625f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scale);
        MainForm f(c);
        // The tiles, Operation(3), imgTing(2) and QR_Image are shown first, so SetInit can be seen
        // hiding them.
        for (int i = 1; i <= 135; ++i) f.MJ_Image.Load(i).setVisible(true);
        for (int i = 1; i <= 6; ++i) f.Operation.Load(i);
        f.Operation(3).setVisible(true);
        f.imgTing(2).setVisible(true);
        f.QR_Image.setVisible(true);
        f.Zhuang.setCaption("庄");
        c.st.shared.XScale = c.st.shared.YScale = k.scale;
        // SideSee marks an onlooker. Only then does SetInit keep the dealer caption.
        c.st.mw.SideSee = k.onlooker;
        dirty();
        // A copy of seat 1's record taken after dirty(), to show that SetInit changes no seat
        // field.
        const PlayerRec before = c.st.shared.custom(1);

        SetInit(c);

        const TableState& t = c.st.table;
        for (int s = 0; s <= 3; ++s) {
            EXPECT_EQ(t.TileW(s), k.tileW[s]) << "side " << s;
            EXPECT_EQ(t.TileH(s), k.tileH[s]) << "side " << s;
            EXPECT_TRUE(c.st.net.SeatName(s).isEmpty());
        }
        EXPECT_EQ(t.MJlp, -1);
        EXPECT_EQ(c.st.net.LitDiscardImage, -1);
        EXPECT_EQ(t.ownMJLock, 0);
        EXPECT_EQ(t.ownMJLockTile, 0);
        for (int i = 0; i <= 135; ++i) EXPECT_FALSE(f.MJ_Image(i).Visible());
        for (int i = 0; i <= 6; ++i) {
            EXPECT_FALSE(f.Operation(i).Visible());
            EXPECT_FALSE(f.Operation(i).Enabled());
        }
        EXPECT_DOUBLE_EQ(f.imgTing(1).Left(), k.leftTing);
        EXPECT_DOUBLE_EQ(f.imgTing(1).Top(), 300 * k.scale);
        EXPECT_DOUBLE_EQ(f.imgTing(0).Left(), 440 * k.scale);
        EXPECT_DOUBLE_EQ(f.imgTing(3).Top(), 300 * k.scale);
        for (int i = 0; i <= 3; ++i) EXPECT_FALSE(f.imgTing(i).Visible());
        EXPECT_FALSE(f.QR_Image.Visible());
        EXPECT_EQ(f.Zhuang.Caption(), k.onlooker ? "庄" : "");
        const PlayerRec& after = c.st.shared.custom(1);
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.seat, before.seat);
        EXPECT_EQ(after.First, before.First);
        EXPECT_EQ(after.mj(5).image, before.mj(5).image);
    }
}

// The three resets run in order on a client that has no MainForm and must still update the state.
// InitDesk sets seat 0's HandTop to 574 and the tile values to 0, and OperInit2 leaves both as
// they are.
TEST_F(ResetsTest, ResetsWithoutAWindowKeepToTheRecords) {
    dirty();
    SetInit(c);
    InitDesk(c);
    OperInit2(c);
    EXPECT_EQ(c.st.table.MJlp, -1);
    EXPECT_EQ(c.st.shared.custom(0).HandTop, 574);
    EXPECT_EQ(c.st.shared.custom(0).mj(0).value, 0);
    EXPECT_EQ(c.st.dispatch.HandDealt, 0);
}

}  // namespace
}  // namespace lanyu::test
