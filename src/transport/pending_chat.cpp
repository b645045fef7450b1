// Stand-ins until incoming chat and the sounds are built.
#include "transport/client.h"
#include "transport/sound_cues.h"
#include "transport/transport.h"

namespace lanyu {

// Will handle the body of a chat frame (text, phrases, emoticons, bubbles).
void GetMsgChat(Client&) {}

// Will play the countdown warning (tishi.wav) at full volume while sound is on.
void PlayCountdownWarning(Client&) {}

}  // namespace lanyu
