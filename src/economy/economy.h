// Procedures of the economy (bets, prizes, jade tasks, props plug-in) that
// other subsystems call.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "client/records.h"

namespace lanyu {

class Client;

// Hides the jade task panel and drops the pending jade awards.
void HideJadeTask(Client& c);

// Animation steps the pump drives.
void PrizeNumAniStep(Client& c);
void EndJadeFinishAni(Client& c);
void EndPrizeAni(Client& c);
void AwardAniStep(Client& c);
void RefreshPrizePool(Client& c);
void ApplyChipBet(Client& c, bool force);
void InitPrizeChipUI(Client& c);
void InitJadeTask(Client& c);
// The goods picture folder and catalogue path from GoodsSitePath and
// SiteNumber; the picture download queue emptied.
void InitGoodsPic(Client& c);
// Hides the jade exchange window exchangeFrm.
void HideExchangeWindow(Client& c);
// The props plug-in object is let go (PropPlugin = Nothing).
void ReleasePropPlugin(Client& c);
void ExitProp(Client& c, int16_t flag);
void ShowPropList(Client& c, const QString& text);
void ShowPropLabel(Client& c, const QString& text, const std::vector<int32_t>& pos,
                   const std::vector<int32_t>& pos2);
void PlayBaoXiang(Client& c);
void ShowPropResult(Client& c);
void StartPropShow(Client& c, int16_t n);
// Step n of the prop score count-down.
void ShowPropScore(Client& c, int16_t n);
// A prop icon flies to a side's score.
void FlyPropImage(Client& c, int16_t picture, int16_t n, int16_t side);
// The goods shop button: the shop window FrmGoods (loaded on first use) is
// hidden when it shows; otherwise the page kept in its Tag is drawn and the
// window shown modeless, owned by the main window, in front.
void ToggleGoodsWindow(Client& c);

// Members of the props plug-in; called only while it is loaded.
struct PropItem {
    QString text;
    std::vector<uint8_t> frame;
    int32_t kind = -1;
    std::vector<int32_t> pos, pos2;
};
void PropPlugin_rec_state(Client& c, int16_t kind, bool state);
void PropPlugin_rec_state(Client& c, int16_t kind, bool state, int16_t side);
// Whether the plug-in object exists (it may exist while not loaded).
bool PropPluginExists(Client& c);
// Starts the plug-in when the client sits at a table and the plug-in is
// present; sets Prop_GameDllState.
void InitQuillet(Client& c);
// False when the plug-in refuses the player.
bool PropPlugin_SetUserinfo(Client& c, const QString& nickname, const QString& seatName, uint8_t seatBit,
                            int16_t side, bool member, uint8_t sex, const QString& title, const QString& face);
void PropPlugin_ClearUser(Client& c, int16_t side);
void PropPlugin_Ainit(Client& c, const QString& file);
void PropPlugin_SetKeyDown(Client& c, int16_t key);
int32_t PropPlugin_CheckSendBuff(Client& c);
void PropPlugin_GetSendBuff(Client& c, PropItem& item);
int32_t PropPlugin_GetScoreInfo(Client& c);
void PropPlugin_InitShowNext(Client& c, bool flag);
void PropPlugin_Rec_MSG(Client& c, Frame& msg);
void PropPlugin_FixBuffPos(Client& c);
void PropPlugin_ShowGif(Client& c, int16_t n, bool flag);

// Sends command 93: op in byte 16, a and b little-endian in bytes 17..24.
void Send93(Client& c, uint8_t op, int32_t a, int32_t b);

}  // namespace lanyu
