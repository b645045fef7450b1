// Command 15: the other seats' concealed tiles at the end of a hand.
#include <gtest/gtest.h>

#include "dispatch/dispatch.h"
#include "dispatch/dispatch_fixture.h"
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

// Tile codes: suit bit (0x80 筒, 0x40 万, 0x20 条, 0x10 honours) and face.
Frame Tiles(int seatBit, int v0, int v1, int v2, int v3) {
    // Frame f{} zeroes every byte, so any field not set here reads as 0: byte 3 is the command,
    // the low nibble of byte 6 is the seat bit under a fixed 0xF0, and the four codes sit at
    // alternate bytes 9, 11, 13 and 15.
    Frame f{};
    f[3] = 15;
    f[6] = static_cast<uint8_t>(0xF0 | seatBit);
    f[9] = static_cast<uint8_t>(v0);
    f[11] = static_cast<uint8_t>(v1);
    f[13] = static_cast<uint8_t>(v2);
    f[15] = static_cast<uint8_t>(v3);
    return f;
}

class OtherTilesTest : public FrameTest {
protected:
    OtherTilesTest() {
        startUp(1024, 768);
        auto& sh = c.st.shared;
        sh.custom(0).seat = 1;  // seat bits 8, 4, 2 are sides 1, 2, 3
        int slot = 0;
        // Each side gets slots 4 through 17 (fourteen records, so a 14-tile winner row fits) with
        // image indices 0 to 55 in order. Each image is moved to its own spot, so an index of 120
        // never collides with a row image.
        for (int s = 0; s < 4; ++s) {
            PlayerRec& r = sh.custom(s);
            r.First = 4;
            r.sum = 13;
            for (int k = 4; k <= 17; ++k) {
                r.mj(k).image = static_cast<int16_t>(slot++);
                r.mj(k).value = 0x41;
                form->MJ_Image(r.mj(k).image).Move(100 + 10 * k, 50 * s, 20, 30);
            }
        }
        // With HuSeat at -1 there is no winner, and no discard image is moved beside any row.
        sh.HuSeat = -1;
    }
    // 13 tiles for a side in frames of 4, 4, 4 and 1, codes from a list.
    void sendHand(int seatBit, const std::vector<int>& codes) {
        for (size_t i = 0; i < codes.size(); i += 4) {
            int v[4] = {0, 0, 0, 0};
            // The codes go into v back to front because the row takes v3 first (see the next
            // test). For example, codes 0x23, 0x81, 0x45, 0x11 are sent as Tiles(bit, 0x11, 0x45,
            // 0x81, 0x23), so the row ends up in list order. The thirteenth code travels alone in
            // v[3] with zeros beside it.
            for (size_t j = 0; j < 4 && i + j < codes.size(); ++j) v[3 - j] = codes[i + j];
            dispatch(Tiles(seatBit, v[0], v[1], v[2], v[3]));
        }
    }
    std::vector<int> row(int side, int n) {
        std::vector<int> out;
        // Reads the first n values of a side's row, starting at slot 4 where First points.
        for (int k = 0; k < n; ++k) out.push_back(c.st.shared.custom(side).mj(4 + k).value);
        return out;
    }
    const std::vector<int> hand13 = {0x23, 0x81, 0x45, 0x11, 0x82, 0x21, 0x44, 0x13, 0x89, 0x22, 0x41, 0x17, 0x83};
    // Suits are grouped 0x80, 0x40, 0x20, 0x10, with faces ascending inside each group: 81 82 83
    // 89, 41 44 45, 21 22 23, 11 13 17.
    const std::vector<int> sorted13 = {0x81, 0x82, 0x83, 0x89, 0x41, 0x44, 0x45, 0x21, 0x22, 0x23, 0x11, 0x13, 0x17};
};

TEST_F(OtherTilesTest, TilesArriveFromTheLastValueDownAndStopAtTheCount) {
    dispatch(Tiles(8, 0x11, 0x12, 0x13, 0x14));
    EXPECT_EQ(row(1, 4), (std::vector<int>{0x14, 0x13, 0x12, 0x11}));
    // Four tiles were taken from a count of 13, leaving 9.
    EXPECT_EQ(c.st.shared.custom(1).sum, 9);
    // With a count of 1, only v3 (0x24) is stored, and the other three values of the frame are
    // dropped.
    c.st.shared.custom(1).sum = 1;
    dispatch(Tiles(8, 0x21, 0x22, 0x23, 0x24));
    EXPECT_EQ(c.st.shared.custom(1).sum, 0);
    EXPECT_EQ(c.st.dispatch.OtherRows(1)(4), 0x24);
    EXPECT_EQ(c.st.dispatch.OtherRows(1)(5), 0) << "tiles past the count are ignored";
    dispatch(Tiles(8, 0x31, 0x32, 0x33, 0x34));
    EXPECT_EQ(c.st.dispatch.OtherRows(1)(5), 0);
    // A frame from a remote side also sets the tile sizes, even once the count is spent.
    EXPECT_EQ(c.st.table.TileW(0), 48);
    EXPECT_EQ(c.st.table.TileH(2), 39);
}

