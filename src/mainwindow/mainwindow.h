// Procedures of the main window that other subsystems call.
#pragma once

#include <QString>
#include <cstdint>

namespace lanyu {

class Client;

// The table is about to connect: the start button AnNiu(2) shows its start
// picture and the countdown Time_Img and Number are hidden.
void ShowStartButtonForConnect(Client& c);

// ---- message lists Sysmsg(0), Sysmsg(1) ----
void SysmsgClear(Client& c, int list);
void SysmsgAdd(Client& c, int list, const QString& text);

// ---- input handlers reached from the pump ----
void Pic1_KeyDown(Client& c, int16_t keyCode, int16_t shift);
void Tou_Click(Client& c, int16_t index);
void Tou_MouseMove(Client& c, int16_t index);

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
// Starts the seat-shuffle banner with the advertisement view under it.
void StartShuffleBanner(Client& c);
// Hides the seat-shuffle banner, stops its timer, hides WebBrowser2.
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


}  // namespace lanyu
