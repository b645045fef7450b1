// Command 16 between hands: the continue prompt (kind 0), players who left
// (kind 1), a new game (kind 2, with the reconnection token that the reconnect
// frame carries back) and players short of coins (any other kind).
#include <QTime>

#include "controls/controls.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "table/table_layout.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

constexpr uint32_t kGreen = 0xFF00;

// Builds the time without zero padding, so 9:05:03 reads "9:5:3"; it is appended to the departure
// notices in PlayersLeft.
QString ClockText() {
    const QTime now = QTime::currentTime();
    return QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
}

// The onlooker's watch ends with the table.
void EndWatching(Client& c) {
    // A seated player returns here and stays at the table; only an onlooker sees the notice and
    // has the client ended.
    if (!c.st.mw.SideSee) return;
    c.dialogs().msgBox(QStringLiteral("有用户退出，旁观结束！"));
    c.End("a player left the watched table");
}

// Positions come from design coordinates times the window scale. At X = 0.8 the timer image lands
// at left 684 and the number at 684 + 38.4 + 2, in 12-point type. The browser sits directly under
// the shuffle image, as wide as it and twice its height.
void LayOutContinue(Client& c, MainForm& f) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    f.Time_Img.Move(855 * X, 485 * Y);
    f.Number.Move(f.Time_Img.Left() + 48 * X, f.Time_Img.Top() + 5 * Y);
    if (X < 1.0f) {
        f.Number.Font.setPointSizeF(12);
        f.Number.setLeft(f.Time_Img.Left() + 48 * X + 2);
    }
    f.ImgShuffle.Move(136 * X, 520 * Y);
    f.LblShuffle.Move(f.ImgShuffle.Left(), f.ImgShuffle.Top() + 6 * Y);
    c.st.mw.ShuffleShown = true;
    f.WebBrowser2.Move(f.ImgShuffle.Left(), f.ImgShuffle.Top() + f.ImgShuffle.Height(), f.ImgShuffle.Width(),
                       2 * f.ImgShuffle.Height());
}

void ContinuePrompt(Client& c) {
    auto& d = c.st.dispatch;
    auto& n = c.st.net;
    const Frame& msg = c.st.shared.Msg;
    // Byte 11 is the round flag and byte 13 the shuffle-banner flag.
    const uint8_t round = at(msg, 11), banner = at(msg, 13);
    MainForm* f = c.mainForm;
    // Round 0 marks the round as finished, and PlayersLeft later chooses its wording by this flag.
    if (round == 0) d.RoundFinished = true;
    // NewGame arms this flag. Clearing it at once means a repeated kind-0 frame does not restart
    // the countdown or re-lay the controls.
    if (d.ContinueArmed) {
        d.ContinueArmed = false;
        c.st.shared.PlayingHand = 0;
        if (!c.st.mw.SideSee) {
            SysmsgClear(c, 0);
            SysmsgAdd(c, 0, QStringLiteral("请点击【继续】按钮继续游戏！"));
            c.st.shared.AnNiuOn(2) = false;
            SysmsgClear(c, 1);
            SysmsgAdd(c, 1, QStringLiteral("游戏将在15秒内开始"));
            n.ContinueWait = true;
            n.ContinueSecondMark = c.clock().now();
            n.CountDown = 12;  // the notice says 15, the wait is 12
            if (f) {
                ShowCountdownNumber(c, 12, kGreen);
                f->Time_Img.ZOrder(0);
                f->Number.ZOrder(0);
            }
            if (round == 1) c.st.mw.ShuffleAnnounced = true;
            if (f) LayOutContinue(c, *f);
            if (banner == 1) ShowShuffleBanner(c);
        }
    }
    // With the banner shown, the multiplier bytes are not read and beishu keeps its previous
    // value.
    if (banner == 1) return;
    // Bytes 16 to 19 are combined lowest first in unsigned arithmetic, so a high bit in byte 19
    // yields a negative multiplier after the cast.
    d.beishu = static_cast<int32_t>(static_cast<uint32_t>(at(msg, 16)) | static_cast<uint32_t>(at(msg, 17)) << 8 |
                                    static_cast<uint32_t>(at(msg, 18)) << 16 |
                                    static_cast<uint32_t>(at(msg, 19)) << 24);
    if (d.beishu != 0)
        ShowWealth(c, d.beishu);
    else
        HideWealth(c);
}

