// Least definitions of match procedures still being built; each goes when the
// real one lands.
#include <QDomDocument>
#include <QFile>

#include "chat/chat.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "client/client.h"

namespace lanyu {

// Will refresh the server clock and match countdown labels.
void refreshLeftTime(Client&) {}
// Will empty the match tables.
void initMatchData(Client&) {}
// Will be the system message list's own; until then the message window and
// the strip take the message as chat lines do.
void AddSysMsg(Client& c, const QString& text) {
    if (text.trimmed().isEmpty()) return;
    AddTalkText(c, text, 44);
    PushStripLine(c, text);
}
// Will read the players of a match table.
void MsgDecode_47(Client&, Frame&) {}
// Will decode the match, goods and prize commands.
void MatchMsgDecode(Client&, Frame&) {}
// The match list is still empty.
int16_t GetMatchType(Client&, int32_t) { return 1; }
// The seat panels show coins and level at an ordinary table, match score and
// rank in a match. Will also place the prize, match-information, score, rank,
// cash, level and match-time controls of the match layout.
void ShowMainFormByMatchType(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const bool match = c.st.shared.G_MatchType > 1;
    for (int i = 0; i <= 3; ++i) {
        for (ControlArray<Label>* a : {&f->lbl_score, &f->lbl_sort})
            if (a->exists(i)) (*a)(i).setVisible(match);
        for (ControlArray<Label>* a : {&f->Cash, &f->Level})
            if (a->exists(i)) (*a)(i).setVisible(!match);
    }
    if (!match) {
        f->lbl_matchtime.setCaption(QString());
        f->lbl_matchtime.setVisible(false);
    }
}

// Will also fill the goods table from the catalogue.
bool GetAllGoods(Client& c) {
    QFile file(c.st.economy.GoodsCatalogPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    QDomDocument doc;
    if (!doc.setContent(file.read(8 * 1024 * 1024))) return false;
    return !doc.documentElement().isNull();
}

}  // namespace lanyu
