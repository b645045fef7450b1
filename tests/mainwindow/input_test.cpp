// The local player at the table: clicks on the own tiles, the claim bar and
// its choosers, the table buttons and the hot keys, with what each sends.
#include <QTest>
#include <gtest/gtest.h>

#include "mainwindow/exit_dialogs.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"
#include "table/claims_fixture.h"

namespace lanyu::test {

// Compares every field and all four values, so EXPECT_EQ can check whole vectors of sent frames.
inline bool operator==(const SentClaim& a, const SentClaim& b) {
    return a.cmd == b.cmd && a.seat == b.seat && a.extra == b.extra && std::equal(a.value, a.value + 4, b.value);
}
// Lets gtest print a mismatched frame, with its values in hex.
inline void PrintTo(const SentClaim& s, std::ostream* os) {
    *os << "cmd " << s.cmd << " seat " << s.seat << " extra " << s.extra << std::hex << " values " << s.value[0]
        << " " << s.value[1] << " " << s.value[2] << " " << s.value[3];
}

namespace {

// The suit sits in the high nibble and the face in the low one, so W(5) is 0x45 and T(3) is 0x23.
constexpr int W(int f) { return 0x40 + f; }  // 万
constexpr int T(int f) { return 0x20 + f; }  // 条
// The honour tiles, which also make up the eggs of button 3.
constexpr int kEast = 0x11, kSouth = 0x12, kWest = 0x13, kNorth = 0x14, kRed = 0x15, kGreen = 0x16, kWhite = 0x17;

// Frames as the local seat (bit 4) sends them with the turn token 0x5A.
SentClaim Answer(int op, int a = 0, int b = 0, int d = 0) { return {7, 4, 0x5A, {op, a, b, d}}; }
// A discard goes out as command 2, with the tile ORed with 0x4000 in its last value. Answer builds
// command 7 frames carrying an operation code and up to three tiles.
SentClaim DiscardOf(int tile) { return {2, 4, 0x5A, {0, 0, 0, tile | 0x4000}}; }
// Claim frames carry each tile of the set ORed with 0x2000.
constexpr int M(int tile) { return tile | 0x2000; }

class InputTest : public ClaimTest {
protected:
    // Tests call SetUp again within their case loops to start each case from this state: a hand in
    // play and TurnState 0.
    void SetUp() override {
        ClaimTest::SetUp();
        WireArrayHandlers(c);
        form->show();
        auto& sh = c.st.shared;
        sh.OnTable = true;
        sh.AnNiuOn(2) = true;  // a hand is in play
        sh.TurnState = 0;
    }

