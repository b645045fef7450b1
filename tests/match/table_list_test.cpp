// Command 47: the players of a match table.
#include "match/match_fixture.h"

namespace lanyu::test {
namespace {

using TableListTest = MatchTest;

// A command 47 with the number and up to four (name, score, place) records.
WireFrame tableList(uint32_t number, int n, std::vector<std::tuple<QByteArray, uint32_t, uint32_t>> players) {
    // Layout: the number at 16, the value 7 at 20 and the player count at 24, then 28-byte records
    // from 28 with the name bytes at +0, the score at +20 and the place at +24.
    WireFrame f = matchFrame(47);
    putLe32(f, 16, number);
    putLe32(f, 20, 7);
    putLe32(f, 24, static_cast<uint32_t>(n));
    for (size_t k = 0; k < players.size(); ++k) {
        // Worked: record k starts at 28 + 28k, so the fourth record (k = 3) starts at 112 and ends
        // at 139.
        const int base = 28 + 28 * static_cast<int>(k);
        putBytes(f, base, std::get<0>(players[k]));
        putLe32(f, base + 20, std::get<1>(players[k]));
        putLe32(f, base + 24, std::get<2>(players[k]));
    }
    return f;
}

class TableListFixture : public TableListTest {
protected:
    // Fills every seat, name and the message count, so the checks can tell whether a frame emptied
    // them.
    void seatEveryone() {
        seatAt(1);
        for (int s = 0; s <= 3; ++s) c.st.net.SeatName(s) = "p";
        c.st.dispatch.SeatMsgCount = 3;
    }
    // True only if all four seats are 0, all four names are empty and the seat message count is
    // back at 0.
    bool seatsEmptied() const {
        for (int s = 0; s <= 3; ++s)
            if (c.st.shared.custom(s).seat != 0 || !c.st.net.SeatName(s).isEmpty()) return false;
        return c.st.dispatch.SeatMsgCount == 0;
    }
};

TEST_F(TableListFixture, StoresThePlayersShowsTheNumberAndEmptiesTheSeats) {
    const QByteArray sixteen = "abcdefghijklmnop";
    seatEveryone();
    // Covers a 16-byte name with no zero after it, a name whose first byte is zero, and two high
    // bytes that are read one character per byte.
    dispatch(tableList(321, 4,
                       {{"zhang3", 1500, 1}, {sixteen, 0, 2}, {QByteArray(1, '\0') + "x", 9, 3}, {"\xC0\xEE", 7, 4}}));
    const auto& names = c.st.match.MatchNames;
    EXPECT_EQ(names(0).username, "zhang3");
    EXPECT_EQ(names(0).match_score, 1500);
    EXPECT_EQ(names(0).match_sort, 1);
    EXPECT_EQ(names(1).username, "abcdefghijklmnop");  // 16 bytes without a zero taken whole
    EXPECT_EQ(names(2).username, "");                  // a first byte of 0 is an empty name
    EXPECT_EQ(names(3).username, QString::fromLatin1("\xC0\xEE"));  // one character per byte
    EXPECT_EQ(form->lbl_matchinfo(2).Caption(), "321");
    EXPECT_TRUE(seatsEmptied());

    // Fewer players leave the later entries as they were; none still empties the seats.
    seatEveryone();
    // Two players overwrite entries 0 and 1 only. Entries 2 and 3 keep score 9 and place 4 from
    // the first frame.
    dispatch(tableList(5, 2, {{"li4", 10, 2}, {"wang5", 20, 1}}));
    EXPECT_EQ(names(0).username, "li4");
    EXPECT_EQ(names(1).username, "wang5");
    EXPECT_EQ(names(2).match_score, 9);
    EXPECT_EQ(names(3).match_sort, 4);
    seatEveryone();
    // A count of 0 still sets the number label and empties the seats, but the stored names stay.
    dispatch(tableList(0, 0, {}));
    EXPECT_EQ(names(0).username, "li4");
    EXPECT_EQ(form->lbl_matchinfo(2).Caption(), "0");
    EXPECT_TRUE(seatsEmptied());
}

// A valid command 47 changes neither the keep-alive timer nor TableWait.
TEST_F(TableListFixture, LeavesTheKeepAliveAndTableWaitAlone) {
    c.st.net.TimerKeepAlive->setEnabled(true);
    c.st.dispatch.TableWait = true;
    dispatch(tableList(1, 1, {{"a", 1, 1}}));
    EXPECT_TRUE(c.st.net.TimerKeepAlive->enabled());
    EXPECT_TRUE(c.st.dispatch.TableWait);
}

TEST_F(TableListFixture, AMalformedFrameIsDroppedWhole) {
    struct Case { const char* what; WireFrame f; };
    // Each case breaks one rule: more than four players, a count that is negative as a signed
    // value, a number above 32767, a negative score, or a negative place. The bad place sits in
    // the second record, so every record must be checked before any is stored.
    const Case cases[] = {
        {"five players", tableList(1, 5, {{"a", 1, 1}})},
        {"negative count", tableList(1, 0xFFFFFFFFu, {})},
        {"number above 32767", tableList(40000, 1, {{"a", 1, 1}})},
        {"negative score", tableList(1, 1, {{"a", 0x80000000u, 1}})},
        {"negative place", tableList(1, 2, {{"a", 1, 1}, {"b", 1, 0xFFFFFFFEu}})},
    };
    // Stores "kept" with number 9 first, so each rejected frame can be shown to leave the names,
    // the label and the seats unchanged.
    dispatch(tableList(9, 1, {{"kept", 4, 4}}));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        seatEveryone();
        dispatch(k.f);
        EXPECT_EQ(c.st.match.MatchNames(0).username, "kept");
        EXPECT_EQ(form->lbl_matchinfo(2).Caption(), "9");
        EXPECT_FALSE(seatsEmptied());
    }
}

}  // namespace
}  // namespace lanyu::test
