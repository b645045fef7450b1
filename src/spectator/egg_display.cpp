// The onlooker's egg (action 512): the seat lays three tiles open like a
// meld. A wind egg takes the last three concealed pictures and no meld slot;
// a dragon, 幺 or 九 egg takes the first three and the next meld slots. Three
// tiles that make none of these kinds are dropped whole.
#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int16_t kEggTile = 11;

// Position k of a side's egg row: Left = HandLeft + a k + c, Top = HandTop + b k.
void placeEggTile(Client& c, int side, double k, Image& img, bool wind) {
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(side);
    const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
    double a = 0, b = 0, cc = 0;
    switch (side) {
    case 0: a = t.TileW(0) - 2 * X; break;
    case 1: a = -5 * X; b = t.TileH(1) - 17 * Y; break;
    case 2: a = -t.TileW(2); break;
    default: a = -5 * X; b = -(t.TileH(3) - 17 * Y); cc = -10 * X;
    }
    img.Move(static_cast<float>(r.HandLeft + a * k + cc), static_cast<float>(r.HandTop + b * k), t.TileW(side), t.TileH(side));
    if (side == 1) img.ZOrder(0);
    if (side == 3) img.ZOrder(wind ? 0 : 1);
}

int suitIndex(const ActionTiles& a, int i) { return SeatOfBit(static_cast<uint8_t>(a.HS(i))); }

void windEgg(Client& c, int side, const ActionTiles& a) {
    PlayerRec& r = c.st.shared.custom(side);
    MainForm& f = RequireMainForm(c);
    for (int i = 0; i <= 2; ++i) {
        r.WindEgg(i) = r.mj(r.First + r.sum - 3 + i);
        r.WindEgg(i).status = kEggTile;
        r.WindEgg(i).value = a.values(i);
    }
    r.WindEggCount = 3;
    r.sum = ToInt16(r.sum - 3);
    for (int step = 0; step <= 2; ++step) {
        const int i = WindEggTileAt(side, step);
        const int slot = r.WindEgg(i).image;
        SetMJPicture(c, slot, ActionFace(a, i, side));
        placeEggTile(c, side, side == 2 ? i - 2 : i - 1, f.MJ_Image(slot), true);
        r.HonourEggImg(a.PM(i) - 1)(0) = static_cast<int16_t>(slot);
        r.HonourEggCount(a.PM(i) - 1) = 1;
        if (side == 1 && r.HonourEggCount(4) > 0)
            for (int w = 2; w >= 0; --w) f.MJ_Image(r.WindEgg(w).image).ZOrder(1);
    }
}

enum class EggKind { None, Wind, Dragon, Yao, Jiu };

EggKind kindOf(int16_t tile) {
    const int suit = (tile >> 4) & 0xF, face = tile & 0xF;
    if (suit == 1) return face >= 1 && face <= 4 ? EggKind::Wind : face >= 5 && face <= 7 ? EggKind::Dragon : EggKind::None;
    if (suit != 2 && suit != 4 && suit != 8) return EggKind::None;
    return face == 1 ? EggKind::Yao : face == 9 ? EggKind::Jiu : EggKind::None;
}

// The kind the broadcast names: its three tiles must agree, as the seated
// table asks of them.
EggKind eggKind(const ActionTiles& a) {
    const EggKind k = kindOf(a.values(2));
    return kindOf(a.values(0)) == k && kindOf(a.values(1)) == k ? k : EggKind::None;
}

void meldEgg(Client& c, int side, const ActionTiles& a, EggKind kind) {
    PlayerRec& r = c.st.shared.custom(side);
    MainForm& f = RequireMainForm(c);
    const int MC = r.MeldCursor;
    for (int i = 0; i <= 2; ++i) {
        r.mj(MC - 2 + i) = r.mj(r.First + i);
        r.mj(MC - 2 + i).status = kEggTile;
        r.mj(MC - 2 + i).value = a.values(i);
    }
    r.First = ToInt16(r.First + 3);
    r.sum = ToInt16(r.sum - 3);
    for (int m = MC - 2; m <= MC; ++m) {
        const int j = m - MC + 2;
        const int slot = r.mj(m).image;
        SetMJPicture(c, slot, ActionFace(a, j, side));
        placeEggTile(c, side, m, f.MJ_Image(slot), false);
        if (kind == EggKind::Dragon) {
            r.HonourEggImg(a.PM(j) - 1)(0) = static_cast<int16_t>(slot);
            r.HonourEggCount(a.PM(j) - 1) = 1;
        } else {
            const int s = suitIndex(a, j);
            (kind == EggKind::Yao ? r.YaoEggImg : r.JiuEggImg)(s - 1)(0) = static_cast<int16_t>(slot);
            (kind == EggKind::Yao ? r.YaoEggCount : r.JiuEggCount)(s) = 1;
        }
    }
    r.MeldCursor = ToInt16(MC + 3);
}

}  // namespace

void EggArm(Client& c, int side, const ActionTiles& a) {
    switch (eggKind(a)) {
    case EggKind::None: return;  // no egg of that shape: the seat's tiles stay as they are
    case EggKind::Wind: windEgg(c, side, a); return;
    default: meldEgg(c, side, a, eggKind(a));
    }
}

}  // namespace lanyu
