/*
 * Builds and drives the two table-leaving dialogs, frmExit and frmOtherExit, which the main form
 * owns and which are created hidden the first time ExitDialog or OtherExitDialog asks for them.
 * Their backgrounds and notice lines are painted in code, while their buttons load GIF resources,
 * and the exit dialog swaps its buttons to hover pictures by way of the Tag strings "0" and "1".
 * Confirming a leave runs a fixed chain: reset the table state, unload the dialog, then hand the
 * player to the lobby window or end the client. Unloading hides the dialog and defers its
 * deletion, so a dialog can remove itself from its own click.
 */
#include "mainwindow/exit_dialogs.h"

#include <QLinearGradient>
#include <QPainter>

#include "controls/controls.h"
#include "economy/economy.h"
#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "table/table.h"
#include "chat/chat.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

// Forms here use twips, so every pixel design size is multiplied by this: 300 * kTw is the
// 300-pixel dialog width.
constexpr double kTw = kTwipsPerPixel;

// A dialog's background: a dark green panel with a title band.
QImage panel(int w, int h, const QString& title) {
    // A vertical gradient from lighter to darker green fills the whole image, so no fill is needed
    // first; the top 26 pixels are then covered by the brown band that holds the centred title,
    // and a 2-pixel gold frame is drawn inset one pixel so the pen stays inside the image.
    QImage img(w, h, QImage::Format_ARGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(38, 92, 64));
    g.setColorAt(1, QColor(18, 52, 36));
    p.fillRect(img.rect(), g);
    p.fillRect(QRect(0, 0, w, 26), QColor(120, 78, 30));
    p.setPen(QPen(QColor(214, 178, 96), 2));
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.setPen(QColor(250, 236, 200));
    p.setFont(design::uiFont(10.5, true));
    p.drawText(QRect(0, 0, w, 26), Qt::AlignCenter, title);
    return img;
}

