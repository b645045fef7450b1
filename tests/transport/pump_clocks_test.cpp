// The clock phases of the pump on the manual clock.
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>

#include "support/client_fixture.h"
#include "shared/sound.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

class PumpClocksTest : public ClientTest {
protected:
    // Each test starts with the network initialised, the pump timer on, the client on the table
    // and local seat 2.
    PumpClocksTest() {
        InitNetwork(c);
        c.st.net.TimerBong->setEnabled(true);
        c.st.shared.OnTable = true;
        c.st.shared.custom(0).seat = 2;
    }
    // One tick is 50 ms, so 20 ticks make a second.
    void tick(int n = 1) { clock().advance(50 * n); }
    int queuedFrames() const { return RingFill(c.st.net.SendRead, c.st.net.SendWrite) / kFrameSize; }
    // A playable warning sound on the silent device.
    void setUpWarningSound() {
        InitSoundFiles(c);
        QDir().mkpath(c.folders().common() + "/music");
        QFile f(c.folders().common() + "/music/tishi.wav");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The code builds a minimal RIFF/WAVE file: a 16-byte PCM fmt chunk (mono, 8000 Hz,
        // 16-bit) and 16 bytes of silent data.
        QByteArray b("RIFF\0\0\0\0WAVEfmt ", 16);
        const quint32 fmt[] = {16, 0x00010001, 8000, 16000, 0x00100002};
        for (quint32 v : fmt) {
            char x[4];
            qToLittleEndian(v, x);
            b.append(x, 4);
        }
        b += QByteArray("data\x10\0\0\0", 8) + QByteArray(16, '\0');
        // The RIFF size field at offset 4 is patched to the file length minus the 8 header bytes.
        qToLittleEndian<quint32>(static_cast<quint32>(b.size() - 8), b.data() + 4);
        f.write(b);
        f.close();
        InitDirectSound(c);
    }
    // How often the warning sound has played.
    long warnings() {
        auto* d = dynamic_cast<SilentSoundDevice*>(c.st.net.SoundDevice.get());
        // The result is -1 when the installed device is not the silent one, so a missing device
        // cannot pass as zero warnings.
        return d ? std::count(d->log->begin(), d->log->end(), "play tishi.wav once") : -1;
    }
};

TEST_F(PumpClocksTest, TurnCountdownStepsBySecondsAndTimesOut) {
    auto& n = c.st.net;
    n.ActionTime = 8;
    n.CountDown = 8;
    n.CountdownOn = true;
    n.TimeoutLimit = 2;
    setUpWarningSound();
    std::vector<int> shown;
    std::vector<long> warned;
    for (int s = 0; s < 9; ++s) {
        tick(s == 0 ? 1 : 20);  // the first step comes at once, then one a second
        shown.push_back(n.CountDown);
        warned.push_back(warnings());
    }
    // The countdown runs from 8 down to 0. On time-out it is reloaded from ActionTime, which is 8.
    EXPECT_EQ(shown, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 8}));
    EXPECT_EQ(warned, (std::vector<long>{0, 0, 1, 2, 3, 4, 5, 6, 6})) << "a warning at 5 and below";
    EXPECT_FALSE(n.CountdownOn);
    EXPECT_EQ(c.st.shared.TurnState, 3) << "automatic play took over";
    // One time-out counted against a limit of 2 still hands play over.
    EXPECT_EQ(n.TimeoutCount, 1);

    c.st.shared.TableHidden = true;  // hidden with F1: time-outs are not counted
    n.CountDown = 0;
    n.CountdownOn = true;
    tick(20);
    EXPECT_EQ(n.TimeoutCount, 1);
}

TEST_F(PumpClocksTest, ContinueCountdownEndsWithTheReadyRecord) {
    auto& n = c.st.net;
    n.CountDown = 2;
    n.ContinueWait = true;
    tick(1);
    EXPECT_EQ(n.CountDown, 1);
    int ticks = 1;
    while (n.ContinueWait && ticks < 100) {
        tick();
        ++ticks;
    }
    // Two seconds at 20 ticks a second gives about 40 ticks after the first step.
    EXPECT_GT(ticks, 40) << "two more seconds";
    EXPECT_LE(ticks, 42);
    EXPECT_TRUE(n.TableReady);
    EXPECT_TRUE(c.st.shared.AnNiuOn(2));
    ASSERT_EQ(queuedFrames(), 1);
    Frame ready{};
    ready[3] = 16;
    ready[6] = 2;
    // The ready frame is command 16 with seat byte 2 and value 3 set to 1.
    ready[15] = 1;
    // The frame is read from SendRead rather than from index 0.
    for (int i = 0; i < kFrameSize; ++i) EXPECT_EQ(n.SendRing[static_cast<size_t>(n.SendRead + i)], ready[i]) << i;
}

TEST_F(PumpClocksTest, ActionWordAndEmoticonGoAfterTheirTime) {
    auto& n = c.st.net;
    n.DBQS_flag = true;
    n.DBQS_Num = 0;
    n.ActionWordOn = true;
    n.ActionAniTicks = 0;
    // ActionAniTicks counts up each tick and falls back to 0 at 40 ticks, which is two seconds.
    tick(39);
    EXPECT_EQ(n.ActionAniTicks, 39);
    tick(1);
    EXPECT_EQ(n.ActionAniTicks, 0) << "two seconds: the word is hidden";
    // The emoticons go at 60 ticks in all, which is three seconds.
    tick(19);
    EXPECT_TRUE(n.DBQS_flag);
    tick(1);
    EXPECT_FALSE(n.DBQS_flag) << "three seconds: the emoticons are cleared";
}

}  // namespace
}  // namespace lanyu::test