    // The hand dealt and shown; the offer of command 6 with these buttons.
    void dealShown(const std::vector<int>& tiles) {
        deal(tiles);
        // Every picture of the local hand is shown, so the clicks and hovers of the tests find
        // shown tiles.
        for (int m = me().First; m < me().First + me().sum; ++m) form->MJ_Image(me().mj(m).image).setVisible(true);
    }
    // Offered buttons get state 2. Buttons 0 to 6 are all shown, but only offered ones are
    // enabled. OperSent and TurnState are reset, and the countdown runs from 9. discardDue decides
    // whether a discard is allowed.
    void offer(std::initializer_list<int> buttons, bool discardDue) {
        auto& sh = c.st.shared;
        sh.OfferState.fill(0);
        for (int b : buttons) sh.OfferState(b) = 2;
        for (int i = 0; i <= 6; ++i) {
            form->Operation(i).setVisible(true);
            form->Operation(i).setEnabled(sh.OfferState(i) == 2);
        }
        sh.OperSent = false;
        sh.TurnState = 0;
        c.st.table.CanDiscard = discardDue;
        c.st.net.CountdownOn = true;
        c.st.net.CountDown = 9;
    }
    Image& tileOf(int entry) { return form->MJ_Image(me().mj(entry).image); }
    // Converts the item's table coordinates to Pic1 pixels, so that QTest clicks land on its
    // middle.
    QPoint centre(const Item& i) {
        return form->Pic1.toPixels(i.Left(), i.Top(), i.Width(), i.Height()).center().toPoint();
    }
    void click(const Item& i, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(&form->Pic1, b, {}, centre(i)); }
    // Counts the hand tiles lifted by ten above HandTop, the height of a hovered or chosen tile.
    int raisedCount() {
        int n = 0;
        for (int m = me().First; m < me().First + me().sum; ++m) n += tileOf(m).Top() == me().HandTop - 10;
        return n;
    }
};

TEST_F(InputTest, ClickOnATileDiscardsPassesOrDoesNothing) {
    struct Case {
        const char* name;
        bool operSent, ting, raised;
        int turnState, allowed;
        Qt::MouseButton button;
        bool onHandTile;
        std::vector<SentClaim> frames;
    };
    // Field order: name, operSent, ting, raised, turnState, allowed, button, onHandTile, frames.
    const Case cases[] = {
        {"own turn: the pass goes first", false, false, false, 0, 0, Qt::LeftButton, true,
         {Answer(1), DiscardOf(W(5))}},
        {"own turn, answer already sent", true, false, false, 0, 0, Qt::LeftButton, true, {DiscardOf(W(5))}},
        {"a right-click discards too", true, false, false, 0, 0, Qt::RightButton, true, {DiscardOf(W(5))}},
        {"after ting a raised allowed tile", true, true, true, 0, 1, Qt::LeftButton, true, {DiscardOf(W(5))}},
        {"after ting a tile not raised", true, true, false, 0, 1, Qt::LeftButton, true, {}},
        {"automatic play has the turn", false, false, false, 3, 0, Qt::LeftButton, true, {}},
        {"right-click off the hand passes", false, false, false, 0, 0, Qt::RightButton, false, {Answer(1)}},
        {"left-click off the hand never passes", false, false, false, 0, 0, Qt::LeftButton, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        dealShown({W(1), W(2), W(5), T(3), T(4)});
        discard(kEast);
        // Picture 60 is set apart from the hand to serve as something clicked off the hand.
        form->MJ_Image(60).Move(300, 300, 36, 50);
        form->MJ_Image(60).setVisible(true);
        // A discard is due only in the cases that click a hand tile.
        offer({6}, k.onHandTile);
        c.st.shared.OperSent = k.operSent;
        c.st.shared.TurnState = static_cast<int16_t>(k.turnState);
        c.st.table.TingOn = k.ting;
        c.st.table.AutoDiscardCount = static_cast<int16_t>(k.allowed);
        c.st.net.TimeoutCount = 2;
        // After sorting, the third tile of {1万, 2万, 5万, 3条, 4条} is 5万.
        const int entry = me().First + 2;  // 5万
        if (k.raised) tileOf(entry).setTop(me().HandTop - 10);
        const int slot = me().mj(entry).image;

        click(k.onHandTile ? tileOf(entry) : form->MJ_Image(60), k.button);

        EXPECT_EQ(sent(), k.frames);
        // The case counts as a discard when its last frame is command 2; the hand then drops from
        // five tiles to four.
        const bool discarded = !k.frames.empty() && k.frames.back().cmd == 2;
        EXPECT_EQ(me().sum, discarded ? 4 : 5);
        if (discarded) {
            EXPECT_EQ(c.st.table.ownMJLock, 1);
            EXPECT_EQ(c.st.table.ownMJLockTile, W(5));
            EXPECT_EQ(c.st.table.MJlp, slot);
            EXPECT_EQ(c.st.shared.TurnState, 2);
            EXPECT_EQ(c.st.net.TimeoutCount, 0);
            EXPECT_FALSE(c.st.net.CountdownOn);
            EXPECT_FALSE(c.st.table.CanDiscard);
            EXPECT_EQ(c.st.table.AutoDiscardCount, 0);
            // The tile lies in the middle of the table; the hand closed up, sorted.
            const Image& lying = form->MJ_Image(slot);
            // The discard lies at (Pic1 width / 15 − W48()) / 2 across, 36 × X() wide rounded.
            EXPECT_DOUBLE_EQ(lying.Left(), (form->Pic1.Width() / 15 - W48()) / 2);
            EXPECT_DOUBLE_EQ(lying.Width(), Nearest(36 * X()));
            EXPECT_EQ(concealed(), (std::vector<int>{W(1), W(2), T(3), T(4)}));
            expectRowInPlace();
        }
        // A lone pass on the own turn leaves the countdown running, since the discard is still
        // due, but hides the pass button.
        if (k.frames.size() == 1 && k.frames[0].cmd == 7) {
            EXPECT_TRUE(c.st.net.CountdownOn) << "on the own turn the discard is still due";
            EXPECT_FALSE(form->Operation(6).Visible());
        }
        if (k.frames.empty()) EXPECT_TRUE(c.st.net.CountdownOn);
    }
}

TEST_F(InputTest, HoverLiftsExactlyOneTileByTen) {
    dealShown({W(1), W(2), W(5), T(3)});
    const int top = me().HandTop;
    // Entry 6 twice, then entry 5: hovering again keeps one tile up, and moving on lowers the old
    // one. The hovered slot's TilePointer becomes 99.
    for (int entry : {4, 6, 6, 5}) {
        QTest::mouseMove(&form->Pic1, centre(tileOf(entry)));
        EXPECT_EQ(tileOf(entry).Top(), top - 10) << entry;
        EXPECT_EQ(raisedCount(), 1) << entry;
        EXPECT_EQ(c.st.mw.TilePointer(me().mj(entry).image), 99);
    }
    // An onlooker, ting on, or no hand in play each stop the lift and leave TilePointer at 0.
    for (auto off : {+[](Client& c) { c.st.mw.SideSee = true; }, +[](Client& c) { c.st.table.TingOn = true; },
                     +[](Client& c) { c.st.shared.AnNiuOn(2) = false; }}) {
        SetUp();
        dealShown({W(1), W(2), W(5), T(3)});
        off(c);
        MJ_Image_MouseMove(c, me().mj(5).image);
        EXPECT_EQ(raisedCount(), 0);
        EXPECT_EQ(c.st.mw.TilePointer(me().mj(5).image), 0);
    }
}

TEST_F(InputTest, AFaceDownMeldTileTurnsUpOnceAfterAWinner) {
    dealShown({W(1), W(2)});
    auto& t = c.st.table;
    Image& meld = form->MJ_Image(80);
    meld.Move(100, 100, 36, 50);
    meld.setVisible(true);
    // Picture 80 gets picture 7; meld 0 records red as its face and 80 as its picture.
    SetMJPicture(c, 80, 7);
    const QImage back = meld.Picture();
    t.MeldCount = 1;
    t.MeldImgA(0) = kRed;
    t.MeldImgB(0) = 80;
    click(meld);
    EXPECT_EQ(meld.Picture(), back) << "nobody has won yet";
    c.st.shared.HuSeat = 2;
    click(meld);
    EXPECT_NE(meld.Picture(), back);
    // MeldImgB becomes -1 once the tile is turned, and no frame goes out for it.
    EXPECT_EQ(t.MeldImgB(0), -1);
    EXPECT_TRUE(sent().empty());
}

// Each claim button, and the option pictures of the choosers, send what the
// table's senders build.
TEST_F(InputTest, ClaimButtonsAndChoosersSendTheClaims) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        int lastDiscard, operMask, button;
        bool discardDue;
        const char* option;  // "" none, else "chi", "gang", "fgang"
        int optionIndex;
        std::vector<SentClaim> frames;
    };
    // Buttons are 0 chi, 1 peng, 2 kong, 3 egg, 4 ting, 5 hu, 6 pass. The operation codes sent are
    // 4, 8, 0x10 for a kong on the discard, 0x20 for a concealed kong, 0x200, 2, 0x80 and 1.
    // Option pictures come in pairs, so chi indexes 2 and 3 both pick option two.
    const Case cases[] = {
        {"peng", {W(3), W(5), W(5), T(1)}, W(5), 0, 1, false, "", 0, {Answer(8, M(W(5)), M(W(5)), M(W(5)))}},
        {"a lone chi", {W(3), W(4), T(1)}, W(5), 0, 0, false, "", 0, {Answer(4, M(W(3)), M(W(4)), M(W(5)))}},
        {"chi, second picture of option two", {W(3), W(4), W(6), W(7)}, W(5), 0, 0, false, "chi", 3,
         {Answer(4, M(W(4)), M(W(6)), M(W(5)))}},
        {"chi, first picture of option two", {W(3), W(4), W(6), W(7)}, W(5), 0, 0, false, "chi", 2,
         {Answer(4, M(W(4)), M(W(6)), M(W(5)))}},
        {"a lone kong on the discard", {W(5), W(5), W(5), T(1)}, W(5), 0x10, 2, false, "", 0,
         {Answer(0x10, M(W(5)), M(W(5)), M(W(5)))}},
        {"the concealed one of two kongs", {W(5), W(5), W(5), T(1), T(1), T(1), T(1), T(9)}, W(5), 0x30, 2, false,
         "gang", 1, {Answer(0x20, M(T(1)), M(T(1)), M(T(1)))}},
        {"a lone egg", {kEast, kSouth, kWest, T(1), T(2)}, 0, 0, 3, true, "", 0,
         {Answer(0x200, M(kEast), M(kSouth), M(kWest))}},
        {"the second of two eggs", {kEast, kSouth, kWest, kRed, kGreen, kWhite}, 0, 0, 3, true, "fgang", 4,
         {Answer(0x200, M(kRed), M(kGreen), M(kWhite))}},
        {"ting", {W(1), W(2)}, 0, 0, 4, true, "", 0, {Answer(2)}},
        {"hu", {W(1), W(2)}, 0, 0, 5, true, "", 0, {Answer(0x80)}},
        {"pass on another's discard", {W(1), W(2), W(3)}, W(9), 0, 6, false, "", 0, {Answer(1)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        dealShown(k.hand);
        if (k.lastDiscard) discard(k.lastDiscard);
        // Pass is offered beside every tested button.
        offer({k.button, 6}, k.discardDue);
        c.st.table.OperMask = static_cast<int16_t>(k.operMask);
        c.st.net.CountdownOn = true;
        click(form->Operation(k.button));
        const std::string option = k.option;
        if (!option.empty()) {
            EXPECT_TRUE(sent().empty()) << "several candidates wait for a choice";
            auto& pictures = option == "chi" ? form->Chi : option == "gang" ? form->Gang : form->FGang;
            ASSERT_TRUE(pictures(k.optionIndex).Visible());
            click(pictures(k.optionIndex));
            EXPECT_FALSE(pictures(0).Visible());
        }
        EXPECT_EQ(sent(), k.frames);
        EXPECT_EQ(c.st.shared.TurnState, 1);
        for (int i = 0; i <= 6; ++i) {
            EXPECT_FALSE(form->Operation(i).Visible()) << i;
            EXPECT_FALSE(form->Operation(i).Enabled()) << i;
        }
        // Chi, peng, kong and egg stop the countdown, though a choice runs half
        // of it again; ting and hu leave it.
        EXPECT_EQ(c.st.net.CountdownOn, (k.button >= 4 && k.button <= 5) || !option.empty()) << k.button;
        EXPECT_TRUE(c.st.shared.OperSent);
        EXPECT_FALSE(c.st.table.CanDiscard);

        // One click per offer.
        const size_t before = sent().size();
        // The second click finds the buttons hidden and disabled, so it sends nothing.
        click(form->Operation(k.button));
        EXPECT_EQ(sent().size(), before);
    }
}

TEST_F(InputTest, HuDropsARaisedTileAndAPassOnTheOwnTurnKeepsTheCountdown) {
    dealShown({W(1), W(2), W(3)});
    offer({5, 6}, true);
    // A tile raised before hu is lowered by it.
    tileOf(5).setTop(me().HandTop - 10);
    Operation_Click(c, 5);
    EXPECT_EQ(raisedCount(), 0);

    SetUp();
    dealShown({W(1), W(2)});
    offer({6}, true);
    // With only pass offered on the own turn, the answer goes out but the countdown stays for the
    // discard.
    Operation_Click(c, 6);
    EXPECT_EQ(sent(), std::vector<SentClaim>{Answer(1)});
    EXPECT_TRUE(c.st.net.CountdownOn) << "the discard is still due";
}

TEST_F(InputTest, AKongChoiceThatSendsNothingPassesOnceTheCountdownStopped) {
    // An added kong is offered, but the chosen tile still has its pair in the
    // hand and neither a concealed kong nor a kong on the discard is offered.
    dealShown({W(5), W(5), T(1), T(1), T(1), T(1)});
    offer({2, 6}, true);
    c.st.table.OperMask = 0x40;
    // Entry 1 becomes a meld of 5万 and the hand starts at entry 4, so the chosen kong at entry 4
    // still has a 5万 in the hand.
    me().mj(1) = {3, W(5), 90};
    me().MeldCursor = 6;
    me().First = 4;
    auto& t = c.st.table;
    t.GangPos(0) = 4;
    t.GangPos(1) = 6;
    form->Gang(0).setVisible(true);
    form->Gang(0).setEnabled(true);
    // TurnState 1 with the countdown already off makes the fruitless choice send a pass.
    c.st.shared.TurnState = 1;
    c.st.net.CountdownOn = false;
    Gang_Click(c, 0);
    EXPECT_EQ(sent(), std::vector<SentClaim>{Answer(1)});
    EXPECT_FALSE(form->Gang(0).Visible());
}

TEST_F(InputTest, RightClicksOnTheTablePicturesPass) {
    dealShown({W(1), W(2)});
    offer({1, 6}, false);
    // Where no picture of the table takes the mouse.
    form->Pic1.MouseDown(kRightButton, 0, 5, 5);
    EXPECT_EQ(sent(), std::vector<SentClaim>{Answer(1)});
    form->Pic1.MouseDown(kRightButton, 0, 5, 5);
    EXPECT_EQ(sent().size(), 1u) << "answered already";

    SetUp();
    dealShown({W(1), W(2)});
    offer({1}, false);  // no pass offered
    // A right release on Pic2 passes even with no pass offered. It hides all buttons and sets
    // TurnState 1.
    Pic2_MouseUp(c, kRightButton);
    EXPECT_EQ(sent(), std::vector<SentClaim>{Answer(1)});
    EXPECT_EQ(c.st.shared.TurnState, 1);
    for (int i = 0; i <= 6; ++i) EXPECT_FALSE(form->Operation(i).Visible());
    Pic2_MouseUp(c, kRightButton);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(InputTest, StartButtonResetsTheTableOnceAndSendsNothing) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    sh.AnNiuOn(2) = false;
    n.TableReady = false;
    n.ContinueWait = true;
    c.st.mw.StartNotPressed = true;
    me().sum = 5;
    // The first press resets the seats, marks the table ready, clears ContinueWait and
    // StartNotPressed, shows OK(0) and hides Number.
    click(form->AnNiu(2));
    EXPECT_TRUE(sh.AnNiuOn(2));
    EXPECT_TRUE(n.TableReady);
    EXPECT_FALSE(n.ContinueWait);
    EXPECT_FALSE(c.st.mw.StartNotPressed);
    EXPECT_EQ(me().sum, 0) << "the seats were reset";
    EXPECT_TRUE(form->OK(0).Visible());
    EXPECT_FALSE(form->Number.Visible());
    me().sum = 5;
    click(form->AnNiu(2));
    EXPECT_EQ(me().sum, 5) << "locked until the next continue prompt";

    sh.AnNiuOn(2) = false;
    n.ContinueWait = true;
    // With the table already ready, a new continue prompt only clears ContinueWait; the seats
    // stay.
    click(form->AnNiu(2));
    EXPECT_EQ(me().sum, 5) << "a table already reset stays";
    EXPECT_FALSE(n.ContinueWait);
    EXPECT_TRUE(sent().empty());
}

TEST_F(InputTest, HoverPictureOfATableButtonLoadsOncePerEntry) {
    c.st.dispatch.juNum = 0;
    c.st.mw.StartNotPressed = true;
    // The hover picture comes from the resource numbered by PicIdTable1(5). A second move without
    // leaving does not load it again.
    AnNiu_MouseMove(c, 2);
    const QImage hover = form->AnNiu(2).Picture();
    EXPECT_EQ(hover, GetResGif(c, c.st.net.PicIdTable1(5).toInt(), "GIF"));
    form->AnNiu(2).clearPicture();
    AnNiu_MouseMove(c, 2);
    EXPECT_TRUE(form->AnNiu(2).Picture().isNull()) << "the hover picture is loaded once per entry";
}

TEST_F(InputTest, EscAndTheExitButtonOpenTheExitDialogWithItsNotices) {
    auto& sh = c.st.shared;
    c.st.dispatch.juNum = 1;
    c.st.dispatch.RoundFinished = false;
    sh.PlayingHand = 0;
    // With juNum 1 and the round unfinished, the exit button still shows no round notice, while
    // Esc (27) does. Pressing either again hides the dialog.
    AnNiu_Click(c, 8);
    ASSERT_TRUE(form->frmExit);
    ExitForm& d = *form->frmExit;
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Image_exit1.Visible());
    EXPECT_FALSE(d.Image_exit2.Visible()) << "the exit button shows no round notice";
    AnNiu_Click(c, 8);
    EXPECT_FALSE(d.isVisible());
    Pic1_KeyDown(c, 27, 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Image_exit2.Visible()) << "Esc on the table adds the notice of an unfinished round";
    Pic1_KeyDown(c, 27, 0);
    EXPECT_FALSE(d.isVisible());

    form->Pic_buy.setVisible(true);
    // While the buy panel is open, Esc closes it and leaves the dialog shut.
    Pic1_KeyDown(c, 27, 0);
    EXPECT_FALSE(form->Pic_buy.Visible());
    EXPECT_FALSE(d.isVisible()) << "the first Esc only closes the panel";

    sh.PlayingHand = 1;
    Pic2_KeyDown(c, 27, 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Image_exit1.Visible());
    EXPECT_TRUE(d.Image_exit2.Visible());
    // While AniPlaying is set, the dialog shows Image_exit3 in place of Image_exit2.
    c.st.dispatch.AniPlaying = true;
    AnNiu_Click(c, 8);
    AnNiu_Click(c, 8);
    EXPECT_TRUE(d.Image_exit3.Visible());
    EXPECT_FALSE(d.Image_exit2.Visible());
}

TEST_F(InputTest, F1HidesTheTableAndRestoringGivesTheTurnTimeBack) {
    auto& sh = c.st.shared;
    c.st.net.ActionTime = 12;
    AnNiu_Click(c, 8);
    // Key 112 hides the table, minimises the window and sets ActionTime to 0. A resize back to
    // state 0 restores the saved 12.
    Pic1_KeyDown(c, 112, 0);
    EXPECT_TRUE(sh.TableHidden);
    EXPECT_EQ(c.st.net.ActionTime, 0);
    EXPECT_EQ(form->WindowState(), 1);
    EXPECT_FALSE(form->frmExit) << "F1 on the table closes the exit dialog";
    form->setWindowStateCode(0);
    MainForm_Resize(c);
    EXPECT_FALSE(sh.TableHidden);
    EXPECT_EQ(c.st.net.ActionTime, 12);

    // The hide button does the same through the main window's F1.
    ImgMin_Click(c, 0);
    EXPECT_TRUE(sh.TableHidden);
    EXPECT_EQ(form->WindowState(), 1);
}

TEST_F(InputTest, AltThenCOpensTheMessageWindowOnlyWithNothingBetween) {
    auto& k = c.st.mw.AltCKeys;
    // Alt (18), then X (88), then C (67). The X clears the first mark, so the window stays shut.
    Pic1_KeyDown(c, 18, 0);
    Pic1_KeyDown(c, 88, 0);
    Pic1_KeyDown(c, 67, 0);
    EXPECT_EQ(k(0), 0) << "X came between";
    EXPECT_EQ(k(1), 1);
    Pic1_KeyDown(c, 18, 0);
    EXPECT_EQ(k(0), 0) << "both were seen: the window opens and the keys start again";
    EXPECT_EQ(k(1), 0);
}

// The confirmed exit: the leave frame on the socket, and once more when the
// link is still up after the first; the client idle and the lobby window
// given back.
class ExitTest : public InputTest {};

TEST_F(ExitTest, ConfirmedExitSendsTheLeaveFrameAgainWhileTheLinkStays) {
    struct Case { const char* what; bool serverCloses; size_t frames; };
    // While the link stays, the leave frame goes out twice; a server that closes at the first gets
    // one.
    for (const Case k : {Case{"the link stays", false, 2}, Case{"the server closes at the first", true, 1}}) {
        SCOPED_TRACE(k.what);
        FakeLobby lobby(uniqueTitle("exit"));
        FakeGameServer server;
        ASSERT_TRUE(server.listen());
        if (k.serverCloses)
            server.onFrame = [&server](const ReceivedFrame& f) { if (f.cmd() == 16) server.dropClient(); };
        InitNetwork(c);
        // The leave's wait lets the server's answer (its close) arrive.
        clock().setRealWaitMs(20);
        auto& n = c.st.net;
        n.LobbyTitle = lobby.title;
        n.Winsock1->RemoteHost = "127.0.0.1";
        n.Winsock1->RemotePort = server.port();
        n.Winsock1->Connect();
        // Waits until the socket reaches state 7 and the server holds the client.
        ASSERT_TRUE(FakeGameServer::pumpUntil([&] { return n.Winsock1->State() == 7 && server.hasClient(); }));
        n.SessionOn = true;
        c.st.shared.PlayingHand = 1;
        me().seat = 4;

        AnNiu_Click(c, 8);
        ASSERT_TRUE(form->frmExit);
        form->frmExit->pbCloseMe_Click();
        ASSERT_TRUE(server.waitForFrames(k.frames));
        // Gives a further 200 ms for any extra frame, so the exact count below is meaningful.
        FakeGameServer::pumpUntil([&] { return server.frames().size() > k.frames; }, 200);
        ASSERT_EQ(server.frames().size(), k.frames);
        // The leave frame carries 16 at byte 3 and the seat 4 at byte 6.
        Frame leave{};
        leave[3] = 16;
        leave[6] = 4;
        for (const ReceivedFrame& f : server.frames()) EXPECT_EQ(f.bytes, leave);
        EXPECT_FALSE(n.SessionOn);
        EXPECT_EQ(c.st.shared.PlayingHand, 0);
        EXPECT_FALSE(n.TableReady);
        EXPECT_EQ(n.Winsock1->State(), Winsock::sckClosed);
        EXPECT_EQ(form->WindowState(), 1);
        EXPECT_FALSE(form->frmExit);
        ASSERT_TRUE(lobby.waitForCount(1));
        // The lobby window is sent SC_RESTORE.
        EXPECT_EQ(lobby.received().back().wParam, SC_RESTORE);
    }
}

TEST_F(ExitTest, LeavingWithTheLobbyGoneEndsTheClient) {
    // A fresh title that no FakeLobby holds, so leaving finds no lobby.
    c.st.net.LobbyTitle = uniqueTitle("gone");
    AnNiu_Click(c, 8);
    EXPECT_THROW(form->frmExit->pbCloseMe_Click(), ClientEnded);
}

TEST_F(ExitTest, TheOtherPlayerExitDialogIgnoresItsButtonsWhileAHandIsPlayed) {
    FakeLobby lobby(uniqueTitle("other"));
    c.st.net.LobbyTitle = lobby.title;
    SetOtherExitText(c, QStringLiteral("有用户退出，请退出重新开始游戏!"));
    ShowOtherExitDialog(c);
    ASSERT_TRUE(form->frmOtherExit);
    OtherExitForm& d = *form->frmOtherExit;
    EXPECT_EQ(d.Label1.Caption(), QStringLiteral("有用户退出，请退出重新开始游戏!"));
    c.st.shared.PlayingHand = 1;
    // While a hand is played, both buttons are ignored and the dialog stays open.
    d.imgOK_Click();
    d.imgCancel_Click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(c.st.mw.OtherExitShown);

    c.st.shared.PlayingHand = 0;
    // With no hand played, cancel closes the dialog and sets OtherExitShown.
    d.imgCancel_Click();
    EXPECT_TRUE(c.st.mw.OtherExitShown);
    EXPECT_FALSE(form->frmOtherExit);

    // The start button of a broken-up table leaves for the lobby.
    me().sum = 5;
    // The start button then leaves for the lobby: the seats are reset, the table is no longer
    // ready and the window is minimised.
    AnNiu_Click(c, 2);
    EXPECT_FALSE(c.st.net.TableReady);
    EXPECT_EQ(me().sum, 0);
    EXPECT_EQ(form->WindowState(), 1);
}

}  // namespace
}  // namespace lanyu::test
