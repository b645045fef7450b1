// Leaving the table as the player sees it: the idle table after the lobby's
// leave message, the dialogs that must stay in front, and the last guard of
// the window's events and timers.
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <future>

#include "chat/chat.h"
#include "chat/speak_box.h"
#include "chat/talk_form.h"
#include "client/client.h"
#include "dispatch/dispatch.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "match/match_state.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "support/fake_lobby.h"
#include "table/table_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

class LeaveTableTest : public TableTest {
protected:
    LeaveTableTest() : lobby(uniqueTitle("青篁山庄")), clientTitle(uniqueTitle("澜屿麻将")) {
        InitNetwork(c);
        startUp(1280, 1024);
        c.st.net.LobbyTitle = lobby.title;
        EXPECT_TRUE(InstallSubwndproc(c, clientTitle));
    }

    void lobbySends(uint32_t msg) {
        auto answer = std::async(std::launch::async, [&] { return WindowMessenger().send(clientTitle, msg, 0, 0); });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
        EXPECT_TRUE(answer.get().has_value());
    }

    // Four players with faces, names, coins and levels; a hand's worth of
    // marks, words, dialogs, panels, bubbles and texts on the table.
    void fillTable() {
        MainForm& f = *form;
        auto& sh = c.st.shared;
        for (int i = 0; i <= 3; ++i) {
            sh.custom(i).name = QByteArray("p") + QByteArray::number(i);
            sh.custom(i).seat = static_cast<uint8_t>(1 << i);
            sh.Detail(i).username = QStringLiteral("玩家%1").arg(i);
            sh.Detail(i).vip = 2;
            LoadResGif(c, c.st.net.FacePicIds(i).toInt(), "GIF", f.Tou(i));
            f.Nid(i).setCaption(sh.Detail(i).username);
            f.Cash(i).setCaption("1000");
            f.Level(i).setCaption(QStringLiteral("白银会员"));
            f.lbl_score(i).setCaption("12");
            f.lbl_sort(i).setCaption("3");
            f.OK(i).setVisible(true);
            ShowVipBadge(c, i, 724);
        }
        f.Speak.forEach([](Image& w) { w.setVisible(true); });
        f.Words.setVisible(true);
        f.QR_Image.setVisible(true);
        AddTalkText(c, QStringLiteral("p1说道： 你好"), 40);
        f.Chat.setText(QStringLiteral("再来一局"));
        // Cigarettes cost something and the player owns none: an emptied bet
        // box would offer the purchase panel.
        GoodsItem cigarette;
        cigarette.ItemId = 3;
        cigarette.ItemName = QStringLiteral("香烟");
        cigarette.ItemPrice = 200;
        c.st.match.GoodsTable.push_back(cigarette);
        f.Txt_chip.setText("5");
        f.Pic_buy.setVisible(true);
        f.Pic_matchDetail.setVisible(true);
        f.Pic_sortDetail.setVisible(true);
        f.ImgOpenMatchBtn.setVisible(true);
        f.lbl_matchtime.setCaption("12:00");
        f.lbl_matchtime.setVisible(true);
        f.lbwealth.setCaption("20");
        f.lbwealth.setVisible(true);
        f.Imgwealth.setVisible(true);
        RuleWindow(c).show();
        ToggleExitDialog(c, ExitDialogOpener::TableButton);
        SetOtherExitText(c, QStringLiteral("玩家p1退出了游戏！游戏结束！"));
        ShowOtherExitDialog(c);
        c.st.chat.SpeakBoxes[1] = std::make_unique<SpeakBoxForm>(c);
        c.st.chat.SpeakBoxes[1]->show();
        LoadAnNiuPicture(c, 2, 6);
        QFile history(c.folders().writableFile("info.qr"));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write("[juNum:1]\n");
    }

    FakeLobby lobby;
    QString clientTitle;
};

// Nothing of the last table stays after the lobby's leave (0x400); a second
// return to idle finds nothing more to do.
TEST_F(LeaveTableTest, TheLobbysLeaveReturnsTheTableToIdle) {
    MainForm& f = *form;
    fillTable();
    Image startPicture{&f.Pic1};
    LoadResGif(c, c.st.net.PicIdTable1(4).toInt(), "GIF", startPicture);
    startPicture.setVisible(false);

    for (int round = 1; round <= 2; ++round) {
        lobbySends(kLobbyIdle);
        SCOPED_TRACE(round);
        for (int i = 0; i <= 3; ++i) {
            EXPECT_TRUE(f.Tou(i).Picture().isNull()) << i;
            for (ControlArray<Label>* a : {&f.Nid, &f.Cash, &f.Level, &f.lbl_score, &f.lbl_sort})
                EXPECT_TRUE((*a)(i).Caption().isEmpty()) << i;
            EXPECT_FALSE(f.OK(i).Visible()) << i;
            EXPECT_FALSE(f.img_vip(i).Visible()) << i;
            EXPECT_TRUE(c.st.shared.custom(i).name.isEmpty()) << i;
            EXPECT_EQ(c.st.shared.custom(i).seat, 0) << i;
        }
        f.Speak.forEach([](Image& w) { EXPECT_FALSE(w.Visible()); });
        EXPECT_FALSE(f.Words.Visible());
        EXPECT_FALSE(f.QR_Image.Visible());
        EXPECT_EQ(TalkText1(c).count(), 0);
        EXPECT_TRUE(f.Chat.text().isEmpty());
        EXPECT_FALSE(f.Pic_buy.Visible());
        EXPECT_FALSE(f.Pic_matchDetail.Visible());
        EXPECT_FALSE(f.Pic_sortDetail.Visible());
        EXPECT_FALSE(f.ImgOpenMatchBtn.Visible());
        EXPECT_FALSE(f.ImgOpenMatchBtn.Enabled());
        EXPECT_FALSE(f.lbl_matchtime.Visible());
        EXPECT_TRUE(f.lbl_matchtime.Caption().isEmpty());
        EXPECT_FALSE(f.lbwealth.Visible());
        EXPECT_EQ(f.lbwealth.Caption(), "0");
        EXPECT_FALSE(f.Imgwealth.Visible());
        EXPECT_FALSE(RuleWindow(c).isVisible());
        EXPECT_FALSE(f.frmExit) << "the exit dialog is unloaded";
        EXPECT_FALSE(f.frmOtherExit) << "the other-player-left dialog is unloaded";
        for (const auto& box : c.st.chat.SpeakBoxes) EXPECT_FALSE(box);
        EXPECT_EQ(f.AnNiu(2).Picture(), startPicture.Picture()) << "the start button as at start-up";
        EXPECT_EQ(f.WindowState(), 1) << "minimised";
        EXPECT_FALSE(QFile::exists(c.folders().writableFile("info.qr")));
    }
}

