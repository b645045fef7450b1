// The seat-shuffle banner: the picture ImgShuffle with its cycling text
// LblShuffle, and the advertisement view WebBrowser2 under them, shown while
// the server draws the seats anew.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"

namespace lanyu {

namespace {

constexpr int kShuffleTextMs = 300;

}  // namespace

void ShowShuffleBanner(Client& c) {
    auto& mw = c.st.mw;
    mw.ShuffleWait = true;
    mw.ShuffleFrame = 0;
    MainForm* f = c.mainForm;
    if (!f) return;
    f->ImgShuffle.setVisible(true);
    f->ImgShuffle.ZOrder(0);
    f->LblShuffle.setVisible(true);
    f->LblShuffle.ZOrder(0);
    f->TimerShuffle.setInterval(kShuffleTextMs);
    f->TimerShuffle.setEnabled(true);
    f->LblShuffle.setCaption(mw.ShuffleText(0));
    f->WebBrowser2.Navigate(c.st.dispatch.GameAdUrl2);
    f->WebBrowser2.ZOrder(0);
    f->WebBrowser2.setVisible(true);
}

void StartShuffleBanner(Client& c) {
    for (auto& seat : c.st.shared.custom) seat.seat = 0;
    ShowShuffleBanner(c);
    c.st.mw.ShuffleShown = false;
}

void HideShuffleBanner(Client& c) {
    if (MainForm* f = c.mainForm) {
        f->LblShuffle.setVisible(false);
        f->ImgShuffle.setVisible(false);
        f->TimerShuffle.setEnabled(false);
        f->WebBrowser2.setVisible(false);
    }
    c.st.mw.ShuffleShown = false;
    c.st.mw.ShuffleWait = false;
}

}  // namespace lanyu
