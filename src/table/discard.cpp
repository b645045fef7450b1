// A discard as the server announces it: the discarder's voice names the tile,
// the tile leaves the hand and stands face up in the middle of the table until
// the next draw lays it into the discarder's rows or a claim takes it.
#include "mainwindow/main_form.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

namespace {

// The voice of a discard is named by the suit bit itself and the face: "45.wav".
void playDiscardVoice(Client& c, int side, int16_t tile) {
    if (!c.st.net.SoundOn) return;
    try {
        const int code = tile & 0xFF;
        const QString suffix = QString::number(code >> 4) + QString::number(code & 0xF) + ".wav";
        PlaySound(c, VoiceFileName(c, c.st.shared.Detail(side), suffix), false);
    } catch (const RuntimeFault&) {
        // A voice that cannot be played leaves the discard silent.
    }
}

// First concealed entry holding the tile, compared on the low byte; -1 none.
int findInHand(const PlayerRec& r, int16_t tile) {
    for (int i = r.First; i <= r.First + r.sum - 1; ++i)
        if ((r.mj(i).value & 0xFF) == (tile & 0xFF)) return i;
    return -1;
}

// Near the middle of the table: the offsets are taken from the picture's size
// before the move (its size in the hand), so the tile lies off the exact
// centre by half the difference between its hand and table sizes; a local
// tile, larger in the hand, lies a little up and to the left.
void showInMiddle(Client& c, MainForm& f, int side) {
    const TableState& t = c.st.table;
    Image& img = f.MJ_Image(t.MJlp);
    const double left = (f.Pic1.Width() / kTwipsPerPixel - img.Width()) / 2;
    const double top = (f.Pic1.Height() / kTwipsPerPixel - img.Height()) / 2;
    img.Move(left, top, t.TileW(side), t.TileH(side));
}

// The server confirms the tile the player already put down; when it names
// another one, the hand gets the locked tile back where the server's tile was
// and the middle of the table shows the server's tile.
void confirmOwnDiscard(Client& c, int16_t tile) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(0);
    if ((t.ownMJLockTile & 0xFF) != (tile & 0xFF)) {
        const int i = findInHand(r, tile);
        if (i >= 0) {
            r.mj(i).value = t.ownMJLockTile;
            SetMJPicture(c, r.mj(i).image, 144 + FaceIndex(t.ownMJLockTile));
            SetMJPicture(c, t.MJlp, FaceIndex(tile));
        }
    }
    t.ownMJLock = 0;
}

// The server discarded for the local player (nothing was locked).
void serverDiscardOfOwnHand(Client& c, MainForm& f, int16_t tile) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(0);
    const int j = findInHand(r, tile);
    if (j < 0) return;
    t.MJlp = r.mj(j).image;
    SetTableTileSize(c, 0);
    SetMJPicture(c, t.MJlp, FaceIndex(tile));
    showInMiddle(c, f, 0);
    f.MJ_Image(t.MJlp).ZOrder(1);

    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    t.TileW(0) = Nearest(48 * X);
    t.TileH(0) = Nearest(78 * Y);
    for (int i = j; i <= r.First + r.sum - 2; ++i) {
        r.mj(i) = r.mj(i + 1);
        f.MJ_Image(r.mj(i).image).Move(r.HandLeft + i * t.TileW(0), r.HandTop, t.TileW(0), t.TileH(0));
    }
    Sort(c, 0, r.sum - 1);
    r.sum = ToInt16(r.sum - 1);
}

// Another side's hand is face down, so its last picture can show the discard.
void otherSideDiscard(Client& c, MainForm& f, int side, int16_t tile) {
    TableState& t = c.st.table;
    PlayerRec& r = c.st.shared.custom(side);
    SetTableTileSize(c, side);
    t.MJlp = r.mj(r.First + r.sum - 1).image;
    SetMJPicture(c, t.MJlp, 36 * side + FaceIndex(tile));
    showInMiddle(c, f, side);
    f.MJ_Image(t.MJlp).ZOrder(side == 3 ? 1 : 0);
    r.sum = ToInt16(r.sum - 1);
}

}  // namespace

void PlayerDiscard(Client& c, uint8_t seatBit, int16_t tile, int16_t /*lastImage*/) {
    TableState& t = c.st.table;
    t.LastDiscardTile = static_cast<int16_t>(tile & 0xFF);
    const int side = SideOfSeat(c, seatBit);
    if (side < 0 || side > 3) fault("discard of a seat off the table");
    playDiscardVoice(c, side, tile);
    t.LastDiscardSide = static_cast<uint8_t>(side);

    try {
        MainForm& f = RequireMainForm(c);
        if (side == 0 && t.ownMJLock != 0)
            confirmOwnDiscard(c, tile);
        else if (side == 0)
            serverDiscardOfOwnHand(c, f, tile);
        else
            otherSideDiscard(c, f, side, tile);
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("PlayerDiscard: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