// The other-player-left dialog waits in front of the table, also after the
// main window was minimised and restored; the message window opened by its
// button or by Alt then C stays in front too.
TEST_F(LeaveTableTest, DialogsThatWaitStayInFront) {
    MainForm& f = *form;
    f.show();
    SetOtherExitText(c, QStringLiteral("有用户退出，请退出重新开始游戏!"));
    ShowOtherExitDialog(c);
    ASSERT_TRUE(f.frmOtherExit);
    f.setWindowStateCode(1);
    f.setWindowStateCode(0);
    EXPECT_TRUE(f.frmOtherExit->isVisible());
    EXPECT_TRUE(f.frmOtherExit->windowFlags() & Qt::WindowStaysOnTopHint);

    AnNiu_Click(c, 1);
    EXPECT_TRUE(Talk(c).isVisible());
    EXPECT_TRUE(Talk(c).windowFlags() & Qt::WindowStaysOnTopHint);
    HideTalk(c);
    SetTopMost(&Talk(c), false);
    Pic1_KeyDown(c, 18, 0);
    Pic1_KeyDown(c, 67, 0);
    EXPECT_TRUE(Talk(c).isVisible());
    EXPECT_TRUE(Talk(c).windowFlags() & Qt::WindowStaysOnTopHint);
}

// Every command 16 puts the exit dialog's question back, so an open dialog
// shows no stale notice.
TEST_F(LeaveTableTest, ContinueCommandsResetTheExitNotices) {
    c.st.dispatch.AniPlaying = true;
    ToggleExitDialog(c, ExitDialogOpener::TableButton);
    ASSERT_TRUE(form->frmExit);
    ASSERT_TRUE(form->frmExit->Image_exit3.Visible());
    c.st.shared.Msg = Frame{};
    c.st.shared.Msg[3] = 16;
    c.st.shared.Msg[15] = 2;  // kind 2: a new game
    c.st.shared.info = DecodeHeader(c.st.shared.Msg);
    MsgProcess(c, c.st.shared.info);
    EXPECT_TRUE(form->frmExit->Image_exit1.Visible());
    EXPECT_FALSE(form->frmExit->Image_exit3.Visible());
    EXPECT_TRUE(form->frmExit->isVisible()) << "the dialog stays open";
}

// A fault that no handler catches, in a timer or in a mouse handler the
// window system runs, gives the lobby its window back and ends the client.
TEST_F(LeaveTableTest, AFaultInAnEventOrTimerEndsTheClientWithTheLobbyRestored) {
    auto restores = [this] {
        int n = 0;
        for (const WindowMessage& m : lobby.received()) n += m.msg == WM_SYSCOMMAND && m.wParam == SC_RESTORE;
        return n;
    };
    Timer faulty(c.clock(), 50, [] { fault("a timer's fault"); });
    faulty.setEnabled(true);
    try {
        clock().advance(50);
        ADD_FAILURE() << "the fault went unnoticed";
    } catch (const ClientEnded& e) {
        EXPECT_NE(std::string(e.what()).find("a timer's fault"), std::string::npos);
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(restores(), 1);
    faulty.setEnabled(false);

    // A hand whose last tile lies past the hand's end: the hover handler of
    // the tile under the mouse faults.
    MainForm& f = *form;
    f.show();
    WireArrayHandlers(c);
    Image& tile = f.MJ_Image(0);
    tile.Stretch = true;
    tile.setVisible(true);
    tile.Move(100, 600, 40, 60);
    tile.ZOrder(0);
    ASSERT_GT(tile.Width(), 0);
    ASSERT_EQ(f.Pic1.itemAt(tile.Left() + 1, tile.Top() + 1), &tile);
    auto& own = c.st.shared.custom(0);
    own.HandTop = 600;
    own.First = 10;
    own.sum = 10;
    c.st.shared.AnNiuOn(2) = true;
    const QPointF at(tile.Left() + tile.Width() / 2, tile.Top() + tile.Height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, f.Pic1.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_THROW(QApplication::sendEvent(&f.Pic1, &move), ClientEnded);
    EXPECT_EQ(restores(), 2);
}

}  // namespace
}  // namespace lanyu::test
