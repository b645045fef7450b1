// The small buttons and timers beside the table: a click on the table closes
// every pop-up; the emoticon and phrase buttons open their windows over the
// table; the bank button shows its hover picture; the seat-shuffle timer
// cycles the banner text. (The bank's click, the prop icons and the props
// timer belong to the economy.)
#include "chat/biaoqing_form.h"
#include "chat/chat.h"
#include "chat/huifu_form.h"
#include "chat/talk_form.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

void HideVipPopup(MainForm& f) {
    f.img_vipshow.setVisible(false);
    f.img_buyvip.setVisible(false);
    f.img_vipclose.setVisible(false);
}

void HideIfShown(QWidget* w) {
    if (w && w->isVisible()) w->hide();
}

// A floating window over the table at fractions of the table picture.
void PlaceOverTable(Client& c, Form& w, double fx, double fy) {
    MainForm& f = *c.mainForm;
    SetTopMost(&w, true);
    w.Move(f.Left() + f.Pic1.Left() + fx * f.Pic1.Width(), f.Top() + f.Pic1.Top() + fy * f.Pic1.Height());
}

}  // namespace

void Pic1_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    HideTalk(c);
    HideHuifu(c);
    HideRecordAndScoreWindows(c);
    HideExitDialogs(c);
    if (f->Information) f->Information->hide();
    if (f->rule) f->rule->hide();
    HideExchangeWindow(c);
    HideBiaoqing(c);
    HideVipPopup(*f);
    UnloadVosSet(c);
    for (PictureBox* p : {&f->Pic_prizesort, &f->Pic_chipinfo, &f->Pic_buy})
        if (p->Visible()) p->setVisible(false);
}

void Pic2_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    HideTalk(c);
    HideHuifu(c);
    HideRecordAndScoreWindows(c);
    if (f->VosSet) f->VosSet->hide();
    HideExitDialogs(c);
    if (f->Information) f->Information->hide();
    if (f->rule) f->rule->hide();
    HideBiaoqing(c);
    HideVipPopup(*f);
}

void imgword1_Click(Client& c) {
    if (!c.mainForm) return;
    HideIfShown(c.st.chat.Talk.get());
    HideIfShown(c.st.chat.huifu.get());
    BiaoqingForm& b = frmBiaoqing(c);
    if (b.isVisible()) {
        b.hide();
        return;
    }
    b.show();
    const bool large = c.st.shared.XScale >= 1.0f;
    PlaceOverTable(c, b, large ? 0.29 : 0.28, large ? 0.573 : 0.473);
    b.Img_dd.setEnabled(false);
    LoadResGif(c, 768, "GIF", b.Img_dd);
}

void imgword2_Click(Client& c) {
    if (!c.mainForm) return;
    HideIfShown(c.st.chat.Talk.get());
    HideIfShown(c.st.chat.frmBiaoqing.get());
    HuifuForm& h = huifu(c);
    if (h.isVisible()) {
        h.hide();
        return;
    }
    const bool large = c.st.shared.XScale >= 1.0f;
    PlaceOverTable(c, h, large ? 0.3 : 0.27, large ? 0.63 : 0.53);
    h.List1.setVisible(true);
    h.QWidget::raise();
    h.show();
}

void Bank_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || f->BankHover) return;
    if (LoadResGif(c, 451, "GIF", f->Bank) == 1) f->BankHover = true;
}

void TimerShuffle_Timer(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& mw = c.st.mw;
    const int16_t frame = mw.ShuffleFrame < 0 || mw.ShuffleFrame > 3 ? 0 : mw.ShuffleFrame;
    f->LblShuffle.setCaption(mw.ShuffleText(frame));
    mw.ShuffleFrame = int16_t(frame >= 3 ? 0 : frame + 1);
}

}  // namespace lanyu
