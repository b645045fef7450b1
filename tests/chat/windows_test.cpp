// The phrase window, the emoticon picker, the speech bubbles and the side
// buttons that open them.
#include <QTest>

#include "chat/biaoqing_form.h"
#include "chat/huifu_form.h"
#include "chat/speak_box.h"
#include "chat/talk_form.h"
#include "chat_fixture.h"
#include "mainwindow/vosset_form.h"

namespace lanyu::test {
namespace {

using PhraseWindowTest = ChatTest;

// num gives the list length, so a missing entry 2 is an empty item and the text is trimmed; a num
// that is not a number leaves List2 empty.
TEST_F(PhraseWindowTest, ListsComeFromChatIni) {
    writeChatIni("[Phrase1]\r\nnum=3\r\n1=  快点吧  \r\n3=又断线了\r\n[Phrase2]\r\nnum=x\r\n1=不读\r\n");
    HuifuForm& h = huifu(c);
    ASSERT_EQ(h.List1.count(), 3);
    EXPECT_EQ(h.List1.item(0)->text(), QString::fromUtf8("快点吧"));
    EXPECT_EQ(h.List1.item(1)->text(), QString());
    EXPECT_EQ(h.List2.count(), 0);
    EXPECT_FALSE(h.isVisible()) << "reading the list loads the window hidden";
}

TEST_F(PhraseWindowTest, MissingOrOversizedFileGivesEmptyLists) {
    EXPECT_EQ(huifu(c).List1.count(), 0);
    // Unloading makes the next huifu call read the file again; a file of 300 KiB gives empty lists
    // just as a missing file does.
    UnloadChatWindows(c);
    writeChatIni("[Phrase1]\r\nnum=1\r\n1=" + QByteArray(300 * 1024, 'a') + "\r\n");
    EXPECT_EQ(huifu(c).List1.count(), 0);
}

TEST_F(PhraseWindowTest, DoubleClickSendsThePhrase) {
    writeChatIni("[Phrase1]\r\nnum=3\r\n1=快点吧\r\n2=你好\r\n3=又断线了\r\n[Phrase2]\r\nnum=1\r\n1=再见\r\n");
    imgword2_Click(c);
    HuifuForm& h = huifu(c);
    ASSERT_TRUE(h.isVisible());
    // Row 2 of the first list goes out as kind 2 with number 3 in byte 15, with the sender's
    // account name at byte 217; the double click hides the window.
    h.List1.setCurrentRow(2);
    h.List1_DblClick();
    EXPECT_FALSE(h.isVisible());
    h.List2.setCurrentRow(0);
    // The second list's phrase goes out as kind 1, number 0, byte 13 set to 97, and the
    // addressee's seat bit in byte 11.
    Tou_Click(c, 2);  // a private line for the second phrase
    h.List2_DblClick();
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][9], 2);
    EXPECT_EQ(sent[0][15], 3);
    EXPECT_EQ(FrameText(sent[0]), QString::fromUtf8("张三说道： 又断线了"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&sent[0][217]), 5), "acct0");
    EXPECT_EQ(sent[1][9], 1);
    EXPECT_EQ(sent[1][11], c.st.shared.custom(2).seat);
    EXPECT_EQ(sent[1][13], 97);
    EXPECT_EQ(sent[1][15], 0);
    EXPECT_EQ(FrameText(sent[1]), QString::fromUtf8("张三对王五说 ：再见"));
    EXPECT_TRUE(form->Chat.text().isEmpty());
    EXPECT_TRUE(c.st.chat.PrivatePrefix.isEmpty());
}

// A box holding only "hello" has lost the prefix, so the phrase goes out public and the prefix is
// cleared; off the table the second double click sends nothing.
TEST_F(PhraseWindowTest, EditedAwayPrefixSendsPublicAndOffTableNothing) {
    writeChatIni("[Phrase1]\r\nnum=1\r\n1=你好\r\n");
    HuifuForm& h = huifu(c);
    h.List1.setCurrentRow(0);
    Tou_Click(c, 1);
    form->Chat.setText("hello");
    h.List1_DblClick();
    c.st.shared.OnTable = false;
    h.List1_DblClick();
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][11], 0);
    EXPECT_EQ(FrameText(sent[0]), QString::fromUtf8("张三说道： 你好"));
    EXPECT_TRUE(c.st.chat.PrivatePrefix.isEmpty());
}

class EmoticonPickerTest : public ChatTest {
protected:
    // Starting 100000 ms on means no earlier emoticon click is within the seven-second lock.
    EmoticonPickerTest() { clock().advance(100000); }
    BiaoqingForm& picker() { return frmBiaoqing(c); }
};

