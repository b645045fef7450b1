// The onlooker's kongs: on a discard (16) or concealed (32). Three concealed
// pictures become the meld and the fourth tile lies over the middle one,
// raised; a concealed kong of another seat shows lying backs.
#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// Meld-row position j with the chi and peng steps: side 0 steps a tile width less 2 units, sides 1
// and 3 slant by TileH less 17 units, and side 3 sits 10 units further left.
void placeSlot(Client& c, int side, int j, Image& img) {
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(side);
    const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
    switch (side) {
    case 0: img.Move(static_cast<float>(r.HandLeft + j * (t.TileW(0) - 2 * X)), r.HandTop); break;
    case 1:
        img.Move(static_cast<float>(r.HandLeft - 5.0 * j * X), static_cast<float>(r.HandTop + j * (t.TileH(1) - 17 * Y)));
        img.ZOrder(0);
        break;
    case 2: img.Move(r.HandLeft - double(j) * t.TileW(2), r.HandTop); break;
    default:
        img.Move(static_cast<float>(r.HandLeft - 5.0 * j * X - 10 * X), static_cast<float>(r.HandTop - j * (t.TileH(3) - 17 * Y)));
        img.ZOrder(1);
    }
}

// The fourth tile sits 18 units above the middle meld tile. Side 2 computes that middle position
// from MC - 1 instead of reading it.
void placeFourth(Client& c, int side, int MC, Image& fourth, const Image& middle) {
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(side);
    const double Y = c.st.shared.YScale;
    switch (side) {
    case 0: fourth.Move(middle.Left(), static_cast<float>(r.HandTop - 18 * Y)); break;
    case 2: fourth.Move(ToInt16(r.HandLeft - (MC - 1) * t.TileW(2)), static_cast<float>(r.HandTop - 18 * Y)); break;
    default:
        fourth.Move(middle.Left(), static_cast<float>(middle.Top() - 18 * Y));
        fourth.ZOrder(0);
    }
}

}  // namespace

void KongArm(Client& c, int side, int16_t lx, const ActionTiles& a) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(side);
    // lx 16 is a kong on a discard; any other value is handled as concealed.
    const bool onDiscard = lx == 16;
    const int MC = r.MeldCursor, F = r.First, S = r.sum;
    if (side == 0 && c.st.shared.Detail(0).FacesVisible != 0) {
        const uint8_t code = static_cast<uint8_t>(a.values(0));
        // A hand that lacks the tiles leaves the action undrawn.
        if (!(onDiscard ? MoveKongTiles(c, code) : MoveAddKongTile(c, code))) return;
        // Clearing DrawDone makes the next single-tile ShowHandTiles a replacement from the back
        // of the wall.
        t.DrawDone = false;
        if (onDiscard) GiveBackClaimedPlace(c);
    } else {
        t.DrawDone = false;
        if (onDiscard) GiveBackClaimedPlace(c);
        // The first three concealed entries fill meld entries MC..MC-2 in reverse order. A
        // concealed kong's fourth is the last concealed picture, while a discard kong keeps the
        // MJlp left by ShowDiscard.
        r.mj(MC) = r.mj(F);
        r.mj(MC - 1) = r.mj(F + 1);
        r.mj(MC - 2) = r.mj(F + 2);
        if (!onDiscard) t.MJlp = r.mj(F + S - 1).image;
    }
    MainForm* f = c.mainForm;
    Image* fourth = f ? &f->MJ_Image(t.MJlp) : nullptr;
    if (fourth) fourth->ZOrder(0);
    // The row start moves past the three tiles now in the meld.
    r.sum = ToInt16(S - 3);
    r.First = ToInt16(F + 3);
    if (f) {
        for (int j = MC - 2; j <= MC; ++j) {
            Image& img = f->MJ_Image(r.mj(j).image);
            img.setHeight(t.TileH(side));
            img.setWidth(t.TileW(side));
        }
        fourth->setHeight(t.TileH(side));
        fourth->setWidth(t.TileW(side));
    }
    for (int j = MC - 2; j <= MC; ++j) {
        const int slot = r.mj(j).image;
        if (f) placeSlot(c, side, j, f->MJ_Image(slot));
        // Side 0 shows action tile 2 on all three; other sides show tiles 0, 1 and 2 in row order.
        const int n = side == 0 ? 2 : j - (MC - 2);
        SetMJPicture(c, slot, onDiscard ? ActionFace(a, n, side) : 36 * side + 8);
    }
    if (f) placeFourth(c, side, MC, *fourth, f->MJ_Image(r.mj(MC - 1).image));
    // The fourth shows a face on a discard kong or for side 0; a concealed kong of another seat
    // shows the back picture.
    SetMJPicture(c, t.MJlp, onDiscard || side == 0 ? ActionFace(a, 2, side) : 36 * side + 8);
    // A concealed kong also takes its fourth tile from the concealed row, four in all.
    if (!onDiscard) r.sum = ToInt16(r.sum - 1);
    // The cursor moves three, because the fourth lies over the middle tile and takes no entry.
    r.MeldCursor = ToInt16(MC + 3);
}

}  // namespace lanyu
