// The full table restore (command 40): one frame per seat, four to a burst.
// Each frame lays that seat's laid-aside tiles, its exposed tiles as melds and
// its concealed tiles face down, taking tile slots from the wall's front on;
// the fourth frame redraws the wall that is left, lays every seat's discards
// face down and switches the onlooker's pauses on. The melds go into the
// seat's entries and places exactly as played melds do, so that the seat's
// later actions (an added kong, a tile added to an egg, its next meld) find
// them.
#include <QPointF>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "dispatch/dispatch.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "spectator/onlooker.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int16_t kZhong = 0x15;
constexpr int kBaoBack = 208;      // the bao indicator without a bao tile
constexpr int kFaceUpTable = 345;  // resource of the first face-up table tile

struct Size { int w, h; };
constexpr Size kMeldTile[4] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr Size kHandTile[4] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};

struct SeatTiles {
    BoundedArray<int16_t, 0, 23> exposed;
    int exposedCount = 0;
    BoundedArray<int16_t, 0, 13> concealed;
    int concealedCount = 0;
};

void setSize(Client& c, int side, Size s) {
    c.st.table.TileW(side) = Nearest(s.w * c.st.shared.XScale);
    c.st.table.TileH(side) = Nearest(s.h * c.st.shared.YScale);
}

SeatTiles splitEntries(const Frame& msg) {
    SeatTiles t;
    for (int k = 0; k <= 23; ++k) {
        const int where = at(msg, 16 + 2 * k) >> 4;
        const int16_t code = at(msg, 17 + 2 * k);
        if (where == 2) t.exposed(t.exposedCount++) = code;
        if (where == 1) t.concealed(t.concealedCount++) = code;  // a fifteenth is a bad frame
    }
    return t;
}

// A laid-aside tile: 中 onto the first stack, the locked tile onto the
// second, each 18 units above the one before.
void layAside(Client& c, int side, bool zhong) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(side);
    const int W = t.TileW(side), H = t.TileH(side), L0 = r.HandLeft, T0 = r.HandTop;
    int16_t& aside = zhong ? r.StackCountA : r.StackCountB;
    const int n = checkIndex(aside, 0, 3, "laid-aside stack");
    const int16_t s = NextRestoreSlot(c);
    int left = L0, top = T0 - 18 * n, z = 0;
    if (zhong) {
        if (side == 1) z = 1;
        if (side == 3) left = L0 - 10;
    } else {
        switch (side) {
        case 0: left = L0 + W - 2; break;
        case 1: left = L0 - 5; top = T0 + H - 18 * n - 17; z = 1; break;
        case 2: left = L0 - W; break;
        default: left = L0 - 15; top = T0 - H - 18 * n + 17;
        }
    }
    c.st.spectator.MeldInfo(side)(zhong ? n : 4 + n) = s;
    if (zhong && n == 0) {
        // Entry 0 keeps the seat's first 中, as when it is laid aside in play.
        r.mj(0).value = kZhong;
        r.mj(0).image = s;
    }
    aside = ToInt16(aside + 1);
    SetMJPicture(c, s, zhong ? 36 * side + 4 : 36 * side + FaceIndex(t.LockedTile));
    if (MainForm* f = c.mainForm) {
        Image& img = f->MJ_Image(s);
        img.Move(left, top, W, H);
        img.ZOrder(z);
        if (zhong && side == 1 && aside > 1) img.ZOrder(0);
        img.setVisible(true);
    }
}

void layAsideTiles(Client& c, int side, SeatTiles& t) {
    int i = 0;
    while (i < t.exposedCount) {
        const int16_t code = t.exposed(i);
        const bool zhong = code == kZhong;
        if (!zhong && code != c.st.table.LockedTile) {
            ++i;
            continue;
        }
        layAside(c, side, zhong);
        for (int j = i; j < t.exposedCount - 1; ++j) t.exposed(j) = t.exposed(j + 1);
        --t.exposedCount;
    }
}

// The exposed tiles carry no grouping, so they are grouped here the way a
// hand lays them: three or four alike (a peng, a kong), the three winds or
// the three 1s or 9s of an egg with the copies added to it, runs of a suit
// (a chi). What fits none of these is laid three to a meld in sorted order.
enum class MeldKind { Peng, Kong, Chi, Egg, Loose };

