// The deal (command 1), a seat's draw (5) and discard (2), and the burst of
// seat names (3).
#include "dispatch/dispatch.h"
#include "dispatch/turn.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// Onlookers (SideSee) get the tiles shown through ShowHandTiles; players get them through
// PlayerDraw.
void DrawFor(Client& c, uint8_t seatBit, uint8_t count, BoundedArray<int16_t, 0, 3>& tiles) {
    if (c.st.mw.SideSee)
        ShowHandTiles(c, seatBit, count, tiles);
    else
        PlayerDraw(c, seatBit, count, tiles);
}

}  // namespace

void OnDeal(Client& c) {
    CmdRec& info = c.st.shared.info;
    const Frame& msg = c.st.shared.Msg;
    c.st.table.DealDone = false;
    PlayEffect(c, kSoundTake);
    // value(1) counts the tiles, which are dealt in groups of four, so 12 gives 3 groups.
    const int groups = ToInt16(info.value(1) / 4.0);
    // The frame carries twelve tiles; a count asking for more is a bad frame.
    BoundedArray<int16_t, 0, 11> codes;
    // Each code is two bytes: the higher byte times 16 plus the lower one, so bytes 16 = 3 and 17
    // = 2 give 35.
    for (int k = 0; k <= 11; ++k) codes(k) = at(msg, 17 + 2 * k) * 16 + at(msg, 16 + 2 * k);
    const int own = SeatOfBit(c.st.shared.custom(0).seat);
    for (int g = 0; g < groups; ++g) {
        // info is used as scratch: its value and seat are overwritten for each seat, starting with
        // the local seat and going round. Group g reaches all four seats before group g + 1
        // starts.
        for (int j = 0; j <= 3; ++j) info.value(j) = codes(4 * g + j);
        for (int i = 0; i <= 3; ++i) {
            info.seat = BitOfSeat((own + i) % 4);
            PlayEffect(c, kSoundTake);
            DrawFor(c, info.seat, 4, info.value);
        }
    }
    if (MainForm* f = c.mainForm) {
        f->lbl_matchtime.setCaption(QString());
        f->lbl_matchtime.setVisible(false);
    }
}

void OnDraw(Client& c) {
    CmdRec& info = c.st.shared.info;
    TurnReset(c);
    DrawFor(c, info.seat, 1, info.value);
}

void OnDiscard(Client& c) {
    CmdRec& info = c.st.shared.info;
    TurnReset(c);
    PlayEffect(c, kSoundDiscard);
    // Only the low nibble of the seat is kept.
    info.seat &= 15;
    const int16_t tile = info.value(3);
    // An onlooker's discard is shown but not counted in SeenTiles.
    if (c.st.mw.SideSee) {
        ShowDiscard(c, info.seat, tile, c.st.table.MJlp);
        return;
    }
    PlayerDiscard(c, info.seat, tile, c.st.table.MJlp);
    // The tile's high nibble gives the suit index through SeatOfBit and its low nibble gives the
    // face. Face 0 is never counted, so 0x27 counts face 7.
    const int suit = SeatOfBit((tile / 16) % 16);
    const int face = tile % 16;
    if (face > 0) c.st.dispatch.SeenTiles(suit)(face) += 1;
}

void OnSeatName(Client& c) {
    auto& d = c.st.dispatch;
    auto& sh = c.st.shared;
    c.st.mw.ShuffleAnnounced = false;
    if (MainForm* f = c.mainForm) {
        f->LblShuffle.setVisible(false);
        f->ImgShuffle.setVisible(false);
        f->WebBrowser2.setVisible(false);
    }
    // Only a player (not an onlooker) in match type 0 or 1 stops the table wait and the keep-alive
    // timer here.
    if (!c.st.mw.SideSee && sh.G_MatchType <= 1) {
        d.TableWait = false;
        if (c.st.net.TimerKeepAlive) c.st.net.TimerKeepAlive->setEnabled(false);
    }
    d.RoundFinished = false;
    d.SeatMsgCount += 1;
    d.SeatInfoPending = true;
    // Every frame is counted, but only the fourth of a burst resets the counter and lays out the
    // seats.
    if (d.SeatMsgCount != 4) return;

    d.SeatMsgCount = 0;
    LoadAnNiuPicture(c, 2, 6);
    sh.AnNiuOn(2) = true;
    const auto& names = c.st.net.SeatName;
    // Two seats under the local player's name: the higher seat wins.
    for (int k = 3; k >= 0; --k) {
        if (names(k) != sh.custom(0).name) continue;
        for (int i = 0; i <= 3; ++i) {
            // Side i gets seat k - i modulo 4; with the local name at k = 2, sides 0 to 3 get
            // seats 2, 1, 0 and 3.
            const int seat = (k + 4 - i) % 4;
            sh.custom(i).seat = BitOfSeat(seat);
            sh.custom(i).name = names(seat);
        }
        break;
    }
    if (c.st.economy.Prop_GameDllState > 0)
        for (int16_t side = 1; side <= 3; ++side) PropPlugin_ClearUser(c, side);
}

}  // namespace lanyu
