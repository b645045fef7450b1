// Least definitions of main-window procedures still being built; each goes when
// the real one lands.
#include "mainwindow/mainwindow.h"

namespace lanyu {

// Will read ImgShowMatch.Visible once the match list control exists.
bool MatchListShown(Client&) { return false; }
// Will call MouseOut of ImgShowMatch and ImgShowSort once they exist.
void MatchListsMouseOut(Client&) {}
// Will unload, in this order, frmExit, frmOtherExit, frmSpeakBox, frmReconnect,
// Hero, huifu, Information, Score, Talk, rule, FrmGoods, frmBiaoqing and
// exchangeFrm as each comes to exist.
void UnloadSideWindows(Client&) {}

}  // namespace lanyu
