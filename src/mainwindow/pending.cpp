// Least definitions of main-window procedures still being built; each goes when
// the real one lands.
#include "mainwindow/mainwindow.h"

namespace lanyu {

// Will load PicIdTable1(4) onto AnNiu(2) and hide Time_Img and Number.
void ShowStartButtonForConnect(Client&) {}

// Will clear the message list.
void SysmsgClear(Client&, int) {}
// Will add a line to the message list.
void SysmsgAdd(Client&, int, const QString&) {}
// Will run the key handler of the table picture (F1 hides the table).
void Pic1_KeyDown(Client&, int16_t, int16_t) {}
// Will open the chat line to that seat.
void Tou_Click(Client&, int16_t) {}
// Will show that seat's player card.
void Tou_MouseMove(Client&, int16_t) {}
// Will read MJ_Image(slot).Visible.
bool TileVisible(Client&, int) { return true; }
// Will set MJ_Image(slot).Visible.
void SetTileVisible(Client&, int, bool) {}
// Will load AnNiu(k) with PicIdTable1(i).
void LoadAnNiuPicture(Client&, int, int) {}
// Will show n in Number in that colour.
void ShowCountdownNumber(Client&, int, uint32_t) {}
// Will hide Time_Img and Number.
void HideCountdown(Client&) {}
// Will hide Speak(side) and Words.
void HideActionWord(Client&, int) {}
// Will clear the animations of ucAni_BBQS(0 To 3).
void ClearEmoticonAnimations(Client&) {}
// Will hide ucAni_BBQS(0 To 3).
void HideEmoticonControls(Client&) {}
// Will read img_vip(side).Visible.
bool VipBadgeVisible(Client&, int) { return false; }
// Will show img_vip(side) with that picture, in front.
void ShowVipBadge(Client&, int, int) {}
// Will hide img_vip(side).
void HideVipBadge(Client&, int) {}
// Will show ImgShuffle and LblShuffle, start TimerShuffle and show WebBrowser2.
void StartShuffleBanner(Client&) {}
// Will hide the banner, stop TimerShuffle and hide WebBrowser2.
void HideShuffleBanner(Client&) {}
// Will set the caption of LbProp.
void ShowPropLabelText(Client&, const QString&) {}
// Will hide Pic_matchDetail, Pic_sortDetail, ImgShowMatch and ImgShowSort.
void HideMatchPanels(Client&) {}
// Will navigate WebBrowser1 to url and show it.
void ShowAdvertisement(Client&, const QString&) {}
// Will return the table's controls and windows to idle.
void IdleTableView(Client&) {}


}  // namespace lanyu
