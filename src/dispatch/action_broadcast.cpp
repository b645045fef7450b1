// A seat's action broadcast (command 7), the three-two-one start countdown
// (13) and the dealer set-up (41).
#include "actions/actions.h"
#include "controls/controls.h"
#include "dispatch/dispatch.h"
#include "dispatch/turn.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int kFaceUpTable = 345;  // resource of the first face-up table tile

// The tile's high nibble goes through SeatOfBit to choose the row of SeenTiles, and its low nibble
// is the column. For example, 0x23 adds n at row SeatOfBit(2), column 3.
void CountSeen(Client& c, int tile, int n) {
    const int suit = SeatOfBit(static_cast<uint8_t>((tile >> 4) & 0x0F));
    c.st.dispatch.SeenTiles(suit)(tile & 0x0F) += static_cast<int16_t>(n);
}

// The tiles a win shows: one face up in the bao image, and the winning tile
// taken from the bao's wall slot.
void WinTiles(Client& c, const BoundedArray<int16_t, 0, 2>& p) {
    auto& t = c.st.table;
    // g_bao first holds the face-up tile from p(1) and is then overwritten by p(2), which it keeps
    // afterwards.
    t.g_bao = p(1);
    if (t.g_bao > 0)
        if (MainForm* f = c.mainForm) {
            LoadResGif(c, kFaceUpTable + FaceIndex(t.g_bao), "GIF", f->QR_Image);
            f->QR_Image.ZOrder(0);
        }
    t.g_bao = p(2);
    if (t.g_bao > 0) {
        t.MJlp = t.BaoSlot;
        t.LastDiscardTile = t.g_bao;
    }
}

}  // namespace

void OnAction(Client& c) {
    const CmdRec& info = c.st.shared.info;
    const int16_t lx = info.value(0);
    const uint8_t actor = info.seat & 15;
    BoundedArray<int16_t, 0, 2> p;
    // Values 1 to 3 are cut to their low byte, so each of p(0) to p(2) lies in 0..255.
    for (int i = 0; i <= 2; ++i) p(i) = static_cast<int16_t>(info.value(i + 1) & 0xFF);
    // A broadcast the table cannot take is dropped whole, as if it never came.
    if (!c.st.mw.SideSee && !ActionFits(c, lx, actor, p)) return;
    TurnReset(c);
    if (c.st.mw.SideSee) {
        ShowAction(c, lx, actor, p);
        return;
    }
    switch (lx) {
    case 0x02:
        // Only the first seat to call ting is recorded, because the value is set only while it is
        // still negative.
        if (c.st.table.g_firstTing < 0) c.st.table.g_firstTing = static_cast<int16_t>(SideOfSeat(c, actor));
        break;
    case 0x04:
    case 0x08:
        CountSeen(c, p(0), 1);
        CountSeen(c, p(1), 1);
        break;
    // Action 0x10 counts the tile in p(2) three times, and 0x200 counts each of the three tiles
    // once.
    case 0x10: CountSeen(c, p(2), 3); break;
    case 0x40: CountSeen(c, p(2), 1); break;
    case 0x200:
        for (int i = 0; i <= 2; ++i) CountSeen(c, p(i), 1);
        break;
    default: break;
    }
    // The win tiles are set before DaoPu runs.
    if (lx == 0x80) WinTiles(c, p);
    DaoPu(c, lx, actor, p);
}

void OnStartCountdown(Client& c) {
    if (c.st.shared.info.value(0) != 2) return;
    MainForm* f = c.mainForm;
    if (!f) return;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    f->Picture_ani1.setLeft(458 * X);
    f->Picture_ani1.setTop(370 * Y);
    f->Picture_ani1.ZOrder(0);
    f->Picture_ani2.ZOrder(0);
    f->Picture_ani3.ZOrder(0);
    auto& ani = c.st.controls.AniObj;
    // One Animation is kept and reused. The timer handler holds its raw pointer, so AniObj must
    // outlive Timer_ani's ticks.
    if (!ani) ani = std::make_unique<Animation>();
    Animation* a = ani.get();
    f->Timer_ani.setHandler([a] { a->Render(); });
    const Image& first = f->Picture_ani1;
    // Top is passed before left, which matches SetControl's parameter order. Each value is
    // narrowed through ToInt16.
    a->SetControl({&f->Timer_ani, {&f->Picture_ani1, &f->Picture_ani2, &f->Picture_ani3}}, ToInt16(first.Top()),
                  ToInt16(first.Left()), ToInt16(first.Width()), ToInt16(first.Height()), true);
    a->Play(true, 1500, false);
    c.st.dispatch.AniPlaying = true;
}

void StopCountdownAnimation(Client& c) {
    // Nothing happens when no countdown was ever started; otherwise the timer stops and the three
    // pictures are hidden.
    if (c.st.controls.AniObj) c.st.controls.AniObj->Play(false, 1000, false);
}

void OnDealerSetUp(Client& c) {
    auto& sh = c.st.shared;
    const CmdRec& info = sh.info;
    for (int i = 0; i <= 2; ++i) sh.AnNiuOn(i) = true;
    SetInit(c);
    InitDesk(c);
    OperInit2(c);
    c.st.net.TableReady = true;
    if (MainForm* f = c.mainForm) {
        for (int i = 0; i <= 2; ++i) f->AnNiu(i).setEnabled(false);
        // The buttons get pictures 1, 3 and 5.
        for (int i = 0; i <= 2; ++i) LoadAnNiuPicture(c, i, 2 * i + 1);
    }
    const uint8_t dealer = info.seat & 15;
    if (MainForm* f = c.mainForm) {
        // One character is picked by the dealer's seat index; the string is seven characters long.
        f->Zhuang.setCaption(QStringLiteral("北西南东北西南").mid(SeatOfBit(dealer), 1));
        f->Host.setVisible(true);
        f->Zhuang.setVisible(true);
        f->Zhuang.ZOrder(0);
    }
    c.st.dispatch.DealerBit = dealer;
    c.st.table.LockedTile = info.value(2);
    // Values 0 and 1 are the two dice sums and value 2 is the locked tile.
    c.st.dispatch.DiceSums(0) = info.value(0);
    c.st.dispatch.DiceSums(1) = info.value(1);
}

}  // namespace lanyu
