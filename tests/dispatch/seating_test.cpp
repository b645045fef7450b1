// Command 20: records go to their sides and fill the seat panels; four of a
// burst complete the table.
#include <gtest/gtest.h>

#include "dispatch/dispatch.h"
#include "dispatch/dispatch_fixture.h"
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

// Field values for one seat record; the defaults (seat byte 0, 500 gold) describe a newcomer.
struct Seat {
    int seatByte = 0;
    QByteArray uid = "p1";
    QByteArray nick = "nick";
    QByteArray face = "m2";
    int sex = 1;
    int gold = 500;
    int vip = 0;
    int ready = 0;
    uint32_t wealth = 0;
    int dice = 0;
    int props = 0;
    int playerId = 0;
};

// Writes a command-20 frame at fixed offsets. Gold uses two little-endian bytes at 96 and 97 (500
// is F4 01), and wealth uses four at 234 to 237.
Frame SeatFrame(const Seat& s) {
    Frame f{};
    f[3] = 20;
    f[6] = static_cast<uint8_t>(s.seatByte);
    auto put = [&f](int at, const QByteArray& b) {
        for (char ch : b) f[at++] = static_cast<uint8_t>(ch);
    };
    put(16, s.nick);
    put(48, s.face);
    f[64] = static_cast<uint8_t>(s.sex);
    f[96] = static_cast<uint8_t>(s.gold & 0xFF);
    f[97] = static_cast<uint8_t>(s.gold >> 8);
    put(112, "\xB8\xDF\xCA\xD6");  // 高手
    put(168, s.uid);
    put(184, "\xB4\xF3\xCF\xC0");  // 大侠
    f[208] = static_cast<uint8_t>(s.ready);
    f[209] = static_cast<uint8_t>(s.vip);
    put(210, "v9");
    put(218, "99");
    f[226] = static_cast<uint8_t>(s.playerId);
    for (int k = 0; k < 4; ++k) f[234 + k] = static_cast<uint8_t>(s.wealth >> (8 * k));
    f[238] = static_cast<uint8_t>(s.dice);
    f[255] = static_cast<uint8_t>(s.props);
    return f;
}

class SeatingTest : public FrameTest {
protected:
    SeatingTest() {
        startUp(1024, 768);
        c.st.shared.custom(0).seat = 2;  // seat index 1
        c.st.mw.Prop_swicth = 1;
    }
    QString nid(int side) { return form->Nid(side).Caption(); }
};

TEST_F(SeatingTest, SeatByteChoosesTheSide) {
    struct Case { int seatByte; int side; };
    // With local seat byte 2, bytes 1, 8 and 4 go to sides 1, 2 and 3. Byte 15 and the multi-bit
    // bytes 3 and 9 all land on side 0.
    const Case cases[] = {{15, 0}, {3, 0}, {1, 1}, {8, 2}, {4, 3}, {9, 0}};
    for (const Case& k : cases) {
        c.st.shared.AnNiuOn(2) = true;
        Seat s;
        s.seatByte = k.seatByte;
        s.uid = "user" + QByteArray::number(k.seatByte);
        dispatch(SeatFrame(s));
        EXPECT_EQ(c.st.shared.custom(k.side).name, s.uid) << k.seatByte;
        EXPECT_EQ(c.st.shared.Detail(k.side).uid, QString(s.uid)) << k.seatByte;
        // The panel shows the title in brackets before the nickname.
        EXPECT_EQ(nid(k.side), QStringLiteral("[大侠] nick")) << k.seatByte;
        EXPECT_EQ(form->Cash(k.side).Caption(), QStringLiteral("500金币"));
        EXPECT_EQ(form->Level(k.side).Caption(), QStringLiteral("高手"));
        // AnNiuOn(2) is set again before each case and is cleared only by seat byte 15.
        EXPECT_EQ(c.st.shared.AnNiuOn(2), k.seatByte != 15) << k.seatByte;
    }
}

