// Least definitions of chat procedures still being built; each goes when the
// real one lands.
#include "chat/chat.h"
#include "client/client.h"

namespace lanyu {

void HideTalk(Client&) {}   // will hide the system-message window
void HideHuifu(Client&) {}  // will hide the phrase-list window
bool TalkShown(Client&) { return false; }           // will tell whether Talk shows
void ShowTalkAt(Client&, double, double) {}         // will show Talk there, topmost
void StopSpeakBoxFade(Client&, QWidget*) {}  // will switch the bubble's tmrFadeIn off

// Will be the list of the system-message window Talk.
QListWidget& TalkText1(Client& c) {
    auto& l = c.st.chat.PendingText1;
    if (!l) l = std::make_unique<QListWidget>();
    return *l;
}

}  // namespace lanyu
