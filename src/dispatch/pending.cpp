// Stand-ins for the procedures of the dispatcher that are not built yet; each
// will be replaced by its handler.
#include "dispatch/dispatch.h"

namespace lanyu {

void OnResult(Client&) {}  // will book a seat's result
void RoundEndAndContinue(Client&) {}  // will run the rest of command 16
void ShowResult(Client&) {}           // will show the score sheet
void ShowScoreSheet(Client&, bool) {}  // will show the Score window
// Will put the name and face into the records window and the Score window.
void ShowSeatInRecordWindows(Client&, int, const QString&, int) {}
// Will tag the Score window's face picture.
void SetScoreFaceTag(Client&, int, int) {}
// Will show the records window and the Score window.
void ShowRecordAndScoreWindows(Client&) {}
// Will tell, hide and show the windows Score and Hero.
bool ScoreWindowShown(Client&) { return false; }
void HideScoreWindow(Client&) {}
void ShowScoreWindowOver(Client&, double, double, double, double) {}
bool HeroWindowShown(Client&) { return false; }
void HideHeroWindow(Client&) {}
void ShowHeroWindowOver(Client&, double, double, double, double) {}
// Will fill the score sheet from the score history file.
void LoadScoreSheet(Client&, int16_t) {}

}  // namespace lanyu