TEST_F(OtherTilesTest, LocalSeatOnlyChangesTheSizes) {
    c.st.table.TileW(1) = 0;
    // Bit 1 is the local seat, so only the sizes change: no count is consumed and no row is
    // written.
    dispatch(Tiles(1, 0x11, 0x12, 0x13, 0x14));
    EXPECT_EQ(c.st.table.TileW(1), 45);
    EXPECT_EQ(c.st.shared.custom(0).sum, 13);
    EXPECT_EQ(c.st.dispatch.OtherRows(1)(0), 0);
}

TEST_F(OtherTilesTest, HandsAreLaidOpenWithTheLastSide) {
    auto& sh = c.st.shared;
    auto& t = c.st.table;
    sh.custom(2).sum = 14;  // a self-drawn winner: its 14th tile stays at the end
    sh.HuSeat = 1;          // the first winner took a discard
    t.MJlp = 120;
    t.LastDiscardTile = 0x85;
    std::vector<int> hand14 = hand13;
    hand14.push_back(0x12);
    // Sides arrive with bits 8, 4 and 2 in that order; the row for bit 8 is checked after the
    // second frame and is still unsorted.
    sendHand(8, hand13);
    sendHand(4, hand14);
    EXPECT_EQ(row(1, 13), hand13) << "nothing is laid open before the last side";
    sendHand(2, hand13);
    EXPECT_EQ(row(1, 13), sorted13);
    EXPECT_EQ(row(3, 13), sorted13);
    std::vector<int> sorted14 = sorted13;
    sorted14.push_back(0x12);
    // Side 2's count was 14, so its first 13 tiles are sorted and its 14th (0x12) is kept last.
    EXPECT_EQ(row(2, 14), sorted14);
    const Image& last = form->MJ_Image(sh.custom(1).mj(16).image);
    EXPECT_EQ(last.Width(), 45);
    EXPECT_EQ(last.Height(), 35);
    const Image& discard = form->MJ_Image(120);
    // The winner side 1 took a discard, so image MJlp is put 5 units left of its 13th tile (slot
    // 16). Its top is 35 - 13 = 22 below that tile's top.
    EXPECT_DOUBLE_EQ(discard.Left(), last.Left() - 5);
    EXPECT_DOUBLE_EQ(discard.Top(), last.Top() + 35 - 13);
    EXPECT_TRUE(discard.Visible());
    // The discard is raised to the last z position in its container, so it draws over the row.
    EXPECT_EQ(zIndex(discard), static_cast<int>(discard.container()->items().size()) - 1);
    EXPECT_EQ(row(0, 13), std::vector<int>(13, 0x41)) << "the own hand keeps its order";
}

TEST_F(OtherTilesTest, NoWinnerNoDiscardBesideARow) {
    auto& t = c.st.table;
    t.MJlp = 120;
    form->MJ_Image(120).Move(1, 2, 3, 4);
    for (int seat : {8, 4, 2}) sendHand(seat, hand13);
    // No winner is set, so image 120 keeps the left of 1 given by Move.
    EXPECT_DOUBLE_EQ(form->MJ_Image(120).Left(), 1);
}

TEST_F(OtherTilesTest, OnlookerSortsAndSizesTheBottomHand) {
    // As an onlooker, the bottom row is also sorted and resized to 48 by 60, unlike the player's
    // own hand in the previous test.
    c.st.mw.SideSee = true;
    for (int k = 0; k < 13; ++k) c.st.shared.custom(0).mj(4 + k).value = static_cast<int16_t>(hand13[k]);
    for (int seat : {8, 4, 2}) sendHand(seat, hand13);
    EXPECT_EQ(row(0, 13), sorted13);
    const Image& first = form->MJ_Image(c.st.shared.custom(0).mj(4).image);
    EXPECT_EQ(first.Width(), 48);
    EXPECT_EQ(first.Height(), 60);
}

}  // namespace
}  // namespace lanyu::test
