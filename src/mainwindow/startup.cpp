// Start-up and shutdown of the client: the main window's load, resize and
// unload handlers, and the layout of the window by screen size.
#include <QApplication>
#include <QDir>
#include <QLockFile>

#include "chat/chat.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "mainwindow/command_line.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "match/match.h"
#include "table/table.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "shared/sound.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

const char* const kAppTitle = "澜屿麻将";

// Another client of this user is running: its lock is held and its process lives.
bool anotherInstanceRuns(Client& c) {
    QDir().mkpath(c.folders().runtime);
    auto lock = std::make_unique<QLockFile>(c.folders().runtime + "/lanyu-mahjong.lock");
    lock->setStaleLockTime(0);  // only a dead owner makes the lock stale
    if (!lock->tryLock(0)) {
        // Only a lock held by a live client means one runs; a lock that cannot
        // be written at all is a start-up failure, not a second client.
        if (lock->error() == QLockFile::LockFailedError) return true;
        fault("the instance lock cannot be taken");
    }
    c.st.mw.InstanceLock = std::move(lock);
    return false;
}

// Speech bubbles are separate windows captioned "speakbox".
std::vector<QWidget*> speakBoxes() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == "speakbox") out.push_back(w);
    return out;
}

void startUp(Client& c, const QString& commandLine) {
    MainForm& f = *c.mainForm;
    auto& sh = c.st.shared;
    auto& net = c.st.net;
    auto& mw = c.st.mw;

    ResetNetBuffers(c);

    if (anotherInstanceRuns(c)) {
        c.dialogs().msgBox(" 澜屿麻将游戏已经运行！", kBoxOkOnly, "警告");
        RestoreLobbyWindow(c);
        c.End("another client runs", kEndFailed);
    }

    mw.StartNotPressed = true;
    mw.AIPlay = 0;
    net.ActionTime = 8;
    net.HoldSeatCmds = false;
    f.WebBrowser1.setVisible(false);
    f.WebBrowser2.setVisible(false);
    f.CaptionButtonsNormal = true;

    LayoutByScreen(c);

    mw.Web1Error = mw.Web2Error = false;
    net.SendPending = net.RecvPending = net.Connecting = false;
    net.BlinkOn = net.SessionOn = net.CountdownOn = net.ContinueWait = false;
    net.SessionTicks = 0;
    net.ActionWordOn = false;
    net.ChatAllowed = true;
    net.ConnectStarted = false;
    net.MusicOn = net.Flag2 = net.SoundOn = true;

    InitSoundFiles(c);
    InitDirectSound(c);
    StopSound(c);
    PlaySound(c, net.SoundFile(1), true);
    SetSoundVolume(c, 3000);

    net.g_bCanRecon = false;
    for (int i = 1; i <= 3; ++i) mw.RoomNames(i).clear();
    mw.RoomKind = 0;
    mw.ShuffleFrame = 0;
    f.TimerShuffle.setEnabled(false);
    f.LblShuffle.setVisible(false);
    f.ImgShuffle.setVisible(false);
    mw.ShuffleShown = mw.ShuffleWait = false;
    mw.ShuffleText(0) = "正在随机换座中..";
    mw.ShuffleText(1) = "正在随机换座中...";
    mw.ShuffleText(2) = "正在随机换座中....";
    mw.ShuffleText(3) = "正在随机换座中.....";

    net.TableReady = false;
    net.ChatBlink = 0;
    c.st.dispatch.OtherPlayers = 0;
    c.st.dispatch.LoggedIn = 0;
    mw.PrivateCancel = false;

    mw.LayoutBusy = true;
    InitPicIds(c);
    InitDeskLayout(c);
    mw.LayoutBusy = false;

    c.st.dispatch.juNum = 0;
    c.st.dispatch.FirstHand = false;
    mw.HandAnnounced = false;
    c.st.economy.WealthShown = c.st.economy.InGameBuy = false;
    c.st.economy.g_buy_smoke_num = 0;
    c.st.table.MJlp = -1;
    net.LitDiscardImage = -15;

    initMatchData(c);
    InitPrizeChipUI(c);
    sh.G_MatchType = 0;

    ReadCommandLine(c, commandLine);

    sh.G_MatchType = GetMatchType(c, sh.G_MatchID);
    ShowMainFormByMatchType(c);

    ReadGoodsPieces(c);
    InitGoodsPic(c);
    if (!GetAllGoods(c)) {
        c.dialogs().msgBox("请检查青篁大厅配置文件！", kBoxOkOnly, "警告");
        c.End("no goods catalogue", kEndFailed);
    }

    f.Sysmsg(0).clear();
    f.Sysmsg(0).addItem("正在连接服务器...");

    SetTimerBong(c, false);
    net.ProxyDone = true;
    BuildLoginFrame(c);
    // From here on, whatever the client waits for, it goes with its lobby
    // until the server takes its login.
    WatchLobbyWindow(c);

    if (net.ProxyType == 0) {
        SocketConnect(c, net.ServerHost, net.ServerPort);
        SetTimerBong(c, true);
        net.Connecting = true;
        net.ConnectTicks = 0;
    } else if (net.ProxyType == 5) {
        net.Connecting = false;
        ProxyConnect(c);
    }

    if (mw.LobbyMode) {
        f.setCaption(mw.LobbyCaption);
        net.ActionTime = 15;
    } else {
        net.LobbyTitle = "青篁山庄";
    }

    RestoreLobbyWindow(c);

    f.show();

    InitPlayAreaLayout(c);
    InitJadeTask(c);
    WireArrayHandlers(c);

    sh.custom(0).seat = 0;
    c.st.dispatch.ShuffleFast = false;
    mw.OtherExitShown = false;

    // From here on the lobby's messages reach the client; the window's own
    // procedure keeps the window system's close, restore and minimise.
    net.OldWndProc = [&c](uint32_t msg, int32_t wParam, int32_t) { return MainWindowProc(c, msg, wParam); };
    if (!InstallSubwndproc(c, f.Caption())) fault("the main window cannot take the lobby's messages");
}

}  // namespace

