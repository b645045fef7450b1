// The phrase window: phrases read once from chat.ini beside the program.
#include "chat/huifu_form.h"

#include <QFileInfo>

#include "chat/chat.h"
#include "chat/chat_pictures.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/ini_file.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

// A phrase file is a few lines; anything bigger is not one and stays unread.
constexpr qint64 kMaxChatIniBytes = 256 * 1024;
// The phrase window offers at most this many lines per list, whatever "num" says.
constexpr int kMaxPhrases = 1000;

// Reads the section's num key as a leading number, clamps it to 0..kMaxPhrases and rounds half up,
// so "3.6" gives 4 lines and "-2" gives none, then adds keys 1 to n in that order.
void FillList(QListWidget& list, const classIniFile& ini, const QString& section) {
    const double num = LeadingNumber(ini.GetIniKey(section, "num"));
    const int n = num < 0 ? 0 : num > kMaxPhrases ? kMaxPhrases : int(num + 0.5);
    for (int i = 1; i <= n; ++i) list.addItem(ini.GetIniKey(section, QString::number(i)));
}

}  // namespace

// Sizes the window to its background picture in twips and gives both lists the same font, colours
// and place. Raising List1 makes it the list seen over List2. Both lists are filled once, here.
HuifuForm::HuifuForm(Client& c) : Form(ScaleMode::Twips), c_(c) {
    setObjectName("huifu");
    setBorderless(true);
    setWindowFlag(Qt::Tool, true);
    const QImage back = chatpics::huifuBackground();
    setSurfacePicture(back);
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);

    QFont font;
    font.setFamilies({"STXinwei", "WenQuanYi Zen Hei"});
    font.setPointSizeF(14.25);
    for (auto* list : {&List2, &List1}) {
        list->setFont(font);
        list->setToolTip("双击后发送你想说的话");
        list->setStyleSheet("QListWidget { background: rgb(250, 244, 226); color: rgb(90, 30, 10); }");
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->Move(185, 320, 4360, 2025);
    }
    List1.raise();
    Label1.BackStyle = 0;
    Label1.Move(120, 0, 4575, 300);
    // The title label only hides the window; it stays alive, so huifu() returns it again with its
    // lists already read.
    Label1.Click = [this] { hide(); };
    QObject::connect(&List1, &QListWidget::itemDoubleClicked, [this] { List1_DblClick(); });
    QObject::connect(&List2, &QListWidget::itemDoubleClicked, [this] { List2_DblClick(); });
    Form_Load();
}

// Leaves both lists empty when chat.ini is missing, is not a regular file or is larger than
// kMaxChatIniBytes; section Phrase1 fills List1, Phrase2 fills List2.
void HuifuForm::Form_Load() {
    const QString path = c_.folders().programFile("\\chat.ini");
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxChatIniBytes) return;
    classIniFile ini;
    ini.INIFileName(path);
    FillList(List1, ini, "Phrase1");
    FillList(List2, ini, "Phrase2");
}

// Does nothing off the table or with an empty list. Builds command 19 with the sort in value 0 (2
// from List1, 1 from List2); sort 1 also sets value 2 to 97, and sort 2 sends the 1-based row in
// value 3, so row 0 goes out as 1 and the receiver reads List1's item 0.
void HuifuForm::SendPhrase(QListWidget& list, int16_t sort) {
    auto& sh = c_.st.shared;
    auto& ch = c_.st.chat;
    if (!sh.OnTable || list.count() == 0) return;
    CmdRec r;
    r.cmd = 19;
    r.seat = sh.custom(0).seat;
    r.value(0) = sort;
    r.value(2) = sort == 1 ? 97 : 0;
    const int row = list.currentRow();
    if (sort == 2) r.value(3) = static_cast<int16_t>(row + 1);
    // With no current row the phrase text is empty, but the command is still sent.
    const QString phrase = row >= 0 && row < list.count() ? list.item(row)->text() : QString();
    const QString own = sh.Detail(0).username;
    MainForm* f = c_.mainForm;
    const QString box = f ? f->Chat.text() : QString();
    // The private line counts only while the chat box still holds its prefix; the addressee's seat
    // then goes in value 1, and the text drops the prefix's first character after the sender's
    // name.
    if (!ch.PrivatePrefix.isEmpty() && box.contains(ch.PrivatePrefix)) {
        r.value(1) = ch.PrivateSeat;
        c_.st.net.ChatText = own + ch.PrivatePrefix.mid(1) + phrase;
    } else {
        c_.st.net.ChatText = own + "说道： " + phrase;
    }
    // Clearing the box and the prefix ends any private line after each phrase, so the next one
    // goes to the table.
    if (f) f->Chat.clear();
    ch.PrivatePrefix.clear();
    SendCmd(c_, r);
    hide();
}

void HuifuForm::List1_DblClick() { SendPhrase(List1, 2); }
void HuifuForm::List2_DblClick() { SendPhrase(List2, 1); }

// Creates the window on first use and keeps it in ChatState; every later call returns that same
// window.
HuifuForm& huifu(Client& c) {
    auto& ch = c.st.chat;
    if (!ch.huifu) ch.huifu = std::make_unique<HuifuForm>(c);
    return *ch.huifu;
}

void HideHuifu(Client& c) {
    if (c.st.chat.huifu) c.st.chat.huifu->hide();
}

}  // namespace lanyu
