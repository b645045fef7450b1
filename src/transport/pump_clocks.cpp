/*
 * Runs the timed parts of each 50 ms pump tick in a fixed order: tile and chat-button blinking,
 * the turn and continue countdowns, the link watch, the action word, the prop plug-in's queue and
 * result sheet, emoticons and VIP badges. Most phases count pump ticks in counters of the net
 * state and reset them on reaching their period whether or not they acted. The two countdowns
 * instead step by clock seconds through SecondPassed. The props phase can end the tick early,
 * skipping the phases after it.
 */
#include "transport/pump_clocks.h"

#include <QRandomGenerator>
#include <cmath>

#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/mainwindow.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "shared/sound.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

constexpr uint32_t kGreen = 0xFF00;
constexpr uint32_t kRed = 0xFF;

bool PluginLoaded(Client& c) { return c.st.economy.Prop_GameDllState > 0; }

// The countdowns step once per second of the clock, not per tick.
bool SecondPassed(Client& c, int64_t& mark) {
    const int64_t now = c.clock().now();
    if (now - mark >= 1000 || now < mark) {
        mark = now;
        return true;
    }
    return false;
}

void BlinkPhase(Client& c) {
    auto& n = c.st.net;
    auto& t = c.st.table;
    // TickCounter4 grows once per tick, so blinking steps every eight ticks (400 ms).
    if (n.BlinkOn && n.TickCounter4 >= 8) {
        if (t.DrawFlash > 0) {
            t.DrawFlash -= 1;
            // The drawn tile flips on each step while DrawFlash lasts; a different tile lit
            // earlier is made visible again before this one becomes the lit one.
            if (t.MJlp >= 0) SetTileVisible(c, t.MJlp, !TileVisible(c, t.MJlp));
            if (n.LitDiscardImage >= 0 && n.LitDiscardImage != t.MJlp) SetTileVisible(c, n.LitDiscardImage, true);
            n.LitDiscardImage = t.MJlp;
        }
        if (t.DrawFlash <= 0 && t.MJlp >= 0) SetTileVisible(c, t.MJlp, true);
        if (n.ChatBlink > 0) {
            n.ChatBlink -= 1;
            // Odd counts show picture 3 and even ones picture 2, so the button always ends on 2.
            LoadAnNiuPicture(c, 1, n.ChatBlink % 2 == 0 ? 3 : 2);
        }
        if (n.ChatBlink <= 0) LoadAnNiuPicture(c, 1, 2);
        n.TickCounter4 = 0;
    }
    if (n.TickCounter4 >= 8) n.TickCounter4 = 0;
}

void TurnTimedOut(Client& c) {
    auto& n = c.st.net;
    auto& sh = c.st.shared;
    const bool ting = c.st.table.TingOn;
    // While ting is on and AutoDiscardCount is below 2, a timeout plays automatically and clears
    // TimeoutCount instead of adding to it, and does nothing once TurnState is 2 or more.
    if (ting && c.st.table.AutoDiscardCount < 2) {
        if (sh.TurnState >= 2) return;
        n.TimeoutCount = 0;
        sh.TurnState = 2;
        HideCountdown(c);
        n.CountDown = n.ActionTime;
        n.CountdownOn = false;
        AutoPlay(c);
        return;
    }
    if (sh.TurnState < 2) sh.TurnState = 3;
    if (!sh.TableHidden) {
        n.TimeoutCount += 1;
        // A TimeoutLimit of 0 or less never triggers this; otherwise reaching it sends key 112 to
        // the plug-in, when loaded, and to the table's key handler.
        if (n.TimeoutLimit > 0 && n.TimeoutCount >= n.TimeoutLimit) {
            if (PluginLoaded(c)) PropPlugin_SetKeyDown(c, 112);
            Pic1_KeyDown(c, 112, 0);
        }
    }
    HideCountdown(c);
    n.CountDown = n.ActionTime;
    n.CountdownOn = false;
    if (ting || c.st.mw.AIPlay == 0)
        AutoPlay(c);
    else
        AutoPlayAI(c);
}

void TurnCountdownPhase(Client& c) {
    auto& n = c.st.net;
    if (!n.CountdownOn || !c.st.shared.OnTable || !SecondPassed(c, n.TurnSecondMark)) return;
    // CountDown 7 shows 6 in green; from 5 down, each second shows red with the warning sound; one
    // second after 0 is shown, the turn times out.
    if (n.CountDown > 0) {
        n.CountDown -= 1;
        if (n.CountDown > 5) {
            ShowCountdownNumber(c, n.CountDown, kGreen);
        } else {
            if (n.SoundOn) {
                PlaySound(c, n.SoundFile(6), false);
                SetSoundVolume(c, 3000);
            }
            ShowCountdownNumber(c, n.CountDown, kRed);
        }
        return;
    }
    TurnTimedOut(c);
}

