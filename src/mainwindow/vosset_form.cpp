/*
 * Runs the sound settings window, which has an OK and a Cancel image (Command1) and four switch
 * images (Command2). Clicking a switch flips its flag in the client's net state at once. Each
 * image's Tag is "0" while its normal picture is shown and "1" while its hover picture is shown,
 * and a mouse move over the bare form puts the normal pictures back. SwitchChanged records whether
 * each switch has been flipped an odd number of times, so Cancel can flip those back. VosSet
 * creates the window on first use and UnloadVosSet removes it.
 */
#include "mainwindow/vosset_form.h"

#include "economy/economy.h"
#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

namespace {
// GIF resource ids for LoadResGif. Each normal picture's hover picture has the next id; the
// dialect switch has no hover picture.
constexpr int kOk = 830, kOkHover = 831, kCancel = 832, kCancelHover = 833;
constexpr int kOff = 834, kOffHover = 835, kOn = 836, kOnHover = 837, kDialect = 840;

// Used both when the music switch is turned on and when Cancel turns music back on.
void startMusic(Client& c) {
    PlaySound(c, c.st.net.SoundFile(1), true);
    SetSoundVolume(c, 3000);
}
}  // namespace

// Move converts the background's pixel size to twips so the window fits its picture. Only element
// 0 of Command2 is made here; Form_Load adds elements 1 to 3.
VosSetForm::VosSetForm(Client& c) : Form(ScaleMode::Pixels), c_(c) {
    setObjectName("VosSet");
    setCaption("音效设置");
    setBorderless(true);
    setMouseTracking(true);
    const QImage back = design::vosSetBackground();
    setSurfacePicture(back);
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);
    for (int i = 0; i <= 1; ++i) {
        Image& b = Command1.add(i, std::make_unique<Image>(this));
        b.Stretch = true;
        b.Click = [this, i] { Command1_Click(int16_t(i)); };
        b.MouseMove = [this, i](int, int, double, double) { Command1_MouseMove(int16_t(i)); };
    }
    Image& first = Command2.add(0, std::make_unique<Image>(this));
    first.Stretch = true;
    MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
    // Runs last, once both control arrays have their first elements.
    Form_Load();
}

void VosSetForm::Form_Load() {
    Image& ok = Command1(0);
    Image& cancel = Command1(1);
    // Both images start at the same spot, and Cancel is moved right after its picture loads; with
    // a width of 65, Cancel's Left becomes 28 + 91 = 119.
    ok.Move(28, 264, 65, 30);
    cancel.Move(28, 264, 65, 30);
    LoadResGif(c_, kOk, "GIF", ok);
    LoadResGif(c_, kCancel, "GIF", cancel);
    cancel.Move(ok.Left() + 1.4 * ok.Width(), ok.Top());
    // "0" means the normal picture is shown, which the mouse-move handlers test.
    ok.Tag = cancel.Tag = "0";

    for (int i = 1; i <= 3; ++i) Command2.Load(i).setVisible(true);
    for (int i = 0; i <= 3; ++i) {
        SwitchChanged(i) = false;
        Image& s = Command2(i);
        // The rows sit at tops 46, 102, 158 and 214.
        s.Move(130, 46 + 56 * i, 65, 30);
        s.Tag = "0";
        // Handlers go on after Load: a copied handler would carry element 0's index.
        s.Click = [this, i] { Command2_Click(int16_t(i)); };
        s.MouseMove = [this, i](int, int, double, double) { Command2_MouseMove(int16_t(i)); };
        if (i < 3) {
            LoadResGif(c_, kOff, "GIF", s);
        } else {
            LoadResGif(c_, kDialect, "GIF", s);
            s.setEnabled(false);
        }
    }
    // The loop above gave every switch the off picture; switches 0 to 2 now show their current
    // flag.
    for (int i = 0; i <= 2; ++i) LoadResGif(c_, flag(int16_t(i)) ? kOn : kOff, "GIF", Command2(i));
}

