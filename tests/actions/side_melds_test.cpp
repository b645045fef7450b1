// Chi, peng and kongs of the three side seats: where each tile lands, how
// the row stacks, which picture it shows, the seat's counters, the word
// beside the seat with the player's voice, and the replacement draw a kong
// leaves.
#include <QDir>
#include <QFile>

#include "action_fixture.h"
#include "mainwindow/main_form.h"

namespace lanyu::test {
namespace {

// One row per meld kind: lx is the action code handed to act, p the three tile values, hand the
// concealed count dealt first, sumAfter the count expected afterwards, wordK the k of the word
// picture and voice the suffix of the expected sound file.
struct MeldCase {
    const char* name;
    int lx;
    int p[3];
    int hand;        // concealed tiles before the action
    // Chi and peng take two hand tiles (13 to 11), a kong on a discard takes three (13 to 10), and
    // a concealed kong is dealt 14 and takes four (14 to 10).
    int sumAfter;
    int wordK;       // picture of the word: 800 + 10 (side - 1) + k
    const char* voice;
};

// Each of the five kinds runs for sides 1 to 3, giving fifteen cases in the first test.
const MeldCase kMelds[] = {
    {"chi", 4, {W(2), W(3), W(4)}, 13, 11, 0, "01.wav"},
    {"chi of an honour", 4, {H(5), H(6), H(7)}, 13, 11, 0, "01.wav"},
    {"peng", 8, {B(7), B(7), B(7)}, 13, 11, 1, "02.wav"},
    {"kong on a discard", 16, {T(5), T(5), T(5)}, 13, 10, 2, "03.wav"},
    {"concealed kong", 32, {H(2), H(2), H(2)}, 14, 10, 3, "03.wav"},
};

class SideMelds : public ActionTest {
protected:
    // The name joins "v27", 10·s, "13" and the suffix; for side 2 and "02.wav" it is
    // "v27201302.wav". These are the same four fields voices() gives each seat, and the test
    // expects the sound device to be asked for exactly this name.
    static QString voiceName(int s, const char* suffix) { return "v27" + QString::number(10 * s) + "13" + suffix; }
    std::shared_ptr<std::vector<std::string>> log;

