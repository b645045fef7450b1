/*
 * Checks the client's hand helpers: seat and bit conversions, left padding, sorting a side's tile
 * entries and repainting their picture slots, and finding a picture slot among the concealed
 * entries. It also covers the smallest positive seat balance, wrapping text into a list widget by
 * GBK width, and the waits against the test clock. The fixture builds hands directly in the shared
 * player records of the ClientTest state c and gives each entry k picture slot 100 + k, so entries
 * and slots can be told apart. Sort moves only tile values between entries, never their slots, and
 * the slot and picture checks depend on that.
 */
#include <QListWidget>
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "support/client_fixture.h"
#include "shared/pictures.h"
#include "shared/hand_helpers.h"

using namespace lanyu;
using lanyu::test::ClientTest;

TEST(HandHelpers, SeatAndBit) {
    struct Case { uint8_t b, seat; };
    // SeatOfBit gives the index of the highest set bit, and 0 for 0: 6 (bits 1 and 2) gives 2, and
    // 255 gives 7.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 3}, {0x10, 4}, {0x80, 7}, {255, 7}};
    for (const auto& k : cases) EXPECT_EQ(SeatOfBit(k.b), k.seat) << int(k.b);
    const uint8_t bits[] = {1, 2, 4, 8, 16, 32, 64, 128};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(BitOfSeat(n), bits[n]);
    // Only seats 0 to 7 have a bit.
    EXPECT_THROW(BitOfSeat(8), RuntimeFault);
}

TEST(HandHelpers, PadLeft) {
    EXPECT_EQ(PadLeft("ab", 5), "   ab");
    EXPECT_EQ(PadLeft("abcdef", 5), "abcdef");
    EXPECT_EQ(PadLeft("", 2), "  ");
    // The width counts QString characters, so two Chinese characters need one space to reach 3.
    EXPECT_EQ(PadLeft("中文", 3), " 中文");  // characters, not bytes
}

class HandHelpersTest : public ClientTest {
protected:
    // Fills the entries from first up to first + size - 1 of one side and sets First and sum to
    // match; entry k gets picture slot 100 + k.
    void setHand(int side, int first, std::initializer_list<int16_t> codes) {
        PlayerRec& rec = c.st.shared.custom(side);
        rec.First = static_cast<int16_t>(first);
        rec.sum = static_cast<int16_t>(codes.size());
        int k = first;
        for (int16_t v : codes) {
            rec.mj(k).value = v;
            rec.mj(k).image = static_cast<int16_t>(100 + k);
            ++k;
        }
    }
    // Tile values of the entries from..to, inclusive.
    std::vector<int16_t> values(int side, int from, int to) {
        std::vector<int16_t> v;
        for (int k = from; k <= to; ++k) v.push_back(c.st.shared.custom(side).mj(k).value);
        return v;
    }
};

TEST_F(HandHelpersTest, SortOrdersSuitsDownAndFacesUp) {
    // 3万 1筒 东 9条 1万 -> 1筒 1万 3万 9条 东
    setHand(0, 0, {0x43, 0x81, 0x11, 0x29, 0x41});
    // Suits come in descending code (0x8x, then 0x4x, then 0x2x) with 0x1x last, and ranks ascend
    // within a suit, so 0x41 comes before 0x43.
    Sort(c, 0, 5);
    EXPECT_EQ(values(0, 0, 4), (std::vector<int16_t>{0x81, 0x41, 0x43, 0x29, 0x11}));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(c.st.shared.custom(0).mj(k).image, 100 + k) << "slots stay";

    // A range after melds, leaving the just-drawn last entry alone.
    setHand(2, 3, {0x15, 0x87, 0x83, 0x22, 0x11});
    // With First 3, Sort(c, 2, 4) orders entries 3 to 6 and leaves entry 7 (0x11) outside the
    // range.
    Sort(c, 2, 4);
    EXPECT_EQ(values(2, 3, 7), (std::vector<int16_t>{0x83, 0x87, 0x22, 0x15, 0x11}));

    setHand(1, 0, {0x29, 0x11});
    // A count of 0 or 1 leaves the entries as they are.
    Sort(c, 1, 0);
    Sort(c, 1, 1);
    EXPECT_EQ(values(1, 0, 1), (std::vector<int16_t>{0x29, 0x11}));
}

