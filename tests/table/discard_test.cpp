// A discard as the server announces it, for the local seat and the others.
#include "hand_fixture.h"

namespace lanyu::test {
namespace {

// Adds nothing to HandTest; the local player starts at seat 1, and the other sides hold seats 8, 4
// and 2.
class DiscardTest : public HandTest {};

// Seats run in the cycle 1, 8, 4, 2, and the expected side counts the steps from the local seat to
// the discarder. From own seat 4 the next seats are 2, 1 and 8, so discarder 1 is side 2. From own
// seat 8 they are 4, 2 and 1, so discarder 1 is side 3. A discarder equal to the local seat is
// side 0.
TEST_F(DiscardTest, TheDiscarderIsCountedFromTheLocalSeat) {
    newHand();
    for (int s = 1; s <= 3; ++s) giveOtherHand(s, 13, 20 * s);
    struct Case { uint8_t own, discarder; int side; };
    for (const Case& k : {Case{4, 1, 2}, Case{4, 4, 0}, Case{1, 2, 3}, Case{1, 8, 1}, Case{8, 1, 3}}) {
        side(0).seat = k.own;
        // The lock is set again on every pass. Without it, the case where the local seat discards
        // could change the local hand and leave later passes with a different hand.
        t().ownMJLock = 1;  // a matching lock: nothing else moves
        t().ownMJLockTile = 0x45;
        PlayerDiscard(c, k.discarder, 0x45, -1);
        // The streamed seats say which case failed, since every pass shares one test.
        EXPECT_EQ(t().LastDiscardSide, k.side) << int(k.own) << " " << int(k.discarder);
    }
}

// The hand is rebuilt for each side. Only the side's picture size, its stacking and its picture
// set differ between the cases.
TEST_F(DiscardTest, AnotherSideShowsTheDiscardOnItsLastHandPictureNearTheMiddle) {
    struct Case { uint8_t seat; int side; double w, h; bool inFront; };
    const Case cases[] = {{8, 1, 48, 35, true}, {4, 2, 30, 36, true}, {2, 3, 48, 35, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        MainForm& f = newHand();
        // Thirteen face-down tiles on slots 40 to 52, so slot 52 is the side's last hand picture
        // and the one that goes out.
        giveOtherHand(k.side, 13, 40);
        Image& last = slot(52);
        // Setting a known size before the discard makes the centring checks below depend on this
        // size and not on the new one.
        last.Move(500, 100, 35, 66);  // a hand tile's size before the move
        PlayerDiscard(c, k.seat, 0x2045, -1);

        // Only the low byte of the announced code is recorded, so 0x2045 becomes 0x45.
        EXPECT_EQ(t().LastDiscardTile, 0x45);
        EXPECT_EQ(t().MJlp, 52);
        EXPECT_EQ(side(k.side).sum, 12);
        EXPECT_EQ(side(k.side).mj(side(k.side).First + 12).image, 52) << "the entry past the count keeps its data";
        // For 0x45 the local picture number is 2 * 9 + 5 - 1, and each other side's pictures sit
        // 36 numbers further on.
        EXPECT_TRUE(shows(52, 36 * k.side + 2 * 9 + 5 - 1));
        // The picture is centred in a 1024 by 768 area using the 35 by 66 size it had before the
        // move. For side 2 this gives Left 494.5, even though the picture's width becomes 30.
        EXPECT_DOUBLE_EQ(last.Left(), (1024 - 35) / 2.0);
        EXPECT_DOUBLE_EQ(last.Top(), (768 - 66) / 2.0);
        EXPECT_DOUBLE_EQ(last.Width(), k.w);
        EXPECT_DOUBLE_EQ(last.Height(), k.h);
        EXPECT_EQ(t().TileW(k.side), k.w);
        // Sides 1 and 2 put the discard at the top of Pic1's item list. Side 3 puts it at the
        // bottom.
        const int z = zIndex(last), top = static_cast<int>(f.Pic1.items().size()) - 1;
        EXPECT_EQ(z, k.inFront ? top : 0);
    }
}

// At 800 by 600 both scales are 800 / 1024 = 600 / 768 = 0.78125, and every size below is a base
// size times that ratio, rounded.
TEST_F(DiscardTest, TheServersDiscardForTheLocalPlayerLeavesTheHandClosedAndSorted) {
    newHand(800, 600);
    // 三筒, 五万, 五万, 二条: the first of two equal tiles goes.
    giveOwnHand({0x83, 0x45, 0x45, 0x22});
    PlayerDiscard(c, 1, 0x45, -1);

    const PlayerRec& r = side(0);
    // MJlp holds the slot of the tile that went to the middle.
    EXPECT_EQ(t().MJlp, 101);
    EXPECT_EQ(r.sum, 3);
    EXPECT_TRUE(shows(101, 2 * 9 + 5 - 1));
    EXPECT_DOUBLE_EQ(slot(101).Width(), 28);  // nearest(36 x 0.78125)
    // The local discard goes to the bottom of the stacking order, unlike sides 1 and 2.
    EXPECT_EQ(zIndex(slot(101)), 0);
    EXPECT_EQ(t().TileW(0), 38) << "the hand size, nearest(48 x 0.78125)";
    EXPECT_EQ(t().TileH(0), 61);
    const int16_t codes[] = {0x83, 0x45, 0x22};
    const int16_t images[] = {100, 102, 103};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.mj(r.First + i).value, codes[i]);
        EXPECT_EQ(r.mj(r.First + i).image, images[i]);
        // Entry 0 did not move, so only the later entries are checked for sliding left one 38-wide
        // step each.
        if (i > 0) EXPECT_DOUBLE_EQ(slot(images[i]).Left(), r.HandLeft + (r.First + i) * 38) << "closes the gap";
        EXPECT_TRUE(shows(images[i], TilePictureNumber(codes[i], 4)));
    }
}

// The local player has already put 0x45 down on slot 110 and locked it. The server's announcement
// then either agrees with the lock, swaps in another tile, or names a tile the hand lacks.
TEST_F(DiscardTest, TheServersConfirmationOfTheLockedTile) {
    struct Case { int16_t server; int16_t handAfter[3]; int middlePicture; };
    // The player put down 五万 (slot 101, already in the middle); the hand holds the rest.
    const Case cases[] = {
        {0x2045, {0x83, 0x45, 0x22}, -1},         // the same tile: nothing moves
        {0x22, {0x83, 0x45, 0x45}, 1 * 9 + 2 - 1},  // another: the hand gets 五万 back where 二条 was
        {0x11, {0x83, 0x45, 0x22}, -1},           // a tile the hand lacks: nothing changes
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.server);
        newHand();
        giveOwnHand({0x83, 0x45, 0x22});
        t().ownMJLock = 1;
        t().ownMJLockTile = 0x45;
        t().MJlp = 110;
        // The middle slot is set to 0x45's picture first, so the cases that expect no change can
        // check that this picture is still shown.
        SetMJPicture(c, 110, 2 * 9 + 5 - 1);
        slot(110).Move(400, 300, 36, 50);
        PlayerDiscard(c, 1, k.server, -1);

        // Every case clears the lock, keeps MJlp at 110 and leaves three tiles in the hand.
        EXPECT_EQ(t().ownMJLock, 0);
        EXPECT_EQ(t().MJlp, 110);
        EXPECT_EQ(side(0).sum, 3);
        for (int i = 0; i < 3; ++i) {
            const MJEntry& e = side(0).mj(side(0).First + i);
            EXPECT_EQ(e.value, k.handAfter[i]);
            EXPECT_TRUE(shows(e.image, TilePictureNumber(k.handAfter[i], 4)));
        }
        EXPECT_TRUE(shows(110, k.middlePicture < 0 ? 2 * 9 + 5 - 1 : k.middlePicture));
        // Even when the picture changes, the middle slot stays at Left 400, where the local
        // put-down left it.
        EXPECT_DOUBLE_EQ(slot(110).Left(), 400);
    }
}

