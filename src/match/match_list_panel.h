// Handlers of the match panel: the list, its pages, the detail and sign-up,
// the buttons that open and close it.
#pragma once

#include <QString>
#include <cstdint>

namespace lanyu {

class Client;
struct PrizeTable;

constexpr int kMatchRowsPerPage = 5;

// The reward of a place from a prize table whose place texts read 第1名 or
// 第4-10名; "无" when no row holds the place.
QString PlaceReward(const PrizeTable& prizes, int place);

// ---- the list ----
void ImgMatch_MouseMove(Client& c, int index);
void ImgOpenMatchBtn_MouseUp(Client& c);
void ImgOpenMatchBtn_MouseMove(Client& c);
void ImgCloseList_Click(Client& c, int index);
void ImgCloseList_MouseMove(Client& c, int index);
// The match list's previous (next false) or next page, with the detail of its first row.
void MatchListPage(Client& c, bool next);
// Hover picture of ImgUppage(index) (next false) or ImgDownpage(index).
void PageButton_MouseMove(Client& c, bool next, int index);

// ---- the detail and the panel ----
// Shows the detail of the list row `index` (0..4) when it stands for an entry.
void LblMathStart_Click(Client& c, int index);
void ImgSign_Click(Client& c);
void ImgSign_MouseMove(Client& c);
// The match button: opens the panel (growing from the button) or closes it.
void ImgShowMatch_MouseUp(Client& c);
void Pic_matchDetail_MouseDown(Client& c, int button, double x, double y);
void Pic_matchDetail_MouseMove(Client& c, int button, double x, double y);
void Pic_matchDetail_MouseUp(Client& c, int button, double x, double y);
// Esc (27) while the panel shows hides it; other keys do nothing.
void Pic_matchDetail_KeyDown(Client& c, int16_t KeyCode, int16_t Shift);

// Wires the handlers of the match panel's controls; the rows once they exist.
void WireMatchPanel(Client& c);

}  // namespace lanyu
