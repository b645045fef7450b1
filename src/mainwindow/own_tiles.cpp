// The mouse on the local player's tiles: hover lifts the tile under the
// pointer, a click discards it (on the own turn, or a raised tile after a
// ting) or passes, and once a winner is known a click turns a face-down meld
// tile over.
#include "chat/chat.h"
#include "mainwindow/claim_bar.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

constexpr int16_t kRaise = 10;  // table units, not scaled

// The picture of a tile lying face up on the own side (block 0).
int LyingFace(int tile) { return SeatOfBit(static_cast<uint8_t>((tile / 16) % 16)) * 9 + (tile % 16) - 1; }

void SetPointer(Client& c, int slot, int16_t pointer) {
    auto& p = c.st.mw.TilePointer;
    if (p(slot) != pointer) p(slot) = pointer;
    ShowTilePointer(c, pointer);
}

// Discard of the concealed entry at slot Index, shown at once and locked
// until the server's broadcast of it.
void DiscardTile(Client& c, MainForm& f, int16_t Index) {
    auto& sh = c.st.shared;
    auto& n = c.st.net;
    auto& t = c.st.table;
    PlayerRec& r = sh.custom(0);
    n.TimeoutCount = 0;
    sh.TurnState = 2;
    t.CanDiscard = false;
    StopTurnCountdown(c);
    if (!sh.OperSent) {
        SendPass(c);
        sh.OperSent = true;
    }
    ClearClaimBar(c);

    const int q = FindTileInHand(c, Index);
    if (q < 0) fault("discard of a tile outside the hand");
    t.TileW(0) = ToInt16(static_cast<double>(36 * sh.XScale));
    t.TileH(0) = ToInt16(static_cast<double>(50 * sh.YScale));
    const int16_t tile = r.mj(q).value;
    const int face = LyingFace(tile);
    if (face < 0 || face > 35) fault("discard of a tile without a face");
    SetMJPicture(c, Index, face);
    if (Mod(r.sum - 2, 3) == 0) {
        CmdRec rec;
        rec.cmd = 2;
        rec.seat = r.seat;
        rec.value(3) = static_cast<int16_t>((tile & 0xFFF) | 0x4000);
        SendCmd(c, rec);
        t.CanDiscard = false;
    }
    t.MJlp = Index;
    t.ownMJLock = 1;
    t.ownMJLockTile = tile;
    t.LastDiscardSide = 0;

    Image& slot = f.MJ_Image(Index);
    const double left = (f.Pic1.Width() / kTwipsPerPixel - slot.Width()) / 2;
    const double top = (f.Pic1.Height() / kTwipsPerPixel - slot.Height()) / 2;
    slot.Move(left, top, t.TileW(0), t.TileH(0));
    slot.ZOrder(1);

    t.TileW(0) = ToInt16(static_cast<double>(48 * sh.XScale));
    t.TileH(0) = ToInt16(static_cast<double>(78 * sh.YScale));
    for (int i = q; i <= r.First + r.sum - 2; ++i) {
        r.mj(i) = r.mj(i + 1);
        Image& moved = f.MJ_Image(r.mj(i).image);
        moved.Move(r.HandLeft + i * double(t.TileW(0)), r.HandTop);
    }
    Sort(c, 0, r.sum - 1);
    r.sum = ToInt16(r.sum - 1);
}

void PassFromTile(Client& c) {
    auto& sh = c.st.shared;
    if (Mod(sh.custom(0).sum - 2, 3) != 0) StopTurnCountdown(c);
    if (!sh.OperSent) {
        SendPass(c);
        sh.OperSent = true;
    }
    ClearClaimBar(c);
}

// After a winner is known each face-down meld tile can be turned up once.
void RevealMeldTile(Client& c, int16_t Index) {
    auto& t = c.st.table;
    if (c.st.shared.HuSeat < 0 || c.st.shared.HuSeat >= 4) return;
    for (int i = 0; i < t.MeldCount && i <= 4; ++i) {
        if (t.MeldImgB(i) != Index) continue;
        SetMJPicture(c, Index, LyingFace(t.MeldImgA(i)));
        t.MeldImgB(i) = -1;
        return;
    }
}

}  // namespace

void MJ_Image_MouseMove(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    if (!f || !f->MJ_Image.exists(Index)) return;
    auto& sh = c.st.shared;
    const PlayerRec& r = sh.custom(0);
    Image& slot = f->MJ_Image(Index);
    if (slot.Top() < r.HandTop - kRaise || c.st.mw.SideSee || !sh.AnNiuOn(2)) return SetPointer(c, Index, 0);
    if (!IsTileInHand(c, Index) || c.st.table.TingOn) return SetPointer(c, Index, 0);
    SetPointer(c, Index, 99);
    if (slot.Top() != r.HandTop) return;
    for (int k = r.First; k <= r.First + r.sum - 1; ++k) {
        Image& other = f->MJ_Image(r.mj(k).image);
        if (other.Top() == r.HandTop - kRaise) other.setTop(r.HandTop);
    }
    slot.setTop(r.HandTop - kRaise);
}

void MJ_Image_MouseDown(Client& c, int16_t Index, int16_t Button) {
    HideHuifu(c);
    HideTalk(c);
    MainForm* f = c.mainForm;
    auto& sh = c.st.shared;
    auto& t = c.st.table;
    if (!f || sh.TurnState == 3 || !sh.OnTable) return;
    try {
        const bool inHand = IsTileInHand(c, Index);
        const bool raised = f->MJ_Image(Index).Top() < sh.custom(0).HandTop;
        if (inHand && t.CanDiscard && !t.TingOn) {
            DiscardTile(c, *f, Index);
        } else if (raised && inHand && t.CanDiscard && t.TingOn && t.AutoDiscardCount > 0) {
            DiscardTile(c, *f, Index);
            t.AutoDiscardCount = 0;
        } else if (f->Operation(6).Visible() && Button == kRightButton && !inHand) {
            PassFromTile(c);
        }
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("MJ_Image_MouseDown: ") + e.what(), kEndFailed);
    }
    try {
        RevealMeldTile(c, Index);
    } catch (const RuntimeFault&) {
        // this step ignores errors
    }
}

}  // namespace lanyu
