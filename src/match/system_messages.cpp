// System messages: kept in the chat window's list and shown as the newer of
// the main window's two message lines.
#include <QListWidget>

#include "chat/chat.h"
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_frame.h"
#include "shared/hand_helpers.h"

namespace lanyu {

void AddSysMsg(Client& c, const QString& text) {
    if (VbTrim(text).isEmpty()) return;
    QListWidget& list = TalkText1(c);
    AddWrappedText(list, text, 44);
    if (list.count() > 0) list.scrollToItem(list.item(list.count() - 1), QAbstractItemView::PositionAtTop);

    const QString line = text.left(45);
    MainForm* f = c.mainForm;
    if (!f) return;
    QListWidget& older = f->Sysmsg(0);
    QListWidget& newer = f->Sysmsg(1);
    if (newer.count() > 0) {
        const QString moved = newer.item(0)->text();
        older.clear();
        older.addItem(moved);
        newer.clear();
        newer.addItem(line);
    } else if (older.count() == 0) {
        older.clear();
        older.addItem(line);
    } else {
        newer.clear();
        newer.addItem(line);
    }
}

}  // namespace lanyu
