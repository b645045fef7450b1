// The nine table buttons AnNiu(0..8) and the two caption buttons that press
// them: the chat line, the small windows, start or continue, hiding the table
// and the exit dialog.
#include "chat/chat.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "table/table.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

bool PluginLoaded(Client& c) { return c.st.economy.Prop_GameDllState > 0; }

// The hover picture of button k (entries of PicIdTable1).
int HoverEntry(Client& c, int k) {
    // Button 2 is the start button until the first hand begins or it is pressed, and its hover
    // picture is entry 5 beside the normal entry 4. After that it is entry 7 beside 6, the same
    // test that AnNiuNormalPicture uses.
    if (k == 2) return c.st.dispatch.juNum < 1 && c.st.mw.StartNotPressed ? 5 : 7;
    // Each hover entry is one past the button's normal entry. For example, k=1 gives 3 beside 2,
    // and k=5 gives 13 beside 12. Entries 4 to 7 are left to button 2.
    return k <= 1 ? 2 * k + 1 : 2 * k + 3;
}

// Talk shows at the place the chat label's toggle uses too.
void ToggleTalk(Client& c, MainForm& f) {
    if (TalkShown(c)) {
        HideTalk(c);
        return;
    }
    // The place is a fraction of the window's size. A window 15600 twips wide at left 0 puts the
    // talk window at x 4680.
    ShowTalkAt(c, f.Left() + 0.3 * f.Width(), f.Pic1.Top() + f.Top() + 0.632 * f.Pic1.Height());
}

void StartOrContinue(Client& c, MainForm& f) {
    auto& sh = c.st.shared;
    auto& mw = c.st.mw;
    auto& n = c.st.net;
    // While the other-player-left dialog is up, this button takes the player back to the lobby
    // instead of starting.
    if (mw.OtherExitShown) {
        LeaveTableForLobby(c);
        return;
    }
    // A second press does nothing, so the table is not rebuilt and the bets are not applied twice.
    if (sh.AnNiuOn(2)) return;
    mw.StartNotPressed = false;
    // Entry 6 is the continue picture, which AnNiuNormalPicture also returns now that
    // StartNotPressed is false.
    LoadAnNiuPicture(c, 2, 6);
    if (f.OK.exists(0)) {
        f.OK(0).setVisible(true);
        f.OK(0).ZOrder(0);
    }
    n.ContinueWait = false;
    HideCountdown(c);
    sh.AnNiuOn(2) = true;
    // The table is built only once. Start-up clears TableReady, and this sets it.
    if (!n.TableReady) {
        SetInit(c);
        InitDesk(c);
        OperInit(c);
        n.TableReady = true;
    }
    ReapplyChipBet(c, true);
    SkipAwardAni(c);
    if (mw.ShuffleShown && mw.ShuffleAnnounced) StartShuffleBanner(c);
}

void ToggleVosSet(Client& c, MainForm& f) {
    VosSetForm& v = VosSet(c);
    if (v.isVisible()) {
        v.hide();
    } else {
        // This puts the window's right edge on Pic1's right edge, with its bottom 0.35 of its own
        // height above Pic1's bottom.
        v.Move(f.Pic1.Left() + f.Left() + f.Pic1.Width() - v.Width(),
               f.Pic1.Top() + f.Top() + f.Pic1.Height() - 1.35 * v.Height());
        v.show();
    }
    if (PluginLoaded(c)) PropPlugin_setbankstate(c, 2);
}

void HideTable(Client& c, MainForm& f) {
    // The window is minimised first, and then every small window is hidden.
    f.setWindowStateCode(1);
    HideHeroWindow(c);
    HideScoreWindow(c);
    HideTalk(c);
    HideHuifu(c);
    VosSet(c).hide();
    RuleWindow(c).hide();
    // Key code 112 (F1) goes through the key handler, which hides the table.
    int16_t key = 112;
    Form_KeyDown(c, key, 0);
}

// The score sheet and the records window exclude each other.
void ToggleScore(Client& c, MainForm& f) {
    HideHeroWindow(c);
    if (ScoreWindowShown(c)) {
        HideScoreWindow(c);
    } else {
        // Once the hand has been announced, the sheet of the previous hand is shown. For example,
        // juNum 3 loads sheet 2.
        LoadScoreSheet(c, static_cast<int16_t>(c.st.mw.HandAnnounced ? c.st.dispatch.juNum - 1 : c.st.dispatch.juNum));
        ShowScoreWindowOver(c, f.Pic1.Left() + f.Left(), f.Pic1.Top() + f.Top(), f.Pic1.Width(), f.Pic1.Height());
    }
    if (PluginLoaded(c)) PropPlugin_setbankstate(c, 2);
}

void ToggleHero(Client& c, MainForm& f) {
    HideScoreWindow(c);
    if (HeroWindowShown(c))
        HideHeroWindow(c);
    else
        ShowHeroWindowOver(c, f.Pic1.Left() + f.Left(), f.Pic1.Top() + f.Top(), f.Pic1.Width(), f.Pic1.Height());
    if (PluginLoaded(c)) PropPlugin_setbankstate(c, 2);
}

void ToggleRules(Client& c, MainForm& f) {
    RuleForm& r = RuleWindow(c);
    // The window is centred over the main window on every press, so it follows the main window if
    // that has moved.
    r.Move(f.Left() + (f.Width() - r.Width()) / 2, f.Top() + (f.Height() - r.Height()) / 2);
    r.setVisible(!r.isVisible());
}

}  // namespace

void AnNiu_Click(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    if (!f) return;
    switch (Index) {
    case 0:
        // The chat line is sent only while the player sits at the table.
        if (c.st.shared.OnTable) SendChatBox(c, *f);
        break;
    case 1: ToggleTalk(c, *f); break;
    case 2: StartOrContinue(c, *f); break;
    case 3: ToggleVosSet(c, *f); break;
    case 4: HideTable(c, *f); break;
    case 5: ToggleScore(c, *f); break;
    case 6: ToggleHero(c, *f); break;
    case 7: ToggleRules(c, *f); break;
    case 8:
        if (PluginLoaded(c)) PropPlugin_setbankstate(c, 2);
        ToggleExitDialog(c, ExitDialogOpener::TableButton);
        break;
    default: break;
    }
}

void AnNiu_MouseMove(Client& c, int16_t Index) {
    MainForm* f = c.mainForm;
    auto& hover = c.st.shared.AnNiuHover;
    // Only the first move over a button loads its hover picture. Pic1_MouseMove clears the flag
    // and puts the normal picture back.
    if (!f || Index < 0 || Index > 8 || hover(Index)) return;
    hover(Index) = true;
    LoadAnNiuPicture(c, Index, HoverEntry(c, Index));
}

void ImgClose_Click(Client& c, int16_t Index) {
    // The close caption button acts as button 8 and toggles the exit dialog.
    if (Index == 0) AnNiu_Click(c, 8);
}

void ImgMin_Click(Client& c, int16_t Index) {
    if (Index != 0 || !c.mainForm) return;
    // The window is minimised before button 4's hide path runs, which minimises it too.
    c.mainForm->setWindowStateCode(1);
    AnNiu_Click(c, 4);
}

}  // namespace lanyu
