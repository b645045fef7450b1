// The announcement of an action beside its seat, ting and hu, the row
// restack that follows every action, and the frames the table cannot take.
#include <QDir>
#include <QFile>
#include <functional>

#include "action_fixture.h"
#include "dispatch/score_window.h"
#include "dispatch/sheet_list.h"
#include "mainwindow/main_form.h"
#include "platform/sound_device.h"

namespace lanyu::test {
namespace {

// Tests how the table takes the server's action broadcasts (command 7), each fed through act() or
// dispatch() on a table that fresh() rebuilds. They check where the announcement bubble and its
// word stand and which side it names, which sound files get created, the first-win mark on the
// score sheet, and where an own winning tile is placed. They also check the z-order restack of
// side rows and the meld count when the meld pictures are full. One table-driven test feeds frames
// the table must refuse and compares a full snapshot from table() before and after. kHand13 is the
// thirteen-tile local hand several tests deal.
const std::vector<int> kHand13 = {W(1), W(2), W(5), W(5), W(5), T(3), T(3), T(7), B(4), B(4), B(4), B(4), H(6)};

class Announcements : public ActionTest {
protected:
    // Gives every seat the same voice pack, set, sex and variant, and writes silent files ending
    // in 01 and 04 under CommonPath. A voice lookup under those settings then finds a file and
    // shows up in the device log. The dynamic_cast to a reference throws std::bad_cast unless the
    // fixture installed a SilentSoundDevice.
    std::shared_ptr<std::vector<std::string>> soundLog() {
        recordSounds({c.st.net.SoundFile(2)});
        QDir().mkpath(c.st.net.CommonPath);
        for (int s = 0; s <= 3; ++s) {
            PlayerDetail& d = c.st.shared.Detail(s);
            d.voice_pack = "27";
            d.voice_set = "40";
            d.sex = 0;
            d.voice_variant = 2;
        }
        for (const char* v : {"01.wav", "04.wav"}) {
            QFile out(c.st.net.CommonPath + "v274002" + v);
            if (out.open(QIODevice::WriteOnly)) out.write(silentWav());
        }
        return dynamic_cast<SilentSoundDevice&>(*c.st.net.SoundDevice).log;
    }
    // rfind with position 0 is a prefix test; the 7 characters dropped are "create ", leaving the
    // file name that was loaded.
    std::vector<std::string> created(const std::vector<std::string>& log) {
        std::vector<std::string> v;
        for (const std::string& e : log)
            if (e.rfind("create ", 0) == 0) v.push_back(e.substr(7));
        return v;
    }
};

TEST_F(Announcements, WordsStandBesideTheirSeatAndTheLastOneCounts) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    // Entry 0 stays empty because the local seat gets no bubble; side 2's bubble is placed from
    // the Tou(2) portrait, not from fixed coordinates.
    const QPointF bubble[4] = {{}, {8 * X, 305 * Y},
                               {form->Tou(2).Left() + 0.8 * form->Tou(2).Width() - 60 * Y, 108 * Y},
                               {876 * X, 305 * Y}};
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        // A ting (2) from side s must show word picture 808 + 10 * (s - 1): 808 for side 1, 818
        // for side 2, 828 for side 3.
        act(s, 2);
        const Image& b = form->Speak(s - 1);
        EXPECT_NEAR(b.Left(), bubble[s].x(), 1e-3);
        EXPECT_NEAR(b.Top(), bubble[s].y(), 1e-3);
        EXPECT_NEAR(form->Words.Left(), b.Left() + 0.17 * b.Width(), 1e-3);
        EXPECT_NEAR(form->Words.Top(), b.Top() + 0.24 * b.Height(), 1e-3);
        EXPECT_TRUE(wordShows(808 + 10 * (s - 1))) << "听";
        EXPECT_TRUE(form->imgTing(s).Visible());
        EXPECT_EQ(c.st.net.ActionWordSide, s - 1);
        EXPECT_GT(zIndex(form->Words), zIndex(b));
    }
    EXPECT_FALSE(c.st.table.TingOn) << "only the local seat's ting sets it";
    // ActionWordSide keeps 2, left from side 3's ting, so the local ting shows its mark without
    // moving the word.
    act(0, 2);
    EXPECT_TRUE(form->imgTing(0).Visible());
    EXPECT_TRUE(c.st.table.TingOn);
    EXPECT_EQ(c.st.net.ActionWordSide, 2) << "the local seat's action announces nothing";
}

