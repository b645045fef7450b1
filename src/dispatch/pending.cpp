// Stand-ins for the procedures of the dispatcher that are not built yet; each
// will be replaced by its handler.
#include "dispatch/dispatch.h"

namespace lanyu {

void OnResult(Client&) {}  // will book a seat's result
void RoundEndAndContinue(Client&) {}  // will run the rest of command 16
void ShowResult(Client&) {}           // will show the score sheet
// Will put the name and face into the records window and the Score window.
void ShowSeatInRecordWindows(Client&, int, const QString&, int) {}
// Will tag the Score window's face picture.
void SetScoreFaceTag(Client&, int, int) {}
// Will show the records window and the Score window.
void ShowRecordAndScoreWindows(Client&) {}
// Will hide the Score window and the records window.
void HideRecordAndScoreWindows(Client&) {}

}  // namespace lanyu
