// Least definitions of match procedures still being built; each goes when the
// real one lands.
#include <QDomDocument>
#include <QFile>

#include "match/match.h"
#include "transport/client.h"

namespace lanyu {

void initMatchData(Client&) {}                       // will empty the match tables
int16_t GetMatchType(Client&, int32_t) { return 1; }  // the match list is still empty
void ShowMainFormByMatchType(Client&) {}             // will switch to the match layout

// Will also fill the goods table from the catalogue.
bool GetAllGoods(Client& c) {
    QFile file(c.st.economy.GoodsCatalogPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    QDomDocument doc;
    if (!doc.setContent(file.read(8 * 1024 * 1024))) return false;
    return !doc.documentElement().isNull();
}

}  // namespace lanyu