int32_t MainWindowProc(Client& c, uint32_t msg, int32_t wParam) {
    constexpr uint32_t WM_CLOSE = 0x10;
    MainForm* f = c.mainForm;
    if (!f) return 0;
    // Queued: the message arrives inside the lobby link's own handler.
    if (msg == WM_CLOSE) {
        QMetaObject::invokeMethod(f, [f] { f->close(); }, Qt::QueuedConnection);
    } else if (msg == WM_SYSCOMMAND && wParam == SC_RESTORE) {
        QMetaObject::invokeMethod(f, [f] { f->setWindowStateCode(0); f->show(); }, Qt::QueuedConnection);
    } else if (msg == WM_SYSCOMMAND && wParam == SC_MINIMIZE) {
        QMetaObject::invokeMethod(f, [f] { f->setWindowStateCode(1); }, Qt::QueuedConnection);
    }
    return 0;
}

void EndAfterFault(Client& c, const std::exception& fault) {
    try {
        RestoreLobbyWindow(c);
    } catch (const RuntimeFault&) {
        // Ending all the same.
    }
    c.End(std::string("fault in an event handler: ") + fault.what(), kEndFailed);
}

void MainForm_Load(Client& c, const QString& commandLine) {
    try {
        startUp(c, commandLine);
    } catch (const ClientEnded&) {
        throw;
    } catch (const std::exception& failure) {
        c.dialogs().msgBox("游戏启动失败！", kBoxOkOnly, kAppTitle);
        // A lobby that has gone meanwhile does not hide why start-up failed.
        if (LobbyWindowStays(c)) RestoreLobbyWindow(c);
        c.End(std::string("start-up failed: ") + failure.what(), kEndFailed);
    }
}

