// Sound on the silent device: what plays on the shared channel and the voice
// channels, the volume rule and the files that play nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "support/client_fixture.h"
#include "shared/sound.h"

namespace lanyu::test {
namespace {

// Builds a mono 16-bit PCM file at 8000 Hz with the given number of silent samples. The RIFF size
// is 36 plus the data, the byte rate is 16000 (8000 × 2) and the block align is 2.
QByteArray wav(int samples = 8) {
    QByteArray b;
    auto u32 = [&](quint32 v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); };
    auto u16 = [&](quint16 v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); };
    b += "RIFF"; u32(36 + samples * 2); b += "WAVE";
    b += "fmt "; u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    b += "data"; u32(samples * 2); b.append(QByteArray(samples * 2, '\0'));
    return b;
}

// Sets up the effect files in the common music folder and creates the voice folder at CommonPath,
// so each test starts with known files on disk.
class SoundTest : public ClientTest {
protected:
    SoundTest() {
        InitSoundFiles(c);
        QDir().mkpath(c.folders().common() + "/music");
        QDir().mkpath(c.st.net.CommonPath);
        for (const char* name : {"majiang", "dapai", "qupai", "xipai", "tishi"})  // zhise missing
            write(c.folders().common() + "/music/" + name + ".wav", wav());
    }
    // ASSERT inside a void helper only leaves the helper, so the test carries on after a failed
    // write.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Start-up's sound steps.
    void startUp() {
        InitDirectSound(c);
        StopSound(c);
        // The start-up music plays on a loop until an effect replaces it.
        PlaySound(c, c.st.net.SoundFile(1), true);
        // A volume of 3000 logs as 0; see VolumeRule.
        SetSoundVolume(c, 3000);
    }
    // Throws std::bad_cast if the client's device is not the silent one.
    SilentSoundDevice& device() { return dynamic_cast<SilentSoundDevice&>(*c.st.net.SoundDevice); }
    std::vector<std::string> playing() { return *device().playing; }
    // Returns the newest log line, or empty when nothing has been logged.
    std::string lastLog() { return device().log->empty() ? "" : device().log->back(); }
};

using Names = std::vector<std::string>;

TEST_F(SoundTest, MusicLoopsUntilTheFirstEffect) {
    startUp();
    EXPECT_TRUE(c.st.net.SoundOn);
    EXPECT_EQ(playing(), Names{"majiang.wav"});
    EXPECT_EQ(lastLog(), "volume majiang.wav 0");
    // Effects share one channel with the music, so the first effect stops it.
    PlaySound(c, c.st.net.SoundFile(2), false);
    EXPECT_EQ(playing(), Names{"dapai.wav"}) << "the effect ends the music";
    PlaySound(c, c.st.net.SoundFile(3), false);
    EXPECT_EQ(playing(), Names{"qupai.wav"}) << "a later effect cuts the earlier one off";
}

// Each file runs through a fresh start-up. The cases are an empty path, two effect numbers, a file
// with a broken header, a file with a truncated data chunk, and a folder. None of them may play,
// and none may turn sound off.
TEST_F(SoundTest, FilesThatPlayNothingStillStopTheChannel) {
    write(c.folders().common() + "/music/bad.wav", "RIFF\x10\0\0\0WAVEjunk");
    QByteArray cut = wav();
    cut.chop(6);  // data chunk runs past the end
    write(c.folders().common() + "/music/cut.wav", cut);
    const QString music = c.folders().common() + "/music/";
    for (const QString& file : {QString(), c.st.net.SoundFile(5), c.st.net.SoundFile(7),
                                music + "bad.wav", music + "cut.wav", music}) {
        startUp();
        PlaySound(c, file, false);
        EXPECT_TRUE(playing().empty()) << file.toStdString();
        EXPECT_TRUE(c.st.net.SoundOn);
        SetSoundVolume(c, 3000);  // nothing to turn up, and no failure either
        StopSound(c);
        EXPECT_TRUE(c.st.net.SoundOn);
    }
}

// Only 0 to 3000 are accepted, and each maps to volume minus 3000: 1500 gives -1500 and 0 gives
// -3000. Anything outside that range, including the int32 extremes, writes nothing to the log.
TEST_F(SoundTest, VolumeRule) {
    startUp();
    struct Case { int32_t volume; std::string log; };  // no log: the call is ignored
    for (Case k : {Case{3001, ""}, Case{-1, ""}, Case{0, "volume majiang.wav -3000"},
                   Case{3000, "volume majiang.wav 0"}, Case{1500, "volume majiang.wav -1500"},
                   Case{INT32_MAX, ""}, Case{INT32_MIN, ""}}) {
        const size_t before = device().log->size();
        SetSoundVolume(c, k.volume);
        if (k.log.empty())
            EXPECT_EQ(device().log->size(), before) << k.volume;
        else
            EXPECT_EQ(lastLog(), k.log) << k.volume;
    }
}

TEST_F(SoundTest, StopRewindsAndSilences) {
    startUp();
    StopSound(c);
    EXPECT_TRUE(playing().empty());
    // Stopping rewinds to position 0 as well as silencing the channel.
    EXPECT_EQ(lastLog(), "position majiang.wav 0");
}

