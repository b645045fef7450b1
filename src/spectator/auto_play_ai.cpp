// The evaluating automatic player: hu when offered, a kong when the hand is
// near complete, a peng or chi when the evaluator approves, else a pass and,
// on the own turn, the discard the evaluator chooses.
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "spectator/auto_play_steps.h"
#include "spectator/auto_player.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

namespace {

// Voices of the local seat go on the shared channel, so they stop any music or effect playing
// there; with sound off nothing is played.
void ownVoice(Client& c, const char* suffix) {
    if (!c.st.net.SoundOn) return;
    PlaySound(c, VoiceFileName(c, c.st.shared.Detail(0), QString::fromLatin1(suffix)), false);
    SetSoundVolume(c, 3000);
}

// A win on another player's discard shows that tile at the end of the hand row.
void showWinningDiscard(Client& c) {
    TableState& t = c.st.table;
    const PlayerRec& own = c.st.shared.custom(0);
    MainForm* f = c.mainForm;
    if (!f) return;
    // MJlp is the slot of the last discard; it takes hand size and is placed one tile width right
    // of the last concealed tile, then shows that discard's face.
    Image& img = f->MJ_Image(t.MJlp);
    img.setHeight(t.TileH(0));
    img.setWidth(t.TileW(0));
    img.setTop(own.HandTop);
    img.setLeft(f->MJ_Image(own.mj(own.First + own.sum - 1).image).Left() + t.TileW(0));
    SetMJPicture(c, t.MJlp, FaceIndex(t.LastDiscardTile));
}

void discardChosenTile(Client& c) {
    SharedState& sh = c.st.shared;
    TableState& t = c.st.table;
    PlayerRec& own = sh.custom(0);
    int16_t tile = ChooseDiscard(own, c.st.dispatch.SeenTiles, t.LockedTile);
    // Once a ting has filled AllowedDiscards, the last allowed tile replaces the evaluator's
    // choice.
    if (t.AutoDiscardCount > 0) tile = c.st.dispatch.AllowedDiscards(t.AutoDiscardCount - 1);
    const int last = own.First + own.sum - 1;
    int p = last;
    // Takes the first concealed entry whose low byte equals the tile.
    for (int i = own.First; i <= last; ++i)
        if ((own.mj(i).value & 0xFF) == tile) {
            p = i;
            break;
        }
    // When no entry matches, the last concealed tile is discarded instead, and tile is changed to
    // it so the sent code and the picture agree.
    if (p == last && (own.mj(p).value & 0xFF) != tile) tile = static_cast<int16_t>(own.mj(p).value & 0xFF);
    t.MJlp = own.mj(p).image;
    SendAutoDiscard(c, tile);
    // The 36x50 table size serves the middle picture; 48x78 is restored before CloseOwnHandGap
    // lays the hand out by TileW(0).
    SetOwnTileSize(c, 36, 50);
    SetMJPicture(c, t.MJlp, FaceIndex(tile));
    if (MainForm* f = c.mainForm) {
        Image& img = f->MJ_Image(t.MJlp);
        // The centre is taken from the size the picture had before the move.
        img.Move((f->Pic1.Width() / kTwipsPerPixel - img.Width()) / 2,
                 (f->Pic1.Height() / kTwipsPerPixel - img.Height()) / 2, t.TileW(0), t.TileH(0));
        img.ZOrder(1);
    }
    SetOwnTileSize(c, 48, 78);
    CloseOwnHandGap(c, p);
    // Sorts sum - 1 tiles before the count drops, so the sort covers the hand without the discard,
    // whose gap is already closed.
    Sort(c, 0, own.sum - 1);
    own.sum = ToInt16(own.sum - 1);
    t.AutoDiscardCount = 0;
}

}  // namespace

void AutoPlayAI(Client& c) {
    try {
        SharedState& sh = c.st.shared;
        TableState& t = c.st.table;
        const auto& seen = c.st.dispatch.SeenTiles;
        PlayerRec& own = sh.custom(0);
        bool answered = false;
        // A button counts only when offered (state 2), no answer has gone out and nothing was
        // taken in this call, so at most one claim is made per call, tried in the order hu, kong,
        // peng, chi.
        auto open = [&](int button) { return sh.OfferState(button) == 2 && !sh.OperSent && !answered; };
        auto answer = [&] {
            sh.OperSent = true;
            answered = true;
        };
        CloseClaimControls(c);
        if (open(5)) {
            answer();
            ownVoice(c, "04.wav");
            SetOwnTileSize(c, 48, 78);
            // Example: sum 14 gives Mod(12, 3) = 0, the own turn, a self-drawn hu; sum 13 gives 2,
            // a hu on another's discard, so that tile is shown.
            if (!OwnDiscardTurn(own)) showWinningDiscard(c);
            SendAnswer(c, kActionHu);
        }
        if (open(2) && AIIsWin(own, seen)) {
            answer();
            // With bit 0x20 of OperMask set, the whole hand is sorted before the kong choice is
            // shown.
            if (t.OperMask & 0x20) Sort(c, 0, own.sum);
            ShowGangChoice(c);
        }
        if (open(1)) {
            const ClaimChoice peng = AIWantClaim(own, seen, 2, static_cast<uint8_t>(t.LastDiscardTile));
            // The evaluation is stored even when declined; a declined peng's values are then
            // overwritten by the chi evaluation.
            c.st.spectator.AIMeld = peng.meld;
            c.st.spectator.AIChiPos = peng.chiPos;
            if (peng.take) {
                answer();
                ownVoice(c, "02.wav");
                SendPeng(c, peng.meld);
            }
        }
        if (open(0)) {
            const ClaimChoice chi = AIWantClaim(own, seen, 1, static_cast<uint8_t>(t.LastDiscardTile));
            c.st.spectator.AIMeld = chi.meld;
            c.st.spectator.AIChiPos = chi.chiPos;
            if (chi.take) {
                answer();
                ownVoice(c, "01.wav");
                t.ChiPos(0) = chi.meld;
                t.ChiPos(1) = chi.chiPos;
                SendChi(c, chi.meld, chi.chiPos);
            }
        }
        if (!sh.OperSent) {
            SendAnswer(c, kActionPass);
            sh.OperSent = true;
        }
        // Any claim in this call, a hu included, leaves the discard undone, so a self-drawn hu
        // discards nothing.
        if (OwnDiscardTurn(own) && !answered) discardChosenTile(c);
    } catch (const RuntimeFault& e) {
        // A runtime fault returns to the lobby window and ends the client as failed.
        RestoreLobbyWindow(c);
        c.End(std::string("AutoPlayAI: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
