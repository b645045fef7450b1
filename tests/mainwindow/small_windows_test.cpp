// The sound switches window and the rules window.
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "support/test_files.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "platform/gbk.h"
#include "support/client_fixture.h"
#include "shared/sound.h"

namespace lanyu::test {
namespace {

// Silent WAV bytes are written as the music file, so the sound device has a real file to open.
QByteArray wav() { return lanyu::test::silentWav(); }

class VosSetTest : public ClientTest {
protected:
    // The music file is written under common/music before InitSoundFiles and InitDirectSound run.
    // The device is taken as a SilentSoundDevice, which logs every call and keeps a list of what
    // is playing; device is null if the cast fails.
    VosSetTest() : form(c) {
        QDir().mkpath(c.folders().common() + "/music");
        QFile music(c.folders().common() + "/music/majiang.wav");
        if (music.open(QIODevice::WriteOnly)) music.write(wav());
        InitSoundFiles(c);
        InitDirectSound(c);
        device = dynamic_cast<SilentSoundDevice*>(c.st.net.SoundDevice.get());
    }
    // The calls the sound device saw since the last look.
    std::vector<std::string> sounds() {
        // Only log entries after the previous look are returned, and the mark then moves to the
        // end. A call with no result just clears what came before.
        std::vector<std::string> out(device->log->begin() + seen, device->log->end());
        seen = device->log->size();
        return out;
    }
    // Music counts as playing while any entry of the device's playing list names majiang.wav.
    bool musicPlaying() const {
        for (const auto& f : *device->playing)
            if (f.find("majiang.wav") != std::string::npos) return true;
        return false;
    }
    // Clicks: 0..3 the switches, 10 OK, 11 Cancel.
    void click(std::initializer_list<int> buttons) {
        for (int b : buttons) {
            // Numbers 10 and up go to Command1 with b - 10 (0 OK, 1 Cancel); lower numbers go to
            // switch b of Command2.
            if (b >= 10)
                VosSet(c).Command1_Click(int16_t(b - 10));
            else
                VosSet(c).Command2_Click(int16_t(b));
        }
    }

    MainForm form;
    SilentSoundDevice* device = nullptr;
    size_t seen = 0;
};

TEST_F(VosSetTest, SwitchesActAtOnceAndCancelTurnsBackTheChangedOnes) {
    struct Case {
        const char* what;
        std::initializer_list<int> clicks;
        bool music, flag2, sound;
    };
    // Switch 0 turns MusicOn off and switch 2 turns SoundOn off. OK keeps a change and Cancel puts
    // every flag back to true. Switch 3 changes nothing, and clicking switch 1 twice ends where it
    // began.
    const Case cases[] = {
        {"music off, OK", {0, 10}, false, true, true},
        {"music off, Cancel", {0, 11}, true, true, true},
        {"system sound twice, Cancel", {1, 1, 11}, true, true, true},
        {"function sound off, OK", {2, 10}, true, true, false},
        {"all three, Cancel", {0, 1, 2, 11}, true, true, true},
        {"dialect switch never acts", {3, 10}, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto& n = c.st.net;
        // All three flags start on, so each case measures only its own clicks.
        n.MusicOn = n.Flag2 = n.SoundOn = true;
        click(k.clicks);
        EXPECT_EQ(n.MusicOn, k.music);
        EXPECT_EQ(n.Flag2, k.flag2);
        EXPECT_EQ(n.SoundOn, k.sound);
        EXPECT_FALSE(form.VosSet) << "OK and Cancel unload the window";
    }
}

TEST_F(VosSetTest, MusicStopsAndStartsAgainFromItsBeginning) {
    // Music starts looping from sound file 1, and the log is emptied so that only the switch's
    // calls are read afterwards.
    PlaySound(c, c.st.net.SoundFile(1), true);
    sounds();
    click({0});
    EXPECT_FALSE(musicPlaying());
    click({11});
    EXPECT_TRUE(musicPlaying());
    // After Cancel the log must hold a call starting with "play " that also mentions looping,
    // which means the music was started again rather than resumed.
    const auto calls = sounds();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& s) { return s.rfind("play ", 0) == 0 && s.find("looping") != std::string::npos; }),
              calls.end());
}

// Two clicks on switch 1 bring it back to where it was, so Cancel has nothing to undo and makes no
// sound call.
TEST_F(VosSetTest, ClickingTwiceThenCancelPlaysNothing) {
    click({1, 1});
    sounds();
    click({11});
    EXPECT_TRUE(sounds().empty());
}

