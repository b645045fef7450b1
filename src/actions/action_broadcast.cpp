// A seat's action as the server broadcasts it (command 7) on a seated
// client: another seat's action is announced beside its seat with a word
// picture and the player's voice, the tiles move for whichever seat acted,
// and the side rows are stacked again.
//
// A frame the table cannot take (a seat bit of no side, a tile without a
// picture, a meld past a seat's entries or beyond its hand, an egg of no
// kind) is dropped before anything changes; the client goes on.
#include "actions/action_call.h"
#include "actions/actions.h"
#include "dispatch/dispatch.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "shared/sound.h"
#include "table/table_layout.h"

namespace lanyu {

namespace {

// Per side the meld size every action starts from.
void setMeldSizes(Client& c) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    auto& t = c.st.table;
    const int w[4] = {45, 45, 34, 45}, h[4] = {60, 35, 40, 35};
    for (int s = 0; s <= 3; ++s) {
        t.TileW(s) = Nearest(w[s] * X);
        t.TileH(s) = Nearest(h[s] * Y);
    }
}

bool isSeatBit(uint8_t b) { return b == 1 || b == 2 || b == 4 || b == 8; }

bool tilesHavePictures(const ActionCall& a) {
    int from = 0;
    switch (a.lx) {
    case 4: case 8: case 16: case 32: case 512: from = 0; break;
    case 64: from = 2; break;  // only the added tile counts
    default: return true;      // ting, hu and the rest carry no meld tiles
    }
    for (int i = from; i <= 2; ++i)
        if (TilePictureNumber(a.p(i), 0) < 0) return false;
    return true;
}

bool armFits(Client& c, const ActionCall& a) {
    switch (a.lx) {
    case 4: case 8: return ChiPengFits(c, a);
    case 16: case 32: return KongFits(c, a);
    case 64: return AddedTileFits(c, a);
    case 512: return EggFits(c, a);
    default: return true;
    }
}

// Word picture (k of PicIdTable5) and voice suffix of each action code.
struct Word {
    int k;
    const char* voice;
};
bool wordOf(int16_t lx, Word& w) {
    switch (lx) {
    case 2: w = {8, nullptr}; return true;
    case 4: w = {0, "01.wav"}; return true;
    case 8: w = {1, "02.wav"}; return true;
    case 16: w = {2, "03.wav"}; return true;
    case 32: w = {3, "03.wav"}; return true;
    case 64: w = {6, "03.wav"}; return true;
    case 128: w = {7, "04.wav"}; return true;
    case 512: w = {2, "03.wav"}; return true;
    default: return false;
    }
}

// A step of the announcement that fails is skipped.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const RuntimeFault&) {
    }
}

void placeBubble(Client& c, MainForm& f, int st) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    Image& bubble = f.Speak(st - 1);
    switch (st) {
    case 1: bubble.Move(8 * X, 305 * Y); break;
    // The top bubble is placed by the vertical factor on both axes.
    case 2: bubble.Move(f.Tou(2).Left() + 0.8 * f.Tou(2).Width() - 60 * Y, 108 * Y); break;
    case 3: bubble.Move(876 * X, 305 * Y); break;
    }
    f.Words.setTop(bubble.Top() + 0.24 * bubble.Height());
    f.Words.setLeft(bubble.Left() + 0.17 * bubble.Width());
    bubble.setVisible(false);
    f.Words.setVisible(true);
    bubble.ZOrder(0);
    f.Words.ZOrder(0);
}

void announce(Client& c, MainForm& f, const ActionCall& a) {
    const int st = a.st;
    if (a.lx > 1) placeBubble(c, f, st);
    auto& n = c.st.net;
    step([&] {
        if (n.SoundOn) PlaySound(c, n.SoundFile(2), false);
    });
    QString voice;
    step([&] {
        Word w;
        if (!wordOf(a.lx, w)) return;
        LoadResGif(c, n.PicIdTable5(st - 1)(w.k).toInt(), "GIF", f.Words);
        if (n.SoundOn && w.voice) voice = VoiceFileName(c, c.st.shared.Detail(st), w.voice);
    });
    // Sound keeps one effect channel: the voice, or the empty name when there
    // is none, ends the discard sound at once.
    step([&] {
        if (!n.SoundOn) return;
        PlaySound(c, voice, false);
        SetSoundVolume(c, 3000);
    });
    n.ActionWordOn = true;
    n.ActionAniTicks = 0;
    n.ActionWordSide = static_cast<int16_t>(st - 1);
    for (int i = 1; i <= 3; ++i)
        if (i != st) step([&] { f.Speak(i - 1).setVisible(false); });
}

void ownWinVoice(Client& c) {
    if (!c.st.net.SoundOn) return;
    PlaySound(c, VoiceFileName(c, c.st.shared.Detail(0), "04.wav"), false);
    SetSoundVolume(c, 3000);
}

void ting(Client& c, MainForm& f, int st) {
    f.imgTing(st).setVisible(true);
    if (st == 0) c.st.table.TingOn = true;
}