void LayoutByScreen(Client& c) {
    MainForm& f = *c.mainForm;
    auto& sh = c.st.shared;
    const int w = c.screen().widthPx(), h = c.screen().heightPx();
    const double u = kTwipsPerPixel;

    if (h > 768) {
        f.Move(f.Left(), 0, f.Width(), 11940);
        DrawSkin(c);
        f.Pic1.Move(f.Pic1.Left(), 300, f.Pic1.Width(), f.Height() - 420);
    } else {
        f.Move(f.Left(), 0, f.Width(), h * u);
        f.Pic1.Move(f.Pic1.Left(), 0, f.Pic1.Width(), f.Height());
    }
    if (w > 1024) {
        f.Move(0, f.Top(), 15600, f.Height());
        DrawSkin(c);
        f.Pic1.Move(120, f.Pic1.Top(), f.Width() - 240, f.Pic1.Height());
    } else {
        f.Move(0, f.Top(), w * u, f.Height());
        f.Pic1.Move(0, f.Pic1.Top(), f.Width(), f.Pic1.Height());
    }

    const bool full = h >= 768 && w >= 1024;
    sh.XScale = full ? 1.0f : 800.0f / 1024.0f;
    sh.YScale = full ? 1.0f : 600.0f / 768.0f;
    const double X = sh.XScale, Y = sh.YScale;

    if (!full) {
        f.Pic1.setPicture(f.Pic2.Picture());
        f.Pic1.ZOrder(1);
    }
    f.ZhiNan.Move(10 * X, 104 * Y, 77 * X, 77 * Y);
    if (!full) {
        f.Host.Move(6, 192);
        f.Zhuang.Move(45, 192);
        for (int i = 0; i <= 1; ++i) {
            QFont font = f.Sysmsg(i).font();
            font.setPointSizeF(8);
            f.Sysmsg(i).setFont(font);
        }
        f.Time_Img.Move(855 * X, 485 * Y);
        f.Number.Move(914 * X, 490 * Y);
    }
}

void SuspendTurnTime(Client& c) {
    auto& net = c.st.net;
    if (net.ActionTime != 0) c.st.mw.ActionTimeKept = net.ActionTime;
    net.ActionTime = 0;
}

void MainForm_Resize(Client& c) {
    MainForm& f = *c.mainForm;
    if (f.WindowState() == 1) {
        for (QWidget* bubble : speakBoxes()) bubble->hide();
        return;
    }
    // To the front, without staying on top; the other-player-left dialog
    // still waits for its answer in front of it.
    f.QWidget::raise();
    f.activateWindow();
    if (f.frmOtherExit && f.frmOtherExit->isVisible()) f.frmOtherExit->QWidget::raise();
    auto& sh = c.st.shared;
    if (sh.TableHidden) {
        // The turn time in force before F1 (lobby mode or the login reply may
        // have set it), not a fixed 8 seconds.
        auto& mw = c.st.mw;
        c.st.net.ActionTime = mw.ActionTimeKept > 0 ? mw.ActionTimeKept : 8;
        mw.ActionTimeKept = -1;
        sh.TableHidden = false;
    }
    MinimizeLobbyWindow(c);
    c.st.net.TimeoutCount = 0;
    if (c.st.economy.Prop_GameDllState > 0) PropPlugin_FixBuffPos(c);
    if (c.st.dispatch.juNum > 0) {
        for (QWidget* bubble : speakBoxes()) {
            StopSpeakBoxFade(c, bubble);
            bubble->setWindowOpacity(0.0);
            bubble->hide();
            bubble->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        }
    }
    HideExchangeWindow(c);
}

void UnloadMainWindow(Client& c) {
    if (!c.mainForm || c.st.mw.Unloaded) return;
    c.st.mw.Unloaded = true;
    MainForm& f = *c.mainForm;
    RemoveSubwndproc(c);
    if (c.st.net.SoundOn) StopSound(c);
    UnloadSideWindows(c);
    c.st.net.frmReconnect.reset();
    f.rule.reset();
    f.VosSet.reset();
    f.Information.reset();
    UnloadRecordWindows(c);
    for (QWidget* bubble : speakBoxes()) bubble->close();
    f.hide();
    if (c.st.economy.Prop_GameDllState > 0) {
        int16_t flag = 1;
        ExitProp(c, flag);
    }
    ReleasePropPlugin(c);
    c.st.mw.InstanceLock.reset();
}

void MainForm_Unload(Client& c) {
    UnloadMainWindow(c);
    c.End("main window unloaded");
}

}  // namespace lanyu
