// Steps that several of the dispatcher's handlers share.
#pragma once

#include <cstdint>

namespace lanyu {

class Client;

// Closes the local player's turn: no discard, the countdown stopped and
// hidden, the claim buttons disabled, hidden and given their normal pictures.
void TurnReset(Client& c);
// The claim buttons taken down as the turn reset does; a new hand hides each
// before it disables it.
void TakeDownClaimButtons(Client& c, bool hideFirst);
// Plays effect entry of the sound table once at full volume, when sound is on.
void PlayEffect(Client& c, int entry);

// Entries of the sound table.
constexpr int kSoundDiscard = 2;  // dapai
constexpr int kSoundTake = 3;     // qupai
// The bao announcements ask for an entry the sound table never had (7); the
// notice sound (tishi) comes nearest.
constexpr int kSoundBao = 6;

}  // namespace lanyu
