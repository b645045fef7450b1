// The onlooker's chi and peng: the claimed discard and the actor's first two
// concealed pictures become the meld, face up in the actor's meld row.
#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// A meld tile at entry k of a side's meld row, with the action's sizes.
void placeMeldTile(Client& c, int side, int k, int slot, int picture) {
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(side);
    const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
    double left = 0, top = r.HandTop;
    switch (side) {
    case 0: left = r.HandLeft + k * (t.TileW(0) - 2 * X); break;
    case 1:
        left = r.HandLeft - 5.0 * k * X;
        top = r.HandTop + k * (t.TileH(1) - 17 * Y);
        break;
    case 2: left = r.HandLeft - double(k) * t.TileW(2); break;
    default:
        left = r.HandLeft - 5.0 * k * X - 10 * X;
        top = r.HandTop - k * (t.TileH(3) - 17 * Y);
    }
    MainForm* f = c.mainForm;
    if (f) f->MJ_Image(slot).Move(static_cast<float>(left), static_cast<float>(top), t.TileW(side), t.TileH(side));
    SetMJPicture(c, slot, picture);
    if (f && side <= 1) f->MJ_Image(slot).ZOrder(0);
    if (f && side == 3) f->MJ_Image(slot).ZOrder(1);
}

// The picture that now ends a side seat's concealed row goes to the row's
// end, with the hand row's step and size, until the actor's discard takes it.
void placeLastConcealed(Client& c, int side) {
    const PlayerRec& r = c.st.shared.custom(side);
    MainForm* f = c.mainForm;
    if (!f || r.sum <= 0) return;
    const int k = r.First + r.sum - 1;
    const double X = c.st.shared.XScale;
    const int w = side == 2 ? Nearest(36 * c.st.shared.XScale) : Nearest(35 * c.st.shared.XScale);
    Image& img = f->MJ_Image(r.mj(k).image);
    switch (side) {
    case 1: img.Move(static_cast<float>(r.HandLeft - 5.0 * k * X), static_cast<float>(r.HandTop + k * w * 0.5)); break;
    case 2: img.Move(r.HandLeft - double(k) * w, r.HandTop); break;
    default:
        img.Move(static_cast<float>(r.HandLeft - 5.0 * (k + 1) * X), static_cast<float>(r.HandTop - (k + 1) * w * 0.5));
    }
}

}  // namespace

void ChiPengArm(Client& c, int side, int16_t lx, const ActionTiles& a) {
    PlayerRec& r = c.st.shared.custom(side);
    const int MC = r.MeldCursor;
    const bool peng = lx == 8;
    if (side == 0 && c.st.shared.Detail(0).FacesVisible != 0) {
        const bool moved = peng ? MoveMeldTile(c, static_cast<uint8_t>(a.values(0)))
                                : MoveMeldPair(c, static_cast<uint8_t>(a.values(0)), static_cast<uint8_t>(a.values(1)));
        if (!moved) return;  // the hand lacks the tiles: the action is not drawn
        GiveBackClaimedPlace(c);
    } else {
        GiveBackClaimedPlace(c);
        r.mj(MC - 2) = r.mj(r.First);
        r.mj(MC - 1) = r.mj(r.First + 1);
        r.mj(MC).image = c.st.table.MJlp;
        if (peng)
            for (int i = 0; i <= 2; ++i) r.mj(MC - 2 + i) = {3, a.values(i), r.mj(MC - 2 + i).image};
        r.mj(r.First + r.sum) = r.mj(r.First + 2);
    }
    r.sum = ToInt16(r.sum - 2);
    r.First = ToInt16(r.First + 3);
    for (int j = 2; j >= 0; --j) {
        const int k = MC - j;
        placeMeldTile(c, side, k, r.mj(k).image, ActionFace(a, 2 - j, side));
    }
    r.MeldCursor = ToInt16(MC + 3);
    if (side > 0) placeLastConcealed(c, side);
}

}  // namespace lanyu
