// The buttons of the table area that open the match panels, as the rest of
// the window sees them.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "match/match.h"

namespace lanyu {

void MatchControlsOff(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    // Either button may not exist yet, and is then skipped. ImgOpenMatchBtn is a plain member and
    // is always handled.
    for (inode_pic* b : {f->ImgShowMatch.get(), f->ImgShowSort.get()}) {
        if (!b) continue;
        b->setVisible(false);
        b->setEnabled(false);
    }
    f->ImgOpenMatchBtn.setVisible(false);
    f->ImgOpenMatchBtn.setEnabled(false);
}

bool MatchListShown(Client& c) {
    MainForm* f = c.mainForm;
    // False when there is no main window or the list button has not been made.
    return f && f->ImgShowMatch && !f->ImgShowMatch->isHidden();
}

void MatchListsMouseOut(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    for (inode_pic* b : {f->ImgShowMatch.get(), f->ImgShowSort.get()})
        if (b) b->MouseOut();
}

// Hides both detail panels and both list buttons but leaves the buttons enabled, unlike
// MatchControlsOff.
void HideMatchPanels(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    f->Pic_matchDetail.setVisible(false);
    f->Pic_sortDetail.setVisible(false);
    for (inode_pic* b : {f->ImgShowMatch.get(), f->ImgShowSort.get()})
        if (b) b->setVisible(false);
}

}  // namespace lanyu
