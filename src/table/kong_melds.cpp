// A confirmed kong of the local seat. Three tiles make the meld and the
// fourth stands as a picture above the middle one; an added tile leaves the
// hand and becomes the last discard until the confirmation handler places it.
// The caller moves First, sum and MeldCursor on afterwards.
#include "mainwindow/main_form.h"
#include "table/claim_helpers.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int kLocalFaceDown = 8;

// The three meld entries at their places, then the fourth tile above the
// middle one, face up.
void layKong(Client& c, MainForm& f, int meldPicture, int fourthImage, int face) {
    const PlayerRec& r = c.st.shared.custom(0);
    const TableState& t = c.st.table;
    SetMeldTileSize(c);
    const int k = r.MeldCursor;
    for (int i = 2; i >= 0; --i) {
        const int image = r.mj(k - i).image;
        MoveToMeldPlace(c, f, image, k - i + 2);
        SetMJPicture(c, image, meldPicture);
    }
    Image& fourth = f.MJ_Image(fourthImage);
    fourth.Move(f.MJ_Image(r.mj(k - 1).image).Left(), r.HandTop - 18 * c.st.shared.YScale, t.TileW(0),
                t.TileH(0));
    SetMJPicture(c, fourthImage, face);
    fourth.ZOrder(0);
    SetHandTileSize(c);
}

}  // namespace

void ShowKong10(Client& c, int16_t pos, const BoundedArray<int16_t, 0, 2>& p) {
    MainForm& f = RequireMainForm(c);
    const int face = TilePicture(p(2), 0);
    layKong(c, f, face, c.st.table.MJlp, face);
    PlayerRec& r = c.st.shared.custom(0);
    const int w = c.st.table.TileW(0);
    for (int i = pos + 2; i >= r.First + 3; --i) {
        r.mj(i) = r.mj(i - 3);
        ShiftTile(f, r.mj(i).image, 3 * w);
    }
}

void ShowKong20(Client& c, int16_t pos, const BoundedArray<int16_t, 0, 2>& p) {
    MainForm& f = RequireMainForm(c);
    PlayerRec& r = c.st.shared.custom(0);
    TableState& t = c.st.table;
    const int face = TilePicture(p(2), 0);
    t.MJlp = r.mj(pos + 3).image;
    layKong(c, f, kLocalFaceDown, t.MJlp, face);
    for (int i = pos + 3; i >= r.First + 4; --i) r.mj(i) = r.mj(i - 4);
    for (int i = r.First + 3; i <= r.First + r.sum - 2; ++i) {
        r.mj(i) = r.mj(i + 1);
        f.MJ_Image(r.mj(i).image).Move(r.HandLeft + i * t.TileW(0), r.HandTop, t.TileW(0), t.TileH(0));
    }
}

void ShowKong40(Client& c, int16_t pos) {
    MainForm& f = RequireMainForm(c);
    PlayerRec& r = c.st.shared.custom(0);
    TableState& t = c.st.table;
    t.MJlp = r.mj(r.MeldCursor - 2).image;
    t.LastDiscardTile = r.mj(pos).value;
    SetHandTileSize(c);
    for (int i = pos; i <= r.First + r.sum - 2; ++i) {
        r.mj(i) = r.mj(i + 1);
        ShiftTile(f, r.mj(i).image, -t.TileW(0));
    }
}

}  // namespace lanyu
