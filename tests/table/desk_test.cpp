// The idle table and the wall of a hand, on both screen sizes.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include "support/test_files.h"
#include "support/fake_lobby.h"
#include "table_fixture.h"
#include "shared/lobby_link.h"
#include "shared/sound.h"

namespace lanyu::test {
namespace {

class DeskTest : public TableTest {};

struct Geometry { double left, top, width, height; };

// Collects place and size so the fields can be compared one by one.
Geometry geometryOf(const Image& i) { return {i.Left(), i.Top(), i.Width(), i.Height()}; }

// Each wall has 34 slots (0–33 bottom, 34–67 left, 68–101 top, 102–135 right), and slots 2k and
// 2k+1 share a stack. On the bottom wall at 1280×1024, odd slot 1 sits 22 lower, and slot 33 is
// stack 16, 16 × 36 to the left. At 800×600, 809 × 25/32 = 632.03125, and the width 36 × 25/32 =
// 28.125 becomes 28.
TEST_F(DeskTest, SlotsStandInFourWallsThatRunOnceAroundTheTable) {
    struct Case {
        int w, h;
        int slot;
        Geometry expect;
    };
    // 800 x 600 scales by 25/32, so every expected place is exact.
    const Case cases[] = {
        {1280, 1024, 0, {809, 476, 36, 50}},
        {1280, 1024, 1, {809, 498, 36, 50}},
        {1280, 1024, 33, {809 - 16 * 36, 476 + 22, 36, 50}},
        {1280, 1024, 34, {164, 476, 48, 35}},
        {1280, 1024, 67, {164 + 64, 476 - 240 + 20, 48, 35}},
        {1280, 1024, 68, {236, 192, 30, 36}},
        {1280, 1024, 101, {236 + 16 * 30, 192 + 16, 30, 36}},
        {1280, 1024, 102, {748, 192, 48, 35}},
        {1280, 1024, 135, {748 + 64, 192 + 240 + 20, 48, 35}},
        {800, 600, 0, {632.03125, 371.875, 28, 39}},
        {800, 600, 33, {632.03125 - 16 * 28, 389.0625, 28, 39}},
        {800, 600, 67, {178.125, 200, 38, 27}},
        {800, 600, 101, {184.375 + 16 * 23, 162.5, 23, 28}},
        {800, 600, 135, {634.375, 353.125, 38, 27}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " slot " << k.slot);
        MainForm& f = startUp(k.w, k.h);
        InitDesk(c);
        const Geometry g = geometryOf(f.MJ_Image(k.slot));
        EXPECT_DOUBLE_EQ(g.left, k.expect.left);
        EXPECT_DOUBLE_EQ(g.top, k.expect.top);
        EXPECT_DOUBLE_EQ(g.width, k.expect.width);
        EXPECT_DOUBLE_EQ(g.height, k.expect.height);
        // Laying out the desk shows no wall slot.
        EXPECT_FALSE(f.MJ_Image(k.slot).Visible());
    }
}

TEST_F(DeskTest, SeatRowOriginsAreRoundedHalfToEven) {
    struct Case { int w, h; int16_t expect[4][4]; };  // HandLeft, HandTop, DiscardLeft, DiscardTop
    const Case cases[] = {
        {1280, 1024, {{40, 574, 358, 438}, {150, 180, 287, 238}, {780, 122, 635, 238}, {942, 530, 758, 438}}},
        {800, 600, {{31, 448, 280, 342}, {117, 141, 224, 186}, {609, 95, 496, 186}, {736, 414, 592, 342}}},
    };
    for (const Case& k : cases) {
        startUp(k.w, k.h);
        // A nonzero start shows that InitDesk sets the discard origins rather than keeping them.
        c.st.shared.custom(2).DiscardLeft = 1;  // advanced by the draws of a hand
        InitDesk(c);
        for (int s = 0; s <= 3; ++s) {
            const PlayerRec& r = c.st.shared.custom(s);
            SCOPED_TRACE(testing::Message() << k.w << " side " << s);
            EXPECT_EQ(r.HandLeft, k.expect[s][0]);
            EXPECT_EQ(r.HandTop, k.expect[s][1]);
            EXPECT_EQ(r.DiscardLeft, k.expect[s][2]);
            EXPECT_EQ(r.DiscardTop, k.expect[s][3]);
            // Each discard row starts at its side's discard origin.
            EXPECT_EQ(r.DiscardRowLeft, r.DiscardLeft);
            EXPECT_EQ(r.DiscardRowTop, r.DiscardTop);
        }
    }
}

TEST_F(DeskTest, WallsOverlapUpperOverLowerAndTheLeftWallFromItsFoot) {
    MainForm& f = startUp(1280, 1024);
    InitDesk(c);
    auto z = [&](int slot) { return zIndex(f.MJ_Image(slot)); };
    struct InFront { int front, behind; };
    const InFront cases[] = {
        {0, 1},   {2, 3},   {32, 33},   // bottom wall: upper over lower
        {68, 69}, {100, 101},           // top wall
        {34, 35}, {34, 36}, {64, 66},   // left wall: stack 0 over the stacks above it
        {102, 103}, {134, 135}, {134, 132},  // right wall: lower stacks over higher ones
        {70, 69}, {70, 71},             // 69 and 71 lie behind the whole table
    };
    // A higher zIndex is drawn in front.
    for (InFront k : cases) EXPECT_GT(z(k.front), z(k.behind)) << k.front << " over " << k.behind;
}

TEST_F(DeskTest, RunningTwiceGivesTheSameTable) {
    MainForm& f = startUp(800, 600);
    InitDesk(c);
    std::vector<Geometry> once;
    std::vector<int> onceZ;
    for (int i = 0; i <= 135; ++i) {
        once.push_back(geometryOf(f.MJ_Image(i)));
        onceZ.push_back(zIndex(f.MJ_Image(i)));
    }
    const size_t items = f.Pic1.items().size();
    InitDesk(c);
    // A second run adds no scene items and moves nothing, so InitDesk can be repeated between
    // hands.
    EXPECT_EQ(f.Pic1.items().size(), items);
    for (int i = 0; i <= 135; ++i) {
        const Geometry g = geometryOf(f.MJ_Image(i));
        EXPECT_EQ(g.left, once[i].left) << i;
        EXPECT_EQ(g.top, once[i].top) << i;
        EXPECT_EQ(zIndex(f.MJ_Image(i)), onceZ[i]) << i;
    }
}

TEST_F(DeskTest, IdleTableHidesTheHandAndClearsTileCodesOnly) {
    struct Case { int32_t beishu; bool wealthShown; QString wealthCaption; };
    // With beishu 0 the wealth label is hidden and its caption becomes "1"; with 3 it is shown as
    // "x3".
    for (Case k : {Case{0, false, "1"}, Case{3, true, "x3"}}) {
        MainForm& f = startUp(1280, 1024);
        c.st.dispatch.beishu = k.beishu;
        f.lbwealth.setCaption("x3");
        f.lbwealth.setVisible(true);
        f.Imgwealth.setVisible(true);
        for (Item* it : std::initializer_list<Item*>{&f.MJ_Image(7), &f.Time_Img, &f.ZhiNan, &f.Zhuang,
                                                      &f.Chi(5), &f.FGang(20), &f.imgTing(3), &f.LbProp})
            it->setVisible(true);
        f.Bank.setVisible(false);
        for (PlayerRec& r : c.st.shared.custom)
            for (MJEntry& e : r.mj) e = {2, 0x19, 40};
        c.st.economy.ResultPhase = 2;

        InitDesk(c);

        for (Item* it : std::initializer_list<Item*>{&f.MJ_Image(7), &f.Time_Img, &f.ZhiNan, &f.Zhuang,
                                                      &f.Chi(5), &f.FGang(20), &f.imgTing(3), &f.LbProp})
            EXPECT_FALSE(it->Visible()) << it->Name.toStdString();
        EXPECT_TRUE(f.Bank.Visible());
        EXPECT_EQ(f.lblDifen.Caption(), "1");
        EXPECT_EQ(f.lbwealth.Visible(), k.wealthShown);
        EXPECT_EQ(f.Imgwealth.Visible(), k.wealthShown);
        EXPECT_EQ(f.lbwealth.Caption(), k.wealthCaption);
        EXPECT_EQ(c.st.economy.ResultPhase, 0);
        for (const PlayerRec& r : c.st.shared.custom)
            for (const MJEntry& e : r.mj) {
                EXPECT_EQ(e.value, 0);
                EXPECT_EQ(e.status, 2);
                EXPECT_EQ(e.image, 40);
            }
    }
}

class BuildWallTest : public TableTest {
protected:
    // A hand in progress: per-hand tables full, pointers set.
    void midHand() {
        TableState& t = c.st.table;
        t.WallSlot.fill(1);
        t.BaoCount = 2;
        t.BaoSlots.fill(5);
        t.BaoList.fill(0x31);
        t.g_bao = 0x31;
        t.BaoSlot = 40;
        t.BaoSlotFirst = 40;
        t.g_firstTing = 2;
        t.TingOn = true;
        t.LastDiscardTile = 0x44;
        t.HiddenKongImg.fill(3);
        t.HiddenKongTile.fill(0x21);
        t.HiddenKongSeat.fill(1);
        t.HiddenKongCount = 4;
        t.MeldImgA.fill(0x15);
        t.MeldImgB.fill(9);
        t.MeldCount = 5;
        t.SingleDrawCount = 30;
        t.WallFront = 12;
        t.WallBack = 10;
        for (auto& row : c.st.dispatch.result) row.fill(7);
    }

