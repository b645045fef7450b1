// Least definitions of chat procedures still being built; each goes when the
// real one lands.
#include "chat/chat.h"

namespace lanyu {

void HideTalk(Client&) {}   // will hide the system-message window
void HideHuifu(Client&) {}  // will hide the phrase-list window
bool TalkShown(Client&) { return false; }           // will tell whether Talk shows
void ShowTalkAt(Client&, double, double) {}         // will show Talk there, topmost
void StopSpeakBoxFade(Client&, QWidget*) {}  // will switch the bubble's tmrFadeIn off

}  // namespace lanyu
