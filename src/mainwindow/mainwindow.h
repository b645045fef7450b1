// Procedures of the main window that other subsystems call.
#pragma once

#include <QRectF>
#include <QString>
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
// The releasing part alone, once; also run when the client ends otherwise.
void UnloadMainWindow(Client& c);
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
// The message window Talk and the phrase window huifu go away.
void HideChatWindows(Client& c);

// The dialogs and side windows of the other subsystems are unloaded.
void UnloadSideWindows(Client& c);

// Hands the control-array elements that exist now their event handlers.
void WireArrayHandlers(Client& c);

}  // namespace lanyu
