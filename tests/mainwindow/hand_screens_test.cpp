// Pictures of the table in the middle of the scripted hand and of the two
// exit dialogs, written to <build>/screens/ beside those of the screens test.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "mainwindow/exit_dialogs.h"
#include "seated_fixture.h"

namespace lanyu::test {
namespace {

QString screensDir() {
    const QString dir = QStringLiteral(LANYU_BINARY_DIR) + "/screens";
    QDir().mkpath(dir);
    return dir;
}

class HandScreensTest : public SeatedTest {
protected:
    // The chat entry's caret shows steadily, so that a picture does not
    // depend on the real time at which it is taken.
    HandScreensTest() : flashTime_(QApplication::cursorFlashTime()) { QApplication::setCursorFlashTime(0); }
    ~HandScreensTest() override { QApplication::setCursorFlashTime(flashTime_); }
    const int flashTime_;

    void save(QWidget& w, const QString& name) {
        EXPECT_TRUE(w.grab().save(screensDir() + "/" + name + ".png")) << name.toStdString();
    }
    void clickTile(int code) {
        const PlayerRec& r = c.st.shared.custom(0);
        for (int m = r.First; m < r.First + r.sum; ++m)
            if (r.mj(m).value == code) return MJ_Image_MouseDown(c, r.mj(m).image, kLeftButton);
        ADD_FAILURE() << "no tile " << code;
    }
};

TEST_F(HandScreensTest, TableMidHandAndTheExitDialogs) {
    seat(1280, 1024, playedHand());
    form->show();
    WireArrayHandlers(c);
    // The dealer's first offer: fourteen tiles, nothing to claim.
    ASSERT_TRUE(playToWait(2));
    save(*form, "hand-dealt-1280x1024");
    clickTile(0x17);
    // zhao6's 东: peng and pass lit.
    ASSERT_TRUE(playToWait(7));
    save(*form, "hand-claim-1280x1024");
    Operation_Click(c, 6);
    ASSERT_TRUE(playToWait(7));
    Operation_Click(c, 4);
    for (int tile : {0x15, 0x12, 0x13}) {
        ASSERT_TRUE(playToWait(2));
        clickTile(tile);
    }
    // The hu offer late in the hand, the discards of all four sides out.
    ASSERT_TRUE(playToWait(7));
    save(*form, "hand-hu-offer-1280x1024");

    AnNiu_Click(c, 8);
    ASSERT_TRUE(form->frmExit);
    EXPECT_TRUE(form->frmExit->Image_exit2.Visible()) << "a hand is being played";
    save(*form->frmExit, "exit-dialog");
    SetOtherExitText(c, QStringLiteral("一圈未打完,有用户退出已被扣分，请退出重新开始游戏!"));
    ShowOtherExitDialog(c);
    ASSERT_TRUE(form->frmOtherExit);
    save(*form->frmOtherExit, "other-exit-dialog");
}

}  // namespace
}  // namespace lanyu::test
