// Stand-ins until the economy and the props plug-in host are built.
#include <QDir>

#include "economy/economy.h"
#include "client/client.h"

namespace lanyu {

// Will hide Pic_Jadetask and empty the list of pending jade awards.
void HideJadeTask(Client&) {}

// Will step the prize number animation.
void PrizeNumAniStep(Client&) {}
// Will end the jade task animation.
void EndJadeFinishAni(Client&) {}
// Will end the prize animation.
void EndPrizeAni(Client&) {}
// Will step the award animations and send the ready record when they end.
void AwardAniStep(Client&) {}
// Will refresh the prize pool display.
void RefreshPrizePool(Client&) {}
// Will put the saved bet into the bet box and send it.
void ApplyChipBet(Client&, bool) {}
// Will lay the bet and prize controls out.
void InitPrizeChipUI(Client&) {}
// Will reset and reload the jade tasks.
void InitJadeTask(Client&) {}
// Will also empty the picture download queue.
void InitGoodsPic(Client& c) {
    QString site = c.st.mw.GoodsSitePath;
    site.replace('\\', '/');
    const QString root = QDir::isAbsolutePath(site) ? QDir::cleanPath(site) : c.folders().programFile(site);
    c.st.economy.GoodsPicPath = root + "/res/";
    QDir().mkpath(c.st.economy.GoodsPicPath);
    c.st.economy.GoodsCatalogPath = root + "/site" + QString::number(c.st.mw.SiteNumber) + "/iteminfo.xml";
}
// Will hide exchangeFrm.
void HideExchangeWindow(Client&) {}
// Will let the plug-in object go.
void ReleasePropPlugin(Client&) {}
// Will tell the plug-in that the player leaves and hide its controls.
void ExitProp(Client&, int16_t) {}
// Will append plug-in text to the props list.
void ShowPropList(Client&, const QString&) {}
// Will show a plug-in label.
void ShowPropLabel(Client&, const QString&, const std::vector<int32_t>&, const std::vector<int32_t>&) {}
// Will start the treasure-chest choice.
void PlayBaoXiang(Client&) {}
// Will show the props game's score sheet.
void ShowPropResult(Client&) {}
// Will start the show of a prop.
void StartPropShow(Client&, int16_t) {}
// Will show a step of the prop score count-down.
void ShowPropScore(Client&, int16_t) {}
// Will fly a prop icon to a side.
void FlyPropImage(Client&, int16_t, int16_t, int16_t) {}
// Will open and close the goods shop window.
void ToggleGoodsWindow(Client&) {}
// Plug-in members: the plug-in is never loaded until its host exists.
void PropPlugin_rec_state(Client&, int16_t, bool) {}
void PropPlugin_rec_state(Client&, int16_t, bool, int16_t) {}
bool PropPluginExists(Client&) { return false; }
// Will start the plug-in; without a host the plug-in is unavailable.
void InitQuillet(Client& c) { c.st.economy.Prop_GameDllState = -1; }
bool PropPlugin_SetUserinfo(Client&, const QString&, const QString&, uint8_t, int16_t, bool, uint8_t,
                            const QString&, const QString&) {
    return true;
}
void PropPlugin_ClearUser(Client&, int16_t) {}
void PropPlugin_Ainit(Client&, const QString&) {}
void PropPlugin_SetKeyDown(Client&, int16_t) {}
int32_t PropPlugin_CheckSendBuff(Client&) { return 0; }
void PropPlugin_GetSendBuff(Client&, PropItem&) {}
int32_t PropPlugin_GetScoreInfo(Client&) { return 0; }
void PropPlugin_InitShowNext(Client&, bool) {}
void PropPlugin_Rec_MSG(Client&, Frame&) {}
void PropPlugin_FixBuffPos(Client&) {}
void PropPlugin_ShowGif(Client&, int16_t, bool) {}
// Will queue the goods frame through the match sender.
void Send93(Client&, uint8_t, int32_t, int32_t) {}

}  // namespace lanyu
