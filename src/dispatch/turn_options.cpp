// The server's offer to the local player at a turn (command 6): claim
// buttons, the discard, the tiles allowed after a ting and the countdown.
#include "dispatch/dispatch.h"
#include "dispatch/turn.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// One mask bit: the claim button it lights, and the OperationPics entries of
// the button's pictures not offered and offered. Bit 8 offers nothing.
struct Offer { int bit; int button; int normal; int lit; };
constexpr Offer kOffers[] = {
    {0, 6, 12, 13},  // pass
    {1, 4, 18, 19},  // ting
    {2, 0, 0, 1},    // chi
    {3, 1, 3, 4},    // peng
    {4, 2, 6, 7},    // kong on a discard
    {5, 2, 6, 7},    // concealed kong
    {6, 2, 6, 7},    // added kong
    {7, 5, 9, 10},   // hu
    {9, 3, 21, 22},  // wind egg
};

void LoadOperationPicture(Client& c, int button, int entry) {
    if (MainForm* f = c.mainForm)
        LoadResGif(c, c.st.net.OperationPics(entry).toInt(), "GIF", f->Operation(button));
}

// After a ting only the offers that need no new hand shape stay.
void WithdrawAfterTing(Client& c) {
    auto& offer = c.st.shared.OfferState;
    for (const Offer& o : {kOffers[2], kOffers[3], kOffers[1]}) {
        if (offer(o.button) != 2) continue;
        LoadOperationPicture(c, o.button, o.normal);
        if (MainForm* f = c.mainForm) {
            Image& b = f->Operation(o.button);
            b.setEnabled(false);
            b.setVisible(true);
            b.ZOrder(0);
        }
        offer(o.button) = 0;
    }
}

// After a ting the tiles the automatic discard may take stand 10 units out of
// the hand row.
void RaiseAllowedDiscards(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const PlayerRec& own = c.st.shared.custom(0);
    const auto& allowed = c.st.dispatch.AllowedDiscards;
    const int last = own.First + own.sum - 1;
    for (int i = own.First; i <= last; ++i) f->MJ_Image(own.mj(i).image).setTop(own.HandTop);
    for (int k = 0; k < c.st.table.AutoDiscardCount; ++k) {
        const int entry = allowed(k);
        if (entry <= 1) continue;  // 0 and 1 name no tile
        for (int i = own.First; i <= last; ++i) {
            const int v = own.mj(i).value;
            if ((v & 0xF0) == (entry & 0xF0) && (v & 0x0F) == (entry & 0x0F))
                f->MJ_Image(own.mj(i).image).setTop(own.HandTop - 10);
        }
    }
}

void PlaceCountdown(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    f->Time_Img.setLeft(855 * X);
    f->Time_Img.setTop(485 * Y);
    f->Number.setLeft(f->Time_Img.Left() + 48 * X);
    f->Number.setTop(f->Time_Img.Top() + 5 * Y);
    if (X < 1.0f) {
        f->Number.Font.setPointSize(12);
        f->Number.setLeft(f->Time_Img.Left() + 48 * X + 2);
    }
}

}  // namespace

void OnTurnOptions(Client& c) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    auto& t = c.st.table;
    auto& d = c.st.dispatch;
    const Frame& msg = sh.Msg;
    const CmdRec& info = sh.info;
    TurnReset(c);
    if ((info.seat & 15) != (sh.custom(0).seat & 15)) return;

    n.FrameByte7 = at(msg, 7);
    const int16_t mask = info.value(0);
    sh.OperSent = false;
    sh.TurnState = 0;
    sh.OfferState.fill(0);
    for (const Offer& o : kOffers) {
        if (((mask >> o.bit) & 1) == 0) continue;
        if (MainForm* f = c.mainForm) f->Operation(o.button).setEnabled(true);
        LoadOperationPicture(c, o.button, o.lit);
        sh.OfferState(o.button) = 2;
        if (o.button == 2) {
            t.OperMask = mask;
            t.AutoGangTile = 0;
            if (t.TingOn) t.AutoGangTile = at(msg, 15);
        }
    }
    if (MainForm* f = c.mainForm)
        for (int i = 0; i <= 6; ++i) {
            f->Operation(i).setVisible(true);
            f->Operation(i).ZOrder(0);
        }

    const PlayerRec& own = sh.custom(0);
    const bool discardDue = Mod(own.sum - 2, 3) == 0;
    if (discardDue) t.CanDiscard = true;
    const uint8_t listed = at(msg, 17);
    if (at(msg, 16) == 1 && listed < 14) {
        t.AutoDiscardCount = listed;
        for (int i = 0; i < listed; ++i) d.AllowedDiscards(i) = at(msg, 18 + i);
    } else {
        t.AutoDiscardCount = 0;
    }
    if (discardDue && t.AutoDiscardCount > 0 && t.TingOn) RaiseAllowedDiscards(c);

    const uint8_t seconds = at(msg, 100);
    n.CountDown = sh.TableHidden ? 1 : (seconds < 2 ? 8 : seconds);
    PlaceCountdown(c);
    // After a ting with nothing to choose the turn plays itself at once.
    if (t.TingOn && sh.OfferState(2) != 2 && sh.OfferState(5) != 2 && t.AutoDiscardCount < 2) n.CountDown = 1;
    ShowCountdownNumber(c, n.CountDown, 0xFF00);
    if (MainForm* f = c.mainForm) {
        f->Time_Img.ZOrder(0);
        f->Number.ZOrder(0);
    }
    n.CountdownOn = true;
    n.TurnSecondMark = c.clock().now();
    if (t.TingOn) WithdrawAfterTing(c);
}

}  // namespace lanyu
