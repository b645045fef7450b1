// Procedures of the chat windows that other subsystems call.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;
class QListWidget;

namespace lanyu {

class Client;
class MainForm;
class TalkForm;
class HuifuForm;
class BiaoqingForm;
class SpeakBoxForm;

// ---- the floating windows, loaded hidden on first use ----
TalkForm& Talk(Client& c);
HuifuForm& huifu(Client& c);
BiaoqingForm& frmBiaoqing(Client& c);
// Hide the system-message window Talk and the phrase-list window huifu
// (neither needs to have been shown before).
void HideTalk(Client& c);
void HideHuifu(Client& c);
void HideBiaoqing(Client& c);
// Whether Talk shows; Talk shown on top of the other windows at a screen
// place (twips), its size unchanged.
bool TalkShown(Client& c);
void ShowTalkAt(Client& c, double left, double top);
// The main window unloads the chat windows and the speech bubbles.
void UnloadChatWindows(Client& c);
// The speech bubbles over the seats are unloaded.
void UnloadSpeakBoxes(Client& c);

// ---- the message list Talk.Text1 and the two-line strip Sysmsg ----
QListWidget& TalkText1(Client& c);
// Adds text to Talk.Text1 in lines of width bytes and scrolls to the newest.
void AddTalkText(Client& c, const QString& text, int width);
// The text's first 45 characters become the newest line of Sysmsg(0)/(1).
void PushStripLine(Client& c, const QString& text);

// ---- word filter ----
QString FilterChat(Client& c, const QString& text);

// ---- speech bubbles ----
void ShowSpeakBox(Client& c, int side);
// The bubble window of a side; null before its first phrase.
SpeakBoxForm* SpeakBoxOf(Client& c, int side);
// A speech bubble's fade-in timer tmrFadeIn stops.
void StopSpeakBoxFade(Client& c, QWidget* speakBox);
// Opacity 0..255; false, doing nothing, outside that range.
bool SetTranslucent(QWidget* w, int alpha);
void SetTopMost(QWidget* w, bool top);

// ---- emoticon players ucAni_BBQS over the seats ----
// Places the four players; plays emoticon n (1..18) on player k.
void PlaceEmoticonPlayers(Client& c);
void PlayEmoticon(Client& c, int k, int n);

// ---- handlers of the main window's chat and side controls ----
// Connects the chat box, its label, the avatars, the side buttons and timers.
void WireChatControls(Client& c);
// Sends the chat box's line (command 19): private to PrivateSeat while the
// box holds PrivatePrefix, else public; the box and the prefix are emptied.
// A box that is empty or holds only the prefix sends nothing.
void SendChatBox(Client& c, MainForm& f);
void Chat_KeyPress(Client& c, int16_t KeyAscii);
void Chat_Change(Client& c);
void Chat_GotFocus(Client& c);
void Chat_LostFocus(Client& c);
void Lbchat_Click(Client& c);
void Pic1_Click(Client& c);
void Pic2_Click(Client& c);
void imgword1_Click(Client& c);
void imgword2_Click(Client& c);
void Bank_MouseMove(Client& c);
void TimerShuffle_Timer(Client& c);

}  // namespace lanyu