// A notice picture: one line of text on the panel.
QImage notice(const QString& text, const QColor& colour) {
    // The transparent background lets only the text show over the panel; placed at x = 18, the
    // 264-pixel width leaves 18 pixels on each side of a 300-pixel dialog.
    QImage img(264, 26, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(colour);
    p.setFont(design::uiFont(10.5));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

// Taking the pointer by value empties the main form's member at once, so the next ExitDialog call
// builds a new dialog; release hands the widget to Qt's deferred deletion.
void Unload(std::unique_ptr<Form> form) {
    // The dialog may be unloaded from its own click: it goes once the click is over.
    if (!form) return;
    form->hide();
    form.release()->deleteLater();
}

// LobbyHwnd records 1 or 0 for whether the lobby window was found, and with none the client is
// ended with the given reason; then the main window is minimised (state code 1) and the lobby
// window is restored.
void LobbyOrEnd(Client& c) {
    auto& n = c.st.net;
    n.LobbyHwnd = FindLobbyWindow(c) ? 1 : 0;
    if (n.LobbyHwnd == 0) c.End("no lobby window after leaving the table");
    if (MainForm* f = c.mainForm) f->setWindowStateCode(1);
    RestoreLobbyWindow(c);
}

}  // namespace

// ---- the exit dialog ----

ExitForm::ExitForm(Client& c) : Form(ScaleMode::Twips, c.mainForm), c_(c) {
    // Lays out the 300 x 160 dialog: the question at y = 40, the penalty warning at y = 70, and
    // the wait notice sharing the question's place and starting hidden; ToggleExitDialog later
    // chooses which of the three show.
    setObjectName("frmExit");
    setCaption(QStringLiteral("退出"));
    setBorderless(true);
    setMouseTracking(true);
    setSurfacePicture(panel(300, 160, QStringLiteral("退出游戏")));
    Move(0, 0, 300 * kTw, 160 * kTw);
    Image_exit1.setPicture(notice(QStringLiteral("确定要离开游戏桌吗？"), QColor(250, 236, 200)));
    Image_exit2.setPicture(notice(QStringLiteral("牌局正在进行，现在退出将被扣分！"), QColor(255, 210, 80)));
    Image_exit3.setPicture(notice(QStringLiteral("游戏即将开始，请稍候再退出。"), QColor(255, 210, 80)));
    Image_exit1.Move(18 * kTw, 40 * kTw);
    Image_exit3.Move(18 * kTw, 40 * kTw);
    Image_exit2.Move(18 * kTw, 70 * kTw);
    Image_exit3.setVisible(false);
    // Stretch makes the button GIFs fill the 65 x 30 size that Form_Load sets.
    pbCloseMe.Stretch = pbCancel.Stretch = true;
    pbCloseMe.Move(65 * kTw, 112 * kTw);
    pbCancel.Move(170 * kTw, 112 * kTw);

    // The form's own MouseMove puts both buttons back to normal once the pointer leaves them; each
    // button's MouseMove swaps in its hover picture.
    MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
    pbCloseMe.MouseMove = [this](int, int, double, double) { pbCloseMe_MouseMove(); };
    pbCancel.MouseMove = [this](int, int, double, double) { pbCancel_MouseMove(); };
    pbCloseMe.Click = [this] { pbCloseMe_Click(); };
    pbCancel.Click = [this] { pbCancel_Click(); };
    Form_Load();
}

// GIFs 460 and 462 are the normal pictures and 461 and 463 the hover ones, with Tag "0" marking
// normal. The penalty warning shows only while a hand is played and the player is not just
// watching (SideSee).
void ExitForm::Form_Load() {
    pbCloseMe.setWidth(65 * kTw);
    pbCloseMe.setHeight(30 * kTw);
    LoadResGif(c_, 460, "GIF", pbCloseMe);
    pbCloseMe.Tag = "0";
    pbCancel.setWidth(65 * kTw);
    pbCancel.setHeight(30 * kTw);
    LoadResGif(c_, 462, "GIF", pbCancel);
    pbCancel.Tag = "0";
    Image_exit2.setVisible(c_.st.shared.PlayingHand != 0 && !c_.st.mw.SideSee);
    if (c_.st.mw.ShuffleWait) setSurfacePicture(QImage());
}

void ExitForm::Form_MouseMove() {
    // Only the button hover handlers set Tag "1", so each picture is reloaded once per exit from
    // its button, not on every move over the form.
    if (pbCloseMe.Tag == "1") {
        pbCloseMe.Tag = "0";
        LoadResGif(c_, 460, "GIF", pbCloseMe);
    }
    if (pbCancel.Tag == "1") {
        pbCancel.Tag = "0";
        LoadResGif(c_, 462, "GIF", pbCancel);
    }
}

void ExitForm::pbCloseMe_MouseMove() {
    // The Tag check loads the hover picture once per entry rather than on every move.
    if (pbCloseMe.Tag != "0") return;
    pbCloseMe.Tag = "1";
    LoadResGif(c_, 461, "GIF", pbCloseMe);
}

void ExitForm::pbCancel_MouseMove() {
    if (pbCancel.Tag != "0") return;
    pbCancel.Tag = "1";
    LoadResGif(c_, 463, "GIF", pbCancel);
}

void ExitForm::pbCancel_Click() { UnloadExitDialog(c_); }

// With the props plug-in loaded, its props are updated first and a quarter second is waited.
// PlayingHand is cleared before the leave goes out through exitBianma. The table is then reset,
// the dialog unloaded, the lobby given back, and a running countdown animation stopped last.
void ExitForm::pbCloseMe_Click() {
    Client& c = c_;  // this dialog is gone after step 6
    auto& n = c.st.net;
    if (c.st.economy.Prop_GameDllState > 0) {
        PropPlugin_UpdataMyProp(c, false);
        WaitTimer(c, 0.25f);
    }
    c.st.shared.PlayingHand = 0;
    exitBianma(c);
    if (SocketState(c) == 7) {
        n.SessionOn = false;
        n.SessionTicks = 0;
        exitBianma(c);  // a link still up after the first hears the leave again
    }
    n.TableReady = false;
    ResetToIdle(c);
    OperInit2(c);
    InitDesk(c);
    UnloadExitDialog(c);
    LobbyOrEnd(c);
    // Both the flag and the animation object must be set for a stop; clearing AniPlaying also
    // keeps ToggleExitDialog from showing the wait notice afterwards.
    if (c.st.dispatch.AniPlaying && c.st.controls.AniObj) {
        StopCountdownAnimation(c);
        c.st.dispatch.AniPlaying = false;
    }
}

// ---- the other-player-exit dialog ----

OtherExitForm::OtherExitForm(Client& c) : Form(ScaleMode::Twips, c.mainForm), c_(c) {
    // Uses the same 300 x 160 panel as the exit dialog; the message comes from st.mw.OtherExitText
    // and wraps inside a 260 x 64 box. The buttons reuse GIFs 460 and 462 but have no hover swap.
    setObjectName("frmOtherExit");
    setCaption(QStringLiteral("提示"));
    setBorderless(true);
    setSurfacePicture(panel(300, 160, QStringLiteral("提示")));
    Move(0, 0, 300 * kTw, 160 * kTw);
    Label1.WordWrap = true;
    Label1.Font = design::uiFont(10.5);
    Label1.ForeColor = QColor(250, 236, 200);
    Label1.Move(20 * kTw, 38 * kTw, 260 * kTw, 64 * kTw);
    Label1.setCaption(c.st.mw.OtherExitText);
    imgOK.Stretch = imgCancel.Stretch = true;
    LoadResGif(c, 460, "GIF", imgOK);
    LoadResGif(c, 462, "GIF", imgCancel);
    imgOK.Move(65 * kTw, 112 * kTw);
    imgCancel.Move(165 * kTw, 112 * kTw);
    imgOK.Click = [this] { imgOK_Click(); };
    imgCancel.Click = [this] { imgCancel_Click(); };
    Form_Load();
}

void OtherExitForm::Form_Load() {
    imgOK.setWidth(70 * kTw);
    imgOK.setHeight(30 * kTw);
    imgCancel.setWidth(70 * kTw);
    imgCancel.setHeight(30 * kTw);
}

// Leaves the table by the same steps as LeaveTableForLobby, but unloads this dialog before the
// lobby handover.
void OtherExitForm::imgOK_Click() {
    Client& c = c_;
    // While a hand is in play both buttons do nothing, so the dialog stays until PlayingHand
    // returns to 0.
    if (c.st.shared.PlayingHand != 0) return;
    c.st.net.TableReady = false;
    ResetToIdle(c);
    OperInit2(c);
    InitDesk(c);
    UnloadOtherExitDialog(c);
    LobbyOrEnd(c);
}

void OtherExitForm::imgCancel_Click() {
    Client& c = c_;
    if (c.st.shared.PlayingHand != 0) return;
    // The player stays at the table: OtherExitShown is recorded, the main window's state code goes
    // back to 0, and the dialog is unloaded.
    c.st.mw.OtherExitShown = true;
    if (MainForm* f = c.mainForm) f->setWindowStateCode(0);
    UnloadOtherExitDialog(c);
}

// ---- loading and showing ----

ExitForm& ExitDialog(Client& c) {
    // Precondition: c.mainForm is not null. Its callers in this file check that before calling.
    MainForm& f = *c.mainForm;
    if (!f.frmExit) f.frmExit = std::make_unique<ExitForm>(c);
    return *f.frmExit;
}

OtherExitForm& OtherExitDialog(Client& c) {
    MainForm& f = *c.mainForm;
    if (!f.frmOtherExit) f.frmOtherExit = std::make_unique<OtherExitForm>(c);
    return *f.frmOtherExit;
}

void UnloadExitDialog(Client& c) {
    // Does nothing when the main form is gone or the dialog was never loaded, because Unload
    // returns on a null pointer.
    if (MainForm* f = c.mainForm) Unload(std::move(f->frmExit));
}

void UnloadOtherExitDialog(Client& c) {
    if (MainForm* f = c.mainForm) Unload(std::move(f->frmOtherExit));
}

void UnloadExitDialogIfShown(Client& c) {
    MainForm* f = c.mainForm;
    if (f && f->frmExit && f->frmExit->isVisible()) UnloadExitDialog(c);
}

void ShowExitQuestion(Client& c) {
    if (!c.mainForm) return;
    ExitForm& d = ExitDialog(c);
    // Only resets which notice shows; it neither shows the dialog nor touches the penalty warning.
    d.Image_exit1.setVisible(true);
    d.Image_exit3.setVisible(false);
}

// In this order: frmExit, frmOtherExit, frmSpeakBox, frmReconnect, Hero,
// huifu, Information, Score, Talk, rule, FrmGoods, frmBiaoqing, exchangeFrm,
// each as it comes to exist.
void UnloadSideWindows(Client& c) {
    UnloadExitDialog(c);
    UnloadOtherExitDialog(c);
    UnloadChatWindows(c);
}

void HideExitDialogs(Client& c) {
    // Hides without unloading, so the dialogs keep their notices and text for the next show.
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->frmExit) f->frmExit->hide();
    if (f->frmOtherExit) f->frmOtherExit->hide();
}

