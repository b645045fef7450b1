// A seated client at a laid-out table: four players with names and seat
// bits, logged in, its network timers made. Frames it queues are read back
// from the send ring.
#pragma once

#include <QFile>
#include <vector>

#include "chat/chat.h"
#include "platform/gbk.h"
#include "support/fake_game_server.h"
#include "table/table_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {

// Players by screen side: seat-record names (raw bytes) and user names.
inline const char* const kSeatNames[4] = {"acct0", "acct1", "acct2", "acct3"};
inline const char* const kUserNames[4] = {"张三", "李四", "王五", "赵六"};

// The local player sits at seat index own; every side gets its records.
inline void SeatPlayers(Client& c, int own) {
    auto& sh = c.st.shared;
    for (int side = 0; side <= 3; ++side) {
        sh.custom(side).seat = static_cast<uint8_t>(1 << ((own + 4 - side) % 4));
        sh.custom(side).name = kSeatNames[side];
        sh.Detail(side).username = QString::fromUtf8(kUserNames[side]);
        sh.Detail(side).gold = 5000;
    }
}

// The chat window's lines, oldest first.
inline QStringList TalkLines(Client& c) {
    QStringList out;
    QListWidget& l = TalkText1(c);
    for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
    return out;
}
// The line shown in the system-message strip i.
inline QString StripLine(MainForm& form, int i) {
    QListWidget& l = form.Sysmsg(i);
    return l.count() ? l.item(0)->text() : QString();
}
// The phrase file chat.ini, written as GBK from UTF-8 text.
inline void WriteChatIni(Client& c, const QByteArray& utf8) {
    QFile f(c.folders().programFile("\\chat.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toGbk(QString::fromUtf8(utf8)));
}

class ChatTest : public TableTest {
protected:
    ChatTest() {
        InitNetwork(c);
        startUp(1280, 1024);
        WireArrayHandlers(c);
        seat(0);
        c.st.shared.OnTable = true;
    }

    void seat(int own) { SeatPlayers(c, own); }

    // Frames queued in the send ring and not yet sent; the ring is emptied.
    std::vector<Frame> takeSent() {
        auto& n = c.st.net;
        std::vector<Frame> out;
        while (RingFill(n.SendRead, n.SendWrite) >= kFrameSize) {
            Frame f{};
            for (int i = 0; i < kFrameSize; ++i) f[size_t(i)] = n.SendRing[size_t(n.SendRead + i)];
            n.SendRead = (n.SendRead + kFrameSize) % kRingSize;
            out.push_back(f);
        }
        return out;
    }

    void writeChatIni(const QByteArray& utf8) { WriteChatIni(c, utf8); }
    QStringList talkLines() { return TalkLines(c); }
    QString strip(int i) { return StripLine(*form, i); }
};

// The text field of a chat frame as GBK, up to its first zero byte.
inline QString FrameText(const Frame& f) {
    return readGbkField(QByteArrayView(reinterpret_cast<const char*>(f.data()), kFrameSize), 16, 200);
}

}  // namespace lanyu::test
