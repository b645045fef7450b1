// The table as an idle client shows it after leaving: no players in the seat
// panels, no ready marks, action words, dialogs, bubbles or match and wealth
// controls of the last table, the start button as at start-up, and the window
// minimised until the lobby connects the client again.
#include "chat/chat.h"
#include "client/client.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"

namespace lanyu {

namespace {

void EmptySeatPanels(Client& c, MainForm& f) {
    for (int side = 0; side <= 3; ++side) {
        if (f.Tou.exists(side)) f.Tou(side).clearPicture();
        for (ControlArray<Label>* a : {&f.Nid, &f.Cash, &f.Level, &f.lbl_score, &f.lbl_sort})
            if (a->exists(side)) (*a)(side).setCaption(QString());
        HideVipBadge(c, side);
    }
}

void HideMatchControls(MainForm& f) {
    for (inode_pic* b : {f.ImgShowMatch.get(), f.ImgShowSort.get()}) {
        if (!b) continue;
        b->setVisible(false);
        b->setEnabled(false);
    }
    f.Pic_matchDetail.setVisible(false);
    f.Pic_sortDetail.setVisible(false);
    f.ImgOpenMatchBtn.setVisible(false);
    f.ImgOpenMatchBtn.setEnabled(false);
    f.lbl_matchtime.setCaption(QString());
    f.lbl_matchtime.setVisible(false);
}

}  // namespace

void IdleTableView(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) {
        UnloadSpeakBoxes(c);
        return;
    }
    EmptySeatPanels(c, *f);
    if (f->rule) f->rule->hide();
    f->OK.forEach([](Image& mark) { mark.setVisible(false); });
    f->Speak.forEach([](Image& word) { word.setVisible(false); });
    f->Words.setVisible(false);
    TalkText1(c).clear();
    f->QR_Image.setVisible(false);
    f->setWindowStateCode(1);
    UnloadOtherExitDialog(c);
    UnloadExitDialog(c);
    LoadAnNiuPicture(c, 2, 4);
    UnloadSpeakBoxes(c);
    HideMatchControls(*f);
    f->Chat.clear();
    f->lbwealth.setCaption(QStringLiteral("0"));
    f->lbwealth.setVisible(false);
    f->Imgwealth.setVisible(false);
}

}  // namespace lanyu
