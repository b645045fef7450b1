// The turn reset that opens the handlers of draws, discards, offers and actions.
#include "dispatch/turn.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

namespace {

// The normal picture of each claim button, as an entry of OperationPics:
// chi, peng, kong, wind egg, ting, hu, pass.
constexpr int kNormalPicture[7] = {0, 3, 6, 21, 18, 9, 12};

}  // namespace

void TakeDownClaimButtons(Client& c, bool hideFirst) {
    MainForm* f = c.mainForm;
    if (!f) return;
    for (int i = 0; i <= 6; ++i) {
        Image& b = f->Operation(i);
        if (hideFirst) {
            b.setVisible(false);
            b.setEnabled(false);
        } else {
            b.setEnabled(false);
            b.setVisible(false);
        }
    }
    for (int i = 0; i <= 6; ++i)
        LoadResGif(c, c.st.net.OperationPics(kNormalPicture[i]).toInt(), "GIF", f->Operation(i));
}

void TurnReset(Client& c) {
    auto& n = c.st.net;
    c.st.table.CanDiscard = false;
    n.CountdownOn = false;
    n.CountDown = n.ActionTime;
    HideCountdown(c);
    TakeDownClaimButtons(c, false);
}

void PlayEffect(Client& c, int entry) {
    auto& n = c.st.net;
    if (!n.SoundOn) return;
    PlaySound(c, n.SoundFile(entry), false);
    SetSoundVolume(c, 3000);
}

}  // namespace lanyu
