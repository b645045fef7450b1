// Least definitions of match procedures still being built; each goes when the
// real one lands.
#include <QDomDocument>
#include <QFile>

#include "match/match.h"
#include "transport/client.h"

namespace lanyu {

// Will refresh the server clock and match countdown labels.
void refreshLeftTime(Client&) {}
// Will empty the match tables.
void initMatchData(Client&) {}
// Will read the players of a match table.
void MsgDecode_47(Client&, Frame&) {}
// Will decode the match, goods and prize commands.
void MatchMsgDecode(Client&, Frame&) {}
// The match list is still empty.
int16_t GetMatchType(Client&, int32_t) { return 1; }
// Will switch the main window to the match layout.
void ShowMainFormByMatchType(Client&) {}

// Will also fill the goods table from the catalogue.
bool GetAllGoods(Client& c) {
    QFile file(c.st.economy.GoodsCatalogPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    QDomDocument doc;
    if (!doc.setContent(file.read(8 * 1024 * 1024))) return false;
    return !doc.documentElement().isNull();
}

}  // namespace lanyu
