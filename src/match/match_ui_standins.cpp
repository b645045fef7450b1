// Least forms of the match list panel, the detail panel and the panels'
// pop-up, until they land.
#include "client/client.h"
#include "match/match.h"
#include "match/match_panels.h"
#include "mainwindow/main_form.h"

namespace lanyu {

bool InitCurMatchShow(Client& c, int16_t& page) { return c.st.match.CurMatchShowNum > 0 && page > 0; }
void ShowMatchDetail(Client&, int16_t) {}

}  // namespace lanyu


namespace lanyu {
void PopupPicture(Client&, PictureBox& panel, double w, double h, double left, double top, double, double) {
    panel.Move(left, top, w, h);
    panel.setVisible(true);
    panel.ZOrder(0);
}
}  // namespace lanyu
