// The chat box at the bottom of the table: a typed line goes out with Enter,
// at most one per 800 ms; a click on another player's avatar opens a private
// line to that player; the label beside the box toggles the message window.
#include <QEvent>
#include <QKeyEvent>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "economy/economy.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

// Hands the box's keys and focus changes to the handlers; every key still
// reaches the box.
class ChatBoxEvents : public QObject {
public:
    // The filter is parented to the main window and is destroyed with it.
    ChatBoxEvents(Client& c, QObject* parent) : QObject(parent), c_(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        // Keys are mapped to VB-style codes: Enter gives 13, Backspace gives 8, and any other key
        // gives the first UTF-16 unit of its text. Keys with no text, such as the arrows, give 0
        // and are not passed on.
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            int16_t ascii = 0;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                ascii = 13;
            else if (k->key() == Qt::Key_Backspace)
                ascii = 8;
            else if (!k->text().isEmpty())
                ascii = int16_t(k->text().at(0).unicode());
            if (ascii != 0) Chat_KeyPress(c_, ascii);
            break;
        }
        case QEvent::FocusIn: Chat_GotFocus(c_); break;
        case QEvent::FocusOut: Chat_LostFocus(c_); break;
        default: break;
        }
        // Returning false lets the box handle the key too. Chat_KeyPress runs before the box edits
        // its text, so on Backspace the saved text still holds the character about to be deleted.
        return false;
    }

private:
    Client& c_;
};

// Trims only the ' ' character, not tabs; for example, "  a " becomes "a".
QString TrimSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}

// Enter in the chat box: the line goes, and the box is locked for 800 ms.
void SendTypedLine(Client& c, MainForm& f) {
    // ChatAllowed is cleared before the send, so a second Enter while TimerChat runs goes to
    // RefuseTooFast instead.
    auto& n = c.st.net;
    n.ChatAllowed = false;
    if (n.TimerChat) n.TimerChat->setEnabled(true);
    SendChatBox(c, f);
}

void RefuseTooFast(Client& c, MainForm& f) {
    // An empty box gets no notice. Otherwise the notice is added, the box is emptied, and the list
    // scrolls to the newest line.
    if (f.Chat.text().isEmpty()) return;
    QListWidget& list = TalkText1(c);
    list.addItem(QStringLiteral("（发送消息太快！）"));
    f.Chat.clear();
    if (list.count() > 0) list.scrollToItem(list.item(list.count() - 1), QAbstractItemView::PositionAtTop);
}

}  // namespace

void SendChatBox(Client& c, MainForm& f) {
    auto& sh = c.st.shared;
    auto& ch = c.st.chat;
    auto& n = c.st.net;
    CmdRec r;
    r.cmd = 19;
    r.seat = sh.custom(0).seat;
    const QString box = f.Chat.text();
    // An empty box, or one holding only the prefix after trimming spaces, returns before anything
    // is cleared, so the private line stays open.
    if (box.isEmpty() || TrimSpaces(box) == ch.PrivatePrefix) return;
    const QString own = sh.Detail(0).username;
    if (!ch.PrivatePrefix.isEmpty() && box.contains(ch.PrivatePrefix)) {
        // The message is everything after the prefix's length. The sent text drops the prefix's
        // first character, so "你对B说 ：hi" goes out as the own name followed by "对B说 ：hi".
        const QString message = box.right(box.size() - ch.PrivatePrefix.size());
        r.value(1) = ch.PrivateSeat;
        n.ChatText = own + ch.PrivatePrefix.mid(1) + message;
    } else {
        n.ChatText = own + QStringLiteral("说道： ") + box;
    }
    ch.PrivatePrefix.clear();
    f.Chat.clear();
    SendCmd(c, r);
}

// Nothing happens without a main window or off the table. Once the list holds more than 100 lines,
// it is cleared.
void Chat_KeyPress(Client& c, int16_t KeyAscii) {
    MainForm* f = c.mainForm;
    if (!f || !c.st.shared.OnTable) return;
    QListWidget& list = TalkText1(c);
    if (list.count() > 100) list.clear();
    // An Enter while SideSee is set sends nothing.
    if (KeyAscii == 13 && !c.st.mw.SideSee) {
        if (c.st.net.ChatAllowed)
            SendTypedLine(c, *f);
        else
            RefuseTooFast(c, *f);
    }
    auto& ch = c.st.chat;
    // A Backspace with the cursor inside the prefix sets PrivateCancel. The textChanged signal
    // that follows the deletion then makes Chat_Change drop the private line.
    if (!ch.PrivatePrefix.isEmpty() && KeyAscii == 8) {
        ch.ChatSaved = f->Chat.text();
        if (f->Chat.cursorPosition() <= ch.PrivatePrefix.size()) c.st.mw.PrivateCancel = true;
    }
}

