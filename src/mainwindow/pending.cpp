// Least definitions of main-window procedures still being built; each goes when
// the real one lands.
#include "chat/chat.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"

namespace lanyu {

// Will read ImgShowMatch.Visible once the match list control exists.
bool MatchListShown(Client&) { return false; }
// Will call MouseOut of ImgShowMatch and ImgShowSort once they exist.
void MatchListsMouseOut(Client&) {}
// Will unload, in this order, frmExit, frmOtherExit, frmSpeakBox, frmReconnect,
// Hero, huifu, Information, Score, Talk, rule, FrmGoods, frmBiaoqing and
// exchangeFrm as each comes to exist.
void UnloadSideWindows(Client& c) { UnloadChatWindows(c); }

// Will run the key handler of the table picture (F1 hides the table).
void Pic1_KeyDown(Client&, int16_t, int16_t) {}
// Will show ImgShuffle and LblShuffle, start TimerShuffle and show WebBrowser2.
void StartShuffleBanner(Client&) {}
// Will hide the banner, stop TimerShuffle and hide WebBrowser2.
void HideShuffleBanner(Client&) {}
// Will hide Pic_matchDetail, Pic_sortDetail, ImgShowMatch and ImgShowSort.
void HideMatchPanels(Client&) {}
// Will return the table's controls and windows to idle.
void IdleTableView(Client&) {}
// Will put the text into the dialog's label Label1.
void SetOtherExitText(Client& c, const QString& text) { c.st.mw.OtherExitText = text; }
// Will show frmOtherExit topmost, centred on the main window.
void ShowOtherExitDialog(Client&) {}
// Will hide frmExit and frmOtherExit.
void HideExitDialogs(Client&) {}
// Will unload frmExit when it is showing.
void UnloadExitDialogIfShown(Client&) {}
}  // namespace lanyu
