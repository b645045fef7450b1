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

// Sends command 93: op in byte 16, a and b little-endian in bytes 17..24.
void Send93(Client& c, uint8_t op, int32_t a, int32_t b);
// Asks for the prize winners list (command 94, the Long at bytes 16..19).
void Send94(Client& c, int32_t value);
// Asks for the prize notices (command 95); a match table asks for none.
void Send95(Client& c);
// The count of the first of the player's goods with that id; 0 when none.
int32_t GetMyGoodsNum(Client& c, int32_t id);
// The bet saved for the logged-in user.
int16_t LoadUserChip(Client& c);
// The goods shop window FrmGoods draws one page (its cells, page label and
// buttons) and selects its first cell; a view that is not shown only empties it.
void DrawGoodsPage(Client& c, const struct GoodsPageView& view);

}  // namespace lanyu