// Storing the text lets a dialog built later take it in its constructor; a dialog that already
// exists updates its label at once.
void SetOtherExitText(Client& c, const QString& text) {
    c.st.mw.OtherExitText = text;
    MainForm* f = c.mainForm;
    if (f && f->frmOtherExit) f->frmOtherExit->Label1.setCaption(text);
}

void ShowOtherExitDialog(Client& c) {
    if (!c.mainForm) return;
    MainForm& f = *c.mainForm;
    OtherExitForm& d = OtherExitDialog(c);
    d.Label1.setCaption(c.st.mw.OtherExitText);
    // In front of the table, also after the main window is minimised and
    // restored: the player must answer it before anything else.
    SetTopMost(&d, true);
    // Centres the dialog on the main window. With the 1024 x 768 window and the 300 x 160 dialog,
    // the offsets are 362 and 304 pixels, given in twips.
    d.Move(f.Left() + (f.Width() - d.Width()) / 2, f.Top() + (f.Height() - d.Height()) / 2);
    d.show();
    d.QWidget::raise();
}

void ToggleExitDialog(Client& c, ExitDialogOpener by) {
    if (!c.mainForm) return;
    MainForm& f = *c.mainForm;
    ExitForm& d = ExitDialog(c);
    if (d.isVisible()) {
        d.hide();
        return;
    }
    d.Move(f.Left() + (f.Width() - d.Width()) / 2, f.Top() + (f.Height() - d.Height()) / 2);
    const auto& sh = c.st.shared;
    // The first matching case wins: a running countdown animation shows only the wait notice, a
    // hand being played (not watched) shows only the penalty warning, and otherwise the question
    // shows.
    if (c.st.dispatch.AniPlaying) {
        d.Image_exit1.setVisible(false);
        d.Image_exit2.setVisible(false);
        d.Image_exit3.setVisible(true);
    } else if (sh.PlayingHand != 0 && !c.st.mw.SideSee) {
        d.Image_exit1.setVisible(false);
        d.Image_exit2.setVisible(true);
        d.Image_exit3.setVisible(false);
    } else {
        // The question as loaded, whatever an earlier opening showed.
        d.Image_exit1.setVisible(true);
        d.Image_exit2.setVisible(false);
        d.Image_exit3.setVisible(false);
    }
    // Opened from the table picture while a round is unfinished and juNum is non-zero, the penalty
    // warning is added to whatever was chosen; with the animation running, for example, both the
    // wait notice and the warning show.
    if (by == ExitDialogOpener::TablePicture && !c.st.dispatch.RoundFinished && c.st.dispatch.juNum != 0)
        d.Image_exit2.setVisible(true);
    d.show();
    // Only the background picture's opener raises the dialog after showing it.
    if (by == ExitDialogOpener::BackgroundPicture) d.QWidget::raise();
}

// The confirm chain without a dialog to unload: table marked not ready, idle reset,
// re-initialisation, then the lobby handover or the end of the client.
void LeaveTableForLobby(Client& c) {
    c.st.net.TableReady = false;
    ResetToIdle(c);
    OperInit2(c);
    InitDesk(c);
    LobbyOrEnd(c);
}

}  // namespace lanyu
