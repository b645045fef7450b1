// Least definitions of economy procedures still being built; each goes when
// the real one lands.
#include <QDir>

#include "economy/economy.h"
#include "platform/folders.h"
#include "transport/client.h"

namespace lanyu {

void InitPrizeChipUI(Client&) {}  // will lay out the bet and prize controls

// Will also empty the picture download queue.
void InitGoodsPic(Client& c) {
    QString site = c.st.mw.GoodsSitePath;
    site.replace('\\', '/');
    const QString root = QDir::isAbsolutePath(site) ? QDir::cleanPath(site) : c.folders().programFile(site);
    c.st.economy.GoodsPicPath = root + "/res/";
    QDir().mkpath(c.st.economy.GoodsPicPath);
    c.st.economy.GoodsCatalogPath =
        root + "/site" + QString::number(c.st.mw.SiteNumber) + "/iteminfo.xml";
}

void InitJadeTask(Client&) {}           // will reset the jade tasks and read jadetask.xml
void ExitProp(Client&, int16_t) {}      // will tell the plug-in the player leaves
void HideExchangeWindow(Client&) {}     // will hide exchangeFrm
void ReleasePropPlugin(Client&) {}      // will let the plug-in object go
void PropPlugin_rec_state(Client&, int16_t, bool) {}  // will call the plug-in's rec_state
void PropPlugin_FixBuffPos(Client&) {}  // will call the plug-in's FixBuffPos

}  // namespace lanyu