TEST_F(SeatingTest, OwnSeatRecordOnlyUpdatesTheMultiplier) {
    Seat own;
    own.seatByte = 15;
    own.uid = "me";
    // The first record comes with byte 15 and fills the player's own side 0. The second carries
    // the own byte 2 and only changes the multiplier.
    dispatch(SeatFrame(own));
    Seat again = own;
    again.seatByte = 2;
    again.nick = "other";
    again.wealth = 40;
    dispatch(SeatFrame(again));
    EXPECT_EQ(c.st.shared.Detail(0).username, "nick") << "the own seat's record is not decoded again";
    // A wealth of 40 becomes the multiplier and the player's own entry in SeatMoney, while the
    // nickname from the first record stays.
    EXPECT_EQ(c.st.dispatch.beishu, 40);
    EXPECT_EQ(c.st.dispatch.SeatMoney(0), 40);
    EXPECT_TRUE(form->lbwealth.Visible());
    EXPECT_EQ(form->lbwealth.Caption(), "40");
}

TEST_F(SeatingTest, NewcomersTakeTheFirstEmptySide) {
    auto& dp = c.st.dispatch;
    Seat s;
    // Seat byte 0 is a newcomer, placed on the first side whose name panel is empty and counted in
    // OtherPlayers.
    dispatch(SeatFrame(s));
    EXPECT_EQ(c.st.shared.custom(1).name, "p1");
    EXPECT_EQ(dp.OtherPlayers, 1);

    form->Nid(1).setCaption("a");
    form->Nid(2).setCaption("b");
    s.uid = "p3";
    dispatch(SeatFrame(s));
    EXPECT_EQ(c.st.shared.custom(3).name, "p3") << "sides 1 and 2 are taken";
    EXPECT_EQ(dp.OtherPlayers, 2);

    // The third other player fills the table: it is laid out once.
    dp.HandDealt = 0;
    s.uid = "p4";
    dispatch(SeatFrame(s));
    EXPECT_EQ(c.st.shared.custom(0).name, "p4") << "all three sides taken: side 0";
    EXPECT_TRUE(c.st.net.TableReady);
    ASSERT_EQ(form->Sysmsg(0).count(), 1);
    EXPECT_EQ(form->Sysmsg(0).item(0)->text(), QStringLiteral("游戏将在15秒内开始"));
}

TEST_F(SeatingTest, FaceCodes) {
    struct Case { const char* face; int index; };
    // m1 to m10 map to 0 to 9 and w1 to w10 to 10 to 19. Out-of-range or unreadable numbers fall
    // back to 0 for m and 10 for w, and so does any other code or an empty one.
    const Case cases[] = {{"m1", 0},  {"m10", 9}, {"w1", 10}, {"w10", 19}, {"m11", 0},
                          {"w11", 10}, {"m0", 0},  {"w0", 10}, {"x", 0},    {"wab", 10}, {"", 0}};
    for (const Case& k : cases) EXPECT_EQ(FaceIndex(k.face), k.index) << k.face;
    Seat s;
    s.seatByte = 1;
    s.face = "";
    dispatch(SeatFrame(s));
    EXPECT_EQ(c.st.dispatch.HeroList(1).face, "0") << "no face code is m1";
    EXPECT_EQ(c.st.dispatch.HeroList(1).name, "nick");
    EXPECT_FALSE(form->Tou(1).Picture().isNull());
}

TEST_F(SeatingTest, VipGradeColoursTheNameAndShowsTheBadge) {
    struct Case { int vip; QColor colour; bool badge; };
    const QColor before(1, 2, 3);
    // Grade 0 colours the name (128,255,255) with no badge, 3 gives yellow and 6 orange, both with
    // badge and animation. Grade 7 leaves the earlier colour and hides the badge.
    const Case cases[] = {{0, QColor(128, 255, 255), false}, {3, QColor(255, 255, 0), true},
                          {6, QColor(255, 132, 0), true},    {7, before, false}};
    for (const Case& k : cases) {
        form->Nid(1).ForeColor = before;
        form->img_vip(1).setVisible(!k.badge);
        c.st.net.VipAniOn = false;
        Seat s;
        s.seatByte = 1;
        s.vip = k.vip;
        dispatch(SeatFrame(s));
        EXPECT_EQ(form->Nid(1).ForeColor, k.colour) << k.vip;
        EXPECT_EQ(form->img_vip(1).Visible(), k.badge) << k.vip;
        EXPECT_EQ(c.st.net.VipAniOn, k.badge) << k.vip;
    }
}

