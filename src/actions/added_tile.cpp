// One more tile onto a group that lies open before a seat: stacked on a
// tile of its egg, set beside a three-wind egg as the fourth wind, or laid
// over the middle tile of a peng (an added kong). The tile is then the
// table's last discard, so that a claim on it finds it, and the seat's next
// draw is a replacement from the back of the wall.
#include "actions/action_call.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"
#include "table/table.h"

namespace lanyu {

namespace {

enum class Addition { OnHonour, FourthWind, OnYao, OnJiu, OnPeng };

Addition additionOf(const PlayerRec& r, const ActionCall& a) {
    const int f = a.PM(2) - 1, s = SeatOfBit(static_cast<uint8_t>(a.HS(2)));
    if (a.HS(2) == 1 && r.HonourEggCount(f) > 0) return Addition::OnHonour;
    if (a.HS(2) == 1 && a.PM(2) < 5 && r.HonourEggCount(f) == 0 && r.WindEggCount == 3) return Addition::FourthWind;
    if (a.PM(2) == 1 && r.YaoEggCount(s) > 0) return Addition::OnYao;
    if (a.PM(2) == 9 && r.JiuEggCount(s) > 0) return Addition::OnJiu;
    return Addition::OnPeng;
}

// The egg table row and count the tile stacks onto, or null for the others.
struct Stack {
    BoundedArray<int16_t, 0, 3>* imgs = nullptr;
    int16_t* count = nullptr;
};
Stack stackOf(PlayerRec& r, Addition kind, const ActionCall& a) {
    const int f = a.PM(2) - 1, s = SeatOfBit(static_cast<uint8_t>(a.HS(2)));
    switch (kind) {
    case Addition::OnHonour: return {&r.HonourEggImg(f), &r.HonourEggCount(f)};
    case Addition::OnYao: return {&r.YaoEggImg(s - 1), &r.YaoEggCount(s)};
    case Addition::OnJiu: return {&r.JiuEggImg(s - 1), &r.JiuEggCount(s)};
    default: return {};
    }
}

// First entry of a peng of the tile among the seat's melds, -1 none.
int pengOf(const PlayerRec& r, const ActionCall& a) {
    const int last = r.MeldCursor - 5;
    for (int i = a.st == 0 ? 1 : 2; i <= last; i += 3) {
        if (!EntryOk(i) || !EntryOk(i + 1)) return -1;
        const MJEntry& e = r.mj(i);
        const bool same = a.st == 0 ? (e.value & 0xFF) == a.p(2) : e.value == a.p(2);
        if (e.status == 3 && same) return i;
    }
    return -1;
}

}  // namespace

bool AddedTileFits(Client& c, const ActionCall& a) {
    PlayerRec r = c.st.shared.custom(a.st);  // a copy: the checks change nothing
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    if (!EntryOk(MC - 2) || S < 1 || !EntriesHoldTiles(r, F, F + S - 1)) return false;
    if (a.st == 0) {
        const int pos = c.st.table.GangPos(0);
        if (!SlotOk(r.mj(MC - 2).image) || pos < F || pos > F + S - 1) return false;
    }
    const Addition kind = additionOf(r, a);
    const Stack on = stackOf(r, kind, a);
    // Four of a kind fill a stack; a fifth copy is a frame the table cannot take.
    if (on.count && (*on.count < 1 || *on.count > 3 || !SlotOk((*on.imgs)(*on.count - 1))))
        return false;
    if (kind == Addition::OnPeng) {
        const int i = pengOf(r, a);
        if (i >= 0 && !SlotOk(r.mj(i + 1).image)) return false;
    }
    return true;
}

void AddedTile(Client& c, MainForm& f, const ActionCall& a) {
    TableState& t = c.st.table;
    t.DrawDone = false;
    t.DealDone = true;
    PlayerRec& r = c.st.shared.custom(a.st);
    const int st = a.st;
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    if (st != 0) {
        r.mj(r.MeldCursor - 2) = r.mj(r.First + r.sum - 1);
        f.MJ_Image(r.mj(r.MeldCursor - 2).image).setVisible(false);
        t.MJlp = r.mj(r.MeldCursor - 2).image;
        t.LastDiscardTile = a.p(2);
        r.sum = static_cast<int16_t>(r.sum - 1);
    }
    const int16_t T = r.mj(r.MeldCursor - 2).image;
    Image& tile = f.MJ_Image(T);
    tile.ZOrder(0);
    tile.setHeight(t.TileH(st));
    tile.setWidth(t.TileW(st));
    if (st == 0) {
        ShowKong40(c, t.GangPos(0));
        r.sum = static_cast<int16_t>(r.sum - 1);
    }

    const Addition kind = additionOf(r, a);
    const Stack on = stackOf(r, kind, a);
    bool placed = true;
    if (on.count) {
        const Image& under = f.MJ_Image((*on.imgs)(*on.count - 1));
        tile.setLeft(under.Left());
        tile.setTop(under.Top() - 18 * Y);
    } else if (kind == Addition::FourthWind) {
        const double left[4] = {r.HandLeft + 2.0 * (t.TileW(0) - 5 * X), r.HandLeft + 0.84 * t.TileW(1),
                                static_cast<double>(r.HandLeft - t.TileW(2)),
                                r.HandLeft - 10 * X - 0.84 * t.TileW(3)};
        tile.setLeft(left[st]);
        tile.setTop(r.HandTop);
    } else if (const int i = pengOf(r, a); i >= 0) {
        const int k = i + 1;
        const Image& middle = f.MJ_Image(r.mj(k).image);
        switch (st) {
        case 0: tile.setLeft(middle.Left()); tile.setTop(r.HandTop - 18 * Y); break;
        case 1:
            tile.setLeft(r.HandLeft - 5 * k * X);
            tile.setTop(r.HandTop + k * (t.TileH(1) - 17 * Y) - 17 * Y);
            break;
        case 2: tile.setLeft(r.HandLeft - k * t.TileW(2)); tile.setTop(r.HandTop - 18 * Y); break;
        case 3:
            tile.setLeft(middle.Left());
            tile.setTop(r.HandTop - k * (t.TileH(3) - 17 * Y) - 17 * Y);
            break;
        }
    } else {
        placed = false;  // no peng of the tile: it stays where it is
    }
    if (placed) SetMJPicture(c, T, FaceUp(a, 2));

    if (on.count) {
        (*on.imgs)(*on.count) = T;
        *on.count += 1;
    } else if (kind == Addition::FourthWind) {
        r.WindEgg(3).value = a.p(2);
        r.HonourEggImg(a.PM(2) - 1)(0) = T;
        r.HonourEggCount(a.PM(2) - 1) = 1;
        r.WindEggCount = 4;
    }
    tile.setVisible(true);
}

}  // namespace lanyu
