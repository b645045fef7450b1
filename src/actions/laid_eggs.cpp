// An egg laid down by any seat: three winds, the three dragons, the three 1s
// or the three 9s of the suits. A wind egg lives in the seat's WindEgg
// entries and stands left of the meld row; the other kinds take the seat's
// next meld entries like a peng. Each tile is noted in the seat's egg tables
// (count 1, its tile control first), where later additions stack onto it.
#include "actions/action_call.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"
#include "table/table.h"
#include "table/table_layout.h"

namespace lanyu {

namespace {

constexpr int16_t kEggStatus = 11;

enum class EggKind { None, Wind, Dragon, Yao, Jiu };

EggKind kindOf(int tile) {
    const int suit = (tile >> 4) & 0xF, face = tile & 0xF;
    if (suit == 1) return face >= 1 && face <= 4 ? EggKind::Wind : face >= 5 && face <= 7 ? EggKind::Dragon : EggKind::None;
    if (suit != 2 && suit != 4 && suit != 8) return EggKind::None;
    return face == 1 ? EggKind::Yao : face == 9 ? EggKind::Jiu : EggKind::None;
}

// The kind the frame names: its three tiles must agree.
EggKind frameKind(const ActionCall& a) {
    const EggKind k = kindOf(a.p(2));
    return kindOf(a.p(0)) == k && kindOf(a.p(1)) == k ? k : EggKind::None;
}

bool entriesOfKind(const PlayerRec& r, const int (&at)[3], EggKind kind) {
    for (int i : at)
        if (!EntryOk(i) || kindOf(r.mj(i).value) != kind) return false;
    return true;
}

// The local seat's egg as its claim booked it: the group in DaoPuTab row 0,
// of the kind the frame names (the table reads the kind from the group's
// first tile).
bool localFits(Client& c, EggKind kind) {
    const PlayerRec& r = c.st.shared.custom(0);
    const auto& row = c.st.table.DaoPuTab(0);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    if (S < 3 || !EntriesHoldTiles(r, F, F + S - 1)) return false;
    const int at[3] = {row(0), row(1), row(2)};
    for (int i = 0; i < 3; ++i)
        if (at[i] < F || at[i] > F + S - 1 || at[i] == at[(i + 1) % 3]) return false;
    if (!entriesOfKind(r, at, kind)) return false;
    if (kind == EggKind::Wind) return true;
    const int meld[3] = {MC - 2, MC - 1, MC};
    return EntriesHoldTiles(r, MC - 2, MC) && entriesOfKind(r, meld, kind);
}

bool sideFits(Client& c, const ActionCall& a, EggKind kind) {
    const PlayerRec& r = c.st.shared.custom(a.st);
    const int F = r.First, S = r.sum, MC = r.MeldCursor;
    if (S < 3 || !EntriesHoldTiles(r, F, F + S - 1)) return false;
    return kind == EggKind::Wind || (EntryOk(MC - 2) && EntryOk(MC));
}

void noteTile(PlayerRec& r, EggKind kind, const ActionCall& a, int j, int16_t image) {
    const int face = a.PM(j), s = SeatOfBit(static_cast<uint8_t>(a.HS(j)));
    switch (kind) {
    case EggKind::Wind:
    case EggKind::Dragon:
        r.HonourEggImg(face - 1)(0) = image;
        r.HonourEggCount(face - 1) = 1;
        break;
    case EggKind::Yao:
        r.YaoEggImg(s - 1)(0) = image;
        r.YaoEggCount(s) = 1;
        break;
    case EggKind::Jiu:
        r.JiuEggImg(s - 1)(0) = image;
        r.JiuEggCount(s) = 1;
        break;
    case EggKind::None: break;
    }
}

// A side seat's wind egg is its last three face-down tiles, the other kinds
// its first three.
void bookSideEgg(PlayerRec& r, EggKind kind, const ActionCall& a) {
    if (kind == EggKind::Wind) {
        for (int i = 0; i <= 2; ++i) r.WindEgg(i) = r.mj(r.First + r.sum - 3 + i);
        r.WindEggCount = 3;
        for (int i = 0; i <= 2; ++i) {
            r.WindEgg(i).status = kEggStatus;
            r.WindEgg(i).value = a.p(i);
        }
    } else {
        const int MC = r.MeldCursor;
        for (int i = 0; i <= 2; ++i) r.mj(MC - 2 + i) = r.mj(r.First + i);
        for (int i = 0; i <= 2; ++i) {
            r.mj(MC - 2 + i).status = kEggStatus;
            r.mj(MC - 2 + i).value = a.p(i);
        }
        r.First = static_cast<int16_t>(r.First + 3);
    }
    r.sum = static_cast<int16_t>(r.sum - 3);
}

void showSideWindEgg(Client& c, MainForm& f, PlayerRec& r, const ActionCall& a) {
    const int st = a.st;
    for (int step = 0; step <= 2; ++step) {
        const int i = WindEggTileAt(st, step);
        const int16_t image = r.WindEgg(i).image;
        SetMJPicture(c, image, FaceUp(a, i));
        MoveToSideMeld(c, f, st, image, st == 2 ? i - 2 : i - 1);
        if (st != 2) f.MJ_Image(image).ZOrder(0);
        noteTile(r, EggKind::Wind, a, i, image);
        // Beside a dragon egg the winds lie behind every other tile.
        if (st == 1 && r.HonourEggCount(4) > 0)
            for (int k = 2; k >= 0; --k) f.MJ_Image(r.WindEgg(k).image).ZOrder(1);
    }
}

void showSideMeldEgg(Client& c, MainForm& f, PlayerRec& r, const ActionCall& a, EggKind kind) {
    const int MC = r.MeldCursor;
    for (int m = MC - 2; m <= MC; ++m) {
        const int j = m - MC + 2;
        const int16_t image = r.mj(m).image;
        SetMJPicture(c, image, FaceUp(a, j));
        MoveToSideMeld(c, f, a.st, image, m);
        StackSideMeld(f, a.st, image);
        noteTile(r, kind, a, j, image);
    }
    r.MeldCursor = static_cast<int16_t>(MC + 3);
}

}  // namespace

bool EggFits(Client& c, const ActionCall& a) {
    const EggKind kind = frameKind(a);
    if (kind == EggKind::None) return false;
    return a.st == 0 ? localFits(c, kind) : sideFits(c, a, kind);
}

void LayEgg(Client& c, MainForm& f, const ActionCall& a) {
    const EggKind kind = frameKind(a);
    PlayerRec& r = c.st.shared.custom(a.st);
    if (a.st == 0) {
        const auto& row = c.st.table.DaoPuTab(0);
        ShowDaoPu(c, row(0), row(1), row(2));
        if (kind == EggKind::Wind) {
            r.WindEggCount = 3;
        } else {
            r.First = static_cast<int16_t>(r.First + 3);
            r.MeldCursor = static_cast<int16_t>(r.MeldCursor + 3);
        }
        r.sum = static_cast<int16_t>(r.sum - 3);
        return;
    }
    bookSideEgg(r, kind, a);
    if (kind == EggKind::Wind)
        showSideWindEgg(c, f, r, a);
    else
        showSideMeldEgg(c, f, r, a, kind);
}

}  // namespace lanyu
