// Procedures of the match code that other subsystems call.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "client/records.h"

namespace lanyu {

class Client;
struct MatchEntry;

// ---- match records and tables ----
// Empties the match tables, the configuration values, the player's goods and
// the clock; sets the ranking list's colours and geometry.
void initMatchData(Client& c);
// Index of the first entry with that id from 1; 0 for id 0 or none.
int16_t FindMatchInfo(Client& c, int32_t id);
int16_t FindMatch(Client& c, int32_t id);
// The match type of that match in the match list; 1 when it holds none.
int16_t GetMatchType(Client& c, int32_t matchId);
// Rebuilds the shown rows CurMatchShow from CurMatch.
void splitMatchInfo(Client& c);
// The entry's next round becomes its current one, not yet played, and the
// round's prize texts are built again.
void TakeNextRound(Client& c, MatchEntry& e);

// ---- match configuration ----
// Command 80: the configuration's address, digest and the room's base stake.
void OnMatchConfig(Client& c, const Frame& msg);
bool GetMatchFileName(Client& c);
bool checkMd5(Client& c);
// Reads the configuration file into RoomChip and AllMatch.
bool GetAllMatch(Client& c);
// Where the configuration file lies (in the program folder).
QString MatchConfigPath(Client& c);
// Largest configuration file the client downloads or reads.
constexpr qint64 kMatchConfigMaxBytes = 4 * 1024 * 1024;

// ---- decoder and senders ----
void MatchMsgDecode(Client& c, Frame& msg);
// Stamps the echo bytes into the frame and queues it whole in the send ring.
void SendMatchMsg(Client& c, Frame& buf);
void Send72(Client& c, int32_t matchId);  // sign-up
void Send79(Client& c, int32_t matchId);  // ranking
void Send81(Client& c);                   // the server's time

// ---- system messages ----
void AddSysMsg(Client& c, const QString& text);

// ---- table list (command 47) ----
void MsgDecode_47(Client& c, Frame& msg);

// ---- goods catalogue and the player's goods ----
// Reads the goods catalogue that InitGoodsPic named; false when the file does
// not exist, has no document element or names no picture address.
bool GetAllGoods(Client& c);
// Index of the first catalogue entry with that goods id; 0 when none.
int16_t GoodsIndex(Client& c, int32_t goodsId);
void splitGoodsInfo(Client& c);
// Shows page `page` of the goods shop (12 cells a page), brought into range in place.
void ShowGoodsPage(Client& c, int16_t& page);
// Commands 85, 86, 91 and 92.
void OnGoodsList(Client& c, const Frame& msg);
void OnGoodsCount(Client& c, const Frame& msg);
void OnOwnCoins(Client& c, const Frame& msg);
void OnOtherCoins(Client& c, const Frame& msg);
// The entry-pass panel pic_gskh_back (shown, or null when never made).
bool EntryPassShown(Client& c);

// ---- prize texts ----
// Builds CPrize of the match's current round from its configured prize rows,
// the jade amounts worked out with the multiplier (0: the match's own base);
// false when the match, the round (startText, when not empty) or its
// configuration entry is not known.
bool GetMatchPrizeText(Client& c, int32_t matchId, int32_t multiplier, const QString& startText);
// Queues a notice on the scrolling ticker; colour 0 takes the ticker's own.
void MatchTicker(Client& c, const QString& text, uint32_t color = 0);

// ---- the prize strip and the side buttons ----
class PictureBox;
class Image;
// Esc (27) on a shown panel of the strip hides it.
void PanelKeyDown(PictureBox& panel, int keyCode);
void ImgJadeExch_MouseMove(Client& c);
// imgword1 (hover picture 632) and imgword2 (636).
void imgword_MouseMove(Client& c, Image& button, int hoverPicture);
void Lb_prize_MouseMove(Client& c);
// The bet help panel follows the mouse over its area of the strip (x, y in
// the strip's twips); then the strip's buttons get their normal pictures.
void Pic_prize_MouseMoveAt(Client& c, double x, double y);
void WireSideButtons(Client& c);
// Esc on the panel (once it has the focus) hides it, and goes no further.
void WatchEscape(PictureBox& panel);
// The same with the panel's own key handler, which gets the Esc key code.
void WatchEscape(PictureBox& panel, std::function<void(int16_t keyCode)> keyDown);

// ---- the ranking panel ----
void ImgShowSort_MouseUp(Client& c);
void ImgRefresh_Click(Client& c);
void ImgRefresh_MouseMove(Client& c);
// The ranking list's page buttons, ImgDownpage(1) (next) and ImgUppage(1).
void TurnSortPage(Client& c, bool next);
void SortPageButton_MouseMove(Client& c, Image& button, int hoverPicture);
void Pic_sortDetail_MouseDown(Client& c, int button, double x, double y);
void Pic_sortDetail_MouseMove(Client& c, int button, double x, double y);
void Pic_sortDetail_MouseUp(Client& c, int button, double x, double y);
void WireRankingPanel(Client& c);

// ---- match list panel and detail ----
// Builds the match list panel on that page (corrected in place); false when it cannot.
bool InitCurMatchShow(Client& c, int16_t& page);
// Shows the detail of row `row` of CurMatchShow on the match panel.
void ShowMatchDetail(Client& c, int16_t row);

// ---- layout ----
void initMatchUI(Client& c);
// Lays the table area out for the table's mode G_MatchType.
void ShowMainFormByMatchType(Client& c);
// Opens a panel of the table area: it shows small at once at (fromX, fromY) and grows
// in ten steps of 20 ms of the client's clock to w x h at (left, top); done
// runs after the last step. A new call for the same panel ends a running one.
class PictureBox;
void PopupPicture(Client& c, PictureBox& panel, double w, double h, double left, double top, double fromX,
                  double fromY, std::function<void()> done = {});
// Steps of PopupPicture and the time between them.
constexpr int kPopupSteps = 10;
constexpr int kPopupStepMs = 20;

// ---- match clock ----
// Called on every pump tick; steps the server's clock at most once a second
// and with it every countdown, the automatic sign-up and the time requests.
void refreshLeftTime(Client& c);
// Flg true: the time of day of timeNum (seconds since 1970) as "hh:mm:ss";
// false: the duration timeNum as "1天2小时3分4秒" ("0秒" for 0 and less).
QString TimeNumToStr(int32_t timeNum, bool Flg);
// A duration as "hh:mm:ss" ("00:00:00" for 0 and less).
QString StrDuration(int32_t n);
// Seconds from time text a to time text b, the nearer way round the clock.
int32_t TimeTextDiff(const QString& a, const QString& b);
// The seconds an entry's countdown shows at the clock text (its RowState).
struct MatchEntry;
int32_t EntryCountdown(const MatchEntry& e, const QString& clockText);
// How long a request of the time may go unanswered before it is asked again.
constexpr int64_t kTimeReplyTimeoutMs = 30000;
// The match buttons ImgShowMatch, ImgShowSort and ImgOpenMatchBtn hidden and disabled.
void MatchControlsOff(Client& c);

}  // namespace lanyu