TEST_F(SeatingTest, WealthMultiplierAndDiceDoubling) {
    struct Case { uint32_t wealth; int dice; bool shown; int fontSize; double lower; bool diceLabel; };
    // Wealth 0 hides the label, 99 shows at 18 points at the base top, and 100 shows at 13 points
    // lowered by 3 × Y(). The dice byte alone decides lbfont(0).
    const Case cases[] = {{0, 1, false, 0, 0, true}, {99, 0, true, 18, 0, false}, {100, 1, true, 13, 3, true}};
    for (const Case& k : cases) {
        c.st.dispatch.SeatMoney.fill(0);
        Seat s;
        s.seatByte = 1;
        s.wealth = k.wealth;
        s.dice = k.dice;
        dispatch(SeatFrame(s));
        EXPECT_EQ(form->lbwealth.Visible(), k.shown) << k.wealth;
        EXPECT_EQ(form->Imgwealth.Visible(), k.shown) << k.wealth;
        EXPECT_EQ(form->lbfont(0).Visible(), k.diceLabel) << k.wealth;
        if (!k.shown) continue;
        EXPECT_EQ(form->lbwealth.Caption(), QString::number(k.wealth));
        EXPECT_EQ(form->lbwealth.Font.pointSizeF(), k.fontSize);
        // Top is (610 - LayoutTop) scaled by Y(), plus the three-digit drop.
        EXPECT_DOUBLE_EQ(form->lbwealth.Top(), (610 - c.st.table.LayoutTop) * Y() + k.lower * Y());
        EXPECT_TRUE(form->lbfont(1).Visible());
    }
}

TEST_F(SeatingTest, ReadyFlagOnlyEverShowsTheMark) {
    form->OK(1).setVisible(true);
    Seat s;
    s.seatByte = 1;
    // A ready byte of 2 leaves a shown mark shown; a ready byte of 1 for seat 4 shows side 3's
    // mark.
    s.ready = 2;
    dispatch(SeatFrame(s));
    EXPECT_TRUE(form->OK(1).Visible()) << "never hidden here";
    form->OK(3).setVisible(false);
    s.seatByte = 4;
    s.ready = 1;
    dispatch(SeatFrame(s));
    EXPECT_TRUE(form->OK(3).Visible());
}

TEST_F(SeatingTest, ForbiddenPropsShowEveryFace) {
    for (int k = 0; k < 4; ++k) form->Tou(k).setVisible(false);
    Seat s;
    s.seatByte = 1;
    // A props byte of 1 sets Prop_GameDllState to -1 and shows all four face images, not only this
    // seat's.
    s.props = 1;
    dispatch(SeatFrame(s));
    EXPECT_EQ(c.st.economy.Prop_GameDllState, -1);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(form->Tou(k).Visible()) << k;
}

TEST_F(SeatingTest, BurstOfFourAssignsVoices) {
    auto& dp = c.st.dispatch;
    // Pending seat info with three others at a ready table: the own record (sent as 15) and the
    // three others complete the burst, and the count ends at 5.
    dp.SeatInfoPending = true;
    dp.OtherPlayers = 3;
    c.st.net.TableReady = true;
    const int seats[] = {2, 1, 8, 4};
    for (int seat : seats) {
        Seat s;
        s.seatByte = seat == 2 ? 15 : seat;
        s.sex = 0;
        s.uid = "u" + QByteArray::number(seat);
        dispatch(SeatFrame(s));
    }
    EXPECT_FALSE(dp.SeatInfoPending);
    EXPECT_EQ(dp.SeatMsgCount, 5);
    QStringList sets;
    for (int i = 0; i < 4; ++i) {
        // All four players are sex 0, so each gets pack 27 with variant 2 and a different one of
        // the sets 10 to 40, replacing the record's v9 and 99.
        EXPECT_EQ(c.st.shared.Detail(i).voice_pack, "27");
        EXPECT_EQ(c.st.shared.Detail(i).voice_variant, 2);
        sets << c.st.shared.Detail(i).voice_set;
    }
    sets.sort();
    EXPECT_EQ(sets, QStringList({"10", "20", "30", "40"})) << "four women get four different voices";

    // A later record does not complete again; a player of sex 2 keeps the
    // record's voice.
    Seat late;
    // Once the burst is complete, a further record leaves SeatMsgCount at 5. Sex 2 keeps the
    // record's voice set 99, written at byte 218.
    late.seatByte = 1;
    late.sex = 2;
    dispatch(SeatFrame(late));
    EXPECT_EQ(dp.SeatMsgCount, 5);
    EXPECT_EQ(c.st.shared.Detail(1).voice_set, "99");
}