TEST_F(Announcements, SoundsOfAnAnnouncement) {
    auto log = soundLog();
    // Side 1 has no hand and nothing was discarded, so this chi is refused.
    act(1, 4, W(1), W(2), W(3));  // a chi the table cannot lay still
    EXPECT_TRUE(created(*log).empty()) << "a dropped frame plays nothing";

    act(1, 2);
    EXPECT_EQ(created(*log), std::vector<std::string>{"dapai.wav"}) << "ting has no voice";
    log->clear();
    const double wordLeft = form->Words.Left();
    // A pass still turns ActionWordOn on and sets the side, yet leaves the word where side 1's
    // ting put it.
    act(2, 1);
    EXPECT_EQ(created(*log), std::vector<std::string>{"dapai.wav"});
    EXPECT_EQ(form->Words.Left(), wordLeft) << "a pass places no word";
    EXPECT_TRUE(c.st.net.ActionWordOn);
    EXPECT_EQ(c.st.net.ActionWordSide, 1);
    log->clear();
    act(3, 128);
    EXPECT_EQ(created(*log), (std::vector<std::string>{"dapai.wav", "v27400204.wav"}));
    log->clear();
    // Clears the mark side 3's win just set, so the local win is again the first of the hand.
    c.st.shared.HuSeat = -1;
    act(0, 128);
    EXPECT_EQ(created(*log), std::vector<std::string>{"v27400204.wav"}) << "the own win voice alone";
    log->clear();
    // With SoundOn off, nothing is created, yet the word still changes to side 2's ting (818).
    c.st.net.SoundOn = false;
    act(2, 2);
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(wordShows(818));
}

TEST_F(Announcements, TheFirstWinOfAHandIsMarked) {
    act(2, 128);
    EXPECT_EQ(c.st.shared.HuSeat, 2);
    // The score window is built anew on each call, so every colour read sees the current HuSeat.
    auto colour = [&](int s) { return ColorValue(ScoreWindow(c).ID(s).ForeColor); };
    EXPECT_EQ(colour(2), 0x0000FF) << "the winner's name red on the score sheet";
    for (int s : {0, 1, 3}) EXPECT_EQ(colour(s), 0x00FF00);
    act(3, 128);
    EXPECT_EQ(c.st.shared.HuSeat, 2) << "a second win leaves the first";
    EXPECT_EQ(colour(3), 0x00FF00);
}

TEST_F(Announcements, AnOwnWinOnADiscardShowsTheTileBesideTheHand) {
    // Side 1 discards T(4) after the deal, so the local win claims it. The claimed tile lands one
    // rounded tile width (48 * XScale) right of the last hand tile, on the hand's top, face up.
    dealOwn(kHand13);
    discardBy(1, T(4));
    const int claimed = c.st.table.MJlp;
    const PlayerRec& r = side(0);
    const Image& last = slot(r.mj(r.First + r.sum - 1).image);
    act(0, 128);
    const int w = Nearest(48 * c.st.shared.XScale);
    EXPECT_NEAR(slot(claimed).Left(), last.Left() + w, 1e-3);
    EXPECT_EQ(slot(claimed).Top(), r.HandTop);
    EXPECT_TRUE(shows(claimed, TilePictureNumber(T(4), 0)));

    // A win on the own draw moves nothing.
    fresh();
    // The discard comes before the deal here, so T(4) arrives as the local draw; MJlp is then read
    // after the draw.
    discardBy(1, T(4));
    dealOwn(kHand13);
    dealOwn({T(4)});
    const QPointF was(slot(c.st.table.MJlp).Left(), slot(c.st.table.MJlp).Top());
    act(0, 128);
    EXPECT_EQ(QPointF(slot(c.st.table.MJlp).Left(), slot(c.st.table.MJlp).Top()), was);
}

TEST_F(Announcements, SideRowsAreRestackedAfterEveryAction) {
    dealSide(1, 13);
    dealSide(3, 13);
    // Upset both rows, then let any action of the seat put them right.
    for (int s : {1, 3}) {
        const PlayerRec& r = side(s);
        for (int i = r.First; i < r.First + r.sum; ++i) slot(r.mj(i).image).ZOrder(s == 1 ? 1 : 0);
    }
    act(1, 1);
    act(3, 2);
    for (int i = side(1).First + 1; i < side(1).First + side(1).sum; ++i)
        EXPECT_GT(z(side(1).mj(i).image), z(side(1).mj(i - 1).image));
    for (int i = side(3).First + 1; i < side(3).First + side(3).sum; ++i)
        EXPECT_LT(z(side(3).mj(i).image), z(side(3).mj(i - 1).image));
    // After the restack the word still stands above side 3's tiles, and ImgJadeExch is the last
    // item of Pic1.
    EXPECT_GT(zIndex(form->Words), z(side(3).mj(side(3).First).image));
    EXPECT_EQ(zIndex(form->ImgJadeExch), int(form->Pic1.items().size()) - 1);
}

