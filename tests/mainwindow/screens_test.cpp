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
#include "actions/actions.h"
#include "dispatch/dispatch.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"
#include "economy/economy.h"
#include "economy/goods_shop.h"
#include "economy/jade_exchange.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_list_panel.h"
#include "match/match_state.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "platform/gbk.h"
#include "platform/number_rules.h"
#include "support/client_fixture.h"
#include "support/fake_lobby.h"
#include "support/hand_frames.h"
#include "dispatch/dispatch.h"
#include "transport/transport.h"
#include "table/table.h"
#include "transport/transport.h"
#include "shared/pictures.h"

namespace lanyu::test {
namespace {

// Returns <LANYU_BINARY_DIR>/screens and creates it on every call. mkpath also succeeds when the
// folder already exists, so each test can call this before saving.
QString screensDir() {
    const QString dir = QStringLiteral(LANYU_BINARY_DIR) + "/screens";
    QDir().mkpath(dir);
    return dir;
}

// Parameterized by screen size in pixels: every TEST_P below runs once for each QSize given to
// INSTANTIATE_TEST_SUITE_P, and the size also names the saved pictures.
class ScreensTest : public ClientTest, public testing::WithParamInterface<QSize> {
protected:
    // Brings the form up as a start-up would. The fixture's screen takes the test's size, a goods
    // catalogue and rule.ini are written under the program folder, and MainForm_Load runs on a
    // start-up line. The table then gets empty walls, a new hand's walls and four players. Each
    // test calls this right after building its MainForm.
    void startUp(MainForm& form) {
        // A reference dynamic_cast throws std::bad_cast unless the fixture's screen is a
        // FixedScreen, the only kind whose size is set here.
        auto& screen = dynamic_cast<FixedScreen&>(c.screen());
        screen.w = GetParam().width();
        screen.h = GetParam().height();
        // A catalogue with a single download element is put under goods/site1 before the load.
        QDir().mkpath(c.folders().program + "/goods/site1");
        QFile cat(c.folders().program + "/goods/site1/iteminfo.xml");
        ASSERT_TRUE(cat.open(QIODevice::WriteOnly));
        cat.write("<items><download res=\"http://127.0.0.1/res/\"/></items>");
        cat.close();
        QFile rules(c.folders().program + "/rule.ini");
        ASSERT_TRUE(rules.open(QIODevice::WriteOnly));
        // The rules text is stored GBK-encoded as three CRLF-terminated lines.
        rules.write(toGbk("一、本游戏使用一百三十六张牌。\r\n二、可以吃、碰、杠，风蛋亮出如杠。\r\n"
                          "三、听牌后翻宝牌，摸到宝牌即和。\r\n"));
        rules.close();

        // Seventeen fields are joined with '$' and one more '$' is appended, so fields a, b, c
        // would give "a$b$c$". The fake lobby's title is one of the fields.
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
            // A label array may lack an element for a seat; exists(i) lets that seat be skipped
            // instead of indexed.
            for (auto* labels : {&form.Nid, &form.Cash, &form.Level}) {
                if (!labels->exists(i)) continue;
                Label& l = (*labels)(i);
                // Nid shows the seat's name and Cash shows 1000 times (seat + 1), so seat 2 shows
                // 3000. Level shows one fixed member level for every seat.
                l.setCaption(labels == &form.Nid ? QString::fromUtf8(names[i])
                             : labels == &form.Cash ? QString::number(1000 * (i + 1))
                                                    : QString("白银会员"));
                l.setVisible(true);
            }
            // With no avatar control for the seat, the picture load is skipped.
            if (!form.Tou.exists(i)) continue;
            // The avatar's picture id is the seat's FacePicIds entry read as an integer.
            LoadResGif(c, c.st.net.FacePicIds(i).toInt(), "GIF", form.Tou(i));
            form.Tou(i).setVisible(true);
        }
    }

