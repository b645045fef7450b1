// Start-up, the layout by screen size, and the ends of a start-up that cannot go on.
#include <QDir>
#include <QFile>
#include <QLockFile>

#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/client_fixture.h"
#include "support/fake_lobby.h"

namespace lanyu::test {
namespace {

// Each test builds the main form over the client c and drives start-up or layout through free
// functions.
class StartupTest : public ClientTest {
protected:
    StartupTest() : form(c) {}

    // The screen is taken as a FixedScreen, and its size is set before each layout; the cast
    // throws if it is another type.
    void setScreen(int w, int h) {
        auto& s = dynamic_cast<FixedScreen&>(c.screen());
        s.w = w;
        s.h = h;
    }

    // A player's line in lobby mode with a lobby title of its own, no
    // connection (proxy type 9) and the goods catalogue under "goods".
    QString lobbyLine(const QString& lobbyTitle, const QString& caption, const QString& proxyType = "9") {
        // Seventeen fields joined by '$' with a trailing '$'. Field 4 is the port, 6 the proxy
        // type, 11 the lobby-mode flag "1", 12 the lobby title, 13 the caption, 16 the site number
        // and 17 the catalogue folder.
        return QStringList{"zhang3", "k3y", "127.0.0.1", "6000", "东区", proxyType, "", "0", "", "",
                           "1", lobbyTitle, caption, "0", "0", "1", "goods"}
                   .join('$') +
               "$";
    }

