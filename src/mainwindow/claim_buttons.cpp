// The claim bar Operation(0..6) and the option pictures of the choosers: a
// click answers the server's offer through the table's claim senders, or
// with a pass. Right-clicks on the table pictures are shortcuts for pass.
#include "chat/chat.h"
#include "dispatch/dispatch.h"
#include "mainwindow/claim_bar.h"
#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "table/table.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "shared/sound.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

// OperationPics entry of each button's dim picture; the lit one follows it.
constexpr int kDimEntry[7] = {0, 3, 6, 21, 18, 9, 12};
// Bits of the table's OperMask. SendChosenKong tests them together with the unnamed 0x10 bit,
// which leads to SendKong10.
constexpr int kOpKongConcealed = 0x20, kOpKongAdded = 0x40;

// Nothing plays while SoundOn is off. The voice file comes from the own seat's Detail(0) and the
// suffix, and the volume is set only after playback has started.
void Voice(Client& c, const char* suffix) {
    if (!c.st.net.SoundOn) return;
    PlaySound(c, VoiceFileName(c, c.st.shared.Detail(0), QString::fromLatin1(suffix)), false);
    SetSoundVolume(c, 3000);
}

int honours(const PlayerRec& r, int from, int to) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += r.HonourEggCount(i);
    return n;
}

// A handler that meets a fault ends the client, as the table's own guards do.
template <class F>
void Guarded(Client& c, const char* where, F&& body) {
    // Only RuntimeFault is caught, and other exceptions pass through. The lobby window is restored
    // before End, with a message of the form "where: reason".
    try {
        body();
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string(where) + ": " + e.what(), kEndFailed);
    }
}

// The kong of the chosen candidate, by what the offer allows; false when
// none applies.
bool SendChosenKong(Client& c, int16_t p) {
    // GangPos(0) records the candidate before any test, so it is set even when nothing is sent. t
    // / 16 % 16 and t % 16 split the tile value into a group and a face: t = 0x13 gives group 1
    // and face 3. The kong checks that follow run in priority order: added, then concealed, then
    // the 0x10 kind.
    const PlayerRec& r = c.st.shared.custom(0);
    const int mask = c.st.table.OperMask;
    const int t = r.mj(p).value, face = t % 16;
    const int handEnd = r.First + r.sum;
    const bool windEgg = honours(r, 0, 3) > 2;
    c.st.table.GangPos(0) = p;
    if (mask & kOpKongAdded) {
        Voice(c, "03.wav");
        if ((t / 16) % 16 == 1) {
            if ((honours(r, 4, 6) > 2 && face >= 5) || (windEgg && face <= 4)) {
                SendKong40(c, p);
                return true;
            }
        }
        // The neighbour is the next tile, or the previous one when p is the last hand slot. When
        // that tile differs from the candidate, the candidate stands alone and the added kong is
        // sent.
        const int neighbour = p + 1 < handEnd ? r.mj(p + 1).value : r.mj(p - 1).value;
        if (neighbour != t) {
            SendKong40(c, p);
            return true;
        }
    }
    const bool wind = (t / 16) % 16 == 1 && face <= 4;
    // A concealed kong needs the tile three slots on to equal t, so the four equal tiles must sit
    // side by side. It is refused for a group-1 face of 4 or less once more than two of honour
    // eggs 0..3 are held.
    if (p + 3 < handEnd && (mask & kOpKongConcealed) && r.mj(p + 3).value == t && !(windEgg && wind)) {
        Voice(c, "03.wav");
        SendKong20(c, p);
        return true;
    }
    // Two slots on equal to t means three alike, and the 0x10 bit of the offer allows SendKong10.
    if (p + 2 < handEnd && (mask & 0x10) && r.mj(p + 2).value == t) {
        Voice(c, "03.wav");
        SendKong10(c, p);
        return true;
    }
    return false;
}

}  // namespace

// The seat comes from the own record custom(0), and only value(0) is set.
void SendPass(Client& c) {
    CmdRec r;
    r.cmd = 7;
    r.seat = c.st.shared.custom(0).seat;
    r.value(0) = 1;
    SendCmd(c, r);
}

// The countdown is reset to ActionTime as well as stopped, so the next turn starts from the full
// time.
void StopTurnCountdown(Client& c) {
    auto& n = c.st.net;
    n.CountdownOn = false;
    n.CountDown = n.ActionTime;
    HideCountdown(c);
}

