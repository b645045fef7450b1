// A seated client whose dispatcher takes match frames built in the test, with
// helpers to write the little-endian fields and to read back queued frames.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dispatch/dispatch_fixture.h"
#include "match/match.h"

namespace lanyu::test {

inline WireFrame matchFrame(int cmd) {
    WireFrame f{};
    f[3] = static_cast<uint8_t>(cmd);
    return f;
}
inline void putLe16(WireFrame& f, int at, uint16_t v) {
    f.at(at) = v & 0xFF;
    f.at(at + 1) = v >> 8;
}
inline void putLe32(WireFrame& f, int at, uint32_t v) {
    for (int k = 0; k < 4; ++k) f.at(at + k) = static_cast<uint8_t>(v >> (8 * k));
}
inline void putLe64(WireFrame& f, int at, uint64_t v) {
    for (int k = 0; k < 8; ++k) f.at(at + k) = static_cast<uint8_t>(v >> (8 * k));
}

class MatchTest : public ArmTest {
protected:
    MatchTest() { initMatchData(c); }

    // A file of the program folder.
    QString writeProgramFile(const QString& name, const QByteArray& bytes) {
        const QString path = c.folders().program + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The frames queued in the send ring since the test began.
    std::vector<WireFrame> queued() const {
        std::vector<WireFrame> out;
        const auto& n = c.st.net;
        for (int32_t p = n.SendRead; p != n.SendWrite; p = (p + kFrameSize) % kRingSize) {
            WireFrame f{};
            for (int i = 0; i < kFrameSize; ++i) f[i] = n.SendRing.at(p + i);
            out.push_back(f);
        }
        return out;
    }

    // Command 81: the server's clock.
    void serverTime(int32_t t) {
        WireFrame f = matchFrame(81);
        putLe32(f, 16, static_cast<uint32_t>(t));
        dispatch(f);
    }
};

}  // namespace lanyu::test
