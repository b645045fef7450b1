// Leaving the table: the leave frame, then the return to an idle, unconnected
// table that waits for the lobby's next connect message.
#include <QFile>

#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "transport/transport.h"

namespace lanyu {

void exitBianma(Client& c) {
    auto& n = c.st.net;
    Frame leave{};
    leave[3] = 16;
    leave[6] = c.st.shared.custom(0).seat;
    n.SendPending = n.RecvPending = n.Connecting = false;
    n.BlinkOn = n.SessionOn = n.CountdownOn = n.ContinueWait = n.ActionWordOn = false;
    n.SessionTicks = 0;
    if (n.TimerBong) n.TimerBong->setEnabled(false);
    if (n.TimerKeepAlive) n.TimerKeepAlive->setEnabled(false);
    if (n.Winsock1 && n.Winsock1->State() == Winsock::sckConnected) n.Winsock1->SendData(leave.data(), kFrameSize);
    n.DBQS_flag = false;
    n.DBQS_Num = 0;
    n.DBQ_click_time = 0;
    HideEmoticonControls(c);
    WaitTimer(c, c.st.dispatch.ShuffleFast ? 0.8f : 0.4f);
    n.g_bCanRecon = false;
    HideShuffleBanner(c);
}

namespace {

// Every field of a player record but its last eight is cleared; of those
// only the VIP level.
void ClearDetail(PlayerDetail& d) {
    d.username.clear();
    d.face.clear();
    d.sex = 0;
    d.location.clear();
    d.points = d.member_level = d.gold = d.spare1 = 0;
    d.level_name.clear();
    d.spare2 = d.spare3 = d.room_info = 0;
    d.login_count = d.drop_count = d.win_count = d.lose_count = 0;
    d.vip = 0;
}

}  // namespace

void ResetToIdle(Client& c) {
    auto& n = c.st.net;
    auto& sh = c.st.shared;
    c.st.shared.PlayingHand = 0;
    sh.AnNiuOn(2) = true;
    n.SendPending = n.RecvPending = n.Connecting = n.BlinkOn = n.SessionOn = false;
    n.SessionTicks = 0;
    n.CountdownOn = n.ContinueWait = n.ActionWordOn = n.DBQS_flag = false;
    n.DBQS_Num = 0;
    n.DBQ_click_time = 0;
    n.HoldSeatCmds = false;
    if (n.TimerBong) n.TimerBong->setEnabled(false);
    if (n.TimerKeepAlive) n.TimerKeepAlive->setEnabled(false);
    SysmsgClear(c, 0);
    SysmsgClear(c, 1);
    if (n.Winsock1) {
        n.Winsock1->Close();
        n.ConnectStarted = false;
        Winsock& sock = *n.Winsock1;
        c.clock().waitUntil([&sock] { return sock.State() != Winsock::sckConnected; }, kCloseTimeoutMs);
    } else {
        n.ConnectStarted = false;
    }
    for (int i = 0; i < 4; ++i) {
        sh.custom(i).name.clear();
        sh.custom(i).seat = 0;
        ClearDetail(sh.Detail(i));
        n.VipAniTicks(i) = 0;
        n.VipAniFrame(i) = 0;
    }
    n.VipAniOn = false;
    for (const QString& path : {c.folders().writableFile("info.qr"), c.folders().readableFile("info.qr")})
        if (QFile::exists(path)) QFile::remove(path);
    c.st.dispatch.OtherPlayers = 0;
    c.st.shared.PlayingHand = 0;
    n.TableReady = false;
    n.TimeoutCount = 0;
    sh.TableHidden = false;
    c.st.mw.StartNotPressed = true;
    c.st.economy.InGameBuy = false;
    c.st.economy.WealthShown = false;
    c.st.economy.g_buy_smoke_num = 0;
    c.st.economy.OrderPending = false;  // an order of this table is not sent at the next
    ClearRecordWindows(c);
    IdleTableView(c);
    InitPrizeChipUI(c);
    // Emptying the bet box offers the purchase panel to a player who owns no
    // cigarettes; the idle table shows no panel.
    Img_buy_close_bt_Click(c);
    InitJadeTask(c);
    if (c.st.economy.Prop_GameDllState > 0) ExitProp(c, 0);
    c.st.dispatch.SeatMoney.fill(0);
    WatchLobbyWindow(c);
}

void WatchLobbyWindow(Client& c) {
    auto& n = c.st.net;
    n.LivesWithLobby = true;
    // Already on: its period goes on unchanged.
    if (n.TimerLobbyWatch && !n.TimerLobbyWatch->enabled()) n.TimerLobbyWatch->setEnabled(true);
}

void LobbyLoginAccepted(Client& c) {
    auto& n = c.st.net;
    n.LivesWithLobby = false;
    if (n.TimerLobbyWatch) n.TimerLobbyWatch->setEnabled(false);
}

void TimerLobbyWatch_Timer(Client& c) {
    auto& n = c.st.net;
    if (!n.LivesWithLobby) {
        n.TimerLobbyWatch->setEnabled(false);
        return;
    }
    if (!LobbyWindowStays(c)) c.End("lobby window gone");
}

}  // namespace lanyu