// i must be 0..6, because kDimEntry is indexed without a check. Nothing happens when there is no
// main form.
void DimClaimButton(Client& c, int i) {
    if (MainForm* f = c.mainForm)
        LoadResGif(c, c.st.net.OperationPics(kDimEntry[i]).toInt(), "GIF", f->Operation(i));
}

void ClearClaimBar(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    for (int i = 0; i <= 6; ++i) {
        f->Operation(i).setEnabled(false);
        f->Operation(i).setVisible(false);
        DimClaimButton(c, i);
    }
}

void HideClaimBar(Client& c) {
    if (MainForm* f = c.mainForm)
        for (int i = 0; i <= 6; ++i) f->Operation(i).setVisible(false);
}

void ShowTilePointer(Client& c, int16_t pointer) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (pointer == 99)
        f->Pic1.setCursor(design::handCursor());
    else
        f->Pic1.unsetCursor();
}

// A click counts only for an offered button (OfferState 2) while no click is being handled
// (TurnState 0 or less). TurnState is 2 while the handler runs and 1 afterwards, and clearing
// OfferState turns away a second click on the same offer.
void Operation_Click(Client& c, int16_t Index) {
    HideHuifu(c);
    HideTalk(c);
    auto& sh = c.st.shared;
    auto& t = c.st.table;
    MainForm* f = c.mainForm;
    if (!f || Index < 0 || Index > 6) return;
    if (!sh.OnTable || sh.OfferState(Index) != 2 || sh.TurnState > 0) return;
    Guarded(c, "Operation_Click", [&] {
        sh.TurnState = 2;
        sh.OfferState.fill(0);
        DimClaimButton(c, Index);
        f->Operation(Index).setEnabled(false);
        // Chi, peng, kong and the feng kong (0..3) stop the countdown. Ting and hu leave it
        // running.
        if (Index <= 3) StopTurnCountdown(c);
        t.TileW(0) = ToInt16(static_cast<double>(48 * sh.XScale));
        t.TileH(0) = ToInt16(static_cast<double>(78 * sh.YScale));
        // Any answer resets the timeout count.
        c.st.net.TimeoutCount = 0;
        PlayerRec& own = sh.custom(0);
        switch (Index) {
        case 0:
            t.CanDiscard = false;
            // Button 0 stays visible while the chi choice is shown; Chi_Click hides it.
            for (int i = 1; i <= 6; ++i) f->Operation(i).setVisible(false);
            Voice(c, "01.wav");
            ShowChiChoice(c, t.LastDiscardTile);
            break;
        case 1:
            t.CanDiscard = false;
            HideClaimBar(c);
            Voice(c, "02.wav");
            SendPeng(c, t.LastDiscardTile);
            break;
        case 2:
            t.CanDiscard = false;
            HideClaimBar(c);
            // When a concealed kong is allowed, the hand is sorted first, because SendChosenKong
            // finds four alike by comparing slots p and p + 3.
            if (t.OperMask & kOpKongConcealed) Sort(c, 0, own.sum);
            // AutoGangTile is cleared after use so that a later offer does not reuse it.
            if (t.TingOn && t.AutoGangTile > 0) {
                AutoGang(c, t.AutoGangTile);
                t.AutoGangTile = 0;
            } else {
                ShowGangChoice(c);
            }
            break;
        case 3:
            t.CanDiscard = false;
            HideClaimBar(c);
            Voice(c, "03.wav");
            ShowFGangChoice(c);
            break;
        case 4:
            t.CanDiscard = false;
            SendTing(c);
            HideClaimBar(c);
            break;
        case 5:
            t.CanDiscard = false;
            SendHu(c);
            HideClaimBar(c);
            // Each hand tile picture, from First to First + sum - 1, goes back to HandTop.
            for (int k = own.First; k <= own.First + own.sum - 1; ++k) f->MJ_Image(own.mj(k).image).setTop(own.HandTop);
            break;
        case 6:
            // Pass is the only case that leaves CanDiscard as it is.
            HideClaimBar(c);
            // The countdown stops only when sum - 2 is not a multiple of 3. With 13 tiles, 11 mod
            // 3 = 2 and it stops; with 14 tiles, 12 mod 3 = 0 and it keeps running.
            if (Mod(own.sum - 2, 3) != 0) StopTurnCountdown(c);
            // OperSent keeps a second pass from being sent for the same offer.
            if (!sh.OperSent) {
                SendPass(c);
                sh.OperSent = true;
            }
            break;
        }
        // Visibility is left as each case set it; every button is dimmed and disabled.
        for (int i = 0; i <= 6; ++i) {
            DimClaimButton(c, i);
            f->Operation(i).setEnabled(false);
        }
        sh.TurnState = 1;
    });
}