TEST_F(SoundTest, VoicesPlayPerSide) {
    startUp();
    for (const char* n : {"a.wav", "b.wav", "c.wav"}) write(c.st.net.CommonPath + n, wav());
    PlayVoice(c, c.st.net.CommonPath + "a.wav", 1);
    PlayVoice(c, c.st.net.CommonPath + "b.wav", 2);
    // Voices play at -800 whichever side they come from; the case with side 3 below checks the
    // same.
    EXPECT_EQ(lastLog(), "volume b.wav -800");
    EXPECT_EQ(playing(), (Names{"majiang.wav", "a.wav", "b.wav"})) << "sides overlap, music goes on";
    // A new voice on side 1 replaces a.wav, while b.wav on side 2 keeps playing.
    PlayVoice(c, c.st.net.CommonPath + "c.wav", 1);
    EXPECT_EQ(playing(), (Names{"majiang.wav", "b.wav", "c.wav"})) << "same side cuts off";
    // Sides 4 and -1, and a file that does not exist, add nothing to what is playing.
    PlayVoice(c, c.st.net.CommonPath + "a.wav", 4);
    PlayVoice(c, c.st.net.CommonPath + "a.wav", -1);
    PlayVoice(c, c.st.net.CommonPath + "missing.wav", 2);
    EXPECT_EQ(playing(), (Names{"majiang.wav", "c.wav"}));
}

// The name is "v", then part1, part2, the variant digit and the suffix: 27 + 10 + 3 + 45.wav gives
// v27101345.wav. Any character in the parts that is not an ASCII letter or digit makes the whole
// name empty.
TEST_F(SoundTest, VoiceNamesTakeOnlyLettersAndDigits) {
    PlayerDetail d;
    d.sex = 1;
    d.voice_variant = 3;
    struct Case { QString part1, part2, suffix; QString name; };
    const Case cases[] = {
        {"27", "10", "45.wav", "v27101345.wav"},
        {"27", "40", "01.wav", "v27401301.wav"},
        {"27", "10", "a3.wav", "v271013a3.wav"},
        {"..", "10", "01.wav", ""},
        {"27", "/../../x", "01.wav", ""},
        {"27\\", "10", "01.wav", ""},
        {"２7", "10", "01.wav", ""},  // not ASCII
        {"27 ", "10", "01.wav", ""},
    };
    for (const Case& k : cases) {
        d.voice_pack = k.part1;
        d.voice_set = k.part2;
        const QString got = VoiceFileName(c, d, k.suffix);
        EXPECT_EQ(got, k.name.isEmpty() ? QString() : c.st.net.CommonPath + k.name) << k.part2.toStdString();
    }
}

// The parts are rejected, so no file is named, and only the music stays on.
TEST_F(SoundTest, VoiceNameWithPathSeparatorPlaysNothing) {
    startUp();
    write(c.folders().common() + "/music/v27102x.wav", wav());  // where "../music/" would lead
    PlayerDetail d;
    d.voice_pack = "..";
    d.voice_set = "/music/v27";
    d.voice_variant = 2;
    PlayVoice(c, VoiceFileName(c, d, "x.wav"), 0);
    EXPECT_EQ(playing(), Names{"majiang.wav"});
}

// Both players check files inside the voice folder by name, so a path that climbs out with "..",
// or an empty name, plays nothing. Effects outside the folder still play.
TEST_F(SoundTest, VoiceFolderFilesNamedByHandAreCheckedToo) {
    startUp();
    write(c.st.net.CommonPath + "v27101301.wav", wav());
    const QString voices = c.st.net.CommonPath;
    struct Case { QString file; bool plays; };
    const Case cases[] = {
        {voices + "v27101301.wav", true},
        {voices + "v../music/dapai.wav", false},
        {voices + "v27/../../music/dapai.wav", false},
        {voices + ".wav", false},
        {c.st.net.SoundFile(2), true},  // effects lie outside the voice folder
    };
    for (const Case& k : cases) {
        PlaySound(c, k.file, false);
        EXPECT_EQ(!playing().empty(), k.plays) << k.file.toStdString();
        PlayVoice(c, k.file, 3);
        // A voice that starts logs its volume of -800, so this log line shows whether the file
        // played.
        EXPECT_EQ(lastLog() == "volume " + QFileInfo(k.file).fileName().toStdString() + " -800", k.plays)
            << k.file.toStdString();
    }
}

// When the opener returns null, sound is switched off and a silent device takes its place, so
// later calls still have a device to go to.
TEST_F(SoundTest, NoDeviceMeansSilenceForGood) {
    c.setSoundOpener([] { return nullptr; });
    startUp();
    EXPECT_FALSE(c.st.net.SoundOn);
    EXPECT_NE(dynamic_cast<SilentSoundDevice*>(c.st.net.SoundDevice.get()), nullptr)
        << "later calls go to a device that makes no sound";
}

}  // namespace
}  // namespace lanyu::test

namespace lanyu::test {
namespace {

// The effects the build makes, and the voices when espeak-ng made them.
TEST(BuiltSounds, ArePlayableWavFiles) {
    // The voice folder may hold no files, and then the second loop checks nothing.
    const QString common = QStringLiteral(LANYU_BINARY_DIR) + "/common";
    for (const char* name : {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"})
        EXPECT_TRUE(isPlayableWav(common + "/music/" + name + ".wav")) << name;
    for (const QString& voice : QDir(common + "/tovrex").entryList({"*.wav"}))
        EXPECT_TRUE(isPlayableWav(common + "/tovrex/" + voice)) << voice.toStdString();
}

}  // namespace
}  // namespace lanyu::test