void SendReady(Client& c) {
    CmdRec r;
    r.cmd = 16;
    r.seat = c.st.shared.custom(0).seat;
    r.value(3) = 1;
    SendCmd(c, r);
}

// Shares CountDown with the turn countdown but plays no sound.
void ContinueCountdownPhase(Client& c) {
    auto& n = c.st.net;
    auto& mw = c.st.mw;
    if (!n.ContinueWait || !c.st.shared.OnTable || !SecondPassed(c, n.ContinueSecondMark)) return;
    if (n.CountDown > 0) {
        n.CountDown -= 1;
        ShowCountdownNumber(c, n.CountDown, n.CountDown > 5 ? kGreen : kRed);
        return;
    }
    HideCountdown(c);
    // The table setup runs only on the first continue after ResetToIdle has cleared TableReady.
    if (!n.TableReady) {
        LoadAnNiuPicture(c, 2, 6);
        c.st.shared.AnNiuOn(2) = true;
        SetInit(c);
        InitDesk(c);
        OperInit(c);
        n.TableReady = true;
    }
    ReapplyChipBet(c, true);
    SendReady(c);
    if (mw.ShuffleShown && mw.ShuffleAnnounced) StartShuffleBanner(c);
    // Clearing the flag sends the ready frame only once per wait.
    n.ContinueWait = false;
}

void LinkWatchPhase(Client& c) {
    auto& n = c.st.net;
    // ConnectPhase sets SessionTicks to 0 on the tick it connects, so the link is first checked on
    // the next tick; after that it is checked on every tick, since the counter is reset below and
    // grows by one per tick.
    if (n.SessionOn && n.SessionTicks >= 1 && n.Winsock1->State() != Winsock::sckConnected) {
        if (PluginLoaded(c)) PropPlugin_rec_state(c, 3, false);
        // A hand whose result can no longer come must not park the next
        // table's commands.
        n.HoldSeatCmds = false;
        if (!FindLobbyWindow(c)) c.End("lobby window gone");
        // exitBianma clears g_bCanRecon, so a table left on purpose opens no reconnect dialog.
        if (n.g_bCanRecon) {
            c.st.shared.OnTable = false;
            n.SessionOn = false;
            n.SessionTicks = 0;
            LoadReconnectDialog(c);
        }
    }
    n.SessionTicks = 0;
}

void ActionWordPhase(Client& c) {
    auto& n = c.st.net;
    // The action word stays for 40 ticks, two seconds.
    if (n.ActionWordOn && n.ActionAniTicks >= 40) {
        HideActionWord(c, n.ActionWordSide);
        n.ActionAniTicks = 0;
    }
    if (n.ActionAniTicks >= 40) n.ActionAniTicks = 0;
}

void ShowTheResult(Client& c) {
    if (c.st.economy.UsePropResult)
        ShowPropResult(c);
    else
        ShowResult(c);
    c.st.net.HoldSeatCmds = false;  // the sheet of either kind ends the hold
    if (PluginLoaded(c)) PropPlugin_InitShowNext(c, false);
}

// Acts on one item that the plug-in hands out.
void PropItemAction(Client& c, PropItem& item) {
    // Kind 2 queues a whole frame and drops any other size. For kinds 3 and 5, text that is not a
    // number reads as 0, which kind 3 ignores and kind 5 passes on.
    switch (item.kind) {
    case 0:
        if (!item.text.isEmpty()) ShowPropList(c, item.text);
        break;
    case 1:
        if (!item.text.isEmpty() && item.pos.size() == 4) ShowPropLabel(c, item.text, item.pos, item.pos2);
        break;
    case 2:
        if (item.frame.size() == kFrameSize) {
            Frame f{};
            std::copy(item.frame.begin(), item.frame.end(), f.begin());
            PutSendBuff(c, f);
        }
        break;
    case 3: {
        const int n = item.text.trimmed().toInt();
        if (n >= 1 && n <= 3) Tou_Click(c, static_cast<int16_t>(n));
        break;
    }
    case 4:
        Pic1_KeyDown(c, static_cast<int16_t>(item.text.trimmed().toInt()), 0);
        break;
    case 5: {
        const int n = item.text.trimmed().toInt();
        if (n >= 0 && n <= 3) Tou_MouseMove(c, static_cast<int16_t>(n));
        break;
    }
    default:
        break;
    }
}