struct MeldGroup {
    MeldKind kind = MeldKind::Loose;
    int16_t tiles[4] = {0, 0, 0, 0};
    int count = 0;
};

struct ExposedGroups {
    std::vector<MeldGroup> melds;    // in the order of their first tile
    std::vector<int16_t> windEgg;    // three or four winds
    std::vector<int16_t> additions;  // copies stacked on an egg's tile
};

int orderKey(int16_t code) { return (15 - ((code >> 4) & 0x0F)) * 16 + (code & 0x0F); }
bool isWind(int code) { return code >= 0x11 && code <= 0x14; }
bool isSuited(int code) { return code >> 4 == 2 || code >> 4 == 4 || code >> 4 == 8; }

ExposedGroups groupExposed(const SeatTiles& t) {
    std::array<int, 256> left{};  // codes are frame bytes
    std::vector<int16_t> codes;   // the distinct codes in sorted order
    for (int i = 0; i < t.exposedCount; ++i) {
        left[t.exposed(i) & 0xFF] += 1;
        codes.push_back(static_cast<int16_t>(t.exposed(i) & 0xFF));
    }
    std::sort(codes.begin(), codes.end(), [](int16_t a, int16_t b) { return orderKey(a) < orderKey(b); });
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());

    ExposedGroups g;
    auto add = [&](MeldKind kind, std::initializer_list<int> tiles) {
        MeldGroup m;
        m.kind = kind;
        for (int code : tiles) {
            m.tiles[m.count++] = static_cast<int16_t>(code);
            left[code] -= 1;
        }
        g.melds.push_back(m);
    };
    for (int code : codes) {
        if (left[code] >= 4) add(MeldKind::Kong, {code, code, code, code});
        else if (left[code] == 3) add(MeldKind::Peng, {code, code, code});
    }
    for (int w = 0x11; w <= 0x14; ++w)
        if (left[w] > 0) g.windEgg.push_back(static_cast<int16_t>(w));
    if (g.windEgg.size() < 3) g.windEgg.clear();
    for (int w : g.windEgg) left[w] -= 1;
    const bool yao = left[0x81] > 0 && left[0x41] > 0 && left[0x21] > 0;
    if (yao) add(MeldKind::Egg, {0x81, 0x41, 0x21});
    const bool jiu = left[0x89] > 0 && left[0x49] > 0 && left[0x29] > 0;
    if (jiu) add(MeldKind::Egg, {0x89, 0x49, 0x29});
    for (int suit : {0x80, 0x40, 0x20})
        for (int face = 1; face <= 7; ++face)
            while (left[suit + face] > 0 && left[suit + face + 1] > 0 && left[suit + face + 2] > 0)
                add(MeldKind::Chi, {suit + face, suit + face + 1, suit + face + 2});
    auto onAnEgg = [&](int code) {
        if (isWind(code)) return std::find(g.windEgg.begin(), g.windEgg.end(), code) != g.windEgg.end();
        return isSuited(code) && (((code & 0x0F) == 1 && yao) || ((code & 0x0F) == 9 && jiu));
    };
    for (int code : codes)
        for (; onAnEgg(code) && left[code] > 0; left[code] -= 1) g.additions.push_back(static_cast<int16_t>(code));
    std::vector<int16_t> rest;
    for (int code : codes)
        for (; left[code] > 0; left[code] -= 1) rest.push_back(static_cast<int16_t>(code));
    for (size_t i = 0; i < rest.size(); i += 3) {
        MeldGroup m;
        for (size_t k = i; k < rest.size() && k < i + 3; ++k) m.tiles[m.count++] = rest[k];
        g.melds.push_back(m);
    }
    std::stable_sort(g.melds.begin(), g.melds.end(), [](const MeldGroup& a, const MeldGroup& b) {
        return orderKey(a.tiles[0]) < orderKey(b.tiles[0]);
    });
    return g;
}

