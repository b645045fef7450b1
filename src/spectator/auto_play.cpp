// The plain automatic player: when the countdown runs out it passes if no
// answer was sent, and on the own discard turn it discards a tile (the last
// allowed tile after a ting, else the last concealed tile).
#include "mainwindow/main_form.h"
#include "spectator/auto_play_steps.h"
#include "spectator/auto_player.h"
#include "spectator/spectator.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

// The normal picture of each claim button, as an entry of OperationPics.
constexpr int kNormalPicture[7] = {0, 3, 6, 21, 18, 9, 12};

void closeOperation(Client& c, MainForm& f, int i) {
    Image& b = f.Operation(i);
    b.setEnabled(false);
    b.setVisible(false);
    LoadResGif(c, c.st.net.OperationPics(kNormalPicture[i]).toInt(), "GIF", b);
}

template <class A>
void hideAll(A& array, int last, bool disable) {
    for (int i = 0; i <= last; ++i) {
        if (!array.exists(i)) continue;
        if (disable) array(i).setEnabled(false);
        array(i).setVisible(false);
    }
}

// The rightmost concealed entry equal (suit and face) to the last allowed
// tile; the last concealed entry when there is no list or no match.
int autoDiscardPosition(Client& c) {
    const PlayerRec& own = c.st.shared.custom(0);
    const int last = own.First + own.sum - 1;
    const int16_t count = c.st.table.AutoDiscardCount;
    if (count > 0) {
        const int16_t allowed = c.st.dispatch.AllowedDiscards(count - 1);
        for (int i = last; i >= own.First; --i)
            if ((own.mj(i).value & 0xFF) == (allowed & 0xFF)) return i;
    }
    return last;
}

}  // namespace

void CloseClaimControls(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    for (int i = 0; i <= 4; ++i) {
        if (f->Operation.exists(i)) closeOperation(c, *f, i);
        if (f->Gang.exists(i)) {
            f->Gang(i).setEnabled(false);
            f->Gang(i).setVisible(false);
        }
    }
    for (int i = 5; i <= 6; ++i)
        if (f->Operation.exists(i)) closeOperation(c, *f, i);
    hideAll(f->Chi, 5, true);
    hideAll(f->FGang, 20, false);
}

bool OwnDiscardTurn(const PlayerRec& own) { return Mod(own.sum - 2, 3) == 0; }

void SendAnswer(Client& c, int16_t action) {
    CmdRec r;
    r.cmd = 7;
    r.seat = c.st.shared.custom(0).seat;
    r.value(0) = action;
    SendCmd(c, r);
}

void SendAutoDiscard(Client& c, int16_t tile) {
    CmdRec r;
    r.cmd = 2;
    r.seat = c.st.shared.custom(0).seat;
    r.value(3) = static_cast<int16_t>((tile & 0xFFF) | 0x4000);
    SendCmd(c, r);
    TableState& t = c.st.table;
    t.ownMJLock = 1;
    t.ownMJLockTile = tile;
    t.LastDiscardSide = 0;
}

void CloseOwnHandGap(Client& c, int p) {
    PlayerRec& own = c.st.shared.custom(0);
    const TableState& t = c.st.table;
    for (int i = p; i <= own.First + own.sum - 2; ++i) {
        own.mj(i) = own.mj(i + 1);
        if (MainForm* f = c.mainForm) f->MJ_Image(own.mj(i).image).Move(own.HandLeft + i * t.TileW(0), own.HandTop);
    }
}

void SetOwnTileSize(Client& c, int w, int h) {
    c.st.table.TileW(0) = Nearest(w * c.st.shared.XScale);
    c.st.table.TileH(0) = Nearest(h * c.st.shared.YScale);
}

void AutoPlay(Client& c) {
    try {
        SharedState& sh = c.st.shared;
        TableState& t = c.st.table;
        CloseClaimControls(c);
        if (!sh.OperSent) {
            SendAnswer(c, kActionPass);
            sh.OperSent = true;
        }
        PlayerRec& own = sh.custom(0);
        if (!OwnDiscardTurn(own)) return;

        t.CanDiscard = false;
        SetOwnTileSize(c, 36, 50);
        const int p = autoDiscardPosition(c);
        const int16_t tile = own.mj(p).value;
        t.MJlp = own.mj(p).image;
        SendAutoDiscard(c, tile);

        // The tile waits in the middle of the table for the server's echo.
        SetMJPicture(c, t.MJlp, FaceIndex(tile));
        if (MainForm* f = c.mainForm) {
            Image& img = f->MJ_Image(t.MJlp);
            img.setHeight(t.TileH(0));
            img.setWidth(t.TileW(0));
            img.setTop((f->Pic1.Height() / kTwipsPerPixel - img.Height()) / 2);
            img.setLeft((f->Pic1.Width() / kTwipsPerPixel - img.Width()) / 2);
            img.ZOrder(1);
        }
        SetOwnTileSize(c, 48, 78);
        CloseOwnHandGap(c, p);
        own.sum = ToInt16(own.sum - 1);
        Sort(c, 0, own.sum);
        t.AutoDiscardCount = 0;
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("AutoPlay: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