// The first win of a hand marks its seat on the score window; a local win
// with the winning tile off the hand shows that tile beside the hand.
void hu(Client& c, MainForm& f, int st) {
    SharedState& sh = c.st.shared;
    if (sh.HuSeat >= 0) return;
    sh.HuSeat = static_cast<int16_t>(st);
    MarkWinnerOnScoreWindow(c, st);
    if (st != 0) return;
    TableState& t = c.st.table;
    t.TileW(0) = Nearest(48 * sh.XScale);
    t.TileH(0) = Nearest(78 * sh.YScale);
    const PlayerRec& r = sh.custom(0);
    if (Mod(r.sum - 2, 3) == 0) return;
    const int last = r.First + r.sum - 1;
    const int picture = TilePictureNumber(t.LastDiscardTile & 0xFF, 0);
    // A winning tile the table does not hold stays where it is.
    if (!SlotOk(t.MJlp) || !EntryOk(last) || !SlotOk(r.mj(last).image) || picture < 0) return;
    f.MJ_Image(t.MJlp).Move(f.MJ_Image(r.mj(last).image).Left() + t.TileW(0), r.HandTop, t.TileW(0), t.TileH(0));
    SetMJPicture(c, t.MJlp, picture);
}

// A wind-egg entry that holds an honour: its face 1..7, else 0.
int honourFace(const MJEntry& e) {
    const int v = e.value;
    return ((v >> 4) & 0xF) == 1 && (v & 0xF) >= 1 && (v & 0xF) <= 7 ? (v & 0xF) : 0;
}

void front(MainForm& f, int image) {
    if (SlotOk(image)) f.MJ_Image(image).ZOrder(0);
}
void back(MainForm& f, int image) {
    if (SlotOk(image)) f.MJ_Image(image).ZOrder(1);
}

// The copies stacked on a side seat's eggs lie over the tile under them.
void restackLeftEggs(MainForm& f, const PlayerRec& r) {
    auto copiesToFront = [&](int face) {
        for (int n = 1; n <= r.HonourEggCount(face - 1) - 1; ++n) front(f, r.HonourEggImg(face - 1)(n));
    };
    if (r.WindEggCount > 0) {
        for (int i = 3; i >= 0; --i) {
            const int face = honourFace(r.WindEgg(i));
            if (face && r.HonourEggCount(face - 1) > 0) back(f, r.HonourEggImg(face - 1)(0));
        }
        for (int i = 0; i <= 3; ++i) {
            const int face = honourFace(r.WindEgg(i));
            if (face && r.HonourEggCount(face - 1) > 1) copiesToFront(face);
        }
        if (r.HonourEggCount(4) > 0)
            for (int i = 2; i >= 0; --i) back(f, r.WindEgg(i).image);
    }
    for (int face = 5; face <= 7; ++face)
        if (r.HonourEggCount(face - 1) > 1) copiesToFront(face);
}

void restackRightEggs(MainForm& f, const PlayerRec& r) {
    for (int face = 7; face >= 5; --face)
        if (r.HonourEggCount(face - 1) > 0)
            for (int n = 1; n <= r.HonourEggCount(face - 1) - 1; ++n) front(f, r.HonourEggImg(face - 1)(n));
    if (r.WindEggCount <= 0) return;
    for (int i : {2, 1, 0, 3}) {
        const int face = honourFace(r.WindEgg(i));
        if (face && r.HonourEggCount(face - 1) > 0)
            for (int n = 0; n <= r.HonourEggCount(face - 1) - 1; ++n) front(f, r.HonourEggImg(face - 1)(n));
    }
}

// The side rows overlap, so their stacking is set again after every action:
// on the left each later concealed tile lies over the one before, on the
// right each earlier one over those after it.
void tail(Client& c, MainForm& f, const ActionCall& a) {
    const int st = a.st;
    if (st == 1 && a.lx == 64) restackLeftEggs(f, c.st.shared.custom(1));
    if (st == 3 && a.lx == 64) restackRightEggs(f, c.st.shared.custom(3));
    if (st == 1 || st == 3) {
        const PlayerRec& r = c.st.shared.custom(st);
        for (int i = r.First; i <= r.First + r.sum - 1 && EntryOk(i); ++i)
            st == 1 ? front(f, r.mj(i).image) : back(f, r.mj(i).image);
        if (f.Words.Visible()) f.Words.ZOrder(0);
    }
    f.ImgJadeExch.ZOrder(0);
}

void runArm(Client& c, MainForm& f, const ActionCall& a) {
    switch (a.lx) {
    case 2: ting(c, f, a.st); break;
    case 4: case 8: ChiPeng(c, f, a); break;
    case 16: case 32: Kong(c, f, a); break;
    case 64: AddedTile(c, f, a); break;
    case 128: hu(c, f, a.st); break;
    case 512: LayEgg(c, f, a); break;
    default: break;
    }
    tail(c, f, a);
}

ActionCall callOf(Client& c, int16_t lx, uint8_t st, const BoundedArray<int16_t, 0, 2>& p) {
    ActionCall a;
    a.lx = lx;
    a.st = SideOfSeat(c, st);
    for (int i = 0; i <= 2; ++i) {
        a.p(i) = static_cast<int16_t>(p(i) & 0xFF);
        a.PM(i) = a.p(i) % 16;
        a.HS(i) = (a.p(i) / 16) % 16;
    }
    return a;
}

}  // namespace

bool ActionFits(Client& c, int16_t lx, uint8_t st, const BoundedArray<int16_t, 0, 2>& p) {
    if (!isSeatBit(st)) return false;
    const ActionCall a = callOf(c, lx, st, p);
    return tilesHavePictures(a) && armFits(c, a);
}

void DaoPu(Client& c, int16_t lx, uint8_t st, const BoundedArray<int16_t, 0, 2>& p) {
    if (!ActionFits(c, lx, st, p)) return;
    const ActionCall a = callOf(c, lx, st, p);

    setMeldSizes(c);
    MainForm& f = RequireMainForm(c);
    if (a.st > 0)
        announce(c, f, a);
    else if (lx == 128)
        ownWinVoice(c);

    try {
        runArm(c, f, a);
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("DaoPu: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
