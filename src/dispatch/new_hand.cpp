// The opening of a hand (command 4) and the four seats' hand scores that
// close it (command 9).
#include <cstdint>
#include <limits>

#include "dispatch/dispatch.h"
#include "dispatch/score_window.h"
#include "dispatch/turn.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

// A plug-in frame kept back during the last hand goes out now, from our seat.
void ReleaseHeldFrame(Client& c, Frame& copy, bool stillHolding) {
    // A byte 3 of 0 marks an empty copy; a copy that is still held stays back.
    if (copy[3] == 0 || stillHolding) return;
    // Byte 6 is rewritten to the local seat before sending, and byte 3 is cleared afterwards so
    // the frame goes out only once.
    copy[6] = c.st.shared.custom(0).seat;
    PutSendBuff(c, copy);
    copy[3] = 0;
}

// Wall slots run 0..135; even impossible dice must leave the pointers there.
int16_t WallSlotOf(int32_t n) { return static_cast<int16_t>(((n % 136) + 136) % 136); }

void PlaceDealer(Client& c, uint8_t seatBit) {
    auto& sh = c.st.shared;
    auto& t = c.st.table;
    const CmdRec& info = sh.info;
    // Only the side holding the dealer's seat bit is marked; with no match, the wall pointers stay
    // as they were.
    for (int d = 0; d <= 3; ++d) {
        if (sh.custom(d).seat != seatBit) continue;
        sh.custom(d).IsDealer = -1;
        // s1 and s2 are the two dice sums. With d = 0, s1 = 7 and s2 = 5, Mod(6, 4) = 2, so
        // WallFront is (34 + 12) * 2 = 92 and WallBack is 92 + 134 wrapped, which is 90.
        const int s1 = info.value(0) + info.value(1);
        const int s2 = info.value(2) + info.value(3);
        t.WallFront = WallSlotOf((Mod(d + 13 - s1, 4) * 17 + s1 + s2) * 2);
        t.WallBack = WallSlotOf(t.WallFront + 134);
        return;
    }
}

void ShowDiceDouble(Client& c, uint8_t diceDouble) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const CmdRec& info = c.st.shared.info;
    // Both branches leave the dice, multiplier and score labels hidden. A nonzero flag only sets
    // lblDifen's caption to value(3) + value(2); a zero flag moves the lbfont labels to the front.
    if (diceDouble != 0) {
        for (int i = 0; i <= 2; ++i) f->lbfont(i).setVisible(false);
        f->lblDifen.setCaption(QString::number(info.value(3) + info.value(2)));
        f->lblDifen.setVisible(false);
    } else {
        f->lblDifen.setVisible(false);
    }
    f->imgBeishu.setVisible(false);
    f->imgsezi(0).setVisible(false);
    f->imgsezi(1).setVisible(false);
    if (diceDouble == 0)
        for (int i = 0; i <= 2; ++i) {
            f->lbfont(i).setVisible(false);
            f->lbfont(i).ZOrder(0);
        }
}

// A seat's hand total: a signed 64-bit little-endian number, negated when
// the sign flag is 0. The one total without a negative is a fault.
int64_t HandScore(const Frame& msg, bool negate) {
    uint64_t u = 0;
    // Bytes 16 to 23 are read from 23 down, so byte 16 ends up lowest: byte 16 = 0x10 with the
    // rest 0 gives 16, or -16 when negated.
    for (int j = 23; j >= 16; --j) u = (u << 8) | at(msg, j);
    const auto v = static_cast<int64_t>(u);
    if (!negate) return v;
    // The lowest 64-bit value has no positive counterpart, so it cannot be negated.
    if (v == std::numeric_limits<int64_t>::min()) fault("hand score out of range");
    return -v;
}

}  // namespace

