// What the claim senders and the meld layouts of the local seat share.
#pragma once

#include <QString>
#include <cstdint>

namespace lanyu {

class Client;
class MainForm;

// Operation codes of a command-7 claim.
enum ClaimOp : int16_t {
    kOpPass = 0x01,
    kOpTing = 0x02,
    kOpChi = 0x04,
    kOpPeng = 0x08,
    kOpKongDiscard = 0x10,
    kOpKongConcealed = 0x20,
    kOpKongAdded = 0x40,
    kOpHu = 0x80,
    kOpEgg = 0x200,
};

// A tile code as a claim carries it: flagged as a meld tile.
inline int16_t ClaimTileWord(int tile) { return static_cast<int16_t>((tile & 0xFFF) | 0x2000); }

// Queues the local seat's command-7 answer and marks the offer answered.
void SendClaim(Client& c, int16_t op, int16_t word1, int16_t word2, int16_t word3);

// Plays the local player's voice for a claim ("01.wav" chi, "02.wav" peng,
// "03.wav" kong and egg) while sound is on.
void PlayLocalClaimVoice(Client& c, const QString& soundName);

// The choice buttons give the player half the turn time, counted from now.
void RestartHalfCountdown(Client& c);

// Picture number of a tile in a block; a code without a picture is a fault.
int TilePicture(int tile, int block);

// The local seat's working tile size: concealed (48 x 78) or meld (45 x 60).
void SetHandTileSize(Client& c);
void SetMeldTileSize(Client& c);

// Left of meld place k of the local row at the current working tile width;
// meld entry m stands in place m + 2.
double MeldPlaceLeft(Client& c, int place);

// Moves tile slot `image` to meld place `place` at the working tile size.
void MoveToMeldPlace(Client& c, MainForm& f, int image, int place);

// Moves tile slot `image` sideways by dx, keeping its top and size.
void ShiftTile(MainForm& f, int image, double dx);

}  // namespace lanyu
