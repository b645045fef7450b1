// The end of a table after a departure (command 22, and command 16 through
// ClearTable), and ready marks that start a fresh one (command 23).
#include "dispatch/dispatch.h"
#include "dispatch/frame_text.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "transport/transport.h"

namespace lanyu {

void ClearSeatDetail(PlayerDetail& d) {
    d.username.clear();
    d.face.clear();
    d.location.clear();
    d.level_name.clear();
    d.sex = 0;
    d.points = d.member_level = d.spare1 = d.spare2 = d.spare3 = d.room_info = 0;
    d.login_count = d.drop_count = d.win_count = d.lose_count = 0;
}

// Empties seats 1 to 3 only, so seat 0 (the local player) keeps its name and details. With no main
// window, the record and score windows are always shown.
void ClearTable(Client& c) {
    auto& sh = c.st.shared;
    MainForm* f = c.mainForm;
    for (int side = 1; side <= 3; ++side) {
        if (f) {
            f->OK(side).setVisible(false);
            f->Tou(side).clearPicture();
        }
        SysmsgClear(c, 0);
        sh.custom(side).name.clear();
        ClearSeatDetail(sh.Detail(side));
    }
    if (c.st.net.Winsock1) c.st.net.Winsock1->Close();
    if (!f || f->WindowState() != 1) ShowRecordAndScoreWindows(c);
    Delay(c, 2);
    ResetNetBuffers(c);
    // Nothing of the old table is left to park: frames of a new one must pass.
    c.st.net.HoldSeatCmds = false;
    c.st.dispatch.OtherPlayers = 0;
    ShowOtherExitDialog(c);
    auto& e = c.st.economy;
    // While ResultPhase is 1, the prop exit is only flagged as pending. Otherwise a prop game
    // whose state is above 0 exits at once.
    if (e.ResultPhase == 1)
        e.PropExitPending = true;
    else if (e.Prop_GameDllState > 0)
        ExitProp(c, 0);
}

void OnQuitMidHand(Client& c) {
    auto& n = c.st.net;
    // The server's text is taken from bytes 16 to 215 of the frame. When it is empty, a fixed
    // notice is chosen by whether the round had finished.
    QString text = MixedGbkText(c.st.shared.Msg, 16, 215, false);
    if (text.isEmpty())
        text = c.st.dispatch.RoundFinished ? QStringLiteral("有用户退出，请退出重新开始游戏!")
                                           : QStringLiteral("一圈未打完,有用户退出已被扣分，请退出重新开始游戏!");
    SetOtherExitText(c, text);
    n.ContinueWait = false;
    n.SessionOn = false;
    n.SessionTicks = 0;
    c.st.shared.PlayingHand = 0;
    c.st.mw.OtherExitShown = true;
    n.TableReady = false;
    // ClearTable runs last, after the session and table-ready flags are already down.
    ClearTable(c);
}

void OnReady(Client& c) {
    auto& sh = c.st.shared;
    // Bytes 16 to 31 hold the name of the player who is ready. A mark shows only when byte 15 is 1
    // and only on a seat whose name matches and whose name label has a caption.
    const QByteArray name = FrameBytes(sh.Msg, 16, 31);
    MainForm* f = c.mainForm;
    if (at(sh.Msg, 15) == 1 && f)
        for (int side = 0; side <= 3; ++side)
            if (sh.custom(side).name == name && !f->Nid(side).Caption().isEmpty()) {
                f->OK(side).setVisible(true);
                f->OK(side).ZOrder(0);
            }
    // A fresh table starts only once a hand has been dealt and the other seats' ready marks show.
    if (c.st.dispatch.HandDealt > 0 && OtherReadyMarksShown(c)) StartTableForReadySeats(c);
}

}  // namespace lanyu
