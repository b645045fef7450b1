// Procedures of the economy (bets, prizes, jade tasks, props plug-in) that
// other subsystems call.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "client/records.h"
#include "platform/file_download.h"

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
// Text sizes of the strip and its panels in points at the full-size layout
// (the small layout scales them with the window).
inline constexpr double kPoolDigitPoints = 11, kBetBoxPoints = 9, kOwnedPoints = 10, kPurchaseTextPoints = 10,
                        kRulesTextPoints = 11;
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
// A running jade or prize award animation jumps to its end.
void SkipAwardAni(Client& c);
int32_t PropPlugin_CheckSendBuff(Client& c);
void PropPlugin_GetSendBuff(Client& c, PropItem& item);
int32_t PropPlugin_GetScoreInfo(Client& c);
void PropPlugin_InitShowNext(Client& c, bool flag);
void PropPlugin_Rec_MSG(Client& c, Frame& msg);
void PropPlugin_FixBuffPos(Client& c);

// Sends command 93: op in byte 16, a and b little-endian in bytes 17..24.
void Send93(Client& c, uint8_t op, int32_t a, int32_t b);
// Asks for the prize notices (command 95); a match table asks for none.
void Send95(Client& c);
// The count of the first of the player's goods with that id; 0 when none.
int32_t GetMyGoodsNum(Client& c, int32_t id);
// The bet saved for the logged-in user.
int16_t LoadUserChip(Client& c);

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
// ---- props plug-in host, prop show and treasure chests ----

struct ChestLayout;
// The plug-in library's file in the program folder's plugin/tools/.
inline constexpr char kPropsPluginFile[] = "Quillet.so";
inline constexpr int kChestCount = 15;  // ImgProp(0) .. ImgProp(14)
QString PropsPluginPath(Client& c);
// The chest layout the plug-in gave; all zero without a plug-in.
const ChestLayout& PropChestLayout(Client& c);
// Display width of a text: 2 per double-byte character, 1 per other.
int16_t GetByteLen(const QString& s);
void PropPlugin_InitShowEnd(Client& c);
void PropPlugin_ShowGif(Client& c, int16_t which, bool on);
void PropPlugin_setbankstate(Client& c, int16_t state);
void PropPlugin_UpdataMyProp(Client& c, bool flag);
// The fourth result frame of a hand: the settlement is awaited while the
// plug-in is loaded, else the score sheet shows at once.
void PropsResultArrived(Client& c);
// The label, the prop show and the pictures in flight stop.
void StopPropShow(Client& c);
void TimerProp_Timer(Client& c);
void ShowPropScore(Client& c, int16_t tick);
// mode other than 0: the chosen chest flies to the centre; 0: the prize flies to the side.
void FlyPropImage(Client& c, int16_t chest, int16_t mode, int16_t side);
// Moves ImgProp(index) in five steps of 37 ms, on a timer; flights run one after another.
bool MoveBao(Client& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int index);
bool PropFlightsRunning(Client& c);
void ImgProp_Click(Client& c, int16_t index);
// Where list texts of the plug-in go besides Sysmsg: the system-message
// window's list (set by whoever owns that window).
void SetPropTalkSink(Client& c, std::function<void(const QString& text, int width)> sink);

// ---- VIP and recharge pages ----

// The platform's web server and the recharge signing key, from web.ini in the
// program folder ([web] host=, key=). The host has a default; the key has none.
QString WebHost(Client& c);
QString RechargeKey(Client& c);
// The signed member recharge address for an account and second credential;
// empty, with a line on the error output saying why, when there is no key.
QString MemberRechargeUrl(Client& c, const QString& account, const QString& z);
QString ExchangePageUrl(Client& c);
void img_vip_Click(Client& c, int16_t index);
void img_vipclose_Click(Client& c);
void img_buyvip_Click(Client& c);
void img_buyvip_MouseUp(Client& c);
void img_buyvip_MouseMove(Client& c);
void img_vipclose_MouseMove(Client& c);
void img_vipshow_MouseMove(Client& c);
// A page button of the purchase panel (1 payment log, 2 online payment);
// button is img_chzhi(index).
class Image;
void img_chzhi_Click(Client& c, Image& button, int16_t index);

// ---- prize winners list ----

struct PrizeRec;
void Send94(Client& c, int32_t id);
void MsgDecode_94(Client& c, const Frame& msg);
void InsertPrizeRecord(Client& c, const PrizeRec& rec);
void DrawPrizeSortList(Client& c);
QString PrizeGoodsText(Client& c, const PrizeRec& rec);
int16_t FindGoods(Client& c, int32_t id);
void bt_prizesort_Click(Client& c);
void bt_prizesort_MouseMove(Client& c);
// Empties both winners lists; the next opening asks from the start.
void ResetPrizeWinners(Client& c);

// ---- jade-exchange window ----

class ExchangeForm& exchangeFrm(Client& c);
void ImgJadeExch_MouseUp(Client& c);
void UnloadExchangeWindow(Client& c);

// ---- goods shop and its pictures ----

class FrmGoods& GoodsWindow(Client& c);
bool GoodsWindowLoaded(Client& c);
// Draws page `page` of GoodsShow into the goods window (brought into range in place).
void DrawGoodsPage(Client& c, int16_t& page);
void Bank_Click(Client& c);
void UnloadGoodsWindow(Client& c);
// Picks the next picture to fetch into CurGoodsPic; false when none is left.
bool NextGoodsPic(Client& c);
// One tick of the picture download pump (Timer1 of the goods window).
void GoodsPicTimer(Client& c);
// Appends one goods picture to the download queue (used by the catalogue reader).
void QueueGoodsPic(Client& c, int32_t goodsId, const QString& url, const QString& picName, int16_t tableIndex);
// Stops the running picture transfer, if any.
void CancelGoodsPicDownload(Client& c);
// A goods picture name is one plain file name: no folder, no way up.
bool SafeGoodsPicName(const QString& name);
// A stored goods picture when it is one the client keeps (a GIF, PNG or JPEG
// by its content, within the size limits, that reads whole); else a null image.
QImage ReadGoodsPicture(const QString& path);
// Largest picture the client takes from the web server.
inline constexpr qint64 kMaxGoodsPicBytes = kMaxPictureDownloadBytes;
// Widest and tallest goods picture kept, in pixels.
inline constexpr int kMaxGoodsPicSide = 1024;

// The main window's props, VIP, winners, exchange and shop handlers.
void WireEconomyWindows(Client& c);

}  // namespace lanyu
