// An onlooker's client fed a whole scripted hand by the scripted server over
// a real socket, with two full table restores on the way: what the table
// shows, where the wall pointers stand and when the client pauses.
#include <QCoreApplication>
#include <QDir>

#include "spectator/onlooker.h"
#include "table/scripted_table_fixture.h"

namespace lanyu::test {
namespace {

class OnlookerHandTest : public ScriptedTableTest {
protected:
    OnlookerHandTest() : ScriptedTableTest("onlooker") {}

    void SetUp() override {
        c.st.mw.SideSee = true;
        ASSERT_TRUE(hand.loadFile(QStringLiteral(LANYU_SOURCE_DIR) + "/tools/fake-server/onlooker.script"))
            << hand.error().toStdString();
        connectAs("onlooker");
    }

    int handled() const { return c.st.net.EchoBytes[0] << 8 | c.st.net.EchoBytes[1]; }
    // Pump ticks until the client has handled the script's frame n (counted
    // from 1, the login reply).
    bool playTo(int n, int maxTicks = 6000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (handled() >= n) return handled() == n;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            clock().advance(50);
        }
        return false;
    }
    // The clock time the client spent handling frames first to last (the
    // pump's own ticks between them taken out).
    int64_t pausedWhileHandling(int first, int last) {
        if (!playTo(first - 1)) return -1;
        const int64_t start = clock().now();
        int ticks = 0;
        while (handled() < last && ticks < 6000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            clock().advance(50);
            ++ticks;
        }
        return clock().now() - start - 50 * ticks;
    }

    PlayerRec& side(int s) { return c.st.shared.custom(s); }
    Image& slot(int i) { return form->MJ_Image(i); }
    void shot(const QString& name) {
        const QString dir = QStringLiteral(LANYU_BINARY_DIR) + "/screens";
        QDir().mkpath(dir);
        form->grab().save(dir + "/" + name + ".png");
    }

};

// Frames of tools/fake-server/onlooker.script, counted from the login reply.
constexpr int kFirstSetUp = 22, kFirstRestoreDone = 26, kSecondSetUp = 39, kSecondRestoreDone = 43, kLast = 49;

TEST_F(OnlookerHandTest, TwoRestoresInOneRun) {
    ASSERT_TRUE(playTo(20)) << "the opening play";
    EXPECT_EQ(side(0).seat, 1) << "the first record is the watched player's";
    EXPECT_EQ(side(1).seat, 8);
    EXPECT_EQ(side(2).MeldCursor, 7) << "the top's chi";
    EXPECT_FALSE(c.st.spectator.ShowActionOn);

    // The first restore: every seat laid again from the wall's front.
    ASSERT_TRUE(playTo(kFirstSetUp));
    const int front = c.st.table.WallFront;
    ASSERT_TRUE(playTo(kFirstRestoreDone));
    const auto& sp = c.st.spectator;
    EXPECT_TRUE(sp.ShowActionOn);
    EXPECT_EQ(c.st.table.WallFront, (front + 60) % 136);
    const int sums[4] = {13, 10, 10, 13};
    for (int s = 0; s <= 3; ++s) {
        EXPECT_EQ(side(s).sum, sums[s]) << s;
        EXPECT_EQ(sp.RestoreSeatInfo(s), 1) << s;
    }
    EXPECT_EQ(side(0).mj(side(0).First).image, front) << "the watched seat's frame came first";
    EXPECT_EQ(sp.RestoreIndex, 57) << "52 tiles, one skipped slot, four discards";
    EXPECT_EQ(side(1).MeldCursor, 7);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(side(1).mj(k).status, 3) << "the peng of 9 筒 on the seat's first meld entries";
    const PlayerRec& left = side(1);
    for (int i = left.First; i < left.First + left.sum - 1; ++i)
        EXPECT_LT(zIndex(slot(left.mj(i).image)), zIndex(slot(left.mj(i + 1).image))) << "the left row restacked";
    shot("onlooker-restored");

    // After it the onlooker pauses: a second per discard, two per announced action.
    const int64_t paused = pausedWhileHandling(kFirstRestoreDone + 1, kFirstRestoreDone + 11);
    EXPECT_EQ(paused, 4 * 1000 + 2 * 2000) << "four discards, a kong and an egg";
    EXPECT_EQ(side(1).MeldCursor, 10) << "the left's egg took three meld entries";
    EXPECT_EQ(side(3).sum, 10) << "the right's concealed kong, its replacement and its discard";
    shot("onlooker-play");

    // The second restore starts from the wall's front again.
    ASSERT_TRUE(playTo(kSecondSetUp));
    const int front2 = c.st.table.WallFront;
    ASSERT_TRUE(playTo(kSecondRestoreDone));
    EXPECT_EQ(c.st.table.LockedTile, 0x27);
    EXPECT_EQ(side(0).mj(side(0).First).image, front2) << "the burst's slots start at the front";
    EXPECT_EQ(c.st.table.WallFront, (front2 + 72) % 136);
    EXPECT_EQ(side(1).StackCountA, 1) << "the left's 中 laid aside";
    EXPECT_EQ(side(3).StackCountB, 1) << "the right's 7 条 laid aside";
    const PlayerRec& top = side(2);
    EXPECT_EQ(top.MeldCursor, 10);
    EXPECT_EQ(top.First, 10) << "the kong's fourth tile takes no entry";
    // The chi of 2 3 4 条, then the kong of 5 条 on entries 5 to 7, its fourth
    // tile laid right after them.
    const Image& fourth = slot((top.mj(top.MeldCursor - 3).image + 1) % 136);
    const Image& middle = slot(top.mj(top.MeldCursor - 4).image);
    EXPECT_EQ(top.mj(top.MeldCursor - 4).value, 0x25);
    EXPECT_DOUBLE_EQ(fourth.Top(), middle.Top() - 18 * c.st.shared.YScale) << "the kong's fourth tile on its middle tile";
    EXPECT_EQ(c.st.table.DrawCount, 3) << "the right's three discards face down";
    shot("onlooker-restored-again");

    ASSERT_TRUE(playTo(kLast));
    EXPECT_EQ(top.MeldCursor, 13) << "the top's peng after the restore";
    shot("onlooker-end");
}

}  // namespace
}  // namespace lanyu::test
