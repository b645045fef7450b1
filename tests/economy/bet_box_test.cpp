// The bet box: room limits, the saved bet per account, the re-applied bet,
// the command-93 frame and the box's own corrections.
#include <QFileInfo>

#include "economy_fixture.h"
#include "shared/ini_file.h"

namespace lanyu::test {
namespace {

// rooms() keeps an empty row 0 ahead of the given rows. level() writes room_info so that the level
// sits in its third byte. userKey() reads one key from the [user] section of userinfo.ini.
class BetBoxTest : public EconomyTest {
protected:
    void rooms(std::vector<RoomChipRec> rows) {
        c.st.match.RoomChip.items.assign(1, RoomChipRec{});
        for (auto& r : rows) c.st.match.RoomChip.items.push_back(r);
    }
    // For example, level 258 gives 258 * 65536 + 17 = 0x01020011, whose third byte is 2. This is
    // why the 258 case in RoomBetLimits finds row "2", a limit of 499.
    void level(int lvl) { c.st.shared.Detail(0).room_info = double(lvl) * 65536 + 17; }
    void userinfo(const QByteArray& text) { writeProgramFile("userinfo.ini", text); }
    QString userKey(const QString& key) {
        classIniFile ini;
        ini.INIFileName(c.folders().readableFile("userinfo.ini"));
        return ini.GetIniKey("user", key);
    }
};

// The level is matched against the row names, and "other" catches a level that no row names. No
// rows at all give 99, and a level 0 with no matching row also gives 99.
TEST_F(BetBoxTest, RoomBetLimits) {
    const std::vector<RoomChipRec> usual = {{"1", 99}, {"2", 499}, {"other", 99}};
    struct Case {
        int level;
        std::vector<RoomChipRec> rows;
        int32_t limit;
    };
    const Case cases[] = {
        {2, usual, 499},
        {5, usual, 99},               // the "other" row
        {2, {}, 99},                  // no table at all
        {0, {{"other", 150}}, 150},   // level 0 matches the first row reading 0
        {0, {{"3", 7}}, 99},          // level 0 without a row reading 0
        {4, {{"1", 10}, {"2", 20}}, 0},  // no match and no "other": worked out again later
        {258, usual, 499},            // the level is the third byte of the room code
    };
    // Each case rebuilds the rows and the level before GetRoomMaxChip, so no limit carries over
    // from the case before.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        rooms(k.rows);
        level(k.level);
        GetRoomMaxChip(c);
        EXPECT_EQ(c.st.economy.bets.MaxChip, k.limit);
    }
}

// Op 3 goes to byte 16. Goods id 3 is written little-endian in bytes 17 to 20. Count 300, which is
// 0x012C, is written little-endian from byte 21, giving 0x2C and 0x01.
TEST_F(BetBoxTest, BetFrameByteForByte) {
    Send93(c, 3, 3, 300);
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    Frame expected{};
    expected[3] = 93;
    expected[16] = 3;
    expected[17] = 0x03;
    expected[21] = 0x2C;
    expected[22] = 0x01;
    EXPECT_EQ(frames[0], expected);
}

// With no file the bet is 1. Otherwise it is the chipN of the entry whose usernameN matches the
// local name zhang3, so 7 here.
TEST_F(BetBoxTest, SavedBetIsReadSavedAndAppended) {
    EXPECT_EQ(LoadUserChip(c), 1) << "no file";
    userinfo("[user]\r\nnum=2\r\nusername1=li4\r\nchip1=3\r\nusername2=zhang3\r\nchip2=7\r\n");
    EXPECT_EQ(LoadUserChip(c), 7);

    // Saving rewrites only zhang3's chip2, so chip1 and num stay as they were.
    SaveUserChip(c, 9);
    EXPECT_EQ(LoadUserChip(c), 9);
    EXPECT_EQ(userKey("chip1"), "3") << "only the account's own entry changes";
    EXPECT_EQ(userKey("num"), "2");

    // A name that no entry holds loads as 1. Saving under that name appends entry num + 1 and
    // raises num to 3. No .tmp file is left beside userinfo.ini.
    c.st.shared.custom(0).name = toGbk("青竹客");
    EXPECT_EQ(LoadUserChip(c), 1) << "an account not in the file";
    SaveUserChip(c, 4);
    EXPECT_EQ(userKey("num"), "3");
    EXPECT_EQ(userKey("username3"), "青竹客");
    EXPECT_EQ(userKey("chip3"), "4");
    EXPECT_EQ(LoadUserChip(c), 4);
    EXPECT_FALSE(QFileInfo::exists(c.folders().writableFile("userinfo.ini") + ".tmp"));
}

// A chip of 0, a negative chip or a non-number loads as 1. 40000 is capped at 32767, and 12 is
// kept as written.
TEST_F(BetBoxTest, SavedBetOutOfRangeOrFileBeyondBounds) {
    struct Case {
        const char* chip;
        int16_t bet;
    };
    for (const Case& k : {Case{"0", 1}, Case{"-5", 1}, Case{"abc", 1}, Case{"40000", 32767}, Case{"12", 12}}) {
        userinfo(QByteArray("[user]\nnum=1\nusername1=zhang3\nchip1=") + k.chip + "\n");
        EXPECT_EQ(LoadUserChip(c), k.bet) << k.chip;
    }
    // A count no client writes: the file is read as far as it is sane and never rewritten.
    const QByteArray strange = "[user]\nnum=99999999\nusername1=zhang3\nchip1=5\n";
    // With num at 99999999, even entry 1's matching name loads as 1. Saving leaves the file byte
    // for byte as it was.
    userinfo(strange);
    EXPECT_EQ(LoadUserChip(c), 1);
    SaveUserChip(c, 8);
    QFile file(c.folders().readableFile("userinfo.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), strange);
}

// When the saved 7 is more than the count owned, the box gets 1; when none are owned, it gets 0
// and nothing is sent. Otherwise it gets 7. The order 3, 3, box is sent when forced or when the
// box text changed.
TEST_F(BetBoxTest, ApplyChipBetPutsTheSavedBetWithinTheCigarettesOwned) {
    userinfo("[user]\nnum=1\nusername1=zhang3\nchip1=7\n");
    struct Case {
        int32_t owned;
        bool force;
        const char* before;
        const char* box;
        int32_t sent;  // 0 none
    };
    const Case cases[] = {
        {5, true, "3", "1", 1},     // saved 7 > owned 5
        {0, true, "3", "0", 0},     // nothing owned: nothing sent
        {9, true, "7", "7", 7},     // forced: sent unchanged
        {20, false, "7", "7", 0},   // not forced and unchanged
        {20, false, "2", "7", 7},   // not forced but changed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.owned << " " << k.force << " " << k.before);
        cigarettes(0, k.owned);  // no price: the purchase panel stays shut
        f().Txt_chip.setText(k.before);
        // This drains the ring, so only the frames from ApplyChipBet are counted below.
        sent();
        ApplyChipBet(c, k.force);
        EXPECT_EQ(f().Txt_chip.text(), k.box);
        const auto frames = sent();
        if (k.sent == 0) {
            EXPECT_TRUE(frames.empty());
        } else {
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ(OrderOf(frames[0]), (Order{3, 3, k.sent}));
        }
    }
}

// SkipChipApply swallows exactly one reapply and is cleared by it, so the next reapply sends its
// frame.
TEST_F(BetBoxTest, ReapplyIsSkippedOnceAfterALoweredCount) {
    cigarettes(0, 9);
    f().Txt_chip.setText("4");
    sent();
    c.st.economy.bets.SkipChipApply = true;
    ReapplyChipBet(c, true);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(c.st.economy.bets.SkipChipApply);
    ReapplyChipBet(c, true);
    EXPECT_EQ(sent().size(), 1u);
}

// With room row "1" at level 1, the limit is 5. Plus stops at 5 and minus stops at 1.
TEST_F(BetBoxTest, PlusMinusAndApplyButtons) {
    cigarettes(200, 50);
    coins(10000);
    rooms({{"1", 5}});
    level(1);
    f().Txt_chip.setText("4");
    Img_add_bt_Click(c);
    EXPECT_EQ(f().Txt_chip.text(), "5");
    Img_add_bt_Click(c);
    EXPECT_EQ(f().Txt_chip.text(), "5") << "never above the room's limit";
    f().Txt_chip.setText("1");
    Img_reduce_bt_Click(c);
    EXPECT_EQ(f().Txt_chip.text(), "1");

    // Applying sends the order, disables the button, sets its Tag to "2" and saves 3 as the
    // account's bet.
    f().Txt_chip.setText("3");
    sent();
    Img_chip_bt_Click(c);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_FALSE(f().Img_chip_bt.Enabled());
    EXPECT_EQ(f().Img_chip_bt.Tag, "2");
    EXPECT_EQ(LoadUserChip(c), 3);

    // A bet the cigarettes do not cover is ignored without a word.
    f().Img_chip_bt.setEnabled(true);
    cigarettes(200, 2);
    c.st.economy.bets.MaxChip = 5;
    // The blocker keeps the box's own correction from running, so "3" stays in the box while only
    // 2 cigarettes are owned.
    QSignalBlocker quiet(&f().Txt_chip);
    f().Txt_chip.setText("3");
    Img_chip_bt_Click(c);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(f().Img_chip_bt.Enabled());
}

TEST_F(BetBoxTest, BetBoxCorrectsWhatIsTyped) {
    cigarettes(200, 500);
    coins(10000);
    rooms({{"1", 99}});
    level(1);
    struct Case {
        const char* typed;
        const char* box;
    };
    for (const Case& k : {Case{"150", "99"}, Case{"12.7", "12"}, Case{"abc", "0"}, Case{"-3", "1"}, Case{"7x", "7"}}) {
        f().Txt_chip.setText("2");
        f().Txt_chip.setText(k.typed);
        EXPECT_EQ(f().Txt_chip.text(), k.box) << k.typed;
        EXPECT_FALSE(f().Pic_buy.Visible()) << k.typed;
    }
}

// Both 150 and 5 end at the 5 owned. Reaching that count opens the purchase panel with 1 to buy.
// The 9800 shown is 200 under the 10000 coins.
TEST_F(BetBoxTest, BetReachingTheCigarettesOwnedOpensThePurchasePanel) {
    cigarettes(200, 5);
    coins(10000);
    rooms({{"1", 99}});
    level(1);
    for (const char* typed : {"150", "5"}) {
        f().Pic_buy.setVisible(false);
        f().Txt_chip.setText("1");
        f().Txt_chip.setText(typed);
        EXPECT_EQ(f().Txt_chip.text(), "5") << typed;
        EXPECT_TRUE(f().Pic_buy.Visible()) << typed;
        EXPECT_EQ(f().Txt_buy_num.text(), "1");
        EXPECT_EQ(f().Lb_buy_all.Caption(), "合计：200");
        EXPECT_EQ(f().Lb_buy_my.Caption(), "可用金额：9800金");
    }
    // Owning none, even an empty box opens the purchase panel.
    cigarettes(200, 0);
    f().Pic_buy.setVisible(false);
    f().Txt_chip.setText("");
    EXPECT_EQ(f().Txt_chip.text(), "0") << "owning none, an empty box shows 0";
    EXPECT_TRUE(f().Pic_buy.Visible());
}

// Each click flips the rules panel. Its text is five rules joined by four CRLFs.
TEST_F(BetBoxTest, RulesPanelTogglesWithItsText) {
    EXPECT_FALSE(f().Pic_chipinfo.Visible());
    Img_yan_Click(c);
    EXPECT_TRUE(f().Pic_chipinfo.Visible());
    const QString text = f().lb_chipinfo.Caption();
    EXPECT_TRUE(text.startsWith("1.系统默认下注为1支香烟，玩家可以更改默认下注数，下局生效；\r\n2."));
    EXPECT_TRUE(text.endsWith("\r\n5.每支香烟价值：南方200金币，北方300金币。"));
    EXPECT_EQ(text.count("\r\n"), 4);
    Img_yan_Click(c);
    EXPECT_FALSE(f().Pic_chipinfo.Visible());
}

// Hovering sets the add button's Tag to "1". Moving over the prize picture resets it to "0" but
// leaves the applied button's "2".
TEST_F(BetBoxTest, HoverPicturesComeAndGo) {
    f().Img_add_bt.MouseMove(0, 0, 1, 1);
    EXPECT_EQ(f().Img_add_bt.Tag, "1");
    f().Img_chip_bt.setEnabled(false);
    f().Img_chip_bt.Tag = "2";
    f().Img_chip_bt.MouseMove(0, 0, 1, 1);
    EXPECT_EQ(f().Img_chip_bt.Tag, "2") << "no hover while a bet is applied";
    Pic_prize_MouseMove(c);
    EXPECT_EQ(f().Img_add_bt.Tag, "0");
    EXPECT_EQ(f().Img_chip_bt.Tag, "2");
}

}  // namespace
}  // namespace lanyu::test