// Where entry j of a seat's melds stands, as the action displays lay a played
// meld: the local seat of a seated client two places further right, where its
// own claims lay them.
QPointF meldPlace(Client& c, int side, int j) {
    const TableState& t = c.st.table;
    const PlayerRec& r = c.st.shared.custom(side);
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const float k = static_cast<float>(j);
    switch (side) {
    case 0: {
        const float place = c.st.mw.SideSee ? k : k + 2;
        return {r.HandLeft + place * (t.TileW(0) - 2 * X), double(r.HandTop)};
    }
    case 1: return {r.HandLeft - 5 * X * k, r.HandTop + k * (t.TileH(1) - 17 * Y)};
    case 2: return {r.HandLeft - k * t.TileW(2), double(r.HandTop)};
    default: return {r.HandLeft - 5 * X * k - 10 * X, r.HandTop - k * (t.TileH(3) - 17 * Y)};
    }
}

// Lays one exposed tile on the next wall slot at (left, top) in the side's meld size, face up.
int16_t layExposed(Client& c, int side, int16_t code, QPointF at, int z) {
    const int16_t s = NextRestoreSlot(c);
    SetMJPicture(c, s, 36 * side + FaceIndex(code));
    if (MainForm* f = c.mainForm) {
        Image& img = f->MJ_Image(s);
        img.Move(at.x(), at.y(), c.st.table.TileW(side), c.st.table.TileH(side));
        if (z >= 0) img.ZOrder(z);
        img.setVisible(true);
    }
    return s;
}

double leftOf(Client& c, int16_t slot) { return c.mainForm ? c.mainForm->MJ_Image(slot).Left() : 0; }
double topOf(Client& c, int16_t slot) { return c.mainForm ? c.mainForm->MJ_Image(slot).Top() : 0; }

// The egg tables of a seat: the row and count a tile of that code is noted in.
struct EggRow {
    BoundedArray<int16_t, 0, 3>* imgs;
    int16_t* count;
};
EggRow eggRowOf(PlayerRec& r, int16_t code) {
    const int face = code & 0x0F, suit = SeatOfBit(static_cast<uint8_t>((code >> 4) & 0x0F));
    if (suit == 0) return {&r.HonourEggImg(face - 1), &r.HonourEggCount(face - 1)};
    if (face == 1) return {&r.YaoEggImg(suit - 1), &r.YaoEggCount(suit)};
    return {&r.JiuEggImg(suit - 1), &r.JiuEggCount(suit)};
}

constexpr int16_t kChiStatus = 2, kPengStatus = 3, kKongStatus = 4, kEggStatus = 11;

int16_t statusOf(MeldKind kind) {
    switch (kind) {
    case MeldKind::Peng: return kPengStatus;
    case MeldKind::Kong: return kKongStatus;
    case MeldKind::Chi: return kChiStatus;
    case MeldKind::Egg: return kEggStatus;
    default: return 0;
    }
}

// One meld on the seat's next three entries, as a played one lies: a kong's
// fourth tile over the middle one, raised 18 units, with no entry of its own.
void layMeld(Client& c, int side, const MeldGroup& g) {
    PlayerRec& r = c.st.shared.custom(side);
    const int MC = r.MeldCursor;
    const int zMeld = side == 3 ? 1 : side == 2 ? -1 : 0;
    for (int k = 0; k < std::min(g.count, 3); ++k) {
        const int j = MC - 2 + k;
        MJEntry& e = r.mj(j);
        const int16_t s = layExposed(c, side, g.tiles[k], meldPlace(c, side, j), zMeld);
        const int16_t status = statusOf(g.kind);
        e.image = s;
        e.value = g.tiles[k];
        if (status != 0) e.status = status;
        if (g.kind == MeldKind::Egg) {
            const EggRow row = eggRowOf(r, g.tiles[k]);
            (*row.imgs)(0) = s;
            *row.count = 1;
        }
    }
    if (g.kind == MeldKind::Kong) {
        const float Y = c.st.shared.YScale;
        const int16_t middle = r.mj(MC - 1).image;
        QPointF at(leftOf(c, middle), topOf(c, middle) - 18 * Y);
        if (side == 0) at.setY(r.HandTop - 18 * Y);
        if (side == 2) at = QPointF(ToInt16(r.HandLeft - c.st.table.TileW(2) * (MC - 1)), r.HandTop - 18 * Y);
        layExposed(c, side, g.tiles[3], at, 0);
    }
    r.MeldCursor = ToInt16(MC + 3);
    r.First = ToInt16(r.First + 3);
}

