// Least forms of the clock texts, the match list panel, the detail panel and
// the ticker, until the panels land.
#include "client/client.h"
#include "match/match.h"
#include "match/match_panels.h"

namespace lanyu {

bool InitCurMatchShow(Client& c, int16_t& page) { return c.st.match.CurMatchShowNum > 0 && page > 0; }
void ShowMatchDetail(Client&, int16_t) {}
void MatchTicker(Client&, const QString&, uint32_t) {}

}  // namespace lanyu

namespace lanyu {
void ShowMatchButtons(Client&) {}
void RefreshPanelKeepingDetail(Client&, int32_t) {}
void RefreshPanelFirstDetail(Client&, bool) {}
void ShowFirstRowDetail(Client&) {}
}  // namespace lanyu