// Each of the four seats starts with voice_pack "10"; Cancel writes "27" into all four although no
// switch was clicked.
TEST_F(VosSetTest, CancelSetsTheVoicePartsEvenWithNothingChanged) {
    for (int i = 0; i < 4; ++i) c.st.shared.Detail(i).voice_pack = "10";
    click({11});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.st.shared.Detail(i).voice_pack, "27");
}

// Switch 2 is changed, then the window is hidden and shown; Cancel still finds the change and
// turns SoundOn back on.
TEST_F(VosSetTest, ChangesSurviveAHideAndCancelStillUndoesThem) {
    click({2});
    VosSet(c).hide();
    VosSet(c).show();
    click({11});
    EXPECT_TRUE(c.st.net.SoundOn);
}

// The switches stand 56 apart from top 46: 46, 102, 158 and 214. Switch 3 at 214 is disabled, so a
// point inside it finds no item.
TEST_F(VosSetTest, LayoutAndHover) {
    VosSetForm& w = VosSet(c);
    EXPECT_EQ(w.Command1(0).Left(), 28);
    EXPECT_EQ(w.Command1(1).Left(), 119);
    EXPECT_EQ(w.Command1(1).Top(), 264);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(w.Command2(i).Left(), 130);
        EXPECT_EQ(w.Command2(i).Top(), 46 + 56 * i);
        EXPECT_TRUE(w.Command2(i).Visible());
    }
    EXPECT_FALSE(w.Command2(3).Enabled());
    // The disabled switch never takes the mouse.
    EXPECT_EQ(w.itemAt(140, 214 + 10), nullptr);
    EXPECT_EQ(w.itemAt(140, 46 + 10), &w.Command2(0));
    w.Command2_MouseMove(0);
    EXPECT_EQ(w.Command2(0).Tag, "1");
    w.Form_MouseMove();
    EXPECT_EQ(w.Command2(0).Tag, "0");
}

class RuleTest : public ClientTest {
protected:
    // The main form is placed at 1500, 750 with size 15600 by 11940, so the rule window's centring
    // can be checked against known numbers.
    RuleTest() : form(c) { form.Move(1500, 750, 15600, 11940); }
    void writeRules(const QByteArray& bytes) {
        QFile f(c.folders().program + "/rule.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    MainForm form;
};

// The file holds GBK bytes, and the label must show the decoded text line breaks and all.
TEST_F(RuleTest, ShowsTheWholeFileDecodedFromGbk) {
    const QString text = "规则一：吃碰杠。\r\n规则二：宝牌。\r\n";
    writeRules(toGbk(text));
    RuleForm& w = RuleWindow(c);
    EXPECT_EQ(w.Label2.Caption(), text);
    EXPECT_EQ(w.Image_close.Tag, "0");
    // Centred over the main window.
    EXPECT_EQ(w.Left(), 1500 + (15600 - 5175) / 2.0);
    EXPECT_EQ(w.Top(), 750 + (11940 - 8055) / 2.0);
}

TEST_F(RuleTest, MissingOrEmptyFileGivesAnEmptyLabel) {
    EXPECT_TRUE(RuleWindow(c).Label2.Caption().isEmpty());
    // Dropping the loaded rule window makes the next RuleWindow build a new one, which reads the
    // now empty file.
    form.rule.reset();
    writeRules("");
    EXPECT_TRUE(RuleWindow(c).Label2.Caption().isEmpty());
}

// The file is rewritten after the first load. Closing only hides the window, so the next
// RuleWindow hands back the same window, which still shows the old text.
TEST_F(RuleTest, FileIsReadOncePerLoad) {
    writeRules(toGbk("旧"));
    RuleForm& w = RuleWindow(c);
    writeRules(toGbk("新"));
    w.Image_close.Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(RuleWindow(c).Label2.Caption(), "旧");
}

TEST_F(RuleTest, CloseButtonHover) {
    RuleForm& w = RuleWindow(c);
    w.Form_MouseMove();
    EXPECT_EQ(w.Image_close.Tag, "0");
    w.Image_close_MouseMove();
    EXPECT_EQ(w.Image_close.Tag, "1");
    w.Form_MouseMove();
    EXPECT_EQ(w.Image_close.Tag, "0");
}

}  // namespace
}  // namespace lanyu::test