// A wind egg lies beside the melds in the seat's wind entries and takes no
// meld entry; a fourth wind is set beside it. Its three winds are laid in the
// order a played egg lays them, so that they overlap alike.
void layWindEgg(Client& c, int side, const std::vector<int16_t>& winds) {
    PlayerRec& r = c.st.shared.custom(side);
    const TableState& t = c.st.table;
    const float X = c.st.shared.XScale;
    for (int step = 0; step < static_cast<int>(winds.size()); ++step) {
        const int i = step < 3 ? WindEggTileAt(side, step) : step;
        QPointF at;
        if (i < 3) {
            at = meldPlace(c, side, side == 2 ? i - 2 : i - 1);
            if (side == 0) at.setX(r.HandLeft + (i - 1) * (t.TileW(0) - 2 * X));
        } else {
            const double left[4] = {r.HandLeft + 2.0 * (Nearest(48 * X) - 5 * X), r.HandLeft + 0.84 * t.TileW(1),
                                    double(r.HandLeft - t.TileW(2)), r.HandLeft - 10 * X - 0.84 * t.TileW(3)};
            at = QPointF(left[side], r.HandTop);
        }
        // The side columns bring each wind to the front as it is laid; a fourth
        // wind, added to the egg later in play, comes to the front on every side.
        const int16_t s = layExposed(c, side, winds[i], at, side == 1 || side == 3 || i == 3 ? 0 : -1);
        r.WindEgg(i) = {kEggStatus, winds[i], s};
        const EggRow row = eggRowOf(r, winds[i]);
        (*row.imgs)(0) = s;
        *row.count = 1;
    }
    r.WindEggCount = static_cast<int16_t>(winds.size());
}

// A copy added to an egg stands on the last tile of its kind, 18 units up.
void layAddition(Client& c, int side, int16_t code) {
    PlayerRec& r = c.st.shared.custom(side);
    const EggRow row = eggRowOf(r, code);
    const int n = checkIndex(*row.count, 1, 3, "egg stack");
    const int16_t under = (*row.imgs)(n - 1);
    const QPointF at(leftOf(c, under), topOf(c, under) - 18 * c.st.shared.YScale);
    (*row.imgs)(n) = layExposed(c, side, code, at, 0);
    *row.count = ToInt16(n + 1);
}

void layMelds(Client& c, int side, const SeatTiles& t) {
    const ExposedGroups g = groupExposed(t);
    for (const MeldGroup& m : g.melds) layMeld(c, side, m);
    if (!g.windEgg.empty()) layWindEgg(c, side, g.windEgg);
    for (int16_t code : g.additions) layAddition(c, side, code);
}

void layConcealed(Client& c, int side, const SeatTiles& t) {
    PlayerRec& r = c.st.shared.custom(side);
    MainForm* f = c.mainForm;
    for (int i = 0; i < t.concealedCount; ++i) {
        setSize(c, side, kHandTile[side]);
        const int W = c.st.table.TileW(side), H = c.st.table.TileH(side), L0 = r.HandLeft, T0 = r.HandTop;
        r.sum = ToInt16(r.sum + 1);
        const int e = r.sum + r.First - 1;
        const int16_t s = NextRestoreSlot(c);
        r.mj(e).image = s;
        r.mj(e).value = t.concealed(i);
        SetMJPicture(c, s, 36 * side + 7);
        if (!f) continue;
        Image& img = f->MJ_Image(s);
        img.setVisible(true);
        switch (side) {
        case 0: img.Move(e * W + L0, T0, W, H); break;
        case 1: img.Move(L0 - 5 * e, static_cast<float>(T0 + e * W * 0.5), W, H); img.ZOrder(0); break;
        case 2: img.Move(L0 - e * W, T0, W, H); break;
        default: img.Move(L0 - 5 * (e + 1), static_cast<float>(T0 - (e + 1) * W * 0.5), W, H); img.ZOrder(1);
        }
    }
}

