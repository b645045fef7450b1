// Pictures of the main window and its small windows after start-up, written
// to <build>/screens/ so that the layout can be judged by eye.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>

#include <QPainter>

#include "chat/biaoqing_form.h"
#include "chat/chat.h"
#include "chat/huifu_form.h"
#include "chat/speak_box.h"
#include "chat/talk_form.h"
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "platform/gbk.h"
#include "support/client_fixture.h"
#include "support/fake_lobby.h"
#include "table/table.h"
#include "transport/transport.h"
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
        cat.write("<items/>");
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

// Chat at the table: a phrase in a bubble beside every seat, emoticons over
// two seats, lines in the message strip; the message, phrase and emoticon
// windows on their own.
TEST_P(ScreensTest, ChatWindowsAndBubbles) {
    QFile ini(c.folders().program + "/chat.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(toGbk("[Phrase1]\r\nnum=6\r\n1=大家好，很高兴见到各位！\r\n2=快点吧，我等得花儿都谢了\r\n"
                    "3=不要走，决战到天亮\r\n4=你的牌打得也太好了\r\n5=又断线了，网络怎么这么差\r\n"
                    "6=和你合作真是太愉快了\r\n[Phrase2]\r\nnum=2\r\n1=再见了，我会想念大家的\r\n2=下次再玩\r\n"));
    ini.close();
    MainForm form(c);
    startUp(form);
    auto& sh = c.st.shared;
    const char* names[] = {"zhang3", "青竹客", "li4", "wang5"};
    for (int side = 0; side <= 3; ++side) {
        sh.custom(side).seat = uint8_t(1 << ((4 - side) % 4));
        sh.custom(side).name = names[side];
        sh.Detail(side).username = QString::fromUtf8(names[side]);
    }
    sh.OnTable = true;
    // Lines and emoticons as the server relays them.
    auto incoming = [&](int side, int sort, int number, const QString& text) {
        Frame f{};
        f[3] = 19;
        f[6] = sh.custom(side).seat;
        f[9] = uint8_t(sort);
        f[15] = uint8_t(number);
        const QByteArray bytes = toGbk(text);
        std::copy(bytes.begin(), bytes.end(), f.begin() + 16);
        std::copy(names[side], names[side] + strlen(names[side]), f.begin() + 217);
        sh.Msg = f;
        sh.info = DecodeHeader(f);
        GetMsgChat(c);
    };
    incoming(1, 0, 0, QString::fromUtf8("青竹客说道： 今天手气不错"));
    incoming(2, 3, 5, {});
    incoming(3, 3, 12, {});
    for (int side = 0; side <= 3; ++side)
        incoming(side, 2, side + 1, QString::fromUtf8(names[side]) + QString::fromUtf8("说道： ..."));

    // The table with each bubble drawn where it stands on the screen.
    QCoreApplication::processEvents();  // the lists lay their lines out
    QImage shot = form.grab().toImage();
    {
        QPainter p(&shot);
        for (int side = 0; side <= 3; ++side) {
            SpeakBoxForm* b = SpeakBoxOf(c, side);
            ASSERT_NE(b, nullptr);
            const QPoint at(int((b->Left() - form.Left()) / 15), int((b->Top() - form.Top()) / 15));
            EXPECT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(QRect(at, b->size())))
                << "bubble " << side << " lies inside the window";
            p.save();
            p.setClipRegion(b->mask().translated(at));
            p.drawImage(at, b->grab().toImage());
            p.restore();
        }
    }
    EXPECT_TRUE(shot.save(screensDir() + "/chat-bubbles-" + sizeName() + ".png"));

    Lbchat_Click(c);
    EXPECT_TRUE(Talk(c).grab().save(screensDir() + "/chat-talk-" + sizeName() + ".png"));
    imgword2_Click(c);
    EXPECT_TRUE(huifu(c).grab().save(screensDir() + "/chat-phrases-" + sizeName() + ".png"));
    imgword1_Click(c);
    EXPECT_TRUE(frmBiaoqing(c).grab().save(screensDir() + "/chat-emoticons-" + sizeName() + ".png"));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreensTest, testing::Values(QSize(1280, 1024), QSize(800, 600)));

}  // namespace
}  // namespace lanyu::test
