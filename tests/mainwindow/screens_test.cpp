// Pictures of the main window and its small windows after start-up, written
// to <build>/screens/ so that the layout can be judged by eye.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "platform/gbk.h"
#include "support/client_fixture.h"
#include "support/fake_lobby.h"
#include "table/table.h"
#include "shared/pictures.h"

namespace lanyu::test {
namespace {

QString screensDir() {
    const QString dir = QStringLiteral(LANYU_BINARY_DIR) + "/screens";
    QDir().mkpath(dir);
    return dir;
}

class ScreensTest : public ClientTest, public testing::WithParamInterface<QSize> {
protected:
    void startUp(MainForm& form) {
        auto& screen = dynamic_cast<FixedScreen&>(c.screen());
        screen.w = GetParam().width();
        screen.h = GetParam().height();
        QDir().mkpath(c.folders().program + "/goods/site1");
        QFile cat(c.folders().program + "/goods/site1/iteminfo.xml");
        ASSERT_TRUE(cat.open(QIODevice::WriteOnly));
        cat.write("<items><download res=\"http://127.0.0.1/res/\"/></items>");
        cat.close();
        QFile rules(c.folders().program + "/rule.ini");
        ASSERT_TRUE(rules.open(QIODevice::WriteOnly));
        rules.write(toGbk("一、本游戏使用一百三十六张牌。\r\n二、可以吃、碰、杠，风蛋亮出如杠。\r\n"
                          "三、听牌后翻宝牌，摸到宝牌即和。\r\n"));
        rules.close();

        const QString line = QStringList{"zhang3", "k", "127.0.0.1", "6000", "东区", "9", "", "0", "", "",
                                         "1", lobby.title, uniqueTitle("澜屿麻将"), "0", "0", "1", "goods"}
                                 .join('$') +
                             "$";
        MainForm_Load(c, line);
        ASSERT_TRUE(form.isVisible());
        // What the lobby's first "connect" does to the table: the empty walls.
        SetInit(c);
        InitDesk(c);
        OperInit2(c);
        // A new hand's walls, and four players in the seat panels.
        BuildWall(c);
        const char* names[] = {"zhang3", "青竹客", "li4", "wang5"};
        for (int i = 0; i < 4; ++i) {
            for (auto* labels : {&form.Nid, &form.Cash, &form.Level}) {
                if (!labels->exists(i)) continue;
                Label& l = (*labels)(i);
                l.setCaption(labels == &form.Nid ? QString::fromUtf8(names[i])
                             : labels == &form.Cash ? QString::number(1000 * (i + 1))
                                                    : QString("白银会员"));
                l.setVisible(true);
            }
            if (!form.Tou.exists(i)) continue;
            LoadResGif(c, c.st.net.FacePicIds(i).toInt(), "GIF", form.Tou(i));
            form.Tou(i).setVisible(true);
        }
    }

    static QString sizeName() { return QString("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }

    FakeLobby lobby{uniqueTitle("lobby")};
};

TEST_P(ScreensTest, MainWindowAfterStartUp) {
    MainForm form(c);
    startUp(form);
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(int(form.Width() / 15), int(form.Height() / 15)));
    EXPECT_TRUE(shot.save(screensDir() + "/main-" + sizeName() + ".png"));

    RuleWindow(c).show();
    EXPECT_TRUE(RuleWindow(c).grab().save(screensDir() + "/rule-" + sizeName() + ".png"));
    VosSet(c).show();
    EXPECT_TRUE(VosSet(c).grab().save(screensDir() + "/vosset-" + sizeName() + ".png"));

    PlayerDetail& d = c.st.shared.Detail(1);
    d.username = "青竹客";
    d.sex = 1;
    d.location = "东区";
    d.points = 1280;
    d.member_level = 3;
    d.login_count = 42;
    Tou_MouseMove(c, 1);
    ASSERT_TRUE(form.Information);
    EXPECT_TRUE(form.Information->grab().save(screensDir() + "/card-" + sizeName() + ".png"));
}

TEST_P(ScreensTest, EntryPassAndSystemMessages) {
    MainForm form(c);
    startUp(form);
    AddSysMsg(c, QStringLiteral("您获得了500金币的比赛奖励"));
    AddSysMsg(c, QStringLiteral("恭喜您获得参赛证一张"));
    Frame f{};
    f[3] = 86;
    f[16] = 4;  // goods 4, the entry pass: one now
    f[18] = 1;
    MatchMsgDecode(c, f);
    ASSERT_TRUE(EntryPassShown(c));
    QCoreApplication::processEvents();  // the message lists lay their new lines out
    EXPECT_TRUE(form.grab().toImage().save(screensDir() + "/entrypass-" + sizeName() + ".png"));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreensTest, testing::Values(QSize(1280, 1024), QSize(800, 600)));

}  // namespace
}  // namespace lanyu::test