void PlayersLeft(Client& c) {
    auto& sh = c.st.shared;
    auto& d = c.st.dispatch;
    auto& n = c.st.net;
    // The low four bits are the seats still present; 15 means nobody left.
    const uint8_t seats = sh.info.seat & 15;
    if (seats == 15) return;
    c.st.economy.InGameBuy = false;
    // The complement gives the seats that left; for example, 11 (bits 1, 2, 8) leaves a mask of 4.
    const uint8_t mask = 15 - seats;
    // When the mask holds the local seat, the plug-in is exited, the socket closed and the main
    // form unloaded before the rest of the notice code runs.
    if (mask & sh.custom(0).seat) {
        // The local player has left: the client goes without a word.
        if (c.st.economy.Prop_GameDllState > 0) ExitProp(c, 0);
        if (n.Winsock1) n.Winsock1->Close();
        n.SessionOn = false;
        MainForm_Unload(c);
    }
    n.TableReady = false;
    QString text = d.RoundFinished ? QStringLiteral("玩家") : QStringLiteral("一圈未打完，玩家");
    for (uint8_t bit : {1, 2, 4, 8}) {
        if (!(mask & bit)) continue;
        text += sh.Detail(SideOfSeat(c, bit)).username + QStringLiteral("、");
        d.OtherPlayers -= 1;
    }
    text.chop(1);
    if (d.RoundFinished) {
        SysmsgAdd(c, 0, text + QStringLiteral("退出了游戏！ ") + ClockText());
        SetOtherExitText(c, text + QStringLiteral("退出了游戏！游戏结束！"));
    } else {
        SysmsgAdd(c, 0, text + QStringLiteral("逃跑，已被扣分！ ") + ClockText());
        SetOtherExitText(c, text + QStringLiteral("逃跑，已被扣分，游戏结束！"));
    }
    // The table clearing closes the link: no reconnection behind the dialog.
    n.SessionOn = false;
    ClearTable(c);
    EndWatching(c);
}

void NewGame(Client& c) {
    auto& sh = c.st.shared;
    // The dealer's seat index picks one character from the seven-character direction string.
    const int dealer = SeatOfBit(sh.info.seat & 15);
    MainForm* f = c.mainForm;
    if (f) {
        f->Zhuang.setCaption(QStringLiteral("北西南东北西南").mid(dealer, 1));
        // A table window that is not in its normal state is restored and brought forward over a
        // minimized lobby, unless the table is deliberately hidden.
        if (f->WindowState() != 0 && !sh.TableHidden) {
            f->setWindowStateCode(0);
            MinimizeLobbyWindow(c);
            f->activateWindow();
        }
        f->ImgShuffle.setVisible(false);
        f->LblShuffle.setVisible(false);
        f->WebBrowser2.setVisible(false);
    }
    // This arms the continue prompt for the next kind-0 frame and allows in-game buying again.
    c.st.dispatch.ContinueArmed = true;
    c.st.economy.InGameBuy = true;
}

void EmptyOtherSeats(Client& c) {
    auto& sh = c.st.shared;
    auto& d = c.st.dispatch;
    auto& n = c.st.net;
    MainForm* f = c.mainForm;
    // Sides 1 to 3 are the other players; side 0, the local player, is left alone.
    for (int side = 1; side <= 3; ++side) {
        n.TableReady = false;
        if (f) {
            f->OK(side).setVisible(false);
            f->Tou(side).clearPicture();
            for (ControlArray<Label>* a : {&f->Nid, &f->Cash, &f->Level, &f->lbl_score, &f->lbl_sort})
                (*a)(side).setCaption(QString());
        }
        SysmsgClear(c, 0);
        sh.custom(side).name.clear();
        ClearSeatDetail(sh.Detail(side));
        HideVipBadge(c, side);
        n.VipAniTicks(side) = 0;
        n.VipAniFrame(side) = 0;
        if (c.st.economy.Prop_GameDllState > 0) PropPlugin_ClearUser(c, static_cast<int16_t>(side));
        // Under a wealth multiplier the seat's money is zeroed and the badge shows MinPositive.
        // The badge font is 12 point (11 when scaled down) for values of 100 or more and 16 point
        // (15) otherwise.
        if (d.beishu != 0) {
            d.SeatMoney(side) = 0;
            if (f) {
                const int32_t m = MinPositive(c);
                f->lbwealth.setCaption(QString::number(m));
                const bool small = c.st.shared.XScale < 1.0f;
                f->lbwealth.Font.setPointSizeF(m >= 100 ? (small ? 11 : 12) : (small ? 15 : 16));
                f->Imgwealth.setVisible(true);
                f->lbwealth.setVisible(true);
            }
        } else {
            HideWealth(c);
        }
    }
    // The keep-alive timer is stopped only for match types 0 and 1.
    if (sh.G_MatchType <= 1 && n.TimerKeepAlive && n.TimerKeepAlive->enabled()) n.TimerKeepAlive->setEnabled(false);
}

