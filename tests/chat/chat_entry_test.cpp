// The chat box: typed lines, private lines, the 800 ms lock, the prefix
// cancelled by Backspace, the message list emptied past 100 lines.
#include <QTest>

#include "chat/talk_form.h"
#include "mainwindow/mainwindow.h"
#include "chat_fixture.h"

namespace lanyu::test {
namespace {

// Keys go through QTest to the real line edit, so the form's own key handlers run as they would
// for typing.
class ChatEntryTest : public ChatTest {
protected:
    void type(const QString& s) { QTest::keyClicks(&form->Chat, s); }
    void enter() { QTest::keyClick(&form->Chat, Qt::Key_Return); }
    QLineEdit& box() { return form->Chat; }
};

// Byte 3 holds command 19 and byte 6 the own seat bit; the text starts at byte 16 as GBK and every
// other byte stays zero.
TEST_F(ChatEntryTest, PublicLineFrameByteForByte) {
    type("hi");
    enter();
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    Frame want{};
    want[3] = 19;
    want[6] = c.st.shared.custom(0).seat;
    const QByteArray text = toGbk(QString::fromUtf8("张三说道： hi"));
    for (int i = 0; i < text.size(); ++i) want[size_t(16 + i)] = uint8_t(text[i]);
    EXPECT_EQ(sent[0], want);
    EXPECT_TRUE(box().text().isEmpty());
}

// Clicking an avatar fills the box with a prefix naming that player; the frame then carries the
// addressee's seat bit in byte 11, byte 10 stays zero, and the prefix state is cleared once the
// line is sent.
TEST_F(ChatEntryTest, PrivateLineToAnAvatarsPlayer) {
    form->Tou(2).Click();
    EXPECT_EQ(box().text(), QString::fromUtf8("你对王五说 ："));
    type("hi");
    enter();
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FrameText(sent[0]), QString::fromUtf8("张三对王五说 ：hi"));
    EXPECT_EQ(sent[0][10], 0);
    EXPECT_EQ(sent[0][11], c.st.shared.custom(2).seat);
    EXPECT_TRUE(c.st.chat.PrivatePrefix.isEmpty());
    EXPECT_TRUE(box().text().isEmpty());
}

// The table's send button sends the box as Enter does, private lines too.
TEST_F(ChatEntryTest, SendButtonSendsPublicAndPrivateLines) {
    type("hi");
    // Button index 0 behaves as Enter does.
    AnNiu_Click(c, 0);
    form->Tou(2).Click();
    type("yo");
    AnNiu_Click(c, 0);
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(FrameText(sent[0]), QString::fromUtf8("张三说道： hi"));
    EXPECT_EQ(sent[0][11], 0);
    EXPECT_EQ(FrameText(sent[1]), QString::fromUtf8("张三对王五说 ：yo"));
    EXPECT_EQ(sent[1][11], c.st.shared.custom(2).seat);
    EXPECT_TRUE(c.st.chat.PrivatePrefix.isEmpty());
    EXPECT_TRUE(box().text().isEmpty());
}

// A box holding only the prefix sends nothing and keeps both the text and the prefix, so the
// player can still type the message.
TEST_F(ChatEntryTest, BarePrefixSendsNothingAndStaysOpen) {
    Tou_Click(c, 1);
    enter();
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(box().text(), QString::fromUtf8("你对李四说 ："));
    EXPECT_FALSE(c.st.chat.PrivatePrefix.isEmpty());
}

// The new prefix replaces the old one in front of the text already typed, and PrivateSeat follows
// the new addressee.
TEST_F(ChatEntryTest, SecondAvatarReplacesTheAddresseeAndKeepsTheMessage) {
    Tou_Click(c, 1);
    type("hello");
    Tou_Click(c, 3);
    EXPECT_EQ(box().text(), QString::fromUtf8("你对赵六说 ：hello"));
    EXPECT_EQ(c.st.chat.PrivateSeat, c.st.shared.custom(3).seat);
}

// Side 0 is the local player, side 3 has no user name, index 7 is past the four sides and the last
// click is made off the table; none of them starts a private line.
TEST_F(ChatEntryTest, OwnAvatarEmptySeatAndOffTableDoNothing) {
    Tou_Click(c, 0);
    c.st.shared.Detail(3).username.clear();
    Tou_Click(c, 3);
    Tou_Click(c, 7);  // the props plug-in may name any index
    c.st.shared.OnTable = false;
    Tou_Click(c, 1);
    EXPECT_TRUE(box().text().isEmpty());
    EXPECT_TRUE(c.st.chat.PrivatePrefix.isEmpty());
}

TEST_F(ChatEntryTest, BackspaceInsideOrBehindThePrefixMakesTheLinePublic) {
    // caretBack 0 puts the caret just after the prefix and 3 puts it three characters inside it;
    // one Backspace removes the whole prefix either way.
    for (int caretBack : {0, 3}) {  // right behind the prefix, and inside it
        Tou_Click(c, 1);
        const int prefixLen = int(c.st.chat.PrivatePrefix.size());
        box().setText(c.st.chat.PrivatePrefix + "hello");
        box().setCursorPosition(prefixLen - caretBack);
        QTest::keyClick(&box(), Qt::Key_Backspace);
        EXPECT_EQ(box().text(), "hello") << caretBack;
        EXPECT_TRUE(c.st.chat.PrivatePrefix.isEmpty());
        EXPECT_EQ(c.st.chat.PrivateSeat, 0);
        enter();
        const auto sent = takeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(FrameText(sent[0]), QString::fromUtf8("张三说道： hello"));
        // The wait clears the 800 ms lock, so the next pass's Enter is not refused.
        clock().advance(800);
    }
}

// The second Enter comes within 800 ms, so it is refused, its text dropped and one notice added;
// at 799 ms another line is still refused, and one sent after a further 800 ms goes out.
TEST_F(ChatEntryTest, EightHundredMillisecondLock) {
    type("one");
    enter();
    type("two");
    enter();
    EXPECT_EQ(takeSent().size(), 1u);
    EXPECT_TRUE(box().text().isEmpty()) << "the refused line is dropped";
    EXPECT_EQ(talkLines(), QStringList{QString::fromUtf8("（发送消息太快！）")});
    clock().advance(799);
    type("three");
    enter();
    EXPECT_TRUE(takeSent().empty());
    clock().advance(800);
    type("four");
    enter();
    EXPECT_EQ(takeSent().size(), 1u);
}

// Enter on an empty box starts the lock too, so a line typed straight after it is refused.
TEST_F(ChatEntryTest, EnterOnAnEmptyBoxStartsTheLockToo) {
    enter();
    type("hi");
    enter();
    EXPECT_TRUE(takeSent().empty());
    clock().advance(800);
    enter();  // an empty box sends nothing and gives no notice
    EXPECT_EQ(talkLines().size(), 1);
}

// An onlooker sends nothing, but the Enter still empties a list of 101 lines.
TEST_F(ChatEntryTest, OnlookerSendsNothingButTheListIsStillTrimmed) {
    c.st.mw.SideSee = true;
    for (int i = 0; i < 101; ++i) TalkText1(c).addItem("x");
    type("hi");
    enter();
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(TalkText1(c).count(), 0);
}

// Off the table the keys neither send, trim the list nor clear ChatAllowed.
TEST_F(ChatEntryTest, OffTableNoKeyHasAnyEffect) {
    c.st.shared.OnTable = false;
    for (int i = 0; i < 101; ++i) TalkText1(c).addItem("x");
    type("hi");
    enter();
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(TalkText1(c).count(), 101);
    EXPECT_TRUE(c.st.net.ChatAllowed);
}

// The trim runs on a typed key: at 100 lines the list is kept and at 101 it is emptied.
TEST_F(ChatEntryTest, HundredLinesStayHundredAndOneAreEmptied) {
    for (int i = 0; i < 100; ++i) TalkText1(c).addItem("x");
    type("a");
    EXPECT_EQ(TalkText1(c).count(), 100);
    TalkText1(c).addItem("x");
    type("b");
    EXPECT_EQ(TalkText1(c).count(), 0);
}

// The sent text is 100 characters including the six-character prefix, so 94 of the typed ones
// remain; byte 216 follows the 200-byte text field at 16 to 215 and stays zero.
TEST_F(ChatEntryTest, LongLineIsCutToHundredCharacters) {
    box().setText(QString(100, QChar(0x4E2D)));  // 中 x 100
    enter();
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    const QString text = FrameText(sent[0]);
    EXPECT_EQ(text.size(), 100);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("张三说道： 中")));
    EXPECT_EQ(sent[0][216], 0);
}

