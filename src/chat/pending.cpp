// Least definitions of chat procedures still being built; each goes when the
// real one lands.
#include "chat/chat.h"

namespace lanyu {

void HideChatWindows(Client&) {}            // will hide Talk and huifu
void StopSpeakBoxFade(Client&, QWidget*) {}  // will switch the bubble's tmrFadeIn off

}  // namespace lanyu