    // QSize(800, 600) gives "800x600", which ends every file name this suite saves, so the two
    // sizes never overwrite each other's pictures.
    static QString sizeName() { return QString("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }

    // Built as a member before the test body runs; its title is one of the start-up line's fields.
    FakeLobby lobby{uniqueTitle("lobby")};
};

TEST_P(ScreensTest, MainWindowAfterStartUp) {
    MainForm form(c);
    startUp(form);
    const QImage shot = form.grab().toImage();
    // The grab is in pixels and the form's size is in units of fifteen to the pixel, so a form
    // 19200 wide must give a picture 1280 wide.
    EXPECT_EQ(shot.size(), QSize(int(form.Width() / 15), int(form.Height() / 15)));
    EXPECT_TRUE(shot.save(screensDir() + "/main-" + sizeName() + ".png"));

    RuleWindow(c).show();
    EXPECT_TRUE(RuleWindow(c).grab().save(screensDir() + "/rule-" + sizeName() + ".png"));
    VosSet(c).show();
    EXPECT_TRUE(VosSet(c).grab().save(screensDir() + "/vosset-" + sizeName() + ".png"));

    // Side 1 gets details so that hovering its avatar opens a card to grab; with an empty username
    // no card would show.
    PlayerDetail& d = c.st.shared.Detail(1);
    d.username = "青竹客";
    d.sex = 1;
    d.location = "东区";
    d.points = 1280;
    d.member_level = 3;
    d.login_count = 42;
    Tou_MouseMove(c, 1);
    // The ASSERT stops the test before the card pointer is dereferenced if no card was made.
    ASSERT_TRUE(form.Information);
    EXPECT_TRUE(form.Information->grab().save(screensDir() + "/card-" + sizeName() + ".png"));
}

// Where a windowed control and a windowless item lie in the main window, in pixels.
QRect windowRect(const QWidget& w, const QWidget& form) { return QRect(w.mapTo(&form, QPoint(0, 0)), w.size()); }
// Converts the item's Left, Top, Width and Height from its container's units to pixels with
// toPixels. It then shifts the result by the container widget's offset inside form.
QRect windowRect(const Item& it, const QWidget& form) {
    const QRect inside = it.container()->toPixels(it.Left(), it.Top(), it.Width(), it.Height()).toRect();
    return inside.translated(it.container()->widget()->mapTo(&form, QPoint(0, 0)));
}

// Every visible control of the strip, its panels and the awards lies inside
// the window, and inside the panel that holds it.
void expectInside(const Item& item, const QRect& within, const char* what) {
    // Measured against the item's top-level window, so the within rectangle passed in must be in
    // that window's pixels too.
    const QRect at = windowRect(item, *item.container()->widget()->window());
    EXPECT_TRUE(within.contains(at)) << what << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                     << at.height();
}

// Checks that the economy strip Pic_prize lies inside the form. It then checks that six strip
// controls, the bet box and the twelve pool digits Lb_prize(0) to Lb_prize(11) lie inside the
// strip.
void expectStripInside(MainForm& form) {
    const QRect window = form.rect();
    const QRect strip = windowRect(form.Pic_prize, form);
    EXPECT_TRUE(window.contains(strip)) << "the strip";
    for (const Item* it : std::initializer_list<const Item*>{&form.Img_add_bt, &form.Img_reduce_bt, &form.Img_chip_bt,
                                                             &form.Img_buy_bt, &form.Img_yan, &form.Lb_mysmoke})
        expectInside(*it, strip, "a control of the strip");
    // Txt_chip is a widget, so the QWidget overload of windowRect measures it.
    EXPECT_TRUE(strip.contains(windowRect(form.Txt_chip, form))) << "the bet box";
    for (int i = 0; i <= 11; ++i) expectInside(form.Lb_prize(i), strip, "a pool digit");
}

// Runs the same check for the purchase panel Pic_buy: its four buttons, two labels, img_chzhi 1
// and 2, and the quantity box.
void expectPurchasePanelInside(MainForm& form) {
    const QRect panel = windowRect(form.Pic_buy, form);
    EXPECT_TRUE(form.rect().contains(panel)) << "the purchase panel";
    for (const Item* it :
         std::initializer_list<const Item*>{&form.Img_buy_add_bt, &form.Img_buy_reduce_bt, &form.Img_buy_buy_bt,
                                            &form.Img_buy_close_bt, &form.Lb_buy_all, &form.Lb_buy_my,
                                            &form.img_chzhi(1), &form.img_chzhi(2)})
        expectInside(*it, panel, "a control of the purchase panel");
    EXPECT_TRUE(panel.contains(windowRect(form.Txt_buy_num, form))) << "the quantity box";
}

// The economy strip with a bet set, the purchase panel, the bet rules and
// the two awards of a hand.
TEST_P(ScreensTest, EconomyStripPanelsAndAwards) {
    MainForm form(c);
    startUp(form);
    auto& m = c.st.match;
    // One catalogue entry (goods 3 at price 200) and one owned row for goods 3 give
    // GetMyGoodsNum(c, 3) something to count for the caption.
    GoodsItem cigarette;
    cigarette.ItemId = 3;
    cigarette.ItemName = "香烟";
    cigarette.ItemPrice = 200;
    m.GoodsTable.push_back(cigarette);
    m.MyGoods.push_back({3, 20, 1});
    c.st.shared.Detail(0).gold = 12345;
    // A seven-digit pool amount fills part of the twelve pool digits.
    PrizePoolNotice(c, 1234567);
    form.Lb_mysmoke.setCaption(QString::number(GetMyGoodsNum(c, 3)));
    // A bet of 5 is typed into the box and confirmed with the chip button before the first shot.
    form.Txt_chip.setText("5");
    Img_chip_bt_Click(c);
    // Saves the whole form as <name>-<size>.png, for example economy-bet-1280x1024.png.
    auto shot = [&](const char* name) {
        EXPECT_TRUE(form.grab().save(screensDir() + "/" + name + "-" + sizeName() + ".png"));
    };
    shot("economy-bet");
    expectStripInside(form);
    // Only the 1280-wide run checks exact positions; the 800x600 run checks containment only.
    if (GetParam().width() == 1280) {
        // The full-size layout keeps the design's numbers.
        EXPECT_EQ(QRectF(form.Pic_prize.Left(), form.Pic_prize.Top(), form.Pic_prize.Width(), form.Pic_prize.Height()),
                  QRectF(105, 653, 524, 34));
        EXPECT_EQ(QPointF(form.Img_add_bt.Left(), form.Img_add_bt.Top()), QPointF(4245, 75));
        EXPECT_EQ(form.Txt_chip.Width(), 420);
        // 24 pixels at 15 units per pixel gives 360.
        EXPECT_EQ(form.Img_add_bt.Width(), 24 * 15);  // the picture's own size
        EXPECT_EQ(form.APNG_JadeKuang->size(), QSize(418, 86));
    }

    // Opens the purchase panel, types 30 and shoots it, then closes it before the rules panel is
    // opened.
    Img_buy_bt_Click(c);
    form.Txt_buy_num.setText("30");
    shot("economy-buy");
    expectPurchasePanelInside(form);
    Img_buy_close_bt_Click(c);

    Img_yan_Click(c);
    shot("economy-rules");
    EXPECT_TRUE(form.rect().contains(windowRect(form.Pic_chipinfo, form))) << "the rules panel";
    expectInside(form.lb_chipinfo, windowRect(form.Pic_chipinfo, form), "the rules text");
    Img_yan_Click(c);

    // The notice's fourth field is the amount shown: 25 here, and twelve digits further down.
    DrawResultNotice(c, "0;0;0;25");
    shot("economy-jade-award");
    // For both award pictures, the scaled cell must fit its control with half a pixel allowed for
    // rounding. For example, a cell 418 wide at scale 1 fits a control 418 wide.
    for (const APNG* a : {form.APNG_Jadefinish.get(), form.APNG_JadeKuang.get()}) {
        EXPECT_TRUE(form.rect().contains(windowRect(*a, form)));
        // The whole cell is drawn: shrunk to the control, never cropped.
        EXPECT_LE(a->cellSize().width() * a->cellScale(), a->width() + 0.5);
        EXPECT_LE(a->cellSize().height() * a->cellScale(), a->height() + 0.5);
    }
    // Hidden digit controls are skipped; each shown one must lie inside the frame.
    for (const auto& d : form.APNG_JadeNum) {
        if (!d->isVisible()) continue;
        EXPECT_TRUE(windowRect(*form.APNG_JadeKuang, form).contains(windowRect(*d, form)));
    }

    // A twelve-digit amount shows every digit, narrower, inside the frame's gap
    // (x 130 to 280, y 22 to 61 of the frame picture, shrunk with it).
    DrawResultNotice(c, "0;0;0;123456789012");
    shot("economy-jade-award-long");
    const QRectF frameRect = windowRect(*form.APNG_JadeKuang, form);
    const double k = form.APNG_JadeKuang->cellScale();
    // The gap is 150 by 39 frame-picture pixels starting at (130, 22), scaled by the frame's
    // cellScale. At k = 0.5 it starts 65 right and 11 down and measures 75 by 19.5.
    const QRectF gap(frameRect.left() + 130 * k, frameRect.top() + 22 * k, 150 * k, 39 * k);
    const QString amount = "123456789012";
    // The number of digit controls must equal the number of characters, and the ASSERT keeps the
    // loop from indexing past the vector.
    ASSERT_EQ(form.APNG_JadeNum.size(), size_t(amount.size()));
    for (int i = 0; i < amount.size(); ++i) {
        const APNG& d = *form.APNG_JadeNum[size_t(i)];
        EXPECT_TRUE(d.isVisible()) << i;
        // Each control shows the frame whose index is its digit, so the third control (digit 3)
        // shows frame 3.
        EXPECT_EQ(d.frameIndex(), amount[i].digitValue()) << i;
        EXPECT_TRUE(gap.contains(windowRect(d, form))) << i;
    }

    // The economy state is set by hand to a won prize of 123456 with its animation running and no
    // jade award active; SkipAwardAni works from this state.
    c.st.economy.JadeAniStep = 0;
    c.st.economy.bets.JadeFinishActive = false;
    c.st.economy.bets.PrizeWon = 123456;
    c.st.economy.bets.PrizeAniRunning = true;
    SkipAwardAni(c);  // the banner with the settled amount at once
    // The jade award from the notice above is hidden, so the shot shows only the prize banner and
    // its digits.
    form.APNG_Jadefinish->setVisible(false);
    form.APNG_JadeKuang->setVisible(false);
    for (auto& d : form.APNG_JadeNum) d->setVisible(false);
    shot("economy-prize-draw");
    EXPECT_TRUE(form.rect().contains(windowRect(*form.APNG_prize, form)));
    for (const auto& d : form.APNG_prizenum) {
        if (!d->isVisible()) continue;
        EXPECT_TRUE(form.rect().contains(windowRect(*d, form)));
    }
}

// The end of a hand: the score sheet in the Score window and the records
// window after two hands.
TEST_P(ScreensTest, ScoreSheetAndRecords) {
    MainForm form(c);
    startUp(form);
    auto& d = c.st.dispatch;
    auto& sh = c.st.shared;
    const char* nicks[] = {"zhang3", "青竹客", "li4", "wang5"};
    // Sides 0 to 3 get seat bits 1, 2, 4 and 8. In the records windows each side gets its name and
    // the value s*5 (0, 5, 10, 15), and each gets 1000*(s+1) gold.
    for (int s = 0; s <= 3; ++s) {
        sh.custom(s).seat = static_cast<uint8_t>(1 << s);
        d.HeroList(s) = NamePair{QString::fromUtf8(nicks[s]), QString::number(s * 5)};
        ShowSeatInRecordWindows(c, s, d.HeroList(s).name, s * 5);
        sh.Detail(s).gold = 1000 * (s + 1);
    }
    d.beishu = 10;
    d.ScoreText = "10";
    d.DiceDouble = 1;
    form.lblDifen.setCaption("2");
    // Two hands are played out so the records window has two rows. Each hand first resets every
    // seat to the same losing result, then marks one winner.
    for (int hand = 1; hand <= 2; ++hand) {
        d.juNum = static_cast<int16_t>(hand);
        for (int s = 0; s <= 3; ++s) {
            d.result(s).fill(0);
            d.result(s)(0) = 10;
            d.result(s)(1) = 1;
            d.SeatScore(s) = -100 * hand;
            sh.custom(s).coins = -80;
        }
        // The winner is side 0 in hand 1 and side 2 in hand 2. It scores 300 and then 600 with 250
        // coins, while the other seats get -100 and -200 with -80 coins.
        auto& r = d.result(hand == 1 ? 0 : 2);
        r(3) = 1;
        r(13) = 1;
        r(16) = 0x20;
        r(18) = 0x21;
        r(20) = 96;
        r(6) = 3;
        r(5) = 7;
        r(4) = -10;
        d.SeatScore(hand == 1 ? 0 : 2) = 300 * hand;
        sh.custom(hand == 1 ? 0 : 2).coins = 250;
        d.ResultText = "自摸七对";
        MarkWinnerOnScoreWindow(c, hand == 1 ? 0 : 2);  // the hand's hu broadcast
        ShowResult(c);
    }
    ScoreForm& score = ScoreWindow(c);
    // Side 2 won the last hand, so its name is the one expected in red on the sheet.
    EXPECT_EQ(score.ID(2).ForeColor, ColorFromBgr(0x0000FF)) << "the winner's name in red";
    score.show();
    EXPECT_TRUE(score.grab().save(screensDir() + "/score-" + sizeName() + ".png"));
    HeroForm& hero = RecordsWindow(c);
    hero.show();
    EXPECT_TRUE(hero.grab().save(screensDir() + "/records-" + sizeName() + ".png"));
    // The table behind them at the end of a hand, with the countdown.
    EXPECT_TRUE(form.grab().save(screensDir() + "/hand-end-" + sizeName() + ".png"));
}

TEST_P(ScreensTest, EntryPassAndSystemMessages) {
    MainForm form(c);
    startUp(form);
    AddSysMsg(c, QStringLiteral("您获得了500金币的比赛奖励"));
    AddSysMsg(c, QStringLiteral("恭喜您获得参赛证一张"));
    // The frame starts zeroed; only the bytes the match decoder needs for this notice are set.
    Frame f{};
    f[3] = 86;
    f[16] = 4;  // goods 4, the entry pass: one now
    f[18] = 1;
    MatchMsgDecode(c, f);
    ASSERT_TRUE(EntryPassShown(c));
    QCoreApplication::processEvents();  // the message lists lay their new lines out
    EXPECT_TRUE(form.grab().toImage().save(screensDir() + "/entrypass-" + sizeName() + ".png"));
}

// Chat at the table: a phrase in a bubble beside every seat, emoticons over
// two seats, lines in the message strip; the message, phrase and emoticon
// windows on their own.
TEST_P(ScreensTest, ChatWindowsAndBubbles) {
    // The phrase file is written in GBK before the form is built or started up. It has two
    // sections whose num= counts, 6 and 2, match the entries listed.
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
        // The seat bit is 1 << ((4 - side) % 4), so sides 0 to 3 get 1, 8, 4 and 2, the same bits
        // the meld test uses.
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
        // The text starts at byte 16 and the name at byte 217, so the GBK text must stay within
        // 201 bytes or it runs into the name.
        std::copy(bytes.begin(), bytes.end(), f.begin() + 16);
        std::copy(names[side], names[side] + strlen(names[side]), f.begin() + 217);
        sh.Msg = f;
        sh.info = DecodeHeader(f);
        GetMsgChat(c);
    };
    // Side 1 sends a typed line (sort 0), then sides 2 and 3 send sort 3 with numbers 5 and 12 and
    // no text.
    incoming(1, 0, 0, QString::fromUtf8("青竹客说道： 今天手气不错"));
    incoming(2, 3, 5, {});
    incoming(3, 3, 12, {});
    // Every side then sends sort 2 with numbers 1 to 4, which gives the bubble beside each seat.
    for (int side = 0; side <= 3; ++side)
        incoming(side, 2, side + 1, QString::fromUtf8(names[side]) + QString::fromUtf8("说道： ..."));

    // The table with each bubble drawn where it stands on the screen.
    QCoreApplication::processEvents();  // the lists lay their lines out
    QImage shot = form.grab().toImage();
    {
        // The painter lives in its own block, so it is destroyed and painting has ended before the
        // image is saved.
        QPainter p(&shot);
        for (int side = 0; side <= 3; ++side) {
            SpeakBoxForm* b = SpeakBoxOf(c, side);
            ASSERT_NE(b, nullptr);
            // The bubble's position relative to the form is converted to pixels at 15 units each.
            // A bubble 3000 units right of the form's left lands at x = 200.
            const QPoint at(int((b->Left() - form.Left()) / 15), int((b->Top() - form.Top()) / 15));
            EXPECT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(QRect(at, b->size())))
                << "bubble " << side << " lies inside the window";
            p.save();
            // Clipping to the bubble's mask draws only its shaped area, not the rectangle around
            // it; save and restore reset the clip for each bubble.
            p.setClipRegion(b->mask().translated(at));
            p.drawImage(at, b->grab().toImage());
            p.restore();
        }
    }
    EXPECT_TRUE(shot.save(screensDir() + "/chat-bubbles-" + sizeName() + ".png"));