// Cell 4 of page 1 sends number 5 as kind 3, with the addressee's seat bit and the account name;
// the own emoticon plays at once at side 0 and the picker closes.
TEST_F(EmoticonPickerTest, SendsKindThreeWithTheNumberAndPlaysAtOnce) {
    imgword1_Click(c);
    ASSERT_TRUE(picker().isVisible());
    Tou_Click(c, 3);
    picker().ucAni_DBQ[4]->Click();
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    Frame want{};
    want[3] = 19;
    want[6] = c.st.shared.custom(0).seat;
    want[9] = 3;
    want[11] = c.st.shared.custom(3).seat;
    want[15] = 5;
    putBytes(want, 217, "acct0");
    EXPECT_EQ(sent[0], want);
    EXPECT_GT(form->ucAni_BBQS[0]->FrameCount(), 0);
    EXPECT_TRUE(c.st.net.DBQS_flag);
    EXPECT_FALSE(picker().isVisible());
    EXPECT_TRUE(c.st.chat.PrivatePrefix.isEmpty());
}

// 999.5 coins is below 1000, so the click is refused with a notice and no click time is kept;
// exactly 1000 passes.
TEST_F(EmoticonPickerTest, ThousandCoinsPassAndLessIsRefused) {
    c.st.shared.Detail(0).gold = 999.5;
    picker().ucAni_DBQ_Click(0);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(talkLines(), QStringList{QString::fromUtf8("您的金币低于1000，不能发送表情! ")});
    EXPECT_EQ(c.st.net.DBQ_click_time, 0);
    c.st.shared.Detail(0).gold = 1000;
    picker().ucAni_DBQ_Click(0);
    EXPECT_EQ(takeSent().size(), 1u);
}

// The click 6900 ms after the first is refused; the two later ones, each 7000 ms after the one
// before, both go out.
TEST_F(EmoticonPickerTest, OnePerSevenSeconds) {
    picker().ucAni_DBQ_Click(0);
    clock().advance(6900);
    picker().ucAni_DBQ_Click(1);
    EXPECT_EQ(takeSent().size(), 1u);
    clock().advance(7000);
    picker().ucAni_DBQ_Click(1);
    clock().advance(7000);
    picker().ucAni_DBQ_Click(1);
    EXPECT_EQ(takeSent().size(), 2u);
}

// The numbers shown fit 8·(page − 1) + cell + 1: cell 4 of page 1 gives 5, cell 1 of page 3 gives
// 18 and the empty cell 2 of page 3 gives 19.
TEST_F(EmoticonPickerTest, PagesAndTheEmptyCellsOfPageThree) {
    BiaoqingForm& b = picker();
    EXPECT_FALSE(b.Cmd_Dpp.Enabled());
    b.Cmd_Dnp_Click();
    b.Cmd_Dnp_Click();
    EXPECT_EQ(b.Lbl_Dcp.Caption(), "3");
    EXPECT_FALSE(b.Cmd_Dnp.Enabled());
    EXPECT_GT(b.ucAni_DBQ[1]->FrameCount(), 0);
    EXPECT_EQ(b.ucAni_DBQ[2]->FrameCount(), 0);
    // The refused number still sets the click time, so the next send must wait 7000 ms.
    b.ucAni_DBQ_Click(2);  // number 19: nothing goes out, but the click counts
    EXPECT_TRUE(takeSent().empty());
    EXPECT_GT(c.st.net.DBQ_click_time, 0);
    clock().advance(7000);
    b.ucAni_DBQ_Click(1);
    auto sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][15], 18);
    b.Cmd_Dpp_Click();
    EXPECT_EQ(b.Lbl_Dcp.Caption(), "2");
    EXPECT_TRUE(b.Cmd_Dpp.Enabled() && b.Cmd_Dnp.Enabled());
    imgword1_Click(c);
    EXPECT_EQ(c.st.chat.BqPage(0), 2) << "reopening shows the page it was on";
}

// Hovering the enabled next button sets its Tag to "1"; the disabled previous button keeps "0",
// and moving over the form resets it.
TEST_F(EmoticonPickerTest, PageButtonHover) {
    BiaoqingForm& b = picker();
    b.Cmd_Dnp_MouseMove();
    EXPECT_EQ(b.Cmd_Dnp.Tag, "1");
    b.Cmd_Dpp_MouseMove();  // disabled on page 1
    EXPECT_EQ(b.Cmd_Dpp.Tag, "0");
    b.Form_MouseMove();
    EXPECT_EQ(b.Cmd_Dnp.Tag, "0");
}

using SpeakBoxTest = ChatTest;

