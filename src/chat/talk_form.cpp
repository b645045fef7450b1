// The system-message window: one list that other parts fill; shown and hidden
// from the main window.
#include "chat/talk_form.h"

#include "chat/chat.h"
#include "chat/chat_pictures.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "shared/hand_helpers.h"

namespace lanyu {

// Sizes the window to its background picture by converting the picture's pixel size to twips with
// kTwipsPerPixel, so the frameless tool window is exactly as big as its artwork.
TalkForm::TalkForm(Client& c) : Form(ScaleMode::Twips), c_(c) {
    setObjectName("Talk");
    setCaption("聊天");
    setBorderless(true);
    setWindowFlag(Qt::Tool, true);
    const QImage back = chatpics::talkBackground();
    setSurfacePicture(back);
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);

    QFont font;
    font.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    font.setPointSizeF(9);
    Text1.setFont(font);
    Text1.setStyleSheet("QListWidget { background: rgb(250, 244, 226); color: black; }");
    Text1.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1.Move(180, 315, 4395, 2010);
    Label1.BackStyle = 0;
    Label1.Move(0, 0, 4755, 300);
    // Label1 is a transparent strip across the top; a click on it only hides the form, which stays
    // alive for the next ShowTalkAt.
    Label1.Click = [this] { hide(); };

    // Key preview lets the form see keys before Text1 does, so the hide chord works while the list
    // has focus.
    KeyPreview = true;
    KeyDown = [this](int& KeyCode, int) { Text1_KeyDown(KeyCode); };
}

// Two flags in chat state ChatColor record key 18 and key 67; any other key clears both. Once both
// are set, both are cleared and the form hides. The code does not check their order, so 18 then 67
// hides it and so does 67 then 18, but 18, 65, 67 does not.
void TalkForm::Text1_KeyDown(int KeyCode) {
    auto& flags = c_.st.chat.ChatColor;
    if (KeyCode == 18) {
        flags(0) = 1;
    } else if (KeyCode == 67) {
        flags(1) = 1;
    } else {
        flags(0) = flags(1) = 0;
    }
    if (flags(0) == 1 && flags(1) == 1) {
        flags(0) = flags(1) = 0;
        hide();
    }
}

// Built on first use and owned by the chat state; every later call returns the same form.
TalkForm& Talk(Client& c) {
    auto& ch = c.st.chat;
    if (!ch.Talk) ch.Talk = std::make_unique<TalkForm>(c);
    return *ch.Talk;
}

// Never builds the form: hiding one that does not exist does nothing, and TalkShown is then false.
void HideTalk(Client& c) {
    if (c.st.chat.Talk) c.st.chat.Talk->hide();
}

bool TalkShown(Client& c) { return c.st.chat.Talk && c.st.chat.Talk->isVisible(); }

void ShowTalkAt(Client& c, double left, double top) {
    TalkForm& t = Talk(c);
    t.Move(left, top);
    SetTopMost(&t, true);  // the table must not cover it
    // Shown before raising; the form must be visible for the raise to bring it to the front.
    t.show();
    t.QWidget::raise();
}

QListWidget& TalkText1(Client& c) { return Talk(c).Text1; }

void AddTalkText(Client& c, const QString& text, int width) {
    QListWidget& list = TalkText1(c);
    AddWrappedText(list, text, width);
    // The newest line is the top line in view.
    if (list.count() > 0) list.scrollToItem(list.item(list.count() - 1), QAbstractItemView::PositionAtTop);
}

// Keeps a two-line strip on the main window, each line cut to 45 characters. From empty: A goes to
// the older line; B goes to the newer line under A; C moves B up to the older line and puts C in
// the newer one. Without a main window the line is dropped.
void PushStripLine(Client& c, const QString& text) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const QString line = text.left(45);
    QListWidget& older = f->Sysmsg(0);
    QListWidget& newer = f->Sysmsg(1);
    if (newer.count() > 0) {
        const QString moved = newer.item(0)->text();
        older.clear();
        older.addItem(moved);
        newer.clear();
        newer.addItem(line);
    } else if (older.count() > 0) {
        newer.clear();
        newer.addItem(line);
    } else {
        older.clear();
        older.addItem(line);
    }
}

}  // namespace lanyu