// The side rows overlap: their stacking order is restored with them.
void restackSides(Client& c, int side) {
    MainForm* f = c.mainForm;
    if (!f || (side != 1 && side != 3)) return;
    const PlayerRec& r = c.st.shared.custom(side);
    const auto& info = c.st.spectator.MeldInfo(side);
    for (int e = r.First; e <= r.First + r.sum - 1; ++e)
        if (r.mj(e).image >= 0) f->MJ_Image(r.mj(e).image).ZOrder(side == 1 ? 0 : 1);
    if (side == 1) {
        if (r.mj(1).image >= 0) f->MJ_Image(r.mj(1).image).ZOrder(1);
        for (int n = 1; n <= r.StackCountB - 1; ++n) f->MJ_Image(info(4 + n)).ZOrder(0);
        if (r.mj(0).image >= 0) {
            for (int n = 0; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(n)).ZOrder(1);
            for (int n = r.StackCountB; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(n)).ZOrder(0);
        }
    } else {
        for (int n = 0; n <= r.StackCountB - 1; ++n) f->MJ_Image(info(4 + n)).ZOrder(0);
        for (int n = 0; n <= r.StackCountA - 1; ++n) f->MJ_Image(info(n)).ZOrder(0);
    }
}

void showWallSlot(Client& c, int slot) {
    SetMJPicture(c, slot, 8 + 36 * (slot / 34));
    if (MainForm* f = c.mainForm) f->MJ_Image(slot).setVisible(true);
}

// The fourth frame: the bao indicator, the wall left between the front and
// the back, the discards, and the wall's new front.
void finishBurst(Client& c) {
    TableState& t = c.st.table;
    auto& sp = c.st.spectator;
    sp.RestoreMsgCount = 0;
    if (MainForm* f = c.mainForm) {
        f->QR_Image.setVisible(true);
        LoadResGif(c, t.g_bao > 0 ? kFaceUpTable + FaceIndex(t.g_bao) : kBaoBack, "GIF", f->QR_Image);
    }
    const int r = (135 - sp.RestoreBack) % 2;
    t.WallBack = static_cast<int16_t>(Mod(t.WallBack + sp.RestoreBack + (r == 0 ? 1 : 3), 136));
    const int A = (sp.RestoreFront + t.WallFront) % 136, B = t.WallBack;
    if (A < B) {
        for (int s = A; s <= B; ++s) showWallSlot(c, s);
    } else {
        for (int s = A; s <= 135; ++s) showWallSlot(c, s);
        for (int s = 0; s <= B; ++s) showWallSlot(c, s);
    }
    if (r != 0) {
        if (MainForm* f = c.mainForm) f->MJ_Image((B + 135) % 136).setVisible(false);
    } else {
        showWallSlot(c, (B + 1) % 136);
    }
    sp.RestoreIndex = ToInt16(sp.RestoreIndex + 1);  // one slot is skipped
    RestoreDiscardRows(c);
    t.WallFront = static_cast<int16_t>(A);
    sp.ShowActionOn = true;
}

}  // namespace

void OnRestore(Client& c) {
    const Frame& msg = c.st.shared.Msg;
    const CmdRec& info = c.st.shared.info;
    auto& sp = c.st.spectator;
    const int side = SideOfSeat(c, info.seat & 0x0F);
    if (side == 0) c.st.shared.Detail(0).FacesVisible = 0;
    sp.RestoreSeatInfo(side) = info.extra;
    sp.RestoreMsgCount = ToInt16(sp.RestoreMsgCount + 1);
    const int16_t front = at(msg, 11), back = at(msg, 15);
    if (sp.RestoreMsgCount == 1) {
        // Each burst hands out slots from the wall's front afresh.
        sp.RestoreIndex = 0;
        sp.RestoreFront = front;
        sp.RestoreBack = back;
    }
    sp.RestoreFront = std::max(sp.RestoreFront, front);
    sp.RestoreBack = std::min(sp.RestoreBack, back);

    SeatTiles tiles = splitEntries(msg);
    for (int s = 0; s <= 3; ++s) setSize(c, s, kMeldTile[s]);
    layAsideTiles(c, side, tiles);
    // A seated client's own melds have its own claims' size.
    if (side == 0 && !c.st.mw.SideSee) c.st.table.TileH(0) = Nearest(60 * c.st.shared.YScale);
    SortTileCodes(tiles.exposed, tiles.exposedCount);
    layMelds(c, side, tiles);  // moves First past them: the hand starts where the melds end
    layConcealed(c, side, tiles);
    restackSides(c, side);
    if (sp.RestoreMsgCount == 4) finishBurst(c);
}

}  // namespace lanyu
