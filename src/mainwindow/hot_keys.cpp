// Hot keys of the main window: F1 hides the table and lets the client play on
// by itself, F1 to F6 go to the props plug-in, Esc closes a side panel or
// opens and closes the exit dialog, Alt then C opens the message window. The
// five handlers differ on purpose; each says what it does for a key.
#include <QEvent>
#include <QKeyEvent>

#include "chat/chat.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "client/client.h"
#include "shared/lobby_link.h"

namespace lanyu {

namespace {

constexpr int16_t kEsc = 27, kAlt = 18, kC = 67, kF1 = 112, kF6 = 117;

bool PluginLoaded(Client& c) { return c.st.economy.Prop_GameDllState > 0; }

// Runs one step; a failing step leaves the next ones to run.
template <class F>
void Step(F&& f) {
    try {
        f();
    } catch (const RuntimeFault&) {
    }
}

void MinimiseBoth(Client& c) {
    if (MainForm* f = c.mainForm) f->setWindowStateCode(1);
    MinimizeLobbyWindow(c);
}

// F1 on a control: every small window goes and the turn time with it.
void ControlF1(Client& c, bool tellPlugin) {
    MainForm* f = c.mainForm;
    c.st.shared.TableHidden = true;
    if (f) f->Information.reset();
    HideTalk(c);
    HideHuifu(c);
    if (f && f->VosSet) f->VosSet->hide();
    UnloadExitDialog(c);
    HideHeroWindow(c);
    HideScoreWindow(c);
    if (f && f->rule) f->rule->hide();
    SuspendTurnTime(c);
    if (tellPlugin && PluginLoaded(c)) PropPlugin_SetKeyDown(c, kF1);
    MinimiseBoth(c);
}

void AltThenC(Client& c, int16_t key) {
    auto& k = c.st.mw.AltCKeys;
    if (key == kAlt)
        k(0) = 1;
    else if (key == kC)
        k(1) = 1;
    else
        k.fill(0);
    if (k(0) != 1 || k(1) != 1) return;
    k.fill(0);
    if (MainForm* f = c.mainForm)
        ShowTalkAt(c, f->Left() + 0.3 * f->Width(), f->Pic1.Top() + f->Top() + 0.632 * f->Pic1.Height());
}

// The purchase, bet-rule and prize panels close one per Esc.
bool CloseOnePanel(MainForm& f) {
    for (PictureBox* p : {&f.Pic_buy, &f.Pic_chipinfo, &f.Pic_prizesort})
        if (p->Visible()) {
            p->setVisible(false);
            return true;
        }
    return false;
}

// A control's own key handler, with the key as the client counts keys.
class KeyHandler : public QObject {
public:
    KeyHandler(QObject* parent, std::function<void(int16_t, int16_t)> handler)
        : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = KeyCodeOf(k->key(), k->modifiers());
        if (code != 0)
            RunGuarded(LastGuardOf(qobject_cast<QWidget*>(parent())), [&] {
                handler_(static_cast<int16_t>(code), static_cast<int16_t>(ModifierBitsOf(k->modifiers())));
            });
        return false;
    }

private:
    std::function<void(int16_t, int16_t)> handler_;
};

}  // namespace

void Form_KeyDown(Client& c, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (PluginLoaded(c) && KeyCode >= kF1 && KeyCode <= kF6 && (KeyCode == kF1 || !c.st.mw.ChatFocused))
        Step([&] { PropPlugin_SetKeyDown(c, KeyCode); });
    if (KeyCode != kF1) return;
    c.st.shared.TableHidden = true;
    Step([&] {
        if (c.mainForm) c.mainForm->Information.reset();
    });
    Step([&] { HideTalk(c); });
    Step([&] { HideHuifu(c); });
    Step([&] { MinimiseBoth(c); });
}

void Chat_KeyDown(Client& c, int16_t KeyCode, int16_t) {
    if (PluginLoaded(c) && KeyCode >= kF1 && KeyCode <= kF6) PropPlugin_SetKeyDown(c, KeyCode);
    if (KeyCode == kF1) ControlF1(c, false);
}

void Sysmsg_KeyDown(Client& c, int16_t, int16_t KeyCode, int16_t) {
    if (KeyCode == kF1) ControlF1(c, true);
}

void Pic1_KeyDown(Client& c, int16_t KeyCode, int16_t) {
    MainForm* f = c.mainForm;
    if (KeyCode == kEsc) {
        if (!f) return;
        if (PluginLoaded(c)) Step([&] { PropPlugin_setbankstate(c, 2); });
        if (f->Pic_matchDetail.Visible()) f->Pic_matchDetail.setVisible(false);
        if (f->Pic_sortDetail.Visible()) f->Pic_sortDetail.setVisible(false);
        if (CloseOnePanel(*f)) return;
        Step([&] { ToggleExitDialog(c, ExitDialogOpener::TablePicture); });
        return;
    }
    if (KeyCode == kF1) Step([&] { ControlF1(c, true); });
    Step([&] { AltThenC(c, KeyCode); });
}

void Pic2_KeyDown(Client& c, int16_t KeyCode, int16_t) {
    MainForm* f = c.mainForm;
    if (KeyCode == kF1) {
        Step([&] { ControlF1(c, true); });
    } else if (KeyCode == kEsc) {
        if (!f || CloseOnePanel(*f)) return;
        Step([&] { ToggleExitDialog(c, ExitDialogOpener::BackgroundPicture); });
        return;
    }
    Step([&] { AltThenC(c, KeyCode); });
    if (f) f->Chat.setFocus();
}

void WireHotKeys(Client& c) {
    MainForm& f = *c.mainForm;
    f.KeyDown = [&c](int& KeyCode, int Shift) {
        auto key = static_cast<int16_t>(KeyCode);
        Form_KeyDown(c, key, static_cast<int16_t>(Shift));
        KeyCode = key;
    };
    f.Pic1.setFocusPolicy(Qt::ClickFocus);
    f.Pic2.setFocusPolicy(Qt::ClickFocus);
    f.Pic1.installEventFilter(new KeyHandler(&f.Pic1, [&c](int16_t k, int16_t s) { Pic1_KeyDown(c, k, s); }));
    f.Pic2.installEventFilter(new KeyHandler(&f.Pic2, [&c](int16_t k, int16_t s) { Pic2_KeyDown(c, k, s); }));
    f.Chat.installEventFilter(new KeyHandler(&f.Chat, [&c](int16_t k, int16_t s) { Chat_KeyDown(c, k, s); }));
    f.Sysmsg.forEach([&c](ListBox& list) {
        const auto index = static_cast<int16_t>(list.Index);
        list.installEventFilter(
            new KeyHandler(&list, [&c, index](int16_t k, int16_t s) { Sysmsg_KeyDown(c, index, k, s); }));
    });
}

}  // namespace lanyu
