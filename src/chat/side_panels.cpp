// The small buttons and timers beside the table: a click on the table closes
// every pop-up; the emoticon and phrase buttons open their windows over the
// table; the bank button opens the goods shop; the prop icons start a prop
// show; the props timer runs the props label and the prop score count-down;
// the seat-shuffle timer cycles the banner text.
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

void Bank_Click(Client& c) { ToggleGoodsWindow(c); }

void Bank_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || f->BankHover) return;
    if (LoadResGif(c, 451, "GIF", f->Bank) == 1) f->BankHover = true;
}

void ImgProp_Click(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    auto& e = c.st.economy;
    if (e.Prop_GameDllState == 2) {
        if (e.PropShowStarted) return;
        e.PropShowStarted = true;
        StartPropShow(c, Index);
        return;
    }
    if (!f) return;
    for (int i = f->ImgProp.UBound(); i >= 1; --i) f->ImgProp.Unload(i);
}

void TimerProp_Timer(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& e = c.st.economy;
    f->TimerProp.setEnabled(false);
    if (e.PropLabelOn && !e.PropCounting) {
        e.PropLabelTick += 1;
        if (e.PropLabelTick == e.PropLabelTicks) {
            f->LbProp.setCaption(QString());
            f->LbProp.setVisible(false);
            e.PropLabelTick = 0;
            e.PropLabelOn = false;
        } else {
            f->TimerProp.setEnabled(true);
        }
        return;
    }
    if (!e.PropCounting) {
        f->TimerProp.setEnabled(true);
        return;
    }
    e.PropStep += 1;
    if (e.PropStep < e.PropSteps) {
        ShowPropScore(c, e.PropStep);
        f->TimerProp.setEnabled(true);
        return;
    }
    // The settlement.
    e.PropCounting = false;
    e.PropStep = 0;
    ShowPropScore(c, e.PropSteps);
    if (e.Prop_GameDllState > 0) PropPlugin_ShowGif(c, 1, false);
    if (e.ChestPics(0) != -1) {
        FlyPropImage(c, e.ChestPics(0), 0, 0);
    } else {
        for (int16_t side = 1; side <= 3; ++side)
            if (e.ChestPics(side) != -1) FlyPropImage(c, e.ChestPics(side), 0, side);
    }
    if (e.UsePropResult)
        ShowPropResult(c);
    else
        ShowResult(c);
    if (e.Prop_GameDllState > 0) {
        PropPlugin_InitShowNext(c, false);
        Delay(c, 1.0f);
        f->LbProp.setVisible(false);
    }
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