    // The catalogue is written where the tests' start-ups read it, under goods/site1; the default
    // holds only a download element.
    void writeCatalogue(const QByteArray& xml = "<items><download res=\"http://127.0.0.1/res/\"/></items>") {
        const QString dir = c.folders().program + "/goods/site1";
        QDir().mkpath(dir);
        QFile f(dir + "/iteminfo.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }

    // Runs start-up; the text of the end when it ended (its exit code in
    // endCode), empty otherwise.
    std::string load(const QString& line) {
        // ClientEnded carries both the text of the end and its exit code. Any other exception
        // passes through to the test.
        try {
            MainForm_Load(c, line);
        } catch (const ClientEnded& e) {
            endCode = e.code;
            return e.what();
        }
        return {};
    }
    int endCode = -1;

    MainForm form;
};

// Window sizes are 15 units per pixel. 1280 by 1024 gives 15600 by 11940 (1040 by 796 pixels) with
// the frame, so Pic1 sits 120 in and 300 down. Screens narrower than 1280 get no frame. At 1280 by
// 720 the frame keeps its sides but Pic1 starts at top 0. The 720-high and 800-wide screens scale
// by 0.78125, for example ZhiNan's left at 10 * 0.78125 = 7.8125.
TEST_F(StartupTest, WindowAndTableFollowTheScreenSize) {
    struct Case {
        int w, h;
        double left, top, width, height;              // the window, twips
        double picLeft, picTop, picWidth, picHeight;  // Pic1
        float scale;
        bool skin;  // the frame is drawn
    };
    const Case cases[] = {
        {1280, 1024, 0, 0, 15600, 11940, 120, 300, 15360, 11520, 1.0f, true},
        {1024, 768, 0, 0, 15360, 11520, 0, 0, 15360, 11520, 1.0f, false},
        {1280, 720, 0, 0, 15600, 10800, 120, 0, 15360, 10800, 0.78125f, true},
        {800, 600, 0, 0, 12000, 9000, 0, 0, 12000, 9000, 0.78125f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
        setScreen(k.w, k.h);
        // The surface picture is cleared before each layout, so the frame check sees only what
        // this layout drew.
        form.setSurfacePicture(QImage());
        LayoutByScreen(c);
        EXPECT_EQ(form.Left(), k.left);
        EXPECT_EQ(form.Top(), k.top);
        EXPECT_EQ(form.Width(), k.width);
        EXPECT_EQ(form.Height(), k.height);
        EXPECT_EQ(form.Pic1.Left(), k.picLeft);
        EXPECT_EQ(form.Pic1.Top(), k.picTop);
        EXPECT_EQ(form.Pic1.Width(), k.picWidth);
        EXPECT_EQ(form.Pic1.Height(), k.picHeight);
        EXPECT_EQ(c.st.shared.XScale, k.scale);
        EXPECT_EQ(c.st.shared.YScale, k.scale);
        EXPECT_EQ(!form.surfacePicture().isNull(), k.skin);
        EXPECT_EQ(form.ZhiNan.Left(), 10 * double(k.scale));
        EXPECT_EQ(form.ZhiNan.Top(), 104 * double(k.scale));
        EXPECT_EQ(form.ZhiNan.Width(), 77 * double(k.scale));
    }
}

TEST_F(StartupTest, SmallScreenMovesTheClockAndTheDealerMarks) {
    setScreen(800, 600);
    LayoutByScreen(c);
    EXPECT_DOUBLE_EQ(form.Time_Img.Left(), 667.96875);
    EXPECT_DOUBLE_EQ(form.Time_Img.Top(), 378.90625);
    EXPECT_DOUBLE_EQ(form.Number.Left(), 714.0625);
    EXPECT_DOUBLE_EQ(form.Number.Top(), 382.8125);
    EXPECT_EQ(form.Host.Left(), 6);
    EXPECT_EQ(form.Zhuang.Left(), 45);
    EXPECT_EQ(form.Zhuang.Top(), 192);
    EXPECT_EQ(form.Sysmsg(0).font().pointSizeF(), 8);
    // The small table picture takes the place of the large one.
    EXPECT_EQ(form.Pic1.Picture().size(), QSize(800, 600));
}

// A second layout of the same screen must add no items to the frame or the table and keep the
// close button's pixel place.
TEST_F(StartupTest, LayingOutTwiceChangesNothing) {
    setScreen(1280, 1024);
    LayoutByScreen(c);
    const size_t frameItems = form.items().size(), tableItems = form.Pic1.items().size();
    const QRect closeAt = form.toPixels(form.ImgClose(0).Left(), form.ImgClose(0).Top(), 1, 1).toRect();
    LayoutByScreen(c);
    EXPECT_EQ(form.items().size(), frameItems);
    EXPECT_EQ(form.Pic1.items().size(), tableItems);
    EXPECT_EQ(form.toPixels(form.ImgClose(0).Left(), form.ImgClose(0).Top(), 1, 1).toRect(), closeAt);
    EXPECT_EQ(form.Height(), 11940);
}

// An empty line ends start-up with the lobby message, not the general failure message.
TEST_F(StartupTest, EmptyCommandLineAsksForTheLobby) {
    EXPECT_FALSE(load("").empty());
    EXPECT_TRUE(dialogs().saw("本游戏需从游戏大厅中启动！"));
    EXPECT_FALSE(dialogs().saw("游戏启动失败！"));
}

// The test holds the instance lock itself, so start-up ends as "another client runs" with
// kEndFailed. It shows exactly one warning and never shows the form.
TEST_F(StartupTest, SecondClientWarnsAndEnds) {
    QDir().mkpath(c.folders().runtime);
    QLockFile running(c.folders().runtime + "/lanyu-mahjong.lock");
    ASSERT_TRUE(running.tryLock(0));
    EXPECT_EQ(load(lobbyLine("x", "y")), "another client runs");
    EXPECT_EQ(endCode, kEndFailed);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, " 澜屿麻将游戏已经运行！");
    EXPECT_EQ(dialogs().shown[0].title, "警告");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(StartupTest, UnwritableInstanceLockIsAFailureNotASecondClient) {
    // The runtime folder is an ordinary file: no lock can be made there.
    QFile blocker(c.folders().runtime = c.folders().program + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(load(lobbyLine("x", "y")).empty());
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, "游戏启动失败！");
}

// One message for the player, the reason in the end's line, and the code of
// a failure.
TEST_F(StartupTest, FaultsDuringStartUpEndWithOneMessage) {
    writeCatalogue();
    struct Case { QString line; const char* reason; };
    const Case cases[] = {
        {"a$b$c$", "command line has fewer than fifteen fields"},
        {"zhang3$k$h$abc$p$0$$0$$$1$t$c$0$0$1$goods$", "command line field 4 is not a port"},
        {"zhang3$k$h$6000$p$0$$0$$$1$t$c$0$0$x$goods$", "command line site number is not a whole number"},
        {"张三$k$h$6000$p$0$$0$$$1$t$c$0$0$1$goods$", "account has a double-byte character"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reason);
        dialogs().shown.clear();
        EXPECT_EQ(load(k.line), std::string("start-up failed: ") + k.reason);
        EXPECT_EQ(endCode, kEndFailed);
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].text, "游戏启动失败！");
        // The lock taken by this case is released, so the next case does not end as a second
        // client.
        c.st.mw.InstanceLock.reset();
    }
}

TEST_F(StartupTest, MissingGoodsCatalogueWarnsAndEnds) {
    // A null array writes nothing, which leaves the catalogue missing. Text that is not XML and a
    // catalogue without a download element give the same goods warning.
    for (const QByteArray& xml : {QByteArray(), QByteArray("not xml"), QByteArray("<items><item n=\"0\"/></items>")}) {
        dialogs().shown.clear();
        if (!xml.isNull()) writeCatalogue(xml);
        EXPECT_FALSE(load(lobbyLine("x", "y")).empty());
        EXPECT_TRUE(dialogs().saw("请检查青篁大厅配置文件！"));
        c.st.mw.InstanceLock.reset();
    }
    // A catalogue that breaks off is a failed start-up.
    dialogs().shown.clear();
    writeCatalogue("<items><download res=\"http://h/\"/><item n=\"2\"/></items>");
    EXPECT_FALSE(load(lobbyLine("x", "y")).empty());
    EXPECT_TRUE(dialogs().saw("游戏启动失败！"));
}

// Field 11 is switched from "1" to "0", which takes the line out of lobby mode.
TEST_F(StartupTest, WithoutTheLobbyWindowTheClientEnds) {
    writeCatalogue();
    // Outside lobby mode the lobby is always the hall's own window, whatever
    // field 12 says; none runs here.
    QString line = lobbyLine(uniqueTitle("lobby"), "c");
    line.replace("$0$$$1$", "$0$$$0$");  // field 11: not lobby mode
    EXPECT_FALSE(load(line).empty());
    // The lobby title falls back to the hall's own and the turn time is 8. The client ends without
    // any dialog and the form stays hidden.
    EXPECT_EQ(c.st.net.LobbyTitle, "青篁山庄");
    EXPECT_EQ(c.st.net.ActionTime, 8);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_FALSE(form.isVisible());
}

// A fake lobby window with a unique title stands in the line, and an empty result means start-up
// did not end. The turn time is then 15 and one status line shows.
TEST_F(StartupTest, StartsUpAndTakesTheLobbysMessages) {
    writeCatalogue();
    FakeLobby lobby(uniqueTitle("lobby"));
    ASSERT_TRUE(lobby.isOpen());
    const QString caption = uniqueTitle("澜屿麻将");
    EXPECT_EQ(load(lobbyLine(lobby.title, caption)), "");
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Caption(), caption);
    EXPECT_EQ(c.st.net.ActionTime, 15);
    EXPECT_EQ(c.st.shared.G_MatchType, 1);
    EXPECT_EQ(c.st.mw.ShuffleText(3), "正在随机换座中.....");
    EXPECT_EQ(form.Sysmsg(0).count(), 1);
    EXPECT_EQ(form.Sysmsg(0).item(0)->text(), "正在连接服务器...");
    // An ordinary table: coins and level show, the match labels stay out of
    // the way of the avatars' cards.
    for (int side = 0; side <= 3; ++side) {
        EXPECT_TRUE(form.Cash(side).Visible());
        EXPECT_FALSE(form.lbl_score(side).Visible());
        EXPECT_FALSE(form.lbl_sort(side).Visible());
        const Image& tou = form.Tou(side);
        // Each avatar must be the item found at its own corner, so no score or rank label lies
        // over it.
        EXPECT_EQ(form.Pic1.itemAt(tou.Left() + 2, tou.Top() + 2), &tou) << side;
    }
    EXPECT_TRUE(FindWindowByTitle(caption));
    // The lobby was given back its window.
    ASSERT_TRUE(lobby.waitForCount(1));
    EXPECT_EQ(lobby.received()[0].msg, WM_SYSCOMMAND);
    EXPECT_EQ(lobby.received()[0].wParam, SC_RESTORE);
}

// SuspendTurnTime zeroes ActionTime. MainForm_Resize on a hidden table then brings back the
// earlier value and clears TableHidden: 15, 6 and 8 each return as they were.
TEST_F(StartupTest, RestoringAfterF1GivesBackTheTurnTimeInForce) {
    struct Case { int16_t before; int16_t expect; };
    for (Case k : {Case{15, 15}, Case{6, 6}, Case{8, 8}}) {
        c.st.net.ActionTime = k.before;
        SuspendTurnTime(c);
        c.st.shared.TableHidden = true;
        EXPECT_EQ(c.st.net.ActionTime, 0);
        MainForm_Resize(c);
        EXPECT_EQ(c.st.net.ActionTime, k.expect);
        EXPECT_FALSE(c.st.shared.TableHidden);
    }
    // Hidden without the turn time taken away: the fixed 8 seconds.
    c.st.net.ActionTime = 0;
    c.st.shared.TableHidden = true;
    MainForm_Resize(c);
    EXPECT_EQ(c.st.net.ActionTime, 8);
}

// Unloading ends the client by throwing, hides the form and removes its window. It also lets the
// lock go, so a new lock on the same file succeeds at once.
TEST_F(StartupTest, UnloadingEndsTheClientAndLetsTheLockGo) {
    writeCatalogue();
    FakeLobby lobby(uniqueTitle("lobby"));
    const QString caption = uniqueTitle("澜屿麻将");
    ASSERT_EQ(load(lobbyLine(lobby.title, caption)), "");
    EXPECT_THROW(MainForm_Unload(c), ClientEnded);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(FindWindowByTitle(caption));
    QLockFile next(c.folders().runtime + "/lanyu-mahjong.lock");
    EXPECT_TRUE(next.tryLock(0));
}

}  // namespace
}  // namespace lanyu::test
