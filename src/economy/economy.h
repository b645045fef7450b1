// Procedures of the economy (bets, prizes, goods, jade tasks, props plug-in)
// that other subsystems call.
#pragma once

#include <cstdint>

namespace lanyu {

class Client;

void InitPrizeChipUI(Client& c);
// The goods picture folder and catalogue path from GoodsSitePath and
// SiteNumber; the picture download queue emptied.
void InitGoodsPic(Client& c);
void InitJadeTask(Client& c);
void ExitProp(Client& c, int16_t flag);
// Hides the jade exchange window exchangeFrm.
void HideExchangeWindow(Client& c);
// The props plug-in object is let go (PropPlugin = Nothing).
void ReleasePropPlugin(Client& c);

// Members of the props plug-in; called only while it is loaded.
void PropPlugin_rec_state(Client& c, int16_t kind, bool state);
void PropPlugin_FixBuffPos(Client& c);

}  // namespace lanyu