TEST_F(SpeakBoxTest, FadesInHoldsFadesOutAndLeavesTheScreen) {
    ShowSpeakBox(c, 1);
    SpeakBoxForm& b = *SpeakBoxOf(c, 1);
    // Traced through the steps: the fade in rises 8 per tick (8 at tick 1, 200 at 25, 208 at 26),
    // holds to tick 276, then falls to 206 at 277 and to 2 at 328.
    b.showMe(1, "hi", 210, 8, 4, 2000);
    const struct {
        int ticks;
        int alpha;
    } steps[] = {{1, 8}, {25, 200}, {26, 208}, {276, 208}, {277, 206}, {328, 2}};
    int done = 0;
    for (const auto& s : steps) {
        clock().advance(int64_t(s.ticks - done) * kFadeTickMs);
        done = s.ticks;
        EXPECT_EQ(b.appliedAlpha, s.alpha) << s.ticks;
        EXPECT_TRUE(b.tmrFadeIn.enabled());
    }
    // The next step would go below zero, so the timer stops with 2 still applied, the caption is
    // cleared and the bubble moves two widths off the left edge.
    clock().advance(kFadeTickMs);
    EXPECT_FALSE(b.tmrFadeIn.enabled());
    EXPECT_EQ(b.appliedAlpha, 2) << "the negative alpha is refused";
    EXPECT_EQ(b.labPhrase.Caption(), "");
    EXPECT_DOUBLE_EQ(b.Left(), -2 * b.Width());
}

// A second ShowSpeakBox for the same side returns the same window, and showMe starts its alpha
// again from 8.
TEST_F(SpeakBoxTest, OneWindowPerSideReusedAndRestarted) {
    ShowSpeakBox(c, 2);
    SpeakBoxForm* first = SpeakBoxOf(c, 2);
    first->showMe(2, "a", 210, 8, 4, 2000);
    clock().advance(100 * kFadeTickMs);
    ShowSpeakBox(c, 2);
    EXPECT_EQ(SpeakBoxOf(c, 2), first);
    first->showMe(2, "b", 210, 8, 4, 2000);
    clock().advance(kFadeTickMs);
    EXPECT_EQ(first->appliedAlpha, 8);
    int bubbles = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) bubbles += w->windowTitle() == "speakbox";
    EXPECT_EQ(bubbles, 1);
}

// Each side's bubble is tagged "speak" and its side; the corner is cut out of the mask and the
// centre kept.
TEST_F(SpeakBoxTest, ShapeFollowsTheBubblePicture) {
    for (int side = 0; side <= 3; ++side) {
        ShowSpeakBox(c, side);
        SpeakBoxForm& b = *SpeakBoxOf(c, side);
        EXPECT_EQ(b.property("Tag").toString(), "speak" + QString::number(side));
        const QRegion mask = b.mask();
        EXPECT_FALSE(mask.contains(QPoint(0, 0))) << "the key colour is cut away";
        EXPECT_TRUE(mask.contains(QPoint(b.width() / 2, b.height() / 2)));
    }
}

using SidePanelsTest = ChatTest;

TEST_F(SidePanelsTest, PhraseWindowPlacedOverTheTable) {
    form->Move(0, 0);
    // With the form at the origin, left = 120 + 0.3 × 15360 = 4728 and top = 300 + 0.63 × 11520 =
    // 7557.6.
    form->Pic1.Move(120, 300, 15360, 11520);
    imgword2_Click(c);
    EXPECT_DOUBLE_EQ(huifu(c).Left(), 4728);
    EXPECT_DOUBLE_EQ(huifu(c).Top(), 7557.6);
}

// The emoticon button hides the phrase window and shows the picker with Img_dd disabled; a second
// click hides the picker.
TEST_F(SidePanelsTest, EmoticonButtonClosesThePhraseWindowAndToggles) {
    imgword2_Click(c);
    imgword1_Click(c);
    EXPECT_FALSE(huifu(c).isVisible());
    EXPECT_TRUE(frmBiaoqing(c).isVisible());
    EXPECT_FALSE(frmBiaoqing(c).Img_dd.Enabled());
    imgword1_Click(c);
    EXPECT_FALSE(frmBiaoqing(c).isVisible());
}

TEST_F(SidePanelsTest, TableClickClosesThePopups) {
    Lbchat_Click(c);
    imgword1_Click(c);
    VosSet(c).show();
    form->Pic_buy.setVisible(true);
    form->Pic1.Click();
    EXPECT_FALSE(Talk(c).isVisible());
    EXPECT_FALSE(frmBiaoqing(c).isVisible());
    EXPECT_FALSE(form->Pic_buy.Visible());
    // The sound switches window is deleted through a deferred delete, so those events must be
    // processed before its pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form->VosSet) << "the sound switches window is unloaded";
}

// Starting from frame 0, five timer calls show 0, 1, 2, 3 and then wrap to 0.
TEST_F(SidePanelsTest, ShuffleBannerCyclesItsFourTexts) {
    for (int i = 0; i < 4; ++i) c.st.mw.ShuffleText(i) = QString::number(i);
    c.st.mw.ShuffleFrame = 0;
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        TimerShuffle_Timer(c);
        shown << form->LblShuffle.Caption();
    }
    EXPECT_EQ(shown, (QStringList{"0", "1", "2", "3", "0"}));
}

TEST_F(SidePanelsTest, BankHover) {
    form->BankHover = false;
    Bank_MouseMove(c);
    EXPECT_TRUE(form->BankHover);
}

}  // namespace
}  // namespace lanyu::test