// Which slots Sort gives pictures, and which pictures: each slot is cleared
// first, so a slot that Sort leaves alone stays without a picture.
TEST_F(HandHelpersTest, SortPicturesTheSlots) {
    MainForm form(c);
    InitPicIds(c);
    // Slots 100 to 105 are loaded so that they exist on the form before Sort paints them.
    for (int slot = 100; slot <= 105; ++slot) form.MJ_Image.Load(slot);
    auto clear = [&] { for (int s = 100; s <= 105; ++s) form.MJ_Image(s).clearPicture(); };
    auto pictureOf = [&](int slot) { return form.MJ_Image(slot).Picture(); };
    // Picture resources are numbered from 201, and the two compared here must differ, or the check
    // for each entry could not tell neighbouring pictures apart.
    ASSERT_FALSE(GetResGif(c, 201 + 144, "GIF").isNull());
    ASSERT_NE(GetResGif(c, 201 + 144, "GIF"), GetResGif(c, 201 + 145, "GIF"));

    struct Case { int side; int16_t lockedTile; std::vector<int16_t> hand; int n;
                  std::vector<int> wantPictures; };  // per entry; -1 no picture given
    // Each wanted value is the offset from 201 of the picture Sort must set; the own side uses the
    // block from 144, sides 2 and 3 the blocks from 72 and 108. In the second case, sorting 0x41
    // 0x81 0x43 gives 0x81 0x41 0x43: entries 0 and 1 changed and get pictures, entry 2 did not
    // and stays empty.
    const Case cases[] = {
        // During the deal every slot of the own hand gets its large picture.
        {0, -1, {0x43, 0x81, 0x11}, 3, {144 + 27, 144 + 20, 144 + 0}},
        // After the deal only the entries whose tile changed.
        {0, 1, {0x41, 0x81, 0x43}, 3, {144 + 27, 144 + 18, -1}},
        {0, 1, {0x29}, 1, {-1}},
        {0, 1, {0x81, 0x41, 0x12}, 2, {-1, -1, -1}},
        // Other sides: always every slot, in the side's block.
        {2, 1, {0x15, 0x87}, 2, {72 + 33, 72 + 4}},
        {3, -1, {0x22}, 1, {108 + 10}},
    };
    for (const auto& k : cases) {
        // Slots are emptied before each case, so a slot Sort skipped shows a null picture.
        clear();
        // LockedTile -1 is the deal case, in which every own slot is painted; with other values
        // only entries whose tile changed are repainted.
        c.st.table.LockedTile = k.lockedTile;
        c.st.shared.custom(k.side).First = 0;
        for (size_t i = 0; i < k.hand.size(); ++i) {
            c.st.shared.custom(k.side).mj(int(i)).value = k.hand[i];
            c.st.shared.custom(k.side).mj(int(i)).image = static_cast<int16_t>(100 + i);
        }
        Sort(c, k.side, k.n);
        for (size_t i = 0; i < k.wantPictures.size(); ++i) {
            const int want = k.wantPictures[i];
            if (want < 0) {
                EXPECT_TRUE(pictureOf(100 + int(i)).isNull()) << "side " << k.side << " entry " << i;
            } else {
                EXPECT_EQ(pictureOf(100 + int(i)), GetResGif(c, 201 + want, "GIF"))
                    << "side " << k.side << " entry " << i;
            }
        }
    }
}

TEST_F(HandHelpersTest, SortAfterTingPutsLiftedTilesDown) {
    MainForm form(c);
    // Slot 101 starts 10 pixels above the others, as a lifted tile would.
    for (int slot = 100; slot <= 103; ++slot) form.MJ_Image.Load(slot).setTop(slot == 101 ? 590 : 600);
    setHand(0, 0, {0x13, 0x12, 0x11, 0x14});
    // HandTop is the row that Sort puts lifted tiles back to once TingOn is set; before that, the
    // lifted tile keeps its place.
    c.st.shared.custom(0).HandTop = 600;
    c.st.table.LockedTile = 1;

    Sort(c, 0, 4);
    EXPECT_EQ(form.MJ_Image(101).Top(), 590) << "without ting a lifted tile stays";
    c.st.table.TingOn = true;
    Sort(c, 0, 4);
    for (int slot = 100; slot <= 103; ++slot) EXPECT_EQ(form.MJ_Image(slot).Top(), 600) << slot;
}

TEST_F(HandHelpersTest, SortOutsideTheEntriesFaults) {
    // With First 15 and three entries, a count of 4 reaches past the entries, and side 4 is
    // rejected too; both throw.
    setHand(0, 15, {0x11, 0x12, 0x13});
    EXPECT_THROW(Sort(c, 0, 4), RuntimeFault);
    EXPECT_THROW(Sort(c, 4, 1), RuntimeFault);
}

