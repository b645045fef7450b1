// The mouse and key handlers around the table that belong to the bet and
// prize strip and to the side buttons: the bet help panel shown while the
// mouse rests on the strip, hover pictures, Esc on the strip's panels.
#include <QKeyEvent>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// Esc on a focused panel goes to the panel's own handler and stops there: a
// key reaches the control that has the focus, not the table around it, so one
// Esc closes one panel and opens no exit dialog.
class EscHides : public QObject {
public:
    EscHides(PictureBox& panel, std::function<void(int16_t)> keyDown)
        : QObject(&panel), panel_(panel), keyDown_(std::move(keyDown)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (KeyCodeOf(k->key(), k->modifiers()) != kKeyEscape) return false;
        RunGuarded(LastGuardOf(&panel_), [this] { keyDown_(kKeyEscape); });
        return true;
    }

private:
    PictureBox& panel_;
    std::function<void(int16_t)> keyDown_;
};

void ShowHelpPanel(MainForm& f) {
    if (f.Pic_chipinfo.Visible()) return;
    f.Pic_chipinfo.setVisible(true);
    f.Pic_chipinfo.Tag = "1";
}

}  // namespace

void PanelKeyDown(PictureBox& panel, int keyCode) {
    if (keyCode == 27 && panel.Visible()) panel.setVisible(false);
}

void ImgJadeExch_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || f->ImgJadeExch.Tag == "1") return;
    f->ImgJadeExch.Tag = "1";
    LoadResGif(c, 561, "GIF", f->ImgJadeExch);
}

void imgword_MouseMove(Client& c, Image& button, int hoverPicture) {
    if (!button.Enabled() || LeadingNumber(button.Tag) != 0) return;
    button.Tag = "1";
    LoadResGif(c, hoverPicture, "GIF", button);
}

void Lb_prize_MouseMove(Client& c) {
    if (MainForm* f = c.mainForm) ShowHelpPanel(*f);
}

void Pic_prize_MouseMoveAt(Client& c, double x, double y) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (x >= 350 && x <= 2160 && y >= 100 && y <= 360) ShowHelpPanel(*f);
    else if (f->Pic_chipinfo.Tag == "1" && f->Pic_chipinfo.Visible()) f->Pic_chipinfo.setVisible(false);
    Pic_prize_MouseMove(c);
}

void WatchEscape(PictureBox& panel, std::function<void(int16_t keyCode)> keyDown) {
    panel.setFocusPolicy(Qt::ClickFocus);
    panel.installEventFilter(new EscHides(panel, std::move(keyDown)));
}

void WatchEscape(PictureBox& panel) {
    WatchEscape(panel, [&panel](int16_t keyCode) { PanelKeyDown(panel, keyCode); });
}

void WireSideButtons(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    f->ImgJadeExch.MouseMove = [&c](int, int, double, double) { ImgJadeExch_MouseMove(c); };
    f->imgword1.MouseMove = [&c, f](int, int, double, double) { imgword_MouseMove(c, f->imgword1, 632); };
    f->imgword2.MouseMove = [&c, f](int, int, double, double) { imgword_MouseMove(c, f->imgword2, 636); };
    f->Lb_prize.forEach([&c](Label& l) { l.MouseMove = [&c](int, int, double, double) { Lb_prize_MouseMove(c); }; });
    for (PictureBox* p : {&f->Pic_buy, &f->Pic_chipinfo, &f->Pic_prizesort}) WatchEscape(*p);
}

}  // namespace lanyu
