// Steps on the sprite-sheet controls of the prize draw and the jade award,
// shared by the draw, the pool and the award sequence. Each does nothing
// without a main window, so the sequences run in tests without one.
#pragma once

#include <QString>

namespace lanyu {

class Client;

// The won amount as the eleven draw places show it: larger amounts show as
// the largest eleven-digit number, so no place is missing.
QString PrizeText(double won);
// The pool amount as the twelve pool labels show it, clamped the same way.
QString PoolText(double pool);

bool PrizeBannerHidden(Client& c);
// Shows the banner and starts it at 200 ms a frame, when it is hidden.
void ShowPrizeBannerAtOnce(Client& c);
// Sets the draw going from its first state; the banner shows at once.
void StartPrizeDraw(Client& c);
// Pauses and hides the banner and every draw place; the draw steps stop.
void ClearPrizeDisplay(Client& c);
// Writes the settled won amount into the draw places, right-aligned.
void WritePrizeAmount(Client& c);
// Pauses and hides the jade award's controls; the award's steps stop.
void CloseJadeAward(Client& c);
// Shows the waiting score sheet and clears JadeFinishAniOn.
void ShowWaitingScoreSheet(Client& c, bool centreOnTable);

}  // namespace lanyu
