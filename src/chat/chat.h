// Procedures of the chat subsystem that other subsystems call.
#pragma once

class QWidget;

namespace lanyu {

class Client;

// The message window Talk and the phrase window huifu are hidden.
void HideChatWindows(Client& c);
// A speech bubble's fade-in timer tmrFadeIn stops.
void StopSpeakBoxFade(Client& c, QWidget* speakBox);

}  // namespace lanyu
