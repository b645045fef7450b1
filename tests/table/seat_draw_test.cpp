// The seat draw and the compass of the local seat.
#include "hand_fixture.h"

namespace lanyu::test {
namespace {

class SeatDrawTest : public HandTest {};

TEST_F(SeatDrawTest, OneOfFourBacksTurnsToTheSeatsWindThenAllVanish) {
    struct Case { int seat; int wind; };
    // Each seat from 0 to 3 is paired with the picture the test expects on its turned back. The
    // picture id falls by one as the seat rises, from 147 for seat 0 down to 144 for seat 3.
    for (const Case& k : {Case{0, 147}, Case{1, 146}, Case{2, 145}, Case{3, 144}}) {
        SCOPED_TRACE(k.seat);
        MainForm& f = startUp(1280, 1024);
        c.st.net.SoundOn = false;
        SetInit(c);  // table tiles: 36 x 50 for the local side
        std::vector<bool> visibleMidway;
        const int64_t start = clock().now();
        ShowWindDraw(c, k.seat);
        // ShowWindDraw runs for exactly 1000 ms on the manual clock before it returns with the
        // backs hidden again.
        EXPECT_EQ(clock().now() - start, 1000);
        int turned = 0;
        for (int i = 0; i <= 3; ++i) {
            Image& img = f.MJ_Image(i);
            EXPECT_FALSE(img.Visible());
            // Four 36-wide tiles span x 440 to 584, a row centred on 512. Tile 2, for example,
            // starts at 512 - 72 + 72 = 512. The row's bottom edge sits on y 384.
            EXPECT_EQ(img.Left(), 512 - 72 + 36 * i);
            EXPECT_EQ(img.Top(), 384 - 50);
            EXPECT_EQ(img.Width(), 36);
            EXPECT_EQ(img.Height(), 50);
            // Each back must show either the seat's picture or picture 7. A tile showing anything
            // else fails, and exactly one may show the seat's picture.
            if (shows(i, k.wind))
                ++turned;
            else
                EXPECT_TRUE(shows(i, 7));
        }
        EXPECT_EQ(turned, 1);
    }
}

TEST_F(SeatDrawTest, TheTileTakingSoundPlaysOnlyWithSoundOn) {
    startUp(1280, 1024);
    SetInit(c);
    InitSoundFiles(c);
    // Only sound file 3 is recorded, so the count below ignores any other sound the draw might
    // start.
    auto playing = recordSounds({c.st.net.SoundFile(3)});
    for (bool on : {true, false}) {
        playing->clear();
        c.st.net.SoundOn = on;
        ShowWindDraw(c, 0);
        EXPECT_EQ(playing->size(), on ? 1u : 0u);
    }
}

TEST_F(SeatDrawTest, TheCompassShowsTheLocalSeat) {
    struct Case { int w, h; uint8_t seat; uint8_t seatAfter; int picture; double left, top, width, height; };
    // At 800x600 the geometry is the 1280x1024 geometry times 0.78125. For example, 10 gives
    // 7.8125 and 77 gives 60.15625. The seat values 1, 8 and 4 select pictures 126, 129 and 128.
    const Case cases[] = {
        {1280, 1024, 1, 1, 126, 10, 104, 77, 77},
        {1280, 1024, 8, 8, 129, 10, 104, 77, 77},
        {1280, 1024, 0, 1, 126, 10, 104, 77, 77},  // a seat not yet known counts as seat 0
        {800, 600, 4, 4, 128, 7.8125, 81.25, 60.15625, 60.15625},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.seat));
        MainForm& f = startUp(k.w, k.h);
        c.st.shared.custom(0).seat = k.seat;
        ShowZhiNan(c);
        EXPECT_EQ(c.st.shared.custom(0).seat, k.seatAfter);
        EXPECT_TRUE(f.ZhiNan.Visible());
        // Both images are converted to ARGB32 first. QImage equality also compares the storage
        // format, so only the pixels decide the result.
        EXPECT_EQ(f.ZhiNan.Picture().convertToFormat(QImage::Format_ARGB32),
                  GetResGif(c, k.picture, "GIF").convertToFormat(QImage::Format_ARGB32));
        EXPECT_DOUBLE_EQ(f.ZhiNan.Left(), k.left);
        EXPECT_DOUBLE_EQ(f.ZhiNan.Top(), k.top);
        EXPECT_DOUBLE_EQ(f.ZhiNan.Width(), k.width);
        EXPECT_DOUBLE_EQ(f.ZhiNan.Height(), k.height);
    }
}

}  // namespace
}  // namespace lanyu::test
