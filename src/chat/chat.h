// Procedures of the chat windows that other subsystems call.
#pragma once

class QListWidget;
class QWidget;

namespace lanyu {

class Client;

// Hide the system-message window Talk and the phrase-list window huifu
// (neither needs to have been shown before).
void HideTalk(Client& c);
void HideHuifu(Client& c);
// Whether Talk shows; Talk shown on top of the other windows at a screen
// place (twips), its size unchanged.
bool TalkShown(Client& c);
void ShowTalkAt(Client& c, double left, double top);
// A speech bubble's fade-in timer tmrFadeIn stops.
void StopSpeakBoxFade(Client& c, QWidget* speakBox);
// The system-message list Talk.Text1; referring to it loads Talk, hidden.
QListWidget& TalkText1(Client& c);

}  // namespace lanyu