    // Gives seats 1 to 3 a voice profile and writes a silent WAV for each of the four suffixes, so
    // every voice the actions ask for exists on disk.
    void voices() {
        for (int s = 1; s <= 3; ++s) {
            PlayerDetail& d = c.st.shared.Detail(s);
            d.voice_pack = "27";
            d.voice_set = QString::number(10 * s);
            d.sex = 1;
            d.voice_variant = 3;
        }
        recordSounds({c.st.net.SoundFile(2)});
        // The folder must exist before the files are opened; a file that cannot be opened is
        // skipped without failing the test.
        QDir().mkpath(c.st.net.CommonPath);
        std::vector<QString> files;
        for (int s = 1; s <= 3; ++s)
            for (const char* v : {"01.wav", "02.wav", "03.wav", "04.wav"})
                files.push_back(c.st.net.CommonPath + voiceName(s, v));
        for (const QString& path : files) {
            QFile out(path);
            if (out.open(QIODevice::WriteOnly)) out.write(silentWav());
        }
        // A reference dynamic_cast throws std::bad_cast if the device is not a SilentSoundDevice,
        // so a wrong device stops the test here.
        log = dynamic_cast<SilentSoundDevice&>(*c.st.net.SoundDevice).log;
    }
};

// fresh() runs for every kind and side so no seat, wall or timer state carries from one case to
// the next.
TEST_F(SideMelds, EachMeldOfEachSideLandsInItsRowWithItsWordAndVoice) {
    for (const MeldCase& k : kMelds)
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(testing::Message() << k.name << ", side " << s);
            fresh();
            voices();
            dealSide(s, k.hand);
            // The discarder is never the claiming side: side 1 claims from side 2, sides 2 and 3
            // from side 1.
            const int discarder = s == 1 ? 2 : 1;
            // A concealed kong takes no discard, so claimed stays -1; the expected tiles for a
            // kong come from before[] and before[17] and never read it.
            const bool claims = k.lx != 32;
            if (claims) discardBy(discarder, k.p[2]);
            // Read right after the discard, MJlp holds the discarded tile's image, which chi and
            // peng must move into their third meld slot.
            const int claimed = claims ? c.st.table.MJlp : -1;
            PlayerRec& r = side(s);
            // A fresh row has First and MeldCursor at 4; one meld moves both three slots on, to 7.
            ASSERT_EQ(r.First, 4);
            ASSERT_EQ(r.MeldCursor, 4);
            // Images of all 18 slots, 0 to 17, are saved so each tile can be followed after the
            // action reorders the row.
            int before[18];
            for (int m = 0; m <= 17; ++m) before[m] = r.mj(m).image;
            // Copied before the action because for a chi the tile that was in slot 6 must end up
            // in slot 17.
            const MJEntry sixth = r.mj(6);
            log->clear();
            // The timer runs under the test clock so the word's lifetime can be checked; it is
            // switched off at the end of each case.
            c.st.net.TimerBong->setEnabled(true);

            act(s, k.lx, k.p[0], k.p[1], k.p[2]);

            EXPECT_EQ(r.sum, k.sumAfter);
            EXPECT_EQ(r.First, 7);
            EXPECT_EQ(r.MeldCursor, 7);
            const bool kong = k.lx == 16 || k.lx == 32;
            // Chi and peng: the hand's first two tiles and the claimed
            // discard; a kong: the hand's first three in reverse.
            const int meld[3] = {kong ? before[6] : before[4], kong ? before[5] : before[5],
                                 kong ? before[4] : claimed};
            // Every meld tile is checked four ways: its slot r.mj(2 + j), its position, the side's
            // tile width and its picture.
            for (int j = 0; j <= 2; ++j) {
                EXPECT_EQ(r.mj(2 + j).image, meld[j]) << j;
                expectAt(meld[j], meldAt(s, 2 + j));
                EXPECT_EQ(slot(meld[j]).Width(), c.st.table.TileW(s));
                int picture = TilePictureNumber(k.p[j], s);
                // Picture 36·s + 8 (80 for side 2) replaces a tile's own picture for all three
                // tiles of a concealed kong and for a chi's third tile whose value is below 0x20.
                if (k.lx == 32 || (k.lx == 4 && j == 2 && k.p[2] < 0x20)) picture = 36 * s + 8;
                EXPECT_TRUE(shows(meld[j], picture)) << j;
            }
            // Side 1 stacks the meld with each later tile in front and side 3 with each later tile
            // behind; side 2's order is not checked.
            if (s == 1) {
                EXPECT_TRUE(z(meld[0]) < z(meld[1]) && z(meld[1]) < z(meld[2])) << "later tiles in front";
            }
            if (s == 3) {
                EXPECT_TRUE(z(meld[0]) > z(meld[1]) && z(meld[1]) > z(meld[2])) << "later tiles behind";
            }
            // Only peng is checked for status 3 and the tile value in each meld slot.
            if (k.lx == 8)
                for (int j = 0; j <= 2; ++j) {
                    EXPECT_EQ(r.mj(2 + j).status, 3);
                    EXPECT_EQ(r.mj(2 + j).value, k.p[j]);
                }
            // For side 2 the moved tile sits 18.3 tile widths left of HandLeft; for sides 1 and 3
            // it sits 5·XScale left of slot 16's tile.
            if (k.lx == 4) {
                EXPECT_EQ(r.mj(17).image, sixth.image) << "the third tile ends the row";
                const Image& last = slot(sixth.image);
                const Image& prev = slot(r.mj(16).image);
                const double X = c.st.shared.XScale;
                const double wantLeft =
                    s == 2 ? r.HandLeft - c.st.table.TileW(2) * 18.3 : prev.Left() - 5 * X;
                EXPECT_NEAR(last.Left(), wantLeft, 1e-3);
                // Half of 1.3 tile widths, so a 40-wide tile gives 26; it is added for side 1 and
                // subtracted for side 3.
                const double dy = 1.3 * c.st.table.TileW(s) * 0.5;
                if (s != 2) {
                    EXPECT_NEAR(last.Top(), prev.Top() + (s == 1 ? dy : -dy), 1e-3);
                }
                // Only a chi whose third value is below 0x20 leaves one record, holding that value
                // and the claimed image; any other chi leaves MeldCount at 0.
                const bool faceDown = k.p[2] < 0x20;
                EXPECT_EQ(c.st.table.MeldCount, faceDown ? 1 : 0);
                if (faceDown) {
                    EXPECT_EQ(c.st.table.MeldImgA(0), k.p[2]);
                    EXPECT_EQ(c.st.table.MeldImgB(0), claimed);
                }
            }
            if (kong) {
                // The fourth tile lies over the middle one, face up, in front.
                const int fourth = k.lx == 16 ? claimed : before[17];
                EXPECT_EQ(c.st.table.MJlp, fourth);
                const double Y = c.st.shared.YScale;
                const QPointF middle = meldAt(s, 3);
                // Side 2's fourth tile sits three tile widths left of HandLeft; the other sides'
                // sits on the middle meld slot. Every side raises it by 18·YScale.
                expectAt(fourth, {s == 2 ? double(r.HandLeft - c.st.table.TileW(2) * 3) : middle.x(),
                                  (s == 2 ? r.HandTop : middle.y()) - 18 * Y});
                EXPECT_TRUE(shows(fourth, TilePictureNumber(k.p[2], s)));
                if (s != 2) {
                    EXPECT_GT(z(fourth), std::max({z(meld[0]), z(meld[1]), z(meld[2])}));
                }
                EXPECT_FALSE(c.st.table.DrawDone) << "the next draw comes from the back of the wall";
                EXPECT_TRUE(c.st.table.DealDone);
            } else {
                EXPECT_TRUE(c.st.table.DrawDone);
            }

            // For side 3 and a peng this is 800 + 20 + 1 = 821.
            EXPECT_TRUE(wordShows(800 + 10 * (s - 1) + k.wordK));
            const QString voice = voiceName(s, k.voice);
            // Exactly two sounds are created, the discard sound first and then the side's voice;
            // the filter keeps other entries such as plays out of the comparison.
            const std::vector<std::string> want{"create dapai.wav", "create " + voice.toStdString()};
            std::vector<std::string> created;
            for (const std::string& e : *log)
                if (e.rfind("create ", 0) == 0) created.push_back(e);
            EXPECT_EQ(created, want);
            EXPECT_TRUE(c.st.net.ActionWordOn);
            EXPECT_EQ(c.st.net.ActionWordSide, s - 1);
            // At 1950 ms the word is still shown and at 2000 ms it is gone: 40 ticks of 50 ms.
            clock().advance(39 * 50);
            EXPECT_TRUE(form->Words.Visible());
            clock().advance(50);
            EXPECT_FALSE(form->Words.Visible()) << "the word goes after 40 ticks";
            c.st.net.TimerBong->setEnabled(false);
        }
}

// After a kong the seat's replacement comes from the back of the wall and
// the kong's fourth tile is not laid into a discard row.
TEST_F(SideMelds, TheDrawAfterAKongIsAReplacementFromTheBack) {
    dealSide(2, 13);
    discardBy(1, T(5));
    const int claimed = c.st.table.MJlp;
    const QPointF fourthAt(slot(claimed).Left(), slot(claimed).Top());
    act(2, 16, T(5), T(5), T(5));
    const QPointF kongAt(slot(claimed).Left(), slot(claimed).Top());
    // Both wall ends are taken after the kong so the next draw can be checked to come from the
    // back and leave the front alone.
    const int back = c.st.table.WallBack, front = c.st.table.WallFront;
    dealSide(2, 1);
    // First + sum − 1 is the last concealed slot, where the single drawn tile lands.
    EXPECT_EQ(side(2).mj(side(2).First + side(2).sum - 1).image, back);
    EXPECT_EQ(c.st.table.WallFront, front);
    EXPECT_EQ(QPointF(slot(claimed).Left(), slot(claimed).Top()), kongAt) << "the fourth tile stays on the kong";
    EXPECT_NE(kongAt, fourthAt);
    EXPECT_TRUE(c.st.table.DrawDone);
    EXPECT_FALSE(c.st.table.DealDone);
}

// A peng then a chi: the cursor goes 4, 7, 10, and the count 13 − 2 (peng) − 1 (discard) − 2 (chi)
// = 8.
TEST_F(SideMelds, TwoMeldsOfOneSeatFollowEachOther) {
    dealSide(1, 13);
    discardBy(2, W(5));
    act(1, 8, W(5), W(5), W(5));
    discardBy(1, T(9));
    discardBy(2, B(3));
    const int claimed = c.st.table.MJlp;
    act(1, 4, B(1), B(2), B(3));
    EXPECT_EQ(side(1).MeldCursor, 10);
    EXPECT_EQ(side(1).First, 10);
    EXPECT_EQ(side(1).sum, 8);
    // Each claimed discard goes into the slot the cursor held before the meld: slot 4 for the
    // first meld, slot 7 for this one.
    EXPECT_EQ(side(1).mj(7).image, claimed);
    expectAt(claimed, meldAt(1, 7));
    // The concealed row stacks with each later tile in front.
    for (int i = side(1).First + 1; i < side(1).First + side(1).sum; ++i)
        EXPECT_GT(z(side(1).mj(i).image), z(side(1).mj(i - 1).image));
}

}  // namespace
}  // namespace lanyu::test
