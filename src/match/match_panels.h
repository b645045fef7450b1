// What the match commands do to the match buttons and the open match panel.
#pragma once

#include <cstdint>

namespace lanyu {

class Client;

// The match feature off: the three flags cleared and the match buttons
// hidden and disabled (the tables stay).
void SwitchMatchOff(Client& c);
// ImgShowMatch shown and in front; the opener arrow ImgOpenMatchBtn shown
// closed (Tag "0", picture 564) beside it.
void ShowMatchButtons(Client& c);
// With the match panel open: the list is built again on its page, and the
// match whose detail was shown is shown again when it is still listed with
// the same round (and is matchId); else the first row of the page.
void RefreshPanelKeepingDetail(Client& c, int32_t matchId);
// With the match panel open: the list is built again on its page and the
// first row's detail shown; tagBefore takes that row from before the rebuild.
void RefreshPanelFirstDetail(Client& c, bool tagBefore);
// With the match panel open: the first row's detail shown again.
void ShowFirstRowDetail(Client& c);

}  // namespace lanyu