TEST_F(HandHelpersTest, FindTileInHand) {
    setHand(0, 3, {0x11, 0x12, 0x13});  // slots 103..105 concealed
    c.st.shared.custom(0).mj(0).image = 50;  // a meld entry
    c.st.shared.custom(0).mj(4).image = 50;  // and the concealed entry 4: only that one counts
    struct Case { int slot; int16_t entry; };
    // Slots 103 to 105 belong to concealed entries 3 to 5 and give those entries; slot 50 is
    // shared by meld entry 0 and concealed entry 4, and only entry 4 is found; a slot of no
    // concealed entry gives -1.
    const Case cases[] = {{103, 3}, {105, 5}, {50, 4}, {100, -1}, {106, -1}, {-1, -1}};
    for (const auto& k : cases) {
        EXPECT_EQ(FindTileInHand(c, k.slot), k.entry) << k.slot;
        EXPECT_EQ(IsTileInHand(c, k.slot), k.entry >= 0) << k.slot;
    }
}

TEST_F(HandHelpersTest, MinPositive) {
    struct Case { std::array<int32_t, 4> money; int32_t want; };
    // Zero and negative balances are skipped; with no positive balance the answer is 0.
    const Case cases[] = {{{0, 300, 200, -5}, 200}, {{0, 0, 0, 0}, 0}, {{-1, -2, 0, -3}, 0},
                          {{7, 300, 200, 9}, 7}, {{0, 0, 0, 5}, 5}};
    for (const auto& k : cases) {
        for (int i = 0; i < 4; ++i) c.st.dispatch.SeatMoney(i) = k.money[i];
        EXPECT_EQ(MinPositive(c), k.want);
    }
}

TEST_F(HandHelpersTest, AddWrappedText) {
    struct Case { QString text; int width; QStringList lines; };
    // Each line ends in a space, and a NUL ends the text, so nothing after it is shown. The width
    // counts GBK bytes, and a character is added while the line is shorter than the width: 'abc'
    // is 3 bytes, '中' makes it 5, then the line breaks. A width of 0 or 1 still puts one character
    // on each line.
    const Case cases[] = {
        {"", 44, {}},
        {QString(QChar(0)) + "abc", 44, {}},
        {"abc" + QString(QChar(0)) + "def", 44, {"abc "}},
        {"abcdef", 4, {"abcd ", "ef "}},
        {"abc", 0, {"a ", "b ", "c "}},
        {"abc", 1, {"a ", "b ", "c "}},
        {QString(44, 'x') + "y", 44, {QString(44, 'x') + ' ', "y "}},
        {"中文字", 4, {"中文 ", "字 "}},
        {"abc中d", 4, {"abc中 ", "d "}},  // a double-byte character at the last column passes the width
    };
    for (const auto& k : cases) {
        QListWidget list;
        AddWrappedText(list, k.text, k.width);
        QStringList got;
        for (int i = 0; i < list.count(); ++i) got << list.item(i)->text();
        EXPECT_EQ(got, k.lines) << k.text.toStdString() << " / " << k.width;
    }
}

TEST_F(HandHelpersTest, WaitsRunTimersButDelayDoesNot) {
    int ticks = 0;
    // A 30 ms timer on the test clock; the waits below count its ticks.
    Timer t(c.clock(), 30, [&] { ++ticks; });
    t.setEnabled(true);

    // A zero wait neither moves the clock nor runs the timer.
    WaitMs(c, 0);
    EXPECT_EQ(clock().now(), 0);
    EXPECT_EQ(ticks, 0);

    // 100 ms covers the ticks at 30, 60 and 90 ms: 3 in all.
    WaitMs(c, 100);
    EXPECT_EQ(clock().now(), 100);
    EXPECT_EQ(ticks, 3);

    // Delay takes seconds: 0.4 moves the clock 400 ms, from 100 to 500, without running the timer.
    Delay(c, 0.4f);
    EXPECT_EQ(clock().now(), 500);
    EXPECT_EQ(ticks, 3) << "nothing runs inside Delay";

    ticks = 0;
    t.setEnabled(false);
    t.setInterval(1);
    t.setEnabled(true);
    const int64_t start = clock().now();
    // With a 1 ms interval, WaitTimer(c, 0) still advances the clock and lets the timer fire at
    // least once.
    WaitTimer(c, 0);
    EXPECT_GT(clock().now(), start) << "WaitTimer(0) lets the clock move";
    EXPECT_GE(ticks, 1);

    const int64_t start2 = clock().now();
    WaitTimer(c, 0.25f);
    // 0.25 s asks for 250 ms; the clock ends more than 250 and at most 260 ms later, an overshoot
    // of at most 10 ms.
    EXPECT_GT(clock().now() - start2, 250);
    EXPECT_LE(clock().now() - start2, 260);
}
