// An egg the local seat has laid, once the server confirms it: the three
// tiles go to the meld row (a wind egg left of every meld), the seat's egg
// bookkeeping notes their tile slots, and the hand closes its gaps. The
// caller moves First, sum, MeldCursor or WindEggCount on afterwards.
#include <algorithm>

#include "mainwindow/main_form.h"
#include "table/claim_helpers.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

enum class EggKind { None, Wind, Dragon, Yao, Jiu };

EggKind eggKindOf(int tile) {
    const int suit = (tile >> 4) & 0xF, face = tile & 0xF;
    if (suit == 1) {
        if (face >= 1 && face <= 4) return EggKind::Wind;
        return face >= 5 ? EggKind::Dragon : EggKind::None;
    }
    if (suit != 2 && suit != 4 && suit != 8) return EggKind::None;
    return face == 1 ? EggKind::Yao : face == 9 ? EggKind::Jiu : EggKind::None;
}

void noteEggTile(PlayerRec& r, EggKind kind, const MJEntry& e) {
    const int face = e.value & 0xF, s = SeatOfBit(static_cast<uint8_t>((e.value >> 4) & 0xF));
    switch (kind) {
    case EggKind::Wind:
    case EggKind::Dragon:
        r.HonourEggImg(face - 1)(0) = e.image;
        r.HonourEggCount(face - 1) = 1;
        break;
    case EggKind::Yao:
        r.YaoEggImg(s - 1)(0) = e.image;
        r.YaoEggCount(s) = 1;
        break;
    case EggKind::Jiu:
        r.JiuEggImg(s - 1)(0) = e.image;
        r.JiuEggCount(s) = 1;
        break;
    case EggKind::None: break;
    }
}

void moveDown(Client& c, MainForm& f, int to, int by, int dir) {
    PlayerRec& r = c.st.shared.custom(0);
    r.mj(to) = r.mj(to + dir * by);
    ShiftTile(f, r.mj(to).image, -dir * by * c.st.table.TileW(0));
}

}  // namespace

void ShowDaoPu(Client& c, int16_t p1, int16_t p2, int16_t p3) {
    PlayerRec& r = c.st.shared.custom(0);
    const EggKind kind = eggKindOf(r.mj(p1).value);
    if (kind == EggKind::None) return;
    MainForm& f = RequireMainForm(c);

    SetMeldTileSize(c);
    const int cursor = r.MeldCursor;
    const int16_t given[3] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i) {
        // A wind egg stands left of every meld, in places -1 to 1.
        const MJEntry& e = kind == EggKind::Wind ? r.mj(given[i]) : r.mj(cursor - 2 + i);
        MoveToMeldPlace(c, f, e.image, kind == EggKind::Wind ? i - 1 : cursor + i);
        SetMJPicture(c, e.image, TilePicture(e.value, 0));
        noteEggTile(r, kind, e);
    }

    int q[3] = {p1, p2, p3};
    std::sort(q, q + 3);
    SetHandTileSize(c);
    const int end = r.First + r.sum;
    for (int j = q[0]; j <= q[1] - 2; ++j) moveDown(c, f, j, 1, 1);
    for (int j = q[1] - 1; j <= q[2] - 3; ++j) moveDown(c, f, j, 2, 1);
    for (int j = q[2] - 2; j <= end - 4; ++j) moveDown(c, f, j, 3, 1);
    // Any other egg joins the meld row, so the hand gives up its left end.
    if (kind != EggKind::Wind)
        for (int j = end - 1; j >= r.First + 3; --j) moveDown(c, f, j, 3, -1);
}

}  // namespace lanyu
