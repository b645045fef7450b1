// The four emoticon players of the main window, one over each seat record's
// place: an emoticon plays there for 60 pump ticks.
#include "chat/chat.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {
// (left, top) in the play area's design pixels, by seat-record index.
constexpr int kPlace[4][2] = {{510, 441}, {197, 341}, {452, 165}, {752, 262}};
}  // namespace

void PlaceEmoticonPlayers(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
    for (int i = 0; i < 4; ++i) {
        ucAniGIF& p = *f->ucAni_BBQS[size_t(i)];
        p.Move(kPlace[i][0] * X, kPlace[i][1] * Y, 65 * X, 65 * Y);
        p.raise();
    }
}

void PlayEmoticon(Client& c, int k, int n) {
    MainForm* f = c.mainForm;
    if (!f || k < 0 || k > 3 || n < 1 || n > 18) return;
    ucAniGIF& p = *f->ucAni_BBQS[size_t(k)];
    p.setAnimatedGIF(QByteArray());
    p.LoadAnimatedGIF_Array(LoadResData(637 + n, "GIF"));
    p.setVisible(true);
    c.st.net.DBQS_flag = true;
    c.st.net.DBQS_Num = 0;
}

void ClearEmoticonAnimations(Client& c) {
    if (MainForm* f = c.mainForm)
        for (auto& p : f->ucAni_BBQS) p->setAnimatedGIF(QByteArray());
}

void HideEmoticonControls(Client& c) {
    if (MainForm* f = c.mainForm)
        for (auto& p : f->ucAni_BBQS) p->setVisible(false);
}

}  // namespace lanyu