void ChestPrompt(Client& c) {
    auto& n = c.st.net;
    auto& e = c.st.economy;
    // Twenty ticks make one second of ChestSeconds.
    n.ChestTicks += 1;
    if (n.ChestTicks < 20) return;
    n.ChestTicks = 0;
    n.ChestSeconds -= 1;
    if (e.PropShowStarted) {
        n.ChestOpen = false;
    } else if (e.PropScoreGold(0) <= 0 && e.PropScoreLines[1][0].isEmpty()) {
        ShowPropLabelText(c, QStringLiteral("请等待玩家打开宝箱\r\n") + QString::number(n.ChestSeconds));
        if (n.ChestSeconds <= 2) {
            n.ChestOpen = false;
            StartPropShow(c, -1);
        }
    } else {
        ShowPropLabelText(c, QStringLiteral("请选择一个宝箱打开\r\n") + QString::number(n.ChestSeconds));
        if (n.ChestSeconds <= 0) {
            n.ChestOpen = false;
            // Rounding a value in [0, 4) to nearest gives 0 to 4, with 0 and 4 each half as likely
            // as 1, 2 or 3.
            const double r = QRandomGenerator::global()->generateDouble() * 4;
            StartPropShow(c, static_cast<int16_t>(std::nearbyint(r)));
        }
    }
}

// Returns false when the tick ends here.
bool PropsPumpPhase(Client& c) {
    auto& e = c.st.economy;
    if (!e.PropReady) return true;
    if (PluginLoaded(c)) {
        const int32_t items = PropPlugin_CheckSendBuff(c);
        for (int32_t i = 0; i < items; ++i) {
            PropItem item;
            item.kind = -1;
            // An action can unload the plug-in, so each item checks again and the tick ends once
            // it is gone.
            if (!PluginLoaded(c)) return false;
            PropPlugin_GetSendBuff(c, item);
            PropItemAction(c, item);
        }
    }
    if (e.ResultPending) {
        // With PropMsg46 set, the sheet waits, checked again every tick, until the plug-in's score
        // info returns 1; state 2 plays the chest animation instead of the sheet.
        if (PluginLoaded(c) && e.PropMsg46) {
            if (PropPlugin_GetScoreInfo(c) == 1) {
                e.PropMsg46 = false;
                e.ResultPending = false;
                e.PropShowStarted = false;
                if (e.Prop_GameDllState == 2)
                    PlayBaoXiang(c);
                else
                    ShowTheResult(c);
            }
        } else if (PluginLoaded(c)) {
            e.ResultPending = false;
            ShowTheResult(c);
        } else {
            // Without the plug-in the sheet is shown and the tick ends, skipping the emoticon and
            // badge phases.
            e.ResultPending = false;
            ShowTheResult(c);
            return false;
        }
    }
    if (c.st.net.ChestOpen) ChestPrompt(c);
    return true;
}

void EmoticonPhase(Client& c) {
    auto& n = c.st.net;
    // DBQS_Num is counted up in PollOtherSubsystems, so emoticons clear after 60 ticks.
    if (n.DBQS_flag && n.DBQS_Num >= 60) {
        ClearEmoticonAnimations(c);
        n.DBQS_flag = false;
        n.DBQS_Num = 0;
    }
    if (n.DBQS_Num >= 60) n.DBQS_Num = 0;
}

// Each level has four badge pictures (720 to 743); the badge steps through
// all four of them.
void VipBadgePhase(Client& c) {
    auto& n = c.st.net;
    if (!n.VipAniOn) return;
    for (int i = 0; i < 4; ++i) {
        if (!VipBadgeVisible(c, i)) continue;
        // Only visible badges advance, each one frame every ten ticks (500 ms).
        n.VipAniTicks(i) += 1;
        if (n.VipAniTicks(i) < 10) continue;
        n.VipAniFrame(i) = static_cast<int16_t>((n.VipAniFrame(i) + 1) % 4);
        const int level = c.st.shared.Detail(i).vip;
        // Level 1 gives pictures 720 to 723 and level 6 gives 740 to 743; any other level hides
        // the badge.
        if (level >= 1 && level <= 6)
            ShowVipBadge(c, i, 716 + 4 * level + n.VipAniFrame(i));
        else
            HideVipBadge(c, i);
        n.VipAniTicks(i) = 0;
    }
}

}  // namespace

void PumpClockPhases(Client& c) {
    BlinkPhase(c);
    TurnCountdownPhase(c);
    ContinueCountdownPhase(c);
    LinkWatchPhase(c);
    ActionWordPhase(c);
    if (!PropsPumpPhase(c)) return;
    EmoticonPhase(c);
    VipBadgePhase(c);
}

}  // namespace lanyu
