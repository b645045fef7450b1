// The onlooker's added tile (action 64): a 中 onto the seat's 中 stack, the
// hand's locked tile onto the second stack, any other tile onto the seat's
// peng of that tile as an added kong. The tile is the seat's last concealed
// picture.
#include "mainwindow/main_form.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int16_t kZhong = 0x15;

enum class Kind { Zhong, Locked, Kong };

// Stack tiles stand on the seat's first two meld slots, 18 units up per tile;
// an added kong lies over the middle tile k of its peng.
void placeAdded(Client& c, int side, Kind kind, int n, int k, Image& T) {
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(side);
    const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const double H = r.HandLeft, V = r.HandTop, up = 18.0 * n * Y;
    double left = 0, top = 0;
    switch (kind) {
    case Kind::Zhong:
        left = side == 3 ? H - 10 * X : H;
        top = V - up;
        break;
    case Kind::Locked:
        switch (side) {
        case 0: left = ToInt16(H + t.TileW(0) - 2); top = V - up; break;
        case 1: left = H - 5 * X; top = V + (t.TileH(1) - 17 * Y) - up; break;
        case 2: left = ToInt16(H - t.TileW(2)); top = V - up; break;
        default: left = H - 5 * X - 10 * X; top = ToInt16(V - (t.TileH(3) - 17)) - up;
        }
        break;
    case Kind::Kong:
        switch (side) {
        case 0: left = H + k * (t.TileW(0) - 2 * X); top = V - 18 * Y; break;
        case 1: left = H - 5.0 * k * X; top = V + k * (t.TileH(1) - 17 * Y) - 17 * Y; break;
        case 2: left = H - double(k) * t.TileW(2); top = V - 18 * Y; break;
        default:
            left = c.mainForm->MJ_Image(r.mj(k).image).Left();
            top = V - k * (t.TileH(3) - 17 * Y) - 17 * Y;
        }
    }
    T.Move(static_cast<float>(left), static_cast<float>(top));
}

// The first peng entry of the tile among the seat's melds, -1 none.
int pengOf(const PlayerRec& r, int side, int16_t code, int MC) {
    for (int i = side == 0 ? 1 : 2; i <= MC - 5; i += 3)
        if (r.mj(i).value == code && r.mj(i).status == 3) return i;
    return -1;
}

}  // namespace

void AddedTileArm(Client& c, int side, const ActionTiles& a) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(side);
    const int MC = r.MeldCursor, F = r.First, S = r.sum;
    const int16_t code = a.values(2);
    if (side == 0 && c.st.shared.Detail(0).FacesVisible != 0) {
        if (!MarkHandTile(c, static_cast<uint8_t>(code))) return;  // the action is not drawn
    } else {
        r.mj(MC - 2) = r.mj(F + S - 1);
    }
    t.DrawDone = false;
    const int slot = r.mj(MC - 2).image;
    MainForm& f = RequireMainForm(c);
    Image& T = f.MJ_Image(slot);
    T.ZOrder(0);
    T.setHeight(t.TileH(side));
    T.setWidth(t.TileW(side));
    r.sum = ToInt16(S - 1);
    if (code == kZhong && r.StackCountA == 0) r.mj(0) = r.mj(MC - 2);

    Kind kind = Kind::Kong;
    int peng = -1;
    if (a.PM(2) == 5 && a.HS(2) == 1)
        kind = Kind::Zhong;
    else if (code == t.LockedTile)
        kind = Kind::Locked;
    else if ((peng = pengOf(r, side, code, MC)) < 0)
        return;  // no peng of that tile: the picture only takes its new size

    int16_t& count = kind == Kind::Locked ? r.StackCountB : r.StackCountA;
    const int n = kind == Kind::Kong ? 0 : checkIndex(count, 0, 3, "laid-aside stack");
    placeAdded(c, side, kind, n, peng + 1, T);
    if (kind != Kind::Kong) {
        if (side != 2) c.st.spectator.MeldInfo(side)(kind == Kind::Zhong ? n : 4 + n) = static_cast<int16_t>(slot);
        count = ToInt16(count + 1);
    }
    SetMJPicture(c, slot, ActionFace(a, 2, side));
    if (kind != Kind::Kong && side == 1) T.ZOrder(1);
    if (kind != Kind::Kong && side == 3) T.ZOrder(0);
}

}  // namespace lanyu