    // Each click opens one small window, which is grabbed on its own.
    Lbchat_Click(c);
    EXPECT_TRUE(Talk(c).grab().save(screensDir() + "/chat-talk-" + sizeName() + ".png"));
    imgword2_Click(c);
    EXPECT_TRUE(huifu(c).grab().save(screensDir() + "/chat-phrases-" + sizeName() + ".png"));
    imgword1_Click(c);
    EXPECT_TRUE(frmBiaoqing(c).grab().save(screensDir() + "/chat-emoticons-" + sizeName() + ".png"));
}

// Melds and eggs on all four sides, with the last action's word beside the
// right seat.
TEST_P(ScreensTest, MeldsOnEverySide) {
    MainForm form(c);
    startUp(form);
    auto& sh = c.st.shared;
    // Seat bits for sides 0 to 3; bit[s] is passed wherever a seat is named below.
    const uint8_t bit[4] = {1, 8, 4, 2};
    for (int s = 0; s <= 3; ++s) sh.custom(s).seat = bit[s];
    // The wall break of a new hand: draws from slot 0 on, replacements from the far end.
    c.st.table.WallFront = 0;
    c.st.table.WallBack = 134;
    // Packs three tile codes into the bounded array DaoPu takes.
    auto tiles = [](int a, int b, int d) {
        BoundedArray<int16_t, 0, 2> p;
        p(0) = static_cast<int16_t>(a);
        p(1) = static_cast<int16_t>(b);
        p(2) = static_cast<int16_t>(d);
        return p;
    };
    // Deals tiles to a side in blocks of four while at least four remain and fewer than 12 have
    // been dealt, then one at a time. Thirteen codes give three blocks of four and one single; one
    // code gives a single draw.
    auto deal = [&](int s, std::vector<int> codes) {
        BoundedArray<int16_t, 0, 3> t;
        size_t i = 0;
        for (; codes.size() - i >= 4 && i < 12; i += 4) {
            for (int j = 0; j <= 3; ++j) t(j) = static_cast<int16_t>(codes[i + j]);
            PlayerDraw(c, bit[s], 4, t);
        }
        for (; i < codes.size(); ++i) {
            t(3) = static_cast<int16_t>(codes[i]);
            PlayerDraw(c, bit[s], 1, t);
        }
    };
    // Passes the action code, the side's seat bit and three tiles to DaoPu.
    auto act = [&](int s, int lx, int a, int b, int d) { DaoPu(c, static_cast<int16_t>(lx), bit[s], tiles(a, b, d)); };
    // Returns the slot in side 0's hand, from First to First + sum - 1, holding the tile, or -1 if
    // none holds it.
    auto at = [&](int tile) {
        const PlayerRec& r = sh.custom(0);
        for (int m = r.First; m < r.First + r.sum; ++m)
            if (r.mj(m).value == tile) return m;
        return -1;
    };
    // The other three sides hold thirteen zero codes.
    const std::vector<int> blank(13, 0);
    deal(0, {0x41, 0x42, 0x45, 0x45, 0x45, 0x23, 0x23, 0x27, 0x84, 0x84, 0x84, 0x84, 0x16});
    deal(1, blank);
    deal(2, blank);
    deal(3, blank);

    // Left: a wind egg and a peng; the local seat pengs 3条 and lays a
    // concealed kong of 4筒.
    deal(1, {0});
    act(1, 0x200, 0x11, 0x12, 0x13);
    PlayerDiscard(c, bit[1], 0x23, 0);
    SendPeng(c, 0x23);
    act(0, 0x08, 0x23, 0x23, 0x23);
    PlayerDiscard(c, bit[0], 0x16, 0);
    deal(3, {0});
    PlayerDiscard(c, bit[3], 0x87, 0);
    act(1, 0x08, 0x87, 0x87, 0x87);
    PlayerDiscard(c, bit[1], 0x29, 0);
    // Top: a chi and a kong on a discard; the local seat's concealed kong.
    deal(2, {0});
    PlayerDiscard(c, bit[2], 0x26, 0);
    deal(3, {0});
    PlayerDiscard(c, bit[3], 0x26, 0);
    act(2, 0x04, 0x24, 0x25, 0x26);
    PlayerDiscard(c, bit[2], 0x49, 0);
    deal(0, {0x17});
    // The slot of the tile to kong is stored in GangPos(0) before SendKong20 and the kong action,
    // which use it.
    c.st.table.GangPos(0) = static_cast<int16_t>(at(0x84));
    SendKong20(c, c.st.table.GangPos(0));
    act(0, 0x20, 0x84, 0x84, 0x84);
    deal(0, {0x83});
    PlayerDiscard(c, bit[0], 0x17, 0);
    deal(1, {0});
    PlayerDiscard(c, bit[1], 0x49, 0);
    act(2, 0x10, 0x49, 0x49, 0x49);
    deal(2, {0});
    PlayerDiscard(c, bit[2], 0x33, 0);
    // Right: the 九 egg, a peng and its added kong, announced.
    deal(3, {0});
    act(3, 0x200, 0x29, 0x49, 0x89);
    PlayerDiscard(c, bit[3], 0x31, 0);
    deal(0, {0x48});
    PlayerDiscard(c, bit[0], 0x48, 0);
    act(3, 0x08, 0x48, 0x48, 0x48);
    PlayerDiscard(c, bit[3], 0x15, 0);
    deal(3, {0});
    act(3, 0x40, 0, 0, 0x48);

    // Expected meld cursor per side after the whole sequence above.
    const int meldCursor[4] = {9, 7, 10, 10};
    for (int s = 0; s <= 3; ++s) EXPECT_EQ(sh.custom(s).MeldCursor, meldCursor[s]) << s;
    EXPECT_EQ(sh.custom(1).WindEggCount, 3);
    EXPECT_TRUE(form.Words.Visible());
    EXPECT_TRUE(form.grab().save(screensDir() + "/melds-" + sizeName() + ".png"));
}

// An onlooker's table rebuilt by a restore burst (command 40), then one
// announced action and a discard of the play that follows.
TEST_P(ScreensTest, OnlookerTableAfterARestore) {
    MainForm form(c);
    startUp(form);
    // The client watches as an onlooker before any frame arrives.
    c.st.mw.SideSee = true;
    const uint8_t seatOfSide[4] = {1, 8, 4, 2};
    for (int s = 0; s <= 3; ++s) c.st.shared.custom(s).seat = seatOfSide[s];
    // Copies a wire frame into the shared message, decodes its header and dispatches it as if it
    // had come from the server.
    auto run = [&](const WireFrame& f) {
        std::copy(f.begin(), f.end(), c.st.shared.Msg.begin());
        c.st.shared.info = DecodeHeader(c.st.shared.Msg);
        MsgProcess(c, c.st.shared.info);
    };
    // LockedTile is set before the restore frames are processed.
    c.st.table.LockedTile = 0x27;
    // One restore frame per seat bit 1, 2, 4 and 8, each with two tile lists; the second list is
    // empty for seat 1.
    run(Restore(1, 5, 72, 131, {0x41, 0x42, 0x43, 0x84, 0x85, 0x86, 0x27, 0x28, 0x11, 0x11, 0x49, 0x49, 0x45}, {}));
    run(Restore(2, 4, 72, 131, {0x22, 0x25, 0x26, 0x83, 0x83, 0x88, 0x89, 0x12, 0x12, 0x13},
                {0x27, 0x21, 0x21, 0x21, 0x21}));
    run(Restore(4, 3, 72, 131, {0x45, 0x46, 0x47, 0x81, 0x81, 0x82, 0x29}, {0x22, 0x23, 0x24, 0x25, 0x25, 0x25, 0x25}));
    run(Restore(8, 5, 72, 131, {0x42, 0x43, 0x44, 0x46, 0x46, 0x88, 0x28, 0x29, 0x14, 0x14},
                {0x15, 0x89, 0x89, 0x89}));
    // Seat 1 then draws and discards 0x46, which must leave the action display on.
    run(Draw(1, 0x46));
    run(Discard(1, 0x46));
    EXPECT_TRUE(c.st.spectator.ShowActionOn);
    EXPECT_TRUE(form.grab().save(screensDir() + "/onlooker-" + sizeName() + ".png"));
}

// The goods shop, the jade exchange and the prize winners list.
TEST_P(ScreensTest, EconomyWindows) {
    MainForm form(c);
    startUp(form);
    auto& table = c.st.match.GoodsTable;
    // Index 0 holds a blank item, so after the loop GoodsTable[k] has ItemId k for k from 1 to 6.
    table.assign(1, GoodsItem{});
    const char* names[] = {"香烟", "翡翠", "喇叭", "鲜花", "鸡蛋", "宝箱钥匙"};
    for (int k = 1; k <= 6; ++k) {
        GoodsItem g;
        g.ItemId = k;
        g.ItemName = QString::fromUtf8(names[k - 1]);
        g.ItemUnit = "个";
        g.ItemDes = g.ItemName + "：可在牌桌上使用，也可以在兑换页面换取精美奖品。";
        // Only goods 2 is marked as exchangeable.
        g.ItemExchange = static_cast<int16_t>(k == 2);
        // Goods 6 gets no picture, so the shop shows one item without one; the others use 48x48
        // GIFs.
        if (k != 6) {
            g.ItemPicture = GetResGif(c, 762 + k, "GIF").scaled(48, 48);
            g.HasPicture = true;
        }
        table.push_back(g);
    }
    auto& show = c.st.match.GoodsShow;
    show.assign(1, MyGoodsRec{});
    // Index 0 holds a blank row, followed by 14 rows that cycle through goods ids 1 to 6, with
    // amounts 10 to 140 in steps of 10.
    for (int i = 0; i < 14; ++i) show.push_back({1 + i % 6, 10 * (i + 1), static_cast<int16_t>(1 + i % 6)});
    Bank_Click(c);
    GoodsWindow(c).iPic1_Click(2);
    EXPECT_TRUE(GoodsWindow(c).grab().save(screensDir() + "/goods-" + sizeName() + ".png"));
    GoodsWindow(c).setVisible(false);

    ImgJadeExch_MouseUp(c);
    EXPECT_TRUE(exchangeFrm(c).grab().save(screensDir() + "/exchange-" + sizeName() + ".png"));
    exchangeFrm(c).pageDown_Click();
    EXPECT_TRUE(exchangeFrm(c).grab().save(screensDir() + "/exchange-page2-" + sizeName() + ".png"));
    exchangeFrm(c).setVisible(false);

    const char* winners[] = {"青竹客", "zhang3", "李四", "王五", "老赵", "钱多多", "孙悟空", "周末", "吴用"};
    // Nine winner records with ids 100 down to 92, times an hour apart and newest first, and
    // Value32 from 45000 down to 5000. Only the first record has the top class.
    for (int i = 0; i < 9; ++i) {
        PrizeRec r;
        r.ID = 100 - i;
        r.WinnerName = QString::fromUtf8(winners[i]);
        r.WinTime = 1700000000 - 3600 * i;
        r.InfoText = i == 0 ? "头奖" : "幸运奖";
        r.Value16 = static_cast<int16_t>(i + 1);
        r.Value32 = 5000 * (9 - i);
        r.ItemCount = 1;
        r.ItemIds = {0, 2};
        r.ItemAmounts = {0, 200 * (i + 1)};
        r.PrizeClass = i == 0 ? 1 : 255;
        InsertPrizeRecord(c, r);
    }
    // The winners panel is given a size if it starts narrower than 100, so its grab has something
    // to show.
    if (form.Pic_prizesort.Width() < 100) form.Pic_prizesort.Move(100, 120, 820, 290);
    bt_prizesort_Click(c);
    EXPECT_TRUE(form.Pic_prizesort.grab().save(screensDir() + "/winners-" + sizeName() + ".png"));
}

// The ranking panel of a running round, opened from the ranking button on
// its first of three pages, with the player's place, score and the rules.
TEST_P(ScreensTest, RankingPanel) {
    MainForm form(c);
    startUp(form);
    MatchState& m = c.st.match;
    // The config flag is set before initMatchUI, and the match list is filled in afterwards.
    m.MatchCfgOK = true;
    initMatchUI(c);
    m.AllMatchNum = 1;
    // AllMatch and CurMatch are indexed from 1, so redim(1) leaves element 1 for the one match.
    m.AllMatch.redim(1);
    m.AllMatch(1).MId = 7;
    m.AllMatch(1).MName = QStringLiteral("周末赛");
    m.AllMatch(1).MRule = QStringLiteral("每桌四局，积分高者胜");
    m.CurMatchNum = 1;
    m.CurMatch.redim(1);
    MatchEntry& e = m.CurMatch(1);
    e.CId = 7;
    e.InfoIdx = 1;
    e.StratTime = TimeNumToStr(20 * 3600, true);
    e.RunState = 1;
    e.CPstate = 1;
    e.CSignNum = 25;
    const char* names[] = {"青竹客", "zhang3", "雀神", "li4", "wang5", "赵六", "东风", "白板", "红中", "发财"};
    // 25 ranking rows whose names cycle through ten with the place appended, scores falling by 97
    // per place. Place 12 is "zhang312" with 3000 - 1164 = 1836.
    for (int p = 1; p <= 25; ++p)
        e.SortList.push_back({QString::fromUtf8(names[(p - 1) % 10]) + QString::number(p), 3000 - 97 * p});
    // The player's place and score equal the second row: place 2, score 2806.
    e.MyPlace = 2;
    e.MyScore = 3000 - 97 * 2;
    Frame f{};
    f[3] = 77;
    f[16] = 7;
    const uint32_t start = 20 * 3600;
    // The start time 72000 is written little-endian into bytes 20 to 23: 0x40, 0x19, 0x01, 0x00.
    // The score 2806 goes into bytes 28 to 31 the same way: 0xF6, 0x0A, 0, 0.
    for (int k = 0; k < 4; ++k) f[20 + k] = static_cast<uint8_t>(start >> (8 * k));
    f[24] = 2;
    const uint32_t score = 3000 - 97 * 2;
    for (int k = 0; k < 4; ++k) f[28 + k] = static_cast<uint8_t>(score >> (8 * k));
    MatchMsgDecode(c, f);
    ImgShowSort_MouseUp(c);
    // The fake clock runs past every popup step, plus 10 ms, so the panel has finished opening
    // before the check.
    clock().advance(kPopupSteps * kPopupStepMs + 10);
    ASSERT_TRUE(form.Pic_sortDetail.Visible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().save(screensDir() + "/ranking-" + sizeName() + ".png"));
    EXPECT_TRUE(form.Pic_sortDetail.grab().save(screensDir() + "/ranking-panel-" + sizeName() + ".png"));
}

// The match panel with its list (a finished round under its result box) and
// the detail of a match open for sign-up, then of one the player takes part
// in; and the main window of a match table.
TEST_P(ScreensTest, MatchPanelsAndMatchTable) {
    MainForm form(c);
    startUp(form);
    MatchState& m = c.st.match;
    // Two matches with ids 101 and 102, each with the same three-row prize table.
    for (int id : {101, 102}) {
        MatchInfo info;
        info.MId = id;
        info.MName = id == 101 ? QStringLiteral("周末积分赛") : QStringLiteral("夜场淘汰赛");
        info.MUserMin = 4;
        info.MUserMax = 64;
        info.MFeeText = QStringLiteral("参赛证1张");
        info.MDes = QStringLiteral("每晚八点开赛，按积分排名，前十名均有奖励。");
        info.MRoom = QStringLiteral("比赛专用房间");
        static const char* const prizes[][2] = {{"第1名", "翡翠10颗"}, {"第2-3名", "翡翠5颗"}, {"第4-10名", "金币500"}};
        for (const auto& row : prizes)
            info.MPrizeTab.rows.push_back({QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString()});
        // AllMatchNum is raised before the resize, so the first match goes to index 1 and the
        // second to index 2.
        m.AllMatch.resize(++m.AllMatchNum);
        m.AllMatch(m.AllMatchNum) = info;
    }
    // Six rounds; the 19:30 round of match 102 is the only one marked both running and joined.
    const struct {
        int id;
        const char* start;
        int run, part;
    } rounds[] = {{101, "20:00:00", 0, 0}, {102, "19:30:00", 1, 1}, {101, "21:00:00", 0, 1}, {102, "22:00:00", 0, 0},
                  {101, "23:00:00", 0, 0}, {102, "23:30:00", 0, 0}};
    for (const auto& r : rounds) {
        MatchEntry e;
        e.CId = r.id;
        e.StratTime = r.start;
        e.CDuration = 3600;
        e.CStrDuration = QStringLiteral("1小时");
        e.RunState = static_cast<uint8_t>(r.run);
        e.CPstate = static_cast<uint8_t>(r.part);
        e.CSignNum = 12;
        e.MyScore = 320;
        e.MyPlace = 3;
        m.CurMatch.resize(++m.CurMatchNum);
        m.CurMatch(m.CurMatchNum) = e;
    }
    // CurMatch(1) is the first round added: match 101 at 20:00, not running.
    MatchEntry& last = m.CurMatch(1);  // its last round has a champion
    last.CLastFlg = true;
    last.LStratTime = last.EndStratTime = "19:00:00";
    last.MyPlace = 2;
    // The ended round's prize table is copied from match 101's table.
    last.EndPrize = m.AllMatch(1).MPrizeTab;
    last.LChampName = QStringLiteral("青竹客");
    last.LChampPrize = QStringLiteral("翡翠10颗");
    splitMatchInfo(c);
    // All three flags are set before initMatchUI builds the match controls.
    m.MatchCfgOK = m.MatchListOK = m.MatchCfgParsed = true;
    initMatchUI(c);
    form.ImgShowMatch->setVisible(true);
    form.ImgShowMatch->setEnabled(true);
    form.ImgOpenMatchBtn.setVisible(true);
    LoadResGif(c, 564, "GIF", form.ImgOpenMatchBtn);
    c.st.shared.OnTable = true;
    // ServerTime and ServerTimeBase get the same value 19:45 after the base, and both ticks take
    // the fake clock's current time, so later advances are measured from here.
    m.ServerTime = m.ServerTimeBase = 1765843200 + 19 * 3600 + 45 * 60;  // 2025-12-16 19:45:00
    m.ServerTimeTick = m.ClockTick = clock().now();

    ImgShowMatch_MouseUp(c);
    clock().advance(kPopupSteps * kPopupStepMs);
    refreshLeftTime(c);
    // The detail panel must have its full 620 width once the popup steps have passed.
    ASSERT_EQ(form.Pic_matchDetail.Width(), 620);
    ASSERT_TRUE(form.LMatchShow->Visible());
    EXPECT_TRUE(form.grab().save(screensDir() + "/match-list-" + sizeName() + ".png"));
    EXPECT_TRUE(form.Pic_matchDetail.grab().save(screensDir() + "/match-panel-" + sizeName() + ".png"));

    form.LblMathStart(2).Click();  // the running round the player takes part in
    clock().advance(1000);
    refreshLeftTime(c);
    EXPECT_TRUE(form.ImgShowSign.Visible());
    EXPECT_TRUE(form.Pic_matchDetail.grab().save(screensDir() + "/match-detail-" + sizeName() + ".png"));

    form.Pic_matchDetail.setVisible(false);
    // Match type 2 switches the form to the match table, where the match info panel shows and the
    // economy strip is hidden.
    c.st.shared.G_MatchType = 2;
    ShowMainFormByMatchType(c);
    for (int i = 0; i <= 3; ++i) {
        // Score captions fall by 40 per seat, so seat 2 shows 240积分, and the places run 第1名 to
        // 第4名.
        if (form.lbl_score.exists(i)) form.lbl_score(i).setCaption(QString::number(320 - 40 * i) + QStringLiteral("积分"));
        if (form.lbl_sort.exists(i)) form.lbl_sort(i).setCaption(QStringLiteral("第%1名").arg(i + 1));
    }
    form.lbl_matchinfo(2).setCaption(QStringLiteral("第8桌"));
    clock().advance(1000);
    refreshLeftTime(c);
    EXPECT_TRUE(form.pic_matchinfo.Visible());
    EXPECT_FALSE(form.Pic_prize.Visible());
    EXPECT_TRUE(form.grab().save(screensDir() + "/main-match-" + sizeName() + ".png"));
}

// The table after the player has left it: bare felt, with nothing of the last
// table's players, dialogs or panels.
TEST_P(ScreensTest, IdleTableAfterLeaving) {
    MainForm form(c);
    startUp(form);
    // The table is left in a played state: four names, ready marks, wealth, the purchase panel and
    // chat text.
    for (int i = 0; i < 4; ++i) {
        c.st.shared.custom(i).name = QByteArray("p") + QByteArray::number(i);
        if (form.OK.exists(i)) form.OK(i).setVisible(true);
    }
    form.lbwealth.setCaption("20");
    form.lbwealth.setVisible(true);
    form.Imgwealth.setVisible(true);
    form.Pic_buy.setVisible(true);
    form.Chat.setText(QStringLiteral("再来一局"));
    // The other player's exit dialog is shown first; then the table button's exit dialog is opened
    // and closed with its own close button.
    SetOtherExitText(c, QStringLiteral("玩家青竹客退出了游戏！游戏结束！"));
    ShowOtherExitDialog(c);
    ToggleExitDialog(c, ExitDialogOpener::TableButton);
    ASSERT_TRUE(form.frmExit);
    form.frmExit->pbCloseMe_Click();
    QCoreApplication::processEvents();
    // Closing the exit dialog must also leave frmOtherExit empty.
    EXPECT_FALSE(form.frmOtherExit);
    EXPECT_TRUE(form.grab().save(screensDir() + "/idle-after-leave-" + sizeName() + ".png"));
}

// The seat-shuffle banner of a continue prompt, with the advertisement strip
// under it.
TEST_P(ScreensTest, SeatShuffleBanner) {
    MainForm form(c);
    startUp(form);
    // The continue prompt is armed before the frame arrives.
    c.st.dispatch.ContinueArmed = true;
    Frame& msg = c.st.shared.Msg;
    msg = Frame{};
    msg[3] = 16;
    msg[11] = 1;  // the seats are drawn anew
    msg[13] = 1;  // with the banner
    c.st.shared.info = DecodeHeader(msg);
    MsgProcess(c, c.st.shared.info);
    ASSERT_TRUE(form.ImgShuffle.Visible());
    ASSERT_TRUE(form.LblShuffle.Visible());
    // The banner shows the first shuffle text.
    EXPECT_EQ(form.LblShuffle.Caption(), c.st.mw.ShuffleText(0));
    EXPECT_TRUE(form.TimerShuffle.enabled());
    EXPECT_TRUE(form.grab().save(screensDir() + "/shuffle-banner-" + sizeName() + ".png"));
}

// Every TEST_P above runs at 1280x1024 and at 800x600, saving one set of pictures per size.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreensTest, testing::Values(QSize(1280, 1024), QSize(800, 600)));

}  // namespace
}  // namespace lanyu::test
