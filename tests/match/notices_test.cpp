// The server's match list (82), next rounds (83), sign-up counts (87),
// multipliers (88), champions (89), the sign-up window (90), notices (93).
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "match/round_fixture.h"

namespace lanyu::test {
namespace {

class NoticesTest : public RoundTest {
protected:
    // One list record: id, start seconds, duration and prize base.
    struct Listed {
        int32_t id;
        uint32_t start;
        int32_t duration;
        int16_t base;
    };
    // Command 82 puts the count at byte 16 and 14-byte records from 17. Each record holds id,
    // start and duration as 32-bit values and the base as 16-bit, so the second record starts at
    // 31.
    static WireFrame listFrame(std::initializer_list<Listed> list) {
        WireFrame f = matchFrame(82);
        f[16] = static_cast<uint8_t>(list.size());
        int k = 0;
        for (const Listed& e : list) {
            const int at = 17 + 14 * k++;
            putLe32(f, at, static_cast<uint32_t>(e.id));
            putLe32(f, at + 4, e.start);
            putLe32(f, at + 8, static_cast<uint32_t>(e.duration));
            putLe16(f, at + 12, static_cast<uint16_t>(e.base));
        }
        return f;
    }
    static WireFrame nextFrame(uint32_t start, int32_t duration) {
        // A next-round notice for the fixture's match, with the duration at byte 24.
        WireFrame f = roundFrame(83, kId, static_cast<int32_t>(start));
        putLe32(f, 24, static_cast<uint32_t>(duration));
        return f;
    }
};

TEST_F(NoticesTest, AMatchListReplacesTheWholeOldOne) {
    entry().MyPlace = 3;
    entry().SortList = {{}, {"甲", 1}};
    // The new list drops the old entry with its place and ranking. Each new entry gets one-row
    // ranking and prize tables.
    dispatch(listFrame({{11, 3600 * 9, 1800, 2}, {12, 0x80000000u, 600, 0}}));
    MatchState& m = c.st.match;
    ASSERT_EQ(m.CurMatchNum, 2);
    const MatchEntry& a = m.CurMatch(1);
    EXPECT_EQ(a.CId, 11);
    EXPECT_EQ(a.StratTime, "09:00:00");
    EXPECT_EQ(a.CDuration, 1800);
    EXPECT_EQ(a.CStrDuration, TimeNumToStr(1800, false));
    EXPECT_EQ(a.CPrizeBase, 2);
    EXPECT_EQ(a.MyPlace, 0);
    EXPECT_EQ(a.SortList.size(), 1u);
    EXPECT_EQ(a.CPrize.rowCount(), 1);
    EXPECT_EQ(a.EndPrize.rowCount(), 1);
    EXPECT_TRUE(m.CurMatch(2).StratTime.isEmpty());  // top byte 0x80: no round
    EXPECT_EQ(m.CurMatch(2).CDuration, 600);

    // A shorter list shrinks the table as well, to upper bound 1.
    dispatch(listFrame({{13, 60, 60, 1}}));
    ASSERT_EQ(m.CurMatchNum, 1);
    EXPECT_EQ(m.CurMatch(1).CId, 13);
    EXPECT_EQ(m.CurMatch.ubound(), 1);
}

TEST_F(NoticesTest, AnEmptyListOrOneWithoutConfigurationSwitchesTheFeatureOff) {
    MatchState& m = c.st.match;
    auto reset = [&] {
        m.MatchCfgOK = true;
        m.MatchListOK = true;
        m.MatchCfgUrl = "http://127.0.0.1/m.xml";
        m.Md5_Server = "00";
    };
    // Case 0 sends an empty list, case 1 has no configuration address, and case 2 has the
    // configuration not ready. Each clears all three flags and keeps the old list.
    for (int k = 0; k < 3; ++k) {
        reset();
        WireFrame f = listFrame({{11, 60, 60, 1}});
        if (k == 0) f[16] = 0;
        if (k == 1) m.MatchCfgUrl.clear();
        if (k == 2) m.MatchCfgOK = false;
        dispatch(f);
        EXPECT_FALSE(m.MatchCfgOK) << k;
        EXPECT_FALSE(m.MatchListOK) << k;
        EXPECT_FALSE(m.MatchCfgLoading) << k;
        EXPECT_EQ(entry().CId, kId) << k;  // the old list stays
    }
    reset();
    WireFrame tooLong = listFrame({{11, 60, 60, 1}});
    // A count of 19 drops the frame without switching the feature off.
    tooLong[16] = 19;
    dispatch(tooLong);
    EXPECT_EQ(entry().CId, kId);
    EXPECT_TRUE(m.MatchCfgOK);
}

TEST_F(NoticesTest, TheNextRoundWaitsWhileARoundRunsAndIsPromotedOtherwise) {
    MatchState& m = c.st.match;
    MatchEntry& e = entry();
    e.CSignNum = 9;
    e.CPstate = 1;
    // While a round runs, the notice is only stored as the next round, and the run flag is
    // cleared.
    m.MatchRunFlag = 1;
    dispatch(nextFrame(kStart + 3600, 900));
    EXPECT_EQ(e.StratTime, "20:00:00");
    EXPECT_EQ(e.NextTime, "21:00:00");
    EXPECT_EQ(e.NextDuration, 900);
    EXPECT_EQ(m.MatchRunFlag, 0);

    // With no round running, the notice replaces the current round. It clears the next round, the
    // sign-ups and CPstate, and rebuilds the prize line.
    dispatch(nextFrame(kStart + 7200, 600));
    EXPECT_EQ(e.StratTime, "22:00:00");
    EXPECT_EQ(e.CDuration, 600);
    EXPECT_EQ(e.CStrDuration, TimeNumToStr(600, false));
    EXPECT_TRUE(e.NextTime.isEmpty());
    EXPECT_EQ(e.NextDuration, 0);
    EXPECT_EQ(e.CSignNum, 0);
    EXPECT_EQ(e.CPstate, 0);
    EXPECT_EQ(e.CPrize.cell(1, 0), "100金币+10个翡翠");

    dispatch(nextFrame(0x80000000u, 600));  // no next round: no current one either
    EXPECT_TRUE(e.StratTime.isEmpty());

    m.MatchCfgOK = false;
    m.MatchListOK = true;
    // Without configuration, a notice clears MatchListOK and sets no round.
    dispatch(nextFrame(kStart, 600));
    EXPECT_FALSE(m.MatchListOK);
    EXPECT_TRUE(e.StratTime.isEmpty());
}

TEST_F(NoticesTest, SignUpCountsAndMultipliersChangeOnlyTheCurrentRound) {
    MatchEntry& e = entry();
    WireFrame count = roundFrame(87);
    // Command 87 puts the count at 24 and a 32-bit value at 26. A value of 6 makes the prize
    // line's jade count 60.
    putLe16(count, 24, 37);
    putLe32(count, 26, 6);
    dispatch(count);
    EXPECT_EQ(e.CSignNum, 37);
    EXPECT_EQ(e.CPrize.cell(1, 0), "100金币+60个翡翠");

    // A notice for a start 60 seconds later than the current round changes nothing.
    WireFrame other = roundFrame(87, kId, kStart + 60);
    putLe16(other, 24, 99);
    putLe32(other, 26, 9);
    dispatch(other);
    EXPECT_EQ(e.CSignNum, 37);
    EXPECT_EQ(e.CPrize.cell(1, 0), "100金币+60个翡翠");

    WireFrame mult = roundFrame(88);
    // Command 88's multiplier at 24 rescales the line: 12 gives 120.
    putLe32(mult, 24, 12);
    dispatch(mult);
    EXPECT_EQ(e.CPrize.cell(1, 0), "100金币+120个翡翠");
    WireFrame multOther = roundFrame(88, kId, kStart + 60);
    putLe32(multOther, 24, 1);
    dispatch(multOther);
    EXPECT_EQ(e.CPrize.cell(1, 0), "100金币+120个翡翠");
}

TEST_F(NoticesTest, AChampionIsRecordedAndAnnounced) {
    MatchEntry& e = entry();
    WireFrame f = roundFrame(89, kId, kStart - 3600);
    // The champion's name starts at byte 24 and the prize at byte 56.
    putText(f, 24, "雀神");
    putText(f, 56, "500金币");
    dispatch(f);
    // The notice for the round an hour earlier flags the entry, records the last round and
    // announces it in chat. It also adds the finished row.
    EXPECT_TRUE(e.CLastFlg);
    EXPECT_EQ(e.LStratTime, "19:00:00");
    EXPECT_EQ(e.LChampName, "雀神");
    EXPECT_EQ(e.LChampPrize, "500金币");
    EXPECT_EQ(talk(), "冠军(19:00:00)：雀神冠军奖励：500金币下一场比赛开始接受报名!");
    EXPECT_EQ(c.st.match.CurMatchShowNum, 2);  // the round and the finished one

    WireFrame full = roundFrame(89);
    for (int i = 24; i < 55; ++i) full[i] = 'a';
    // A two-byte character starting at byte 55 is read whole into the name, yet the prize is still
    // read from byte 56.
    full[55] = 0xD6;  // a two-byte character takes byte 56 with it
    full[56] = 0xD0;
    full[57] = 'x';
    dispatch(full);
    EXPECT_EQ(e.LChampName, QString(31, u'a') + QStringLiteral("中"));
    EXPECT_EQ(e.LChampPrize, fromGbk(QByteArray("\xD0x")));  // the prize still starts at byte 56
}

TEST_F(NoticesTest, TheSignUpWindowIsKept) {
    WireFrame f = matchFrame(90);
    // Command 90's 32-bit value at 16 becomes the sign-up window in seconds.
    putLe32(f, 16, 300);
    dispatch(f);
    EXPECT_EQ(c.st.match.AutoSignSecs, 300);
    c.st.match.MatchCfgOK = false;  // needs no configuration
    putLe32(f, 16, 120);
    dispatch(f);
    EXPECT_EQ(c.st.match.AutoSignSecs, 120);
}

}  // namespace
}  // namespace lanyu::test
