// Procedures of the main window that other subsystems call.
#pragma once

#include <QRectF>
#include <QString>
#include <exception>
#include <cstdint>
#include <vector>

namespace lanyu {

class Client;

// The table is about to connect: the start button AnNiu(2) shows its start
// picture and the countdown Time_Img and Number are hidden.
void ShowStartButtonForConnect(Client& c);

// ---- start-up and shutdown ----
// The whole start-up of the client; commandLine is the lobby's "$" line.
void MainForm_Load(Client& c, const QString& commandLine);
// Window size and screen size: the window, Pic1 and the layout factors.
void LayoutByScreen(Client& c);
void MainForm_Resize(Client& c);
// Releases everything and ends the client.
[[noreturn]] void MainForm_Unload(Client& c);
// The last guard of every event and timer: a fault that no handler caught
// gives the lobby its window back and ends the client with the fault's text.
[[noreturn]] void EndAfterFault(Client& c, const std::exception& fault);
// The releasing part alone, once; also run when the client ends otherwise.
void UnloadMainWindow(Client& c);
// The main window's own procedure for the messages that are not the lobby's:
// the window system's close (0x10), restore and minimise.
int32_t MainWindowProc(Client& c, uint32_t msg, int32_t wParam);
// The F1 state takes the turn time away; restoring the window gives it back.
void SuspendTurnTime(Client& c);

// ---- frame, dragging and hover ----
void DrawSkin(Client& c);
// The eight frame pieces at a window size, in twips (for checks).
std::vector<QRectF> SkinPieces(double width, double height);
void CaptionButton_MouseMove(Client& c, bool closeButton, int16_t Index);
void CaptionButton_MouseDown(Client& c, bool closeButton, int16_t Index);
void CaptionButton_MouseUp(Client& c, bool closeButton, int16_t Index);
void LbMove_MouseDown(Client& c, int16_t Button);
void LbMove_MouseMove(Client& c);
void Form_MouseMove(Client& c);
void imgLocation_MouseMove(Client& c);
void Pic1_MouseMove(Client& c, double X, double Y);
// Resource id of table button k's normal picture as things stand.
int AnNiuNormalPicture(Client& c, int k);
// Lowers the first raised hand tile that is not under the mouse.
void LowerRaisedTile(Client& c, double X, double Y);
bool Is_File_Exist(const QString& path, const QString& fileName);
// Whether the match list ImgShowMatch shows; the two list buttons leave hover.
bool MatchListShown(Client& c);
void MatchListsMouseOut(Client& c);

// ---- player card and tool tips ----
QString MemberLevelText(double level);
void Tou_MouseMove(Client& c, int16_t Index);
void Nid_MouseMove(Client& c, int16_t Index);
void Level_MouseMove(Client& c, int16_t Index);
void Cash_MouseMove(Client& c, int16_t Index);
void imgBeishu_MouseMove(Client& c);
void Imgwealth_MouseMove(Client& c);

// ---- advertisement views ----
void WebBrowser1_DownloadComplete(Client& c);
void WebBrowser2_DownloadComplete(Client& c);
void WebBrowser1_NavigateError(Client& c);
void WebBrowser2_NavigateError(Client& c);
void WebBrowser1_DocumentComplete(Client& c);
void WebBrowser2_DocumentComplete(Client& c);
void WireWebViews(Client& c);

// ---- small windows ----
// The sound switches window and the rules window, loaded on first use.
class VosSetForm& VosSet(Client& c);
void UnloadVosSet(Client& c);
class RuleForm& RuleWindow(Client& c);

// The dialogs and side windows of the other subsystems are unloaded.
void UnloadSideWindows(Client& c);

// Hands the control-array elements that exist now their event handlers.
void WireArrayHandlers(Client& c);
// ---- the other-player-exit dialog frmOtherExit ----
// The dialog's message (its label Label1).
void SetOtherExitText(Client& c, const QString& text);
// The dialog on top of every window, centred on the main window.
void ShowOtherExitDialog(Client& c);
// The exit dialog frmExit and the other-player-exit dialog are hidden.
void HideExitDialogs(Client& c);

// ---- message lists Sysmsg(0), Sysmsg(1) ----
void SysmsgClear(Client& c, int list);
void SysmsgAdd(Client& c, int list, const QString& text);

// ---- input handlers reached from the pump ----
void Pic1_KeyDown(Client& c, int16_t keyCode, int16_t shift);
void Tou_Click(Client& c, int16_t index);

// ---- the local player's input ----
// Own tiles: hover lifts a playable tile; a click discards, passes, or turns a
// face-down meld tile over once a winner is known.
void MJ_Image_MouseMove(Client& c, int16_t Index);
void MJ_Image_MouseDown(Client& c, int16_t Index, int16_t Button);
// The claim bar, the choosers' option pictures and the table pictures' clicks.
void Operation_Click(Client& c, int16_t Index);
void Chi_Click(Client& c, int16_t Index);
void Gang_Click(Client& c, int16_t Index);
void FGang_Click(Client& c, int16_t Index);
void Pic1_MouseDown(Client& c, int16_t Button);
void Pic2_MouseUp(Client& c, int16_t Button);
// Table buttons and the caption buttons that press them.
void AnNiu_Click(Client& c, int16_t Index);
void AnNiu_MouseMove(Client& c, int16_t Index);
void ImgClose_Click(Client& c, int16_t Index);
void ImgMin_Click(Client& c, int16_t Index);
// Hot keys (the client's key codes).
void Form_KeyDown(Client& c, int16_t& KeyCode, int16_t Shift);
void Chat_KeyDown(Client& c, int16_t KeyCode, int16_t Shift);
void Sysmsg_KeyDown(Client& c, int16_t Index, int16_t KeyCode, int16_t Shift);
void Pic2_KeyDown(Client& c, int16_t KeyCode, int16_t Shift);
// Hands the table's controls these handlers; once, after the table layouts.
void WireInputHandlers(Client& c);
void WireHotKeys(Client& c);

// ---- controls the pump's clock phases drive ----
bool TileVisible(Client& c, int slot);
void SetTileVisible(Client& c, int slot, bool visible);
// Loads table button k with entry i of PicIdTable1.
void LoadAnNiuPicture(Client& c, int k, int tableIndex);
// The countdown label Number with its clock picture Time_Img.
void ShowCountdownNumber(Client& c, int n, uint32_t colour);
void HideCountdown(Client& c);
// Hides the action word Speak(side) and the picture Words.
void HideActionWord(Client& c, int side);
// Clears the animations of the four emoticon controls ucAni_BBQS.
void ClearEmoticonAnimations(Client& c);
// Hides the four emoticon controls ucAni_BBQS.
void HideEmoticonControls(Client& c);
bool VipBadgeVisible(Client& c, int side);
void ShowVipBadge(Client& c, int side, int pictureId);
void HideVipBadge(Client& c, int side);
// ---- the seat-shuffle banner ----
// Shows ImgShuffle and LblShuffle in front with the banner's first text,
// cycles the text every 300 ms, and shows WebBrowser2 with GameAdUrl2 under
// it; ShuffleWait is set. Every caller that puts the banner up goes here.
void ShowShuffleBanner(Client& c);
// The seats are drawn anew: every seat bit is cleared and the banner laid out
// by the continue prompt (ShuffleShown) is shown and used up.
void StartShuffleBanner(Client& c);
// Hides the banner and WebBrowser2, stops TimerShuffle, and clears
// ShuffleShown and ShuffleWait.
void HideShuffleBanner(Client& c);
// The props label LbProp.
void ShowPropLabelText(Client& c, const QString& text);
// Hides the match-detail and ranking panels and their two buttons.
void HideMatchPanels(Client& c);
// WebBrowser1 shows the advertisement page.
void ShowAdvertisement(Client& c, const QString& url);
// Returns the controls and windows of the table to idle (seat panels, record
// and score windows, action words, chat, match and wealth controls), unloads
// the exit dialogs and speech bubbles and minimises the main window.
void IdleTableView(Client& c);
// Unloads the exit dialog frmExit when it is showing.
void UnloadExitDialogIfShown(Client& c);
// The exit dialog (loaded hidden when it is not) shows its question
// Image_exit1 and not the wait notice Image_exit3.
void ShowExitQuestion(Client& c);


}  // namespace lanyu
