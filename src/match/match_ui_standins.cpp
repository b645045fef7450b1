// Least forms of the clock texts, the match list panel, the detail panel and
// the ticker, until the panels land.
#include "client/client.h"
#include "match/match.h"
#include "match/match_panels.h"

namespace lanyu {

void MatchTicker(Client&, const QString&, uint32_t) {}

}  // namespace lanyu

namespace lanyu {
void ShowMatchButtons(Client&) {}
void RefreshPanelKeepingDetail(Client&, int32_t) {}
void RefreshPanelFirstDetail(Client&, bool) {}
void ShowFirstRowDetail(Client&) {}
}  // namespace lanyu