// Seat 1 is the local seat, so the discard is recorded for side 0. 0x17 is not in the hand, so no
// slot moves and the count stays at 2.
TEST_F(DiscardTest, ATileTheLocalHandLacksMovesNothing) {
    newHand();
    giveOwnHand({0x83, 0x45});
    t().MJlp = 7;
    PlayerDiscard(c, 1, 0x17, -1);
    EXPECT_EQ(t().LastDiscardTile, 0x17);
    EXPECT_EQ(t().LastDiscardSide, 0);
    EXPECT_EQ(t().MJlp, 7);
    EXPECT_EQ(side(0).sum, 2);
}

// Seat 4 is side 2, whose details are set here. The two expected file names differ only in their
// last two digits, which match the tile code in hex (0x45 and 0x17).
TEST_F(DiscardTest, TheDiscardersVoiceNamesSuitBitAndFace) {
    newHand();
    PlayerDetail& d = c.st.shared.Detail(2);
    d.voice_pack = "ab";
    d.voice_set = "c";
    d.sex = 1;
    d.voice_variant = 2;
    InitSoundFiles(c);
    // The files are written first so that playback finds them. The shared vector lets the test see
    // what the device was given.
    auto playing = recordSounds({c.st.net.CommonPath + "vabc1245.wav", c.st.net.CommonPath + "vabc1217.wav"});
    giveOtherHand(2, 5, 40);
    for (auto [tile, file] : {std::pair{0x45, "vabc1245.wav"}, std::pair{0x17, "vabc1217.wav"}}) {
        PlayerDiscard(c, 4, static_cast<int16_t>(tile), -1);
        // Each pass expects the recorded list to hold only that tile's file.
        EXPECT_EQ(*playing, std::vector<std::string>{file});
    }
}

TEST_F(DiscardTest, AFaultAfterTheVoiceEndsTheClient) {
    newHand();
    giveOtherHand(1, 3, 40);
    side(1).mj(side(1).First + 2).image = 136;  // no such tile slot
    // Seat 8 is side 1. Its last entry points at a slot that does not exist, and the fault
    // surfaces as ClientEnded.
    EXPECT_THROW(PlayerDiscard(c, 8, 0x45, -1), ClientEnded);
    // The side is already recorded when the fault ends the client, so recording happens before the
    // faulting step.
    EXPECT_EQ(t().LastDiscardSide, 1);
}

}  // namespace
}  // namespace lanyu::test