void OnNewHand(Client& c) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    auto& d = c.st.dispatch;
    auto& mw = c.st.mw;
    const Frame& msg = sh.Msg;
    // Held plug-in frames are released before the hold flags are cleared below.
    ReleaseHeldFrame(c, n.FrameCopyA, n.HoldPropA);
    ReleaseHeldFrame(c, n.FrameCopyB, n.HoldPropB);

    sh.TableHidden = false;
    n.TimeoutCount = 0;
    n.HoldPropA = false;
    n.HoldSeatCmds = false;
    d.HandDealt = 1;
    c.st.mw.ShuffleAnnounced = false;
    d.PropReinitDue = true;
    UnloadExitDialogIfShown(c);
    mw.OtherExitShown = false;
    if (n.frmReconnect) {
        n.frmReconnect->ReconnectTries = 0;
        n.frmReconnect->ReconnectCountdown = 0;
    }
    // An onlooker's table is set up afresh here and marked ready.
    if (mw.SideSee) {
        SetInit(c);
        InitDesk(c);
        OperInit2(c);
        n.TableReady = true;
    }
    n.BlinkOn = true;
    n.TickCounter4 = 0;
    d.HandDealt = 1;
    sh.PlayingHand = -1;
    c.st.economy.InGameBuy = true;
    if (MainForm* f = c.mainForm)
        for (int i = 0; i <= 3; ++i)
            if (f->OK.exists(i)) f->OK(i).setVisible(false);
    d.FirstHand = true;
    d.juNum += 1;
    InitDesk(c);
    BuildWall(c);

    PlaceDealer(c, sh.info.seat & 15);
    // Byte 16 flags that the dice doubled the stake.
    const uint8_t diceDouble = at(msg, 16);
    d.DiceDouble = diceDouble;
    ShowDiceDouble(c, diceDouble);
    if (MainForm* f = c.mainForm) {
        const bool wealth = d.beishu != 0;
        // When there is a multiplier, its label text at the start of the hand is saved in
        // ScoreText.
        if (wealth) d.ScoreText = f->lbwealth.Caption();
        f->Imgwealth.setVisible(wealth);
        f->lbwealth.setVisible(wealth);
        f->ZhiNan.setVisible(true);
        f->Host.setVisible(true);
        f->Zhuang.setVisible(true);
        f->Zhuang.ZOrder(0);
    }
    // SeenTiles, which OnDiscard counts, starts from zero each hand.
    for (auto& suit : d.SeenTiles) suit.fill(0);
    TakeDownClaimButtons(c, true);
}

void OnHandScore(Client& c) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    auto& d = c.st.dispatch;
    auto& e = c.st.economy;
    CmdRec& info = sh.info;
    // The first of the four score frames starts holding plug-in frames and empties the held
    // copies.
    if (d.ResultCount == 0) {
        n.HoldPropA = n.HoldPropB = true;
        n.FrameCopyA.fill(0);
        n.FrameCopyB.fill(0);
        n.HoldSeatCmds = true;
    }
    d.FirstHand = false;
    sh.PlayingHand = 0;
    // info.seat is turned from a seat bit into a side and stays that way for later readers.
    const int s = SideOfSeat(c, info.seat & 15);
    info.seat = static_cast<uint8_t>(s);
    ScoreForm& sheet = ScoreWindow(c);
    // Both sheet states of the side are cleared: s and s + 4.
    sheet.State(s).Clear();
    sheet.State(s + 4).Clear();
    e.InGameBuy = false;
    sh.custom(s).coins = HandScore(sh.Msg, info.value(1) == 0);  // the seat record keeps the hand total here

    d.ResultCount += 1;
    // Only the fourth frame runs the hand-end steps and sets the count back to 0 for the next
    // hand.
    if (d.ResultCount != 4) return;
    // Match types 2 and up turn the keep-alive timer back on here.
    if (sh.G_MatchType >= 2 && n.TimerKeepAlive) n.TimerKeepAlive->setEnabled(true);
    // A pending purchase is sent once, then the order and its count are cleared.
    if (e.OrderPending) {
        Send93(c, 2, 3, e.g_buy_smoke_num);
        e.OrderPending = false;
        e.g_buy_smoke_num = 0;
    }
    if (MainForm* f = c.mainForm) {
        f->Img_chip_bt.setEnabled(true);
        LoadResGif(c, 622, "GIF", f->Img_chip_bt);
        f->Img_chip_bt.Tag = "0";
    }
    ReapplyChipBet(c, false);
    d.ResultCount = 0;
}

}  // namespace lanyu