TEST_F(ChatEntryTest, FocusFollowsTheBox) {
    Chat_GotFocus(c);
    EXPECT_TRUE(c.st.chat.ChatFocused);
    Chat_LostFocus(c);
    EXPECT_FALSE(c.st.chat.ChatFocused);
}

TEST_F(ChatEntryTest, LabelTogglesTheMessageWindowBesideTheTable) {
    form->Lbchat.Click();
    TalkForm& t = Talk(c);
    EXPECT_TRUE(t.isVisible());
    // The window's left is the form's left plus 0.3 of its width, and its top is the form's top
    // plus the table picture's top plus 0.632 of its height.
    EXPECT_DOUBLE_EQ(t.Left(), form->Left() + 0.3 * form->Width());
    EXPECT_DOUBLE_EQ(t.Top(), form->Top() + form->Pic1.Top() + 0.632 * form->Pic1.Height());
    form->Lbchat.Click();
    EXPECT_FALSE(t.isVisible());
}

TEST_F(ChatEntryTest, AltThenCClosesTheMessageWindowButNotWithAKeyBetween) {
    Lbchat_Click(c);
    TalkForm& t = Talk(c);
    // The codes go straight to Text1_KeyDown; with 16 between 18 and 67 the window stays open, and
    // it is closed once the 67, 18 pair that follows has been handled.
    t.Text1_KeyDown(18);
    t.Text1_KeyDown(16);
    t.Text1_KeyDown(67);
    EXPECT_TRUE(t.isVisible());
    t.Text1_KeyDown(67);
    t.Text1_KeyDown(18);
    EXPECT_FALSE(t.isVisible());
}

}  // namespace
}  // namespace lanyu::test
