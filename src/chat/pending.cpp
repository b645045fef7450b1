// Least definitions of chat procedures still being built; each goes when the
// real one lands.
#include "chat/chat.h"

namespace lanyu {

void HideTalk(Client&) {}   // will hide the system-message window
void HideHuifu(Client&) {}  // will hide the phrase-list window
void StopSpeakBoxFade(Client&, QWidget*) {}  // will switch the bubble's tmrFadeIn off

}  // namespace lanyu