// Index 0 reads MusicOn, 1 reads Flag2, and any other index reads SoundOn.
bool VosSetForm::flag(int16_t Index) const {
    const auto& n = c_.st.net;
    return Index == 0 ? n.MusicOn : Index == 1 ? n.Flag2 : n.SoundOn;
}

void VosSetForm::Command1_MouseMove(int16_t Index) {
    Image& b = Command1(Index);
    // The Tag gate loads the hover picture once per entry, not on every mouse move.
    if (b.Tag != "0") return;
    b.Tag = "1";
    LoadResGif(c_, Index == 0 ? kOkHover : kCancelHover, "GIF", b);
}

void VosSetForm::Command2_MouseMove(int16_t Index) {
    Image& s = Command2(Index);
    if (s.Tag != "0") return;
    s.Tag = "1";
    // The dialect switch (3) gets Tag "1" but keeps its picture.
    if (Index <= 2) LoadResGif(c_, flag(Index) ? kOnHover : kOffHover, "GIF", s);
}

// Reached when the mouse is over the form outside every image; each image still in hover state
// gets its normal picture back.
void VosSetForm::Form_MouseMove() {
    for (int i = 0; i <= 1; ++i) {
        Image& b = Command1(i);
        if (b.Tag != "1") continue;
        b.Tag = "0";
        LoadResGif(c_, i == 0 ? kOk : kCancel, "GIF", b);
    }
    for (int i = 0; i <= 3; ++i) {
        Image& s = Command2(i);
        if (s.Tag != "1") continue;
        s.Tag = "0";
        if (i <= 2) LoadResGif(c_, flag(int16_t(i)) ? kOn : kOff, "GIF", s);
    }
}

void VosSetForm::Command2_Click(int16_t Index) {
    if (Index < 0 || Index > 2) return;  // the dialect switch never acts
    auto& n = c_.st.net;
    // Two clicks on the same switch cancel out, and Cancel then leaves that switch alone.
    SwitchChanged(Index) = !SwitchChanged(Index);
    // The mouse is still over the switch, so it keeps a hover picture, now the one for the new
    // state.
    Command2(Index).Tag = "1";
    if (Index == 0) {
        if (n.MusicOn) {
            n.MusicOn = false;
            StopSound(c_);
        } else {
            n.MusicOn = true;
            startMusic(c_);
        }
    } else if (Index == 1) {
        n.Flag2 = !n.Flag2;
    } else {
        n.SoundOn = !n.SoundOn;
    }
    LoadResGif(c_, flag(Index) ? kOnHover : kOffHover, "GIF", Command2(Index));
    if (Index == 2 && c_.st.economy.Prop_GameDllState > 0) PropPlugin_rec_state(c_, 1, n.SoundOn);
}

// OK (0) keeps every switch as it is. Cancel (1) flips back each switch whose SwitchChanged is
// set, restarts or stops the music to match, and sets voice_pack to "27" for all four sides.
void VosSetForm::Command1_Click(int16_t Index) {
    auto& n = c_.st.net;
    if (Index == 1) {
        if (SwitchChanged(0)) {
            n.MusicOn = !n.MusicOn;
            if (n.MusicOn)
                startMusic(c_);
            else
                StopSound(c_);
        }
        if (SwitchChanged(1)) n.Flag2 = !n.Flag2;
        if (SwitchChanged(2)) n.SoundOn = !n.SoundOn;
        for (int side = 0; side <= 3; ++side) c_.st.shared.Detail(side).voice_pack = "27";
    }
    // Cleared on both paths, so a window made later starts with no changes recorded.
    SwitchChanged.fill(false);
    UnloadVosSet(c_);
}

// Needs c.mainForm to exist. The window is created on the first call and reused until
// UnloadVosSet.
VosSetForm& VosSet(Client& c) {
    MainForm& f = *c.mainForm;
    if (!f.VosSet) f.VosSet = std::make_unique<VosSetForm>(c);
    return *f.VosSet;
}

void UnloadVosSet(Client& c) {
    MainForm& f = *c.mainForm;
    // The window may be unloading from inside one of its own handlers.
    if (f.VosSet) f.VosSet.release()->deleteLater();
}

}  // namespace lanyu