// The six chi pictures form three pairs, and any index picks the start of its pair. Index 3 gives
// first = 2, so ChiPos(2) and ChiPos(3) are copied into slots 0 and 1 and sent. TurnState 3 turns
// every chooser click away.
void Chi_Click(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    if (!f || c.st.shared.TurnState == 3 || Index < 0 || Index > 5) return;
    Guarded(c, "Chi_Click", [&] {
        auto& pos = c.st.table.ChiPos;
        const int first = Index % 2 == 0 ? Index : Index - 1;
        const int16_t a = pos(first), b = pos(first + 1);
        pos(0) = a;
        pos(1) = b;
        SendChi(c, a, b);
        for (int i = 0; i <= 5; ++i) {
            f->Chi(i).setEnabled(false);
            f->Chi(i).setVisible(false);
        }
        f->Operation(0).setVisible(false);
    });
}

// GangPos(Index) is the candidate slot. SendChosenKong then overwrites GangPos(0) with it.
void Gang_Click(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    if (!f || c.st.shared.TurnState == 3 || Index < 0 || Index > 4) return;
    Guarded(c, "Gang_Click", [&] {
        for (int i = 0; i <= 4; ++i) {
            f->Gang(i).setEnabled(false);
            f->Gang(i).setVisible(false);
        }
        HideClaimBar(c);
        const bool sent = SendChosenKong(c, c.st.table.GangPos(Index));
        // With nothing sent and no countdown to answer for the player, the
        // table would wait for this seat: the offer is passed instead.
        if (!sent && !c.st.net.CountdownOn && !c.st.shared.OperSent) {
            SendPass(c);
            c.st.shared.OperSent = true;
        }
    });
}

// Three FGang pictures share a DaoPuTab row: Index 7 picks row 2. That row is stored at row 0 and
// its three values are sent.
void FGang_Click(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    if (!f || c.st.shared.TurnState == 3 || Index < 0 || Index > 20) return;
    Guarded(c, "FGang_Click", [&] {
        for (int i = 0; i <= 20; ++i) {
            f->FGang(i).setEnabled(false);
            f->FGang(i).setVisible(false);
        }
        HideClaimBar(c);
        Voice(c, "03.wav");
        auto& tab = c.st.table.DaoPuTab;
        const auto row = tab(Index / 3);
        tab(0) = row;
        SendFengGang(c, row(0), row(1), row(2));
    });
}

// The score, hero, reply and talk windows close on any button. A right-click only acts while a
// pass is offered and none has been sent, and it takes the pass button's own path.
void Pic1_MouseDown(Client& c, int16_t Button) {
    HideScoreWindow(c);
    HideHeroWindow(c);
    HideHuifu(c);
    HideTalk(c);
    const auto& sh = c.st.shared;
    if (Button == kRightButton && sh.OfferState(6) == 2 && !sh.OperSent) Operation_Click(c, 6);
}

// A right-click while the ting button is visible passes, as button 6 does. Unlike Operation_Click,
// it runs unguarded and leaves OfferState and TimeoutCount as they are.
void Pic2_MouseUp(Client& c, int16_t Button) {
    auto& sh = c.st.shared;
    MainForm* f = c.mainForm;
    if (!f || !sh.OnTable || !f->Operation(4).Visible() || Button != kRightButton || sh.TurnState > 0) return;
    sh.TurnState = 2;
    HideClaimBar(c);
    if (Mod(sh.custom(0).sum - 2, 3) != 0) StopTurnCountdown(c);
    if (!sh.OperSent) {
        SendPass(c);
        sh.OperSent = true;
    }
    for (int i = 0; i <= 6; ++i) {
        DimClaimButton(c, i);
        f->Operation(i).setEnabled(false);
    }
    sh.TurnState = 1;
}

}  // namespace lanyu