// Acts only after PrivateCancel is set. It puts back the saved text without the prefix; for
// example, "你对B说 ：hi" becomes "hi". The setText call fires textChanged again, but by then the flag
// is already clear.
void Chat_Change(Client& c) {
    MainForm* f = c.mainForm;
    auto& ch = c.st.chat;
    if (!f || !c.st.mw.PrivateCancel) return;
    c.st.mw.PrivateCancel = false;
    const QString kept = ch.ChatSaved.right(ch.ChatSaved.size() - ch.PrivatePrefix.size());
    ch.PrivatePrefix.clear();
    ch.PrivateSeat = 0;
    f->Chat.setText(kept);
    f->Chat.setCursorPosition(int(kept.size()));
}

void Chat_GotFocus(Client& c) { c.st.chat.ChatFocused = true; }
void Chat_LostFocus(Client& c) { c.st.chat.ChatFocused = false; }

void Tou_Click(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    auto& sh = c.st.shared;
    auto& ch = c.st.chat;
    // The props plug-in may ask for any index; only the other three seats open a line.
    if (!f || !sh.OnTable || Index < 1 || Index > 3 || sh.Detail(Index).username.isEmpty()) return;
    const QString prefix = QStringLiteral("你对") + sh.Detail(Index).username + QStringLiteral("说 ：");
    QString rest = f->Chat.text();
    ch.PrivateSeat = sh.custom(Index).seat;
    // Switching targets keeps the typed part: with "你对A说 ：hi" in the box, clicking seat B gives
    // "你对B说 ：hi".
    if (!rest.isEmpty() && rest.contains(ch.PrivatePrefix))
        rest = rest.right(rest.size() - ch.PrivatePrefix.size());
    ch.PrivatePrefix = prefix;
    f->Chat.setText(ch.PrivatePrefix + rest);
    f->Chat.setCursorPosition(int(f->Chat.text().size()));
    f->Chat.setFocus();
}

// Toggles the message window. When shown, it sits at 30% of the main window's width and 0.632 of
// Pic1's height below Pic1's top.
void Lbchat_Click(Client& c) {
    MainForm* f = c.mainForm;
    TalkForm& t = Talk(c);
    if (t.isVisible()) {
        t.hide();
        return;
    }
    t.show();
    SetTopMost(&t, true);
    if (f) t.Move(f->Left() + 0.3 * f->Width(), f->Top() + f->Pic1.Top() + 0.632 * f->Pic1.Height());
}

// c.mainForm must already be set. Every lambda holds c by reference, so the client must outlive
// the main window.
void WireChatControls(Client& c) {
    MainForm& f = *c.mainForm;
    // The box takes at most 100 characters.
    f.Chat.setMaxLength(100);
    f.Chat.setFrame(false);
    QFont font;
    font.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    font.setPointSizeF(14.25);
    f.Chat.setFont(font);
    f.Chat.setStyleSheet("QLineEdit { background: black; color: rgb(128, 255, 255); }");
    f.Chat.installEventFilter(new ChatBoxEvents(c, &f));
    QObject::connect(&f.Chat, &QLineEdit::textChanged, [&c] { Chat_Change(c); });
    f.Lbchat.Click = [&c] { Lbchat_Click(c); };
    f.Pic1.Click = [&c] { Pic1_Click(c); };
    f.Pic2.Click = [&c] { Pic2_Click(c); };
    f.imgword1.Click = [&c] { imgword1_Click(c); };
    f.imgword2.Click = [&c] { imgword2_Click(c); };
    f.Bank.MouseMove = [&c](int, int, double, double) { Bank_MouseMove(c); };
    // The props host's list texts go to the message window as well.
    SetPropTalkSink(c, [&c](const QString& text, int width) { AddTalkText(c, text, width); });
    f.TimerShuffle.setHandler([&c] { TimerShuffle_Timer(c); });
}

}  // namespace lanyu
