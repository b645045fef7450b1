/*
 * Shared steps of the local seat's claims. SendClaim packs an operation and three tile words into
 * a command-7 record for seat custom(0). TileW(0) and TileH(0) serve as one working size that
 * SetHandTileSize and SetMeldTileSize overwrite, so MeldPlaceLeft and MoveToMeldPlace measure with
 * whichever size was set last.
 */
#include "table/claim_helpers.h"

#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"
#include "shared/sound.h"
#include "transport/transport.h"

namespace lanyu {

void SendClaim(Client& c, int16_t op, int16_t word1, int16_t word2, int16_t word3) {
    CmdRec r;
    r.cmd = 7;
    r.seat = c.st.shared.custom(0).seat;
    r.value(0) = op;
    r.value(1) = word1;
    r.value(2) = word2;
    r.value(3) = word3;
    SendCmd(c, r);
    // Marks the offer answered once the command is queued.
    c.st.shared.OperSent = true;
}

void PlayLocalClaimVoice(Client& c, const QString& soundName) {
    if (!c.st.net.SoundOn) return;
    PlaySound(c, VoiceFileName(c, c.st.shared.Detail(0), soundName), false);
    SetSoundVolume(c, 3000);
}

void RestartHalfCountdown(Client& c) {
    auto& n = c.st.net;
    // Integer halving: an ActionTime of 15 gives a countdown of 7.
    n.CountDown = static_cast<int16_t>(n.ActionTime / 2);
    n.CountdownOn = true;
    // The countdown is measured from this moment, not from the start of the turn.
    n.TurnSecondMark = c.clock().now();
    ShowCountdownNumber(c, n.CountDown, 0xFF00);
    if (MainForm* f = c.mainForm) {
        f->Time_Img.ZOrder(0);
        f->Number.ZOrder(0);
    }
}

int TilePicture(int tile, int block) {
    // A negative number means the code has no picture in that block.
    const int p = TilePictureNumber(tile, block);
    if (p < 0) fault("tile code without a picture: " + std::to_string(tile));
    return p;
}

void SetHandTileSize(Client& c) {
    c.st.table.TileW(0) = Nearest(48 * c.st.shared.XScale);
    c.st.table.TileH(0) = Nearest(78 * c.st.shared.YScale);
}

void SetMeldTileSize(Client& c) {
    c.st.table.TileW(0) = Nearest(45 * c.st.shared.XScale);
    c.st.table.TileH(0) = Nearest(60 * c.st.shared.YScale);
}

double MeldPlaceLeft(Client& c, int place) {
    // Neighbouring meld tiles overlap by two scaled units.
    const float X = c.st.shared.XScale;
    return c.st.shared.custom(0).HandLeft + static_cast<float>(place) * (c.st.table.TileW(0) - 2 * X);
}

void MoveToMeldPlace(Client& c, MainForm& f, int image, int place) {
    f.MJ_Image(image).Move(MeldPlaceLeft(c, place), c.st.shared.custom(0).HandTop, c.st.table.TileW(0),
                           c.st.table.TileH(0));
}

void ShiftTile(MainForm& f, int image, double dx) {
    Image& i = f.MJ_Image(image);
    i.Move(i.Left() + dx, i.Top(), i.Width(), i.Height());
}

}  // namespace lanyu
