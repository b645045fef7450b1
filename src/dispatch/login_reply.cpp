// The server's answers to the login frame (command 18) and the reconnect frame
// (command 29).

#include "controls/controls.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/mainwindow.h"
#include "match/match.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

const QString kWelcomeSite = QStringLiteral("www.lanyu-game.example");

void EnableKeepAlive(Client& c) {
    if (c.st.net.TimerKeepAlive) c.st.net.TimerKeepAlive->setEnabled(true);
}

}  // namespace

void OnLoginReply(Client& c) {
    auto& n = c.st.net;
    auto& d = c.st.dispatch;
    const Frame& msg = c.st.shared.Msg;
    // All the state below is reset before the result byte is read, so a refused login leaves it
    // reset too.
    EnableKeepAlive(c);
    n.HoldPropA = n.HoldPropB = false;
    d.PropReinitDue = false;
    d.GoodsPicFlag = 0;
    n.FrameCopyA.fill(0);
    n.FrameCopyB.fill(0);
    n.HoldSeatCmds = false;
    d.HandDealt = 0;
    d.SeatCoins.fill(0);
    d.juNum = 0;
    d.ContinueArmed = true;
    n.ConnectStarted = false;
    d.LoggedIn = 0;

    // Byte 15 holds the result. 1 accepts; 2 and any other value each show their own refusal text,
    // return to the lobby and end the client.
    const uint8_t result = msg[15];
    if (result != 1) {
        PostToLobby(c, 0x16);
        SysmsgClear(c, 0);
        SysmsgClear(c, 1);
        SysmsgAdd(c, 0, result == 2 ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                                    : QStringLiteral("验证错误，请重新登陆游戏！"));
        RestoreLobbyWindow(c);
        c.End("login refused", kEndFailed);
    }
    LobbyLoginAccepted(c);
    initMatchData(c);
    HideMatchPanels(c);
    PostToLobby(c, 0x303);
    c.st.shared.OnTable = true;
    // Byte 9 gives the timeout limit as it stands.
    n.TimeoutLimit = msg[9];
    SysmsgClear(c, 0);
    SysmsgClear(c, 1);
    SysmsgAdd(c, 0, QStringLiteral("连接服务器成功！"));
    SysmsgAdd(c, 1, QStringLiteral("欢迎进入澜屿麻将 ") + kWelcomeSite);
    // The low nibble of byte 11 is doubled, so 0x37 gives 14.
    n.ActionTime = static_cast<int16_t>((msg[11] & 15) * 2);
    if (c.st.mw.AIPlay == -1) n.ActionTime = 2;  // the evaluating player answers at once
    n.g_bCanRecon = true;
    QString url;
    // The advertisement address comes from bytes 16 to 115, up to the first zero, one character
    // per byte.
    for (int i = 16; i <= 115 && msg[i] != 0; ++i) url += QChar(msg[i]);
    d.GameAdUrl = url;
    // With no address, no advertisement is shown and GameAdUrl2 keeps its earlier value.
    if (url.isEmpty()) return;
    d.GameAdUrl2 = url + QStringLiteral(".gamead");
    ShowAdvertisement(c, url);
}

void OnReconnectReply(Client& c) {
    auto& d = c.st.dispatch;
    // A byte 15 of 1 accepts the reconnection. Shuffling goes fast, a send is marked pending, any
    // running countdown animation stops and the plug-in gets state 3.
    if (c.st.shared.Msg[15] == 1) {
        LobbyLoginAccepted(c);
        c.st.shared.OnTable = true;
        d.ShuffleFast = true;
        SysmsgClear(c, 0);
        SysmsgClear(c, 1);
        SysmsgAdd(c, 0, QStringLiteral("正在重连服务器，请等待...！"));
        c.st.net.SendPending = true;
        if (d.AniPlaying) {
            StopCountdownAnimation(c);
            d.AniPlaying = false;
        }
        if (c.st.economy.Prop_GameDllState > 0) PropPlugin_rec_state(c, 3, true);
        return;
    }
    // A refused reconnection exits the plug-in, shows the failure message, returns to the lobby
    // and ends the client.
    if (c.st.economy.Prop_GameDllState > 0) ExitProp(c, 0);
    c.dialogs().msgBox(QStringLiteral("重连服务器失败，退出后请重新入座！"));
    RestoreLobbyWindow(c);
    c.End("reconnection refused", kEndFailed);
}

}  // namespace lanyu