    // Counts the visible wall slots among 0–135.
    int visibleSlots() {
        int n = 0;
        for (int i = 0; i <= 135; ++i) n += form->MJ_Image(i).Visible();
        return n;
    }
};

TEST_F(BuildWallTest, WallsGrowTogetherOneStackPerWaitAndClearTheHand) {
    MainForm& f = startUp(1280, 1024);
    InitDesk(c);
    midHand();
    // Other handlers run during the waits and see the wall as it grows.
    std::vector<int> seen;
    // The 1-unit timer fires during BuildWall's waits and records how much of the wall is visible.
    Timer watcher(clock(), 1, [&] { seen.push_back(visibleSlots()); });
    watcher.setEnabled(true);
    const int64_t start = clock().now();

    BuildWall(c);
    watcher.setEnabled(false);

    // 16 waits between stack rounds take more than 160 clock units in all.
    EXPECT_GT(clock().now() - start, 16 * 10);
    std::vector<int> steps;
    for (int n : seen)
        if (steps.empty() || steps.back() != n) steps.push_back(n);
    std::vector<int> expected;
    // Each round shows one more stack, two tiles, on each of the four walls: 16, 24, … up to 136.
    // The first 8 tiles are up before the first wait.
    for (int k = 1; k <= 16; ++k) expected.push_back(8 + 8 * k);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(visibleSlots(), 136);
    for (int s = 0; s <= 3; ++s) {
        // Stack 0's upper tile on each side shows the face-down picture loaded for that side.
        const QImage back = GetResGif(c, 201 + 8 + 36 * s, "GIF");
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(f.MJ_Image(34 * s).Picture().convertToFormat(QImage::Format_ARGB32),
                  back.convertToFormat(QImage::Format_ARGB32)) << "face-down tile of side " << s;
    }
    for (int s = 0; s <= 3; ++s)
        for (int j = 2; j <= 33; ++j)
            EXPECT_EQ(f.MJ_Image(34 * s + j).Picture().cacheKey(), f.MJ_Image(34 * s + j % 2).Picture().cacheKey())
                << "stack pictures are shared with stack 0";

    const TableState& t = c.st.table;
    for (int16_t v : t.WallSlot) EXPECT_EQ(v, 0);
    EXPECT_EQ(t.BaoCount, 0);
    for (int16_t v : t.BaoSlots) EXPECT_EQ(v, 0);
    for (int16_t v : t.BaoList) EXPECT_EQ(v, 0);
    EXPECT_EQ(t.g_bao, 0);
    EXPECT_EQ(t.BaoSlot, -1);
    EXPECT_EQ(t.BaoSlotFirst, -1);
    EXPECT_EQ(t.g_firstTing, -1);
    EXPECT_FALSE(t.TingOn);
    EXPECT_EQ(t.LastDiscardTile, 0);
    for (int16_t v : t.HiddenKongImg) EXPECT_EQ(v, 0);
    for (uint8_t v : t.HiddenKongSeat) EXPECT_EQ(v, 0);
    EXPECT_EQ(t.HiddenKongCount, 0);
    for (int16_t v : t.MeldImgB) EXPECT_EQ(v, 0);
    EXPECT_EQ(t.MeldCount, 0);
    EXPECT_EQ(t.SingleDrawCount, 0);
    for (const auto& row : c.st.dispatch.result)
        for (int32_t v : row) EXPECT_EQ(v, 0);
    // The wall pointers keep their mid-hand values; BuildWall leaves them to another handler.
    EXPECT_EQ(t.WallFront, 12) << "the dealer's handler sets the pointers";
    EXPECT_EQ(t.WallBack, 10);
}

TEST_F(BuildWallTest, TellsTheLobbyWhenThereIsOne) {
    startUp(1280, 1024);
    InitDesk(c);
    {
        SCOPED_TRACE("no lobby window");
        // uniqueTitle gives a title no window has, so the stale handle 5 must be cleared to 0 and
        // the wall still built.
        c.st.net.LobbyTitle = uniqueTitle("无人大厅");
        c.st.net.LobbyHwnd = 5;
        BuildWall(c);
        EXPECT_EQ(c.st.net.LobbyHwnd, 0);
        EXPECT_EQ(visibleSlots(), 136);
    }
    {
        SCOPED_TRACE("lobby window");
        FakeLobby lobby(uniqueTitle("青篁山庄"));
        ASSERT_TRUE(lobby.isOpen());
        c.st.net.LobbyTitle = lobby.title;
        InitDesk(c);
        BuildWall(c);
        EXPECT_NE(c.st.net.LobbyHwnd, 0);
        ASSERT_TRUE(lobby.waitForCount(1));
        // With the lobby window found, exactly one kLobbyNewHand message is posted to it.
        EXPECT_EQ(lobby.posted(), std::vector<uint32_t>{kLobbyNewHand});
    }
}

QByteArray wav() { return lanyu::test::silentWav(); }

TEST_F(BuildWallTest, ShuffleSoundReplacesTheMusicOnlyWithSoundOn) {
    startUp(1280, 1024);
    InitSoundFiles(c);
    QDir().mkpath(c.folders().common() + "/music");
    // Both files go into the common music folder that InitSoundFiles points at; silent WAVs are
    // enough for the recording device.
    for (const char* name : {"majiang", "xipai"}) {
        QFile f(c.folders().common() + "/music/" + name + ".wav");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wav());
    }
    auto device = std::make_unique<SilentSoundDevice>();
    auto playing = device->playing;
    c.st.net.SoundDevice = std::move(device);
    struct Case { bool soundOn; std::vector<std::string> playing; };
    for (const Case& k : {Case{true, {"xipai.wav"}}, Case{false, {"majiang.wav"}}}) {
        // Starts sound file 1 before each case; afterwards only the sound that remains is recorded
        // in playing.
        PlaySound(c, c.st.net.SoundFile(1), true);
        c.st.net.SoundOn = k.soundOn;
        InitDesk(c);
        BuildWall(c);
        EXPECT_EQ(*playing, k.playing) << k.soundOn;
        EXPECT_EQ(visibleSlots(), 136);
    }
}

TEST_F(BuildWallTest, AFaultEndsTheClient) {
    // Without the play-area layout only slot 0 exists.
    MainForm f(c);
    EXPECT_THROW(BuildWall(c), ClientEnded);
}

}  // namespace
}  // namespace lanyu::test
