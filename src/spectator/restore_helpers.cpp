// Helpers of the table restore: the order of a seat's exposed tiles, and the
// face-down discards every side has already made.
#include <algorithm>

#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

struct Size { int w, h; };
constexpr Size kLaying[4] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};

int suitNibble(int16_t code) { return (code >> 4) & 0x0F; }

}  // namespace

void SortTileCodes(BoundedArray<int16_t, 0, 23>& codes, int n) {
    checkIndex(n, 0, 24, "tile count");
    for (int i = 0; i <= n - 2; ++i)
        for (int j = i + 1; j <= n - 1; ++j) {
            const int si = suitNibble(codes(i)), sj = suitNibble(codes(j));
            if (si < sj || (si == sj && (codes(i) & 0x0F) > (codes(j) & 0x0F))) std::swap(codes(i), codes(j));
        }
}

int16_t NextRestoreSlot(Client& c) {
    auto& sp = c.st.spectator;
    const int16_t slot = static_cast<int16_t>((c.st.table.WallFront + sp.RestoreIndex) % 136);
    sp.RestoreIndex = ToInt16(sp.RestoreIndex + 1);
    return slot;
}

void RestoreDiscardRows(Client& c) {
    TableState& t = c.st.table;
    auto& sp = c.st.spectator;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    for (int s = 0; s <= 3; ++s) {
        t.TileW(s) = Nearest(kLaying[s].w * X);
        t.TileH(s) = Nearest(kLaying[s].h * Y);
    }
    MainForm* f = c.mainForm;
    for (int side = 0; side <= 3; ++side) {
        PlayerRec& r = c.st.shared.custom(side);
        const int count = sp.RestoreSeatInfo(side);
        for (int k = 0; k < count; ++k) {
            // The discards never take slots past the wall's new front.
            if (sp.RestoreIndex > sp.RestoreFront) return;
            const int16_t slot = NextRestoreSlot(c);
            t.MJlp = slot;
            if (f) {
                Image& img = f->MJ_Image(slot);
                img.Move(r.DiscardLeft, r.DiscardTop, t.TileW(side), t.TileH(side));
                img.setVisible(true);
                img.ZOrder(0);
            }
            SetMJPicture(c, slot, 8 + 36 * side);
            if (f) f->MJ_Image(slot).ZOrder(side == 0 || side == 3 ? 1 : 0);
            if (side == 3) ListRightDiscard(f, t, slot);
            t.LaidLeft = r.DiscardLeft;
            t.LaidTop = r.DiscardTop;
            advancePlace(c, side);
        }
    }
    // The face-down discards name no discarder: a claim before the next
    // discard gives no place back, and no draw lays a tile into a row.
    t.LastDiscardSide = kNoDiscarder;
}

}  // namespace lanyu
