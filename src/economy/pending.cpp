// Stand-ins until the economy and the props plug-in host are built.
#include <QDir>

#include "economy/economy.h"
#include "client/client.h"
#include "match/match.h"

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
void InitGoodsPic(Client& c) {
    QString site = c.st.mw.GoodsSitePath;
    site.replace('\\', '/');
    const QString root = QDir::isAbsolutePath(site) ? QDir::cleanPath(site) : c.folders().programFile(site);
    c.st.economy.GoodsPicPath = root + "/res/";
    QDir().mkpath(c.st.economy.GoodsPicPath);
    c.st.economy.GoodsCatalogPath = root + "/site" + QString::number(c.st.mw.SiteNumber) + "/iteminfo.xml";
    c.st.match.GoodsPicQueue.clear();
    c.st.match.GoodsPicCount = 0;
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
namespace {
void PutLong(Frame& f, int at, int32_t v) {
    for (int k = 0; k < 4; ++k) f[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}
}  // namespace

void Send93(Client& c, uint8_t op, int32_t a, int32_t b) {
    Frame f{};
    f[3] = 93;
    f[16] = op;
    PutLong(f, 17, a);
    PutLong(f, 21, b);
    SendMatchMsg(c, f);
}
void Send94(Client& c, int32_t value) {
    Frame f{};
    f[3] = 94;
    PutLong(f, 16, value);
    SendMatchMsg(c, f);
}
void Send95(Client& c) {
    if (c.st.shared.G_MatchType >= 2) return;
    Frame f{};
    f[3] = 95;
    SendMatchMsg(c, f);
}
int32_t GetMyGoodsNum(Client& c, int32_t id) {
    const auto& goods = c.st.match.MyGoods;
    for (long long i = 1; i <= goods.ubound(); ++i)
        if (goods(i).GoodsId == id) return goods(i).GoodsNum;
    return 0;
}
// Will read the bet saved in userinfo.ini.
int16_t LoadUserChip(Client&) { return 1; }
// Will draw the page in the goods shop window once it exists.
void DrawGoodsPage(Client&, const GoodsPageView&) {}

}  // namespace lanyu
