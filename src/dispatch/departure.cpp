// Command 21: a player leaves the table. The server names the player by
// account; that side's panel and records are emptied and, between hands, the
// continue countdown starts again.
#include <QTime>

#include "controls/controls.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/hand_helpers.h"

namespace lanyu {

namespace {

// A departure keeps what identifies the player and the voice; unlike the
// table clearing it also empties the coins and the VIP grade.
void ClearDepartedDetail(PlayerDetail& d) {
    ClearSeatDetail(d);
    d.gold = 0;
    d.vip = 0;
}

void ClearSide(Client& c, int side) {
    auto& sh = c.st.shared;
    auto& dp = c.st.dispatch;
    auto& n = c.st.net;
    n.TableReady = false;
    dp.OtherPlayers -= 1;
    if (MainForm* f = c.mainForm) {
        f->OK(side).setVisible(false);
        f->Tou(side).clearPicture();
        for (ControlArray<Label>* a : {&f->Nid, &f->Cash, &f->Level, &f->lbl_score, &f->lbl_sort})
            (*a)(side).setCaption(QString());
        f->img_vip(side).setVisible(false);
    }
    n.VipAniTicks(side) = 0;
    n.VipAniFrame(side) = 0;
    const QTime now = QTime::currentTime();
    SysmsgClear(c, 0);
    SysmsgAdd(c, 0, sh.Detail(side).username + QStringLiteral("退出了游戏 ") +
                        QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second()));
    SysmsgClear(c, 1);
    sh.custom(side).name.clear();
    ClearDepartedDetail(sh.Detail(side));
    if (c.st.economy.Prop_GameDllState > 0) PropPlugin_ClearUser(c, static_cast<int16_t>(side));
    if (dp.beishu != 0) {
        dp.SeatMoney(side) = 0;
        ShowWealth(c, MinPositive(c));
    } else {
        HideWealth(c);
    }
}

void RestartContinueCountdown(Client& c, const Frame& msg) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    c.st.dispatch.ContinueArmed = false;
    sh.AnNiuOn(2) = false;
    sh.PlayingHand = 0;
    n.TableReady = false;
    if (c.st.mw.SideSee) return;
    n.ContinueWait = true;
    n.ContinueSecondMark = c.clock().now();  // a whole second before the first step
    n.CountDown = at(msg, 11) == 1 ? 10 : 15;
    if (sh.TableHidden) n.CountDown = 1;
    if (MainForm* f = c.mainForm) {
        f->Number.setCaption(QString::number(n.CountDown));
        f->Number.setVisible(true);
        f->Time_Img.setVisible(true);
        f->Time_Img.ZOrder(0);
        f->Number.ZOrder(0);
    }
}

}  // namespace

void OnDeparture(Client& c) {
    auto& sh = c.st.shared;
    auto& dp = c.st.dispatch;
    const Frame& msg = sh.Msg;
    MainForm* f = c.mainForm;
    if (f) {
        f->LblShuffle.setVisible(false);
        f->ImgShuffle.setVisible(false);
    }
    c.st.mw.ShuffleShown = c.st.mw.ShuffleWait = false;
    if (f) f->WebBrowser2.setVisible(false);

    // Byte 16 always counts, even when it is 0; with the flag of byte 8 it
    // carries the first byte plus one. Flag and a 0 byte name nobody.
    const uint8_t first = at(msg, 16);
    const bool named = !(at(msg, 8) == 1 && first == 0);
    QByteArray uid(1, static_cast<char>(at(msg, 8) == 1 ? first - 1 : first));
    for (int p = 17; p <= 31 && at(msg, p) != 0; ++p) uid += static_cast<char>(at(msg, p));

    if (named && uid == sh.custom(0).name) c.End("the local player left the table");

    for (int side = 1; side <= 3 && named; ++side)
        if (sh.custom(side).name == uid) ClearSide(c, side);

    auto& e = c.st.economy;
    if (e.Prop_GameDllState > 0 && dp.HandDealt != 0 && dp.PropReinitDue) {
        dp.PropReinitDue = false;
        for (int side = 1; side <= 3; ++side) {
            PropPlugin_rec_state(c, 2, false, static_cast<int16_t>(side));
            if (f) f->Tou(side).setVisible(true);
        }
        PropPlugin_Ainit(c, QStringLiteral("newqrp.xml"));
    }
    for (int k = 0; k <= 3; ++k) sh.custom(k).seat = 0;
    if (dp.ContinueArmed) RestartContinueCountdown(c, msg);
    dp.ContinueArmed = true;
    if (c.st.net.TimerKeepAlive && !c.st.net.TimerKeepAlive->enabled()) c.st.net.TimerKeepAlive->setEnabled(true);
    if (dp.AniPlaying) {
        StopCountdownAnimation(c);
        dp.AniPlaying = false;
    }
    if (c.st.mw.SideSee) {
        c.dialogs().msgBox(QStringLiteral("有用户退出，旁观结束！"));
        c.End("a player left the watched table");
    }
}

}  // namespace lanyu