void ShortOfCoins(Client& c) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    auto& e = c.st.economy;
    const Frame& msg = sh.Msg;
    sh.PlayingHand = 0;
    e.InGameBuy = false;
    MainForm* f = c.mainForm;
    if (f) {
        f->LblShuffle.setVisible(false);
        f->ImgShuffle.setVisible(false);
        f->WebBrowser2.setVisible(false);
    }
    c.st.mw.ShuffleShown = c.st.mw.ShuffleWait = false;

    // As in PlayersLeft, the mask holds the seats that are out, here for lack of coins. The local
    // seat is kept apart so its name is listed last.
    const uint8_t mask = 15 - (sh.info.seat & 15);
    const uint8_t own = sh.custom(0).seat;
    QStringList names;
    for (uint8_t i = 0; i <= 3; ++i) {
        const uint8_t bit = BitOfSeat(i);
        if ((mask & bit) && bit != own) names << sh.Detail(SideOfSeat(c, bit)).username;
    }
    const QString joined = names.join(QStringLiteral("，"));
    const QString others = names.isEmpty() ? QString() : QStringLiteral("玩家") + joined;
    const QString ownName = QString::fromLatin1(sh.custom(0).name);
    // The local name gets a separator only when other names precede it. When only the local player
    // is short, the notice reads "玩家" plus that name.
    const QString ownPart = (mask & own) ? (names.isEmpty() ? ownName : QStringLiteral("，") + ownName) : QString();
    SysmsgClear(c, 0);
    SysmsgAdd(c, 0, QStringLiteral("玩家") + joined + ownPart + QStringLiteral("金币不够，退出游戏！"));
    if (!ownPart.isEmpty()) {
        // The local seat's bit in byte 11 selects the change-room advice; otherwise the relief
        // advice is shown.
        const bool changeRoom = (at(msg, 11) & own) != 0;
        const QString advice = changeRoom ? QStringLiteral("请更换房间或充值后继续游戏！")
                                          : QStringLiteral("请领取低保或充值后继续游戏！");
        SetOtherExitText(c, names.isEmpty() ? QStringLiteral("您的金币不够，") + advice
                                            : others + QStringLiteral("以及您的金币不够，") + advice);
        // During result phase 1 the plug-in exit is deferred. ShowResult exits it when it sees
        // PropExitPending and then resets the phase to 0.
        if (e.ResultPhase == 1)
            e.PropExitPending = true;
        else if (e.Prop_GameDllState > 0)
            ExitProp(c, 0);
        // Clearing g_bCanRecon along with the session stops any reconnection after the table is
        // torn down.
        ClearTable(c);
        n.Connecting = false;
        n.g_bCanRecon = false;
        n.SessionOn = false;
        if (n.TimerBong) n.TimerBong->setEnabled(false);
        if (n.Winsock1) n.Winsock1->Close();
        n.ContinueWait = false;
        EmptyOtherSeats(c);
    }
    n.ContinueWait = false;
    sh.PlayingHand = 0;
    n.TableReady = false;
    EndWatching(c);
}

}  // namespace

void OnRoundEnd(Client& c) {
    const Frame& msg = c.st.shared.Msg;
    if (c.st.shared.info.value(3) == 2) {
        // The token goes back unchanged in the reconnect frame: keep its four
        // bytes exactly, lowest first.
        c.st.net.LoginTail = static_cast<int32_t>(static_cast<uint32_t>(msg[268]) |
                                                  static_cast<uint32_t>(msg[269]) << 8 |
                                                  static_cast<uint32_t>(msg[270]) << 16 |
                                                  static_cast<uint32_t>(msg[271]) << 24);
    }
    // Every kind first stops the countdown animation and shows the exit question.
    StopCountdownAnimation(c);
    c.st.dispatch.AniPlaying = false;
    ShowExitQuestion(c);
    // Only the low byte selects the kind. Any value other than 0, 1 or 2 is treated as players
    // short of coins.
    switch (c.st.shared.info.value(3) & 0xFF) {
    case 0: ContinuePrompt(c); break;
    case 1: PlayersLeft(c); break;
    case 2: NewGame(c); break;
    default: ShortOfCoins(c); break;
    }
}

}  // namespace lanyu