// Frames the table cannot take leave everything as it was, and the client runs on.
TEST_F(Announcements, FramesTheTableCannotTakeAreDropped) {
    struct Case {
        const char* name;
        int seat;  // seat bit as the frame carries it
        int lx, p0, p1, p2;
        std::function<void()> prepare;
    };
    // seat is the frame's raw seat bit: 1 is the local seat and 4 is side 2, while 3 sets two bits
    // and so names no side. Each prepare() breaks one precondition of the seat or table records
    // just before the frame arrives.
    const Case cases[] = {
        {"seat bit of no side", 3, 8, W(5), W(5), W(5), nullptr},
        {"no seat bit", 0, 2, 0, 0, 0, nullptr},
        {"face 0", 2, 8, W(0), W(0), W(0), nullptr},
        {"face 10", 2, 16, 0x4A, 0x4A, 0x4A, nullptr},
        {"honour 8", 2, 512, H(8), H(8), H(8), nullptr},
        {"no suit", 2, 4, 0x03, 0x04, 0x05, nullptr},
        {"meld past the seat's entries", 4, 8, W(5), W(5), W(5),
         [this] {
             side(2).First = 16;
             side(2).MeldCursor = 16;
         }},
        {"peng from a hand too short", 4, 8, W(5), W(5), W(5), [this] { side(2).sum = 2; }},
        {"concealed kong from three tiles", 4, 32, W(5), W(5), W(5), [this] { side(2).sum = 3; }},
        {"egg of no kind", 4, 512, W(5), W(6), W(7), nullptr},
        {"egg of mixed kinds", 4, 512, T(1), W(9), H(1), nullptr},
        {"a fifth copy on an egg", 4, 64, 0, 0, H(5),
         [this] {
             side(2).HonourEggCount(4) = 4;
             for (int n = 0; n <= 3; ++n) side(2).HonourEggImg(4)(n) = static_cast<int16_t>(n);
         }},
        {"local egg of another kind than the claim booked", 1, 512, H(1), H(2), H(3),
         [this] {
             for (int i = 0; i <= 2; ++i) {
                 side(0).mj(4 + i).value = static_cast<int16_t>(H(5 + i));
                 c.st.table.DaoPuTab(0)(i) = static_cast<int16_t>(4 + i);
             }
         }},
        {"local chi without the claim's pair", 1, 4, W(1), W(2), W(3),
         [this] {
             c.st.table.ChiPos(0) = 9;
             c.st.table.ChiPos(1) = 2;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case rebuilds the table and deals the same hands, so the cases do not share state.
        fresh();
        dealOwn(kHand13);
        dealSide(2, 13);
        discardBy(1, W(5));
        if (k.prepare) k.prepare();
        // The snapshot is taken before CanDiscard and SeenTiles are forced, so those two are
        // checked on their own after the frame.
        const auto before = table();
        c.st.table.CanDiscard = true;
        for (auto& row : c.st.dispatch.SeenTiles) row.fill(0);
        // Tile words carry the 0x2000 meld flag, as act() adds it.
        dispatch(ServerFrame(7, 0, k.seat, 0, {k.lx, k.p0 ? 0x2000 | k.p0 : 0, k.p1 ? 0x2000 | k.p1 : 0,
                                                k.p2 ? 0x2000 | k.p2 : 0}));
        EXPECT_EQ(table(), before);
        EXPECT_FALSE(form->Words.Visible());
        EXPECT_TRUE(c.st.table.CanDiscard) << "the turn stays open";
        for (const auto& row : c.st.dispatch.SeenTiles)
            for (int n : row) EXPECT_EQ(n, 0);
    }
}

TEST_F(Announcements, FaceDownHonoursAreListedUpToEveryChiOfTheHand) {
    auto& t = c.st.table;
    dealSide(2, 13);
    // MeldCount is set to the full capacity of MeldImgB, so the chi finds no free meld picture;
    // the count must stay at capacity.
    t.MeldCount = static_cast<uint8_t>(t.MeldImgB.ubound() + 1);  // full
    discardBy(1, H(7));
    const int claimed = t.MJlp;
    act(2, 4, H(5), H(6), H(7));
    EXPECT_EQ(t.MeldCount, t.MeldImgB.ubound() + 1);
    EXPECT_TRUE(shows(claimed, 36 * 2 + 8)) << "still laid face down";
    EXPECT_EQ(side(2).MeldCursor, 7);
    EXPECT_GE(t.MeldImgB.ubound() + 1, 20) << "five chis of each seat";
}

}  // namespace
}  // namespace lanyu::test
