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

// ==== bets, purchases, the prize draw and pool, jade tasks and awards ====

class MainForm;

// Gives the economy strip its look, makes its sprite-sheet controls and wires
// its handlers; the main window calls it once, when it is built.
void BuildEconomyStrip(Client& c, MainForm& f);

// ---- bet box ----
// Works out MaxChip, the room's bet limit, from the room bet table.
void GetRoomMaxChip(Client& c);
// Price of a goods in the catalogue (held in 16 bits; larger prices read as
// 32767); 0 when the catalogue has no such goods.
int16_t GetGoodsPrice(Client& c, int32_t id);
// How many of a goods the player owns; 0 when none.
int32_t GetMyGoodsNum(Client& c, int32_t id);
// The bet saved for the logged-in account in userinfo.ini, at least 1.
int16_t LoadUserChip(Client& c);
void SaveUserChip(Client& c, int16_t chip);
// The start of a hand re-applies the saved bet (the continue button and the
// continue countdown with force, the fourth command 9 without): once after a
// lowered cigarette count (SkipChipApply) it only clears that flag.
void ReapplyChipBet(Client& c, bool force);
void Img_add_bt_Click(Client& c);
void Img_reduce_bt_Click(Client& c);
void Img_chip_bt_Click(Client& c);
void Img_yan_Click(Client& c);
// The five bet rule lines, joined by CR LF.
QString ChipRulesText();
// Every change of Txt_chip, also one made by the program.
void Txt_chip_Change(Client& c);

// ---- purchase panel ----
// The most cigarettes the available coins buy (1 to 1000).
int32_t MaxBuyNum(Client& c);
// A bet at or above the cigarettes owned: the purchase panel opens (when the
// cigarette has a price) with the quantity 1 and its labels filled.
void OpenPurchasePanelForBet(Client& c);
void Img_buy_bt_Click(Client& c);
void Img_buy_add_bt_Click(Client& c);
void Img_buy_reduce_bt_Click(Client& c);
void Img_buy_buy_bt_Click(Client& c);
void Img_buy_close_bt_Click(Client& c);
void Txt_buy_num_Change(Client& c);
// Lets only digits and Backspace through (KeyAscii becomes 0 for the others).
void Txt_buy_num_KeyPress(Client& c, int& KeyAscii);

// ---- hover pictures ----
void Pic_prize_MouseMove(Client& c);
void Pic_buy_MouseMove(Client& c);

// ---- prize draw and pool ----
// Asks the server for the prize notices (command 95); nothing in a match.
void Send95(Client& c);
// Command 95, type 1: a new pool amount, rolled in when one is already shown.
void PrizePoolNotice(Client& c, double amount);
// Command 95, type 7: the draw result, fields separated by ";" (field 1 the
// amount won, field 3 the jade amount). A missing or non-numeric field faults.
void DrawResultNotice(Client& c, const QString& text);

// ---- jade tasks and the award sequence ----
// Reads jadetask.xml into the level and task tables.
void LoadJadeTaskXml(Client& c);
// Puts the jade award with JadeAmountText on screen for five seconds.
void ShowJadeFinish(Client& c);
// The start/continue button: settles what plays and, step by step, shows the
// score sheet and sends the ready record.
void SkipAwardAni(Client& c);

}  // namespace lanyu
