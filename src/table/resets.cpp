// The three resets of the table: the view of a new hand (SetInit) and the
// game state of the seats (OperInit, OperInit2). Names and seat bits survive
// every reset; tile codes are left for InitDesk to clear.
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"

namespace lanyu {

namespace {

void clearEntry(MJEntry& e) {
    e.status = 0;
    e.image = -1;  // the tile code stays
}

void resetSeat(PlayerRec& r, bool local) {
    r.coins = 0;
    r.IsDealer = 0;
    for (MJEntry& e : r.mj) clearEntry(e);
    r.First = 4;
    r.sum = 0;
    r.StackCountA = 0;
    r.StackCountB = 0;
    // The local seat's melds start at mj(1), the others' at mj(2).
    r.MeldCursor = local ? 3 : 4;
    r.WindEggCount = 0;
    // The wind egg's codes go too: the action handler reads a fourth wind by
    // its code, and a code left from the last hand would stack this hand's tiles.
    for (MJEntry& e : r.WindEgg) e = MJEntry{0, 0, -1};
    for (int f = 0; f <= 6; ++f) {
        r.HonourEggCount(f) = 0;
        r.HonourEggImg(f).fill(-1);
    }
    // Counts 7 and 8 of the honours and 0 of the suits are never used and keep
    // whatever they hold.
    for (int s = 1; s <= 3; ++s) {
        r.YaoEggCount(s) = 0;
        r.JiuEggCount(s) = 0;
        r.YaoEggImg(s - 1).fill(-1);
        r.JiuEggImg(s - 1).fill(-1);
    }
}

void resetGame(Client& c, bool clearDealtHand) {
    SharedState& sh = c.st.shared;
    DispatchState& d = c.st.dispatch;
    TableState& t = c.st.table;
    for (int i = 0; i <= 3; ++i) {
        resetSeat(sh.custom(i), i == 0);
        d.result(i)(16) = 0;
        d.SeatScore(i) = 0;
        c.st.net.SeatName(i).clear();
    }
    t.LockedTile = -1;
    t.DrawDone = true;
    t.CanDiscard = false;
    d.SeatMsgCount = 0;
    for (int i = 1; i <= 3; ++i) d.OtherRows(i).fill(0);
    t.DrawList.fill(0);
    t.DrawCount = 0;
    for (auto& row : c.st.spectator.MeldInfo) row.fill(0);
    c.st.spectator.RestoreMsgCount = 0;
    sh.HuSeat = -1;
    d.ResultCount = 0;
    // The dealt-hand mark, which the login reply also clears.
    if (clearDealtHand) {
        d.HandDealt = 0;
        d.LoggedIn = 0;
    }
    sh.PlayingHand = 0;
    HideJadeTask(c);
}

}  // namespace

void SetInit(Client& c) {
    TableState& t = c.st.table;
    t.MJlp = -1;
    c.st.net.LitDiscardImage = -1;
    t.ownMJLock = 0;
    t.ownMJLockTile = 0;
    SetTableTileSizes(c);

    MainForm* f = c.mainForm;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    if (f) {
        for (int i = 0; i <= 135; ++i) f->MJ_Image(i).setVisible(false);
        for (int i = 0; i <= 6; ++i) {
            f->Operation(i).setEnabled(false);
            f->Operation(i).setVisible(false);
        }
    }
    for (int i = 0; i <= 3; ++i) c.st.net.SeatName(i).clear();
    if (!f) return;

    f->imgTing(1).Move((X < 1 ? 70 : 95) * X, 300 * Y);
    f->imgTing(2).Move(460 * X, 175 * Y);
    f->imgTing(3).Move(770 * X, 300 * Y);
    f->imgTing(0).Move(440 * X, 550 * Y);
    for (int i = 0; i <= 3; ++i) f->imgTing(i).setVisible(false);
    f->QR_Image.setVisible(false);
    // An onlooker keeps the dealer label of the hand it watches.
    if (!c.st.mw.SideSee) f->Zhuang.setCaption(QString());
}

void OperInit(Client& c) { resetGame(c, false); }

void OperInit2(Client& c) { resetGame(c, true); }

}  // namespace lanyu