TEST_F(SeatingTest, RecordThatFillsTheTableRestartsTheBurstCount) {
    auto& dp = c.st.dispatch;
    dp.SeatInfoPending = true;
    dp.OtherPlayers = 2;
    dp.SeatMsgCount = 3;
    // The newcomer raises OtherPlayers from 2 to 3, which resets the table and the burst count to
    // 0, while SeatInfoPending stays set and the record's pack v9 is kept.
    Seat s;  // a newcomer: OtherPlayers reaches 3
    dispatch(SeatFrame(s));
    EXPECT_EQ(dp.SeatMsgCount, 0) << "the table reset counts the burst again";
    EXPECT_TRUE(dp.SeatInfoPending);
    EXPECT_EQ(c.st.shared.Detail(1).voice_pack, "v9") << "no voices were assigned";
}

TEST_F(SeatingTest, ReadyMarksAfterADealtHandRestartTheTable) {
    auto& dp = c.st.dispatch;
    // With a hand already dealt, any record restarts the table: HandDealt goes to 0, and
    // TableReady and AnNiuOn(2) are set.
    dp.HandDealt = 1;
    for (int s = 1; s <= 3; ++s) form->OK(s).setVisible(true);
    Seat s;
    s.seatByte = 1;
    dispatch(SeatFrame(s));
    EXPECT_TRUE(c.st.shared.AnNiuOn(2));
    EXPECT_TRUE(c.st.net.TableReady);
    EXPECT_EQ(dp.HandDealt, 0);
}

TEST_F(SeatingTest, OnlookerFillsAllPanelsWithTheFourthRecord) {
    auto& sh = c.st.shared;
    auto& dp = c.st.dispatch;
    // An onlooker keeps records until the fourth. The watched seat is the one whose player_id
    // matches Detail(0).player_id, here 7, which is seat byte 2.
    c.st.mw.SideSee = true;
    sh.custom(0).seat = 0;
    sh.Detail(0).player_id = 7;
    dp.DealerBit = 8;
    dp.DiceSums(0) = 5;
    dp.DiceSums(1) = 6;
    struct In { int seat; int playerId; const char* uid; };
    const In in[] = {{1, 3, "east"}, {2, 7, "watched"}, {4, 4, "west"}, {8, 9, "north"}};
    for (int k = 0; k < 3; ++k) {
        Seat s;
        s.seatByte = in[k].seat;
        s.playerId = in[k].playerId;
        s.uid = in[k].uid;
        dispatch(SeatFrame(s));
        EXPECT_TRUE(nid(1).isEmpty()) << "nothing is shown before the fourth record";
    }
    Seat last;
    last.seatByte = in[3].seat;
    last.playerId = in[3].playerId;
    last.uid = in[3].uid;
    dispatch(SeatFrame(last));
    EXPECT_EQ(sh.custom(0).seat, 2);
    EXPECT_EQ(sh.custom(0).name, "watched");
    // The seat after the watched one is on the right, the one before on the left.
    EXPECT_EQ(sh.custom(3).name, "west");
    EXPECT_EQ(sh.custom(1).name, "east");
    EXPECT_EQ(sh.custom(2).name, "north");
    EXPECT_EQ(sh.custom(2).seat, 8);
    EXPECT_EQ(sh.custom(2).IsDealer, -1);
    // ((2 + 13 - 5) Mod 4) x 17 + 11, doubled
    EXPECT_EQ(c.st.table.WallFront, (2 * 17 + 11) * 2);
    // The back of the wall is 134 places on from the front, wrapping at 136: (90 + 134) mod 136 =
    // 88.
    EXPECT_EQ(c.st.table.WallBack, ((2 * 17 + 11) * 2 + 134) % 136);
    for (int side = 0; side < 4; ++side) EXPECT_EQ(nid(side), QStringLiteral("[大侠] nick")) << side;

    // A fifth record has no slot left and changes nothing.
    Seat extra;
    extra.seatByte = 1;
    extra.uid = "late";
    dispatch(SeatFrame(extra));
    EXPECT_EQ(sh.custom(1).name, "east");
}

TEST_F(SeatingTest, CounterOverflowEndsTheClient) {
    Frame f = SeatFrame(Seat{});
    // Byte 155 is the top byte of the counter at 152, and 0x80 overflows it. Through dispatch the
    // fault ends the client instead of surfacing as a RuntimeFault.
    f[155] = 0x80;
    EXPECT_THROW(dispatch(f), ClientEnded);
}

}  // namespace
}  // namespace lanyu::test
