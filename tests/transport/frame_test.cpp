// The frame, the command record and the two rings, without sockets.
#include <QRandomGenerator>

#include "support/client_fixture.h"
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu::test {
namespace {

class FrameTest : public ClientTest {
protected:
    // Frame k is read from ring index k * kFrameSize, counting from 0 and not from SendRead. It
    // therefore matches the queue only while the ring starts at 0 and nothing has been taken out.
    Frame queuedFrame(int k = 0) {
        Frame f{};
        const auto& n = c.st.net;
        for (int i = 0; i < kFrameSize; ++i) f[i] = n.SendRing[static_cast<size_t>(k * kFrameSize + i)];
        return f;
    }
    // The byte fill of the send ring is divided by the frame size, so a partial frame would round
    // down.
    int queued() const { return RingFill(c.st.net.SendRead, c.st.net.SendWrite) / kFrameSize; }
};

TEST_F(FrameTest, SendCmdLaysOutTheHeader) {
    struct Case {
        int cmd, kind, seat, extra;
        std::array<int16_t, 4> values;
        std::vector<std::pair<int, uint8_t>> bytes;  // offset, value; every other byte 0
    };
    // Layout shown by these cases: the command is big-endian at bytes 2..3 (300 = 0x012C gives 1
    // and 44), kind at 5, seat at 6, extra at 7, value i big-endian at 8 + 2i (-1 gives FF FF at
    // 14..15), and the echo bytes at 260..261.
    const Case cases[] = {
        {24, 0, 2, 0, {0, 0, 0, 0}, {{3, 0x18}, {6, 2}, {260, 0xAB}, {261, 0xCD}}},
        {16, 0, 1, 0, {0, 0, 0, -1}, {{3, 16}, {6, 1}, {14, 0xFF}, {15, 0xFF}, {260, 0xAB}, {261, 0xCD}}},
        {300, 3, 4, 9, {0, 0, 0, 0x4015},
         {{2, 1}, {3, 44}, {5, 3}, {6, 4}, {7, 9}, {14, 0x40}, {15, 0x15}, {260, 0xAB}, {261, 0xCD}}},
        // commands 2 and 7 carry the turn token whatever extra says
        {2, 0, 8, 5, {0, 0x11, 0, 0}, {{3, 2}, {6, 8}, {7, 0x77}, {11, 0x11}, {260, 0xAB}, {261, 0xCD}}},
        {7, 0, 8, 5, {0x200, 0, 0, 0}, {{3, 7}, {6, 8}, {7, 0x77}, {8, 2}, {260, 0xAB}, {261, 0xCD}}},
    };
    // These are set once for all cases. Every expected frame therefore carries AB CD at 260..261,
    // and commands 2 and 7 carry 0x77 at byte 7.
    c.st.net.EchoBytes = {0xAB, 0xCD};
    c.st.net.FrameByte7 = 0x77;
    for (const Case& k : cases) {
        // The rings are cleared per case, so each command's frame lands at index 0, where
        // queuedFrame(0) reads it.
        ResetNetBuffers(c);
        CmdRec r;
        r.cmd = static_cast<int16_t>(k.cmd);
        r.kind = static_cast<uint8_t>(k.kind);
        r.seat = static_cast<uint8_t>(k.seat);
        r.extra = static_cast<uint8_t>(k.extra);
        for (int i = 0; i < 4; ++i) r.value(i) = k.values[static_cast<size_t>(i)];
        SendCmd(c, r);
        Frame want{};
        for (auto [off, v] : k.bytes) want[static_cast<size_t>(off)] = v;
        EXPECT_EQ(queuedFrame(), want) << "command " << k.cmd;
        EXPECT_TRUE(c.st.net.SendPending);
        EXPECT_EQ(c.st.net.SendIdleTicks, 0);
    }
}

TEST_F(FrameTest, ChatFrames) {
    c.st.shared.custom(0).name = "me\xB0\xA1";  // raw bytes go out as they are
    CmdRec r;
    r.cmd = 19;

    c.st.net.ChatText.clear();
    SendCmd(c, r);
    EXPECT_EQ(queued(), 0) << "an empty chat text queues nothing";

    // The text is 150 characters long and the body starts at offset 16. After the cut to 100
    // characters, offset 115 holds the last 'x' and offset 116 holds the terminating zero.
    c.st.net.ChatText = QString(150, QChar('x'));
    r.value(0) = 0;
    SendCmd(c, r);
    ASSERT_EQ(queued(), 1);
    Frame f = queuedFrame(0);
    EXPECT_EQ(f[16 + 99], 'x');
    EXPECT_EQ(f[16 + 100], 0) << "cut to 100 characters";
    EXPECT_EQ(f[217], 0) << "no name without value(0) 1 to 3";
    // A chat text is consumed by the send, so the same text cannot go out twice.
    EXPECT_TRUE(c.st.net.ChatText.isEmpty());

    c.st.net.ChatText = QStringLiteral("你好a");
    r.value(0) = 2;
    SendCmd(c, r);
    // The rings were not reset, so this chat is the second queued frame.
    f = queuedFrame(1);
    // The body is the GBK bytes of the text: two per Chinese character, one for 'a', then a zero.
    const uint8_t gbk[] = {0xC4, 0xE3, 0xBA, 0xC3, 'a', 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[16 + i], gbk[i]) << i;
    const uint8_t name[] = {'m', 'e', 0xB0, 0xA1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f[217 + i], name[i]) << i;
}

TEST_F(FrameTest, PutSendBuffStampsTheCallersFrame) {
    c.st.net.EchoBytes = {1, 2};
    Frame f{};
    f[3] = 45;
    f[100] = 9;
    // The echo bytes are written into the caller's own frame before it is queued, so f and the
    // queued copy stay equal.
    PutSendBuff(c, f);
    EXPECT_EQ(f[260], 1);
    EXPECT_EQ(f[261], 2);
    EXPECT_EQ(queuedFrame(), f);
}

TEST_F(FrameTest, DecodingOfReceivedValues) {
    struct Case {
        uint8_t cmdHi, cmdLo;
        int valueIndex;
        uint8_t hi, lo;
        int cmd;
        int16_t want;
    };
    // In these cases, commands 17 and 6 keep the whole signed word (FF FE gives -2). Commands 7, 5
    // and 19 keep only the low byte (0x8002 gives 2, and 0x2015 gives 0x15). The command takes
    // only byte 3, so 0x0113 decodes as 19.
    const Case cases[] = {
        {0, 17, 3, 0xFF, 0xFE, 17, -2},   {0, 17, 0, 0x12, 0x34, 17, 0x1234},
        {0, 7, 0, 0x80, 0x02, 7, 2},      {0, 6, 0, 0x41, 0x02, 6, 0x4102},
        {0, 7, 1, 0x20, 0x15, 7, 0x15},   {0, 5, 0, 0x01, 0x23, 5, 0x23},
        {1, 0x13, 2, 0xFF, 0xFF, 19, 0xFF},
    };
    for (const Case& k : cases) {
        Frame f{};
        f[2] = k.cmdHi;
        f[3] = k.cmdLo;
        f[6] = 0x42;
        f[static_cast<size_t>(8 + 2 * k.valueIndex)] = k.hi;
        f[static_cast<size_t>(9 + 2 * k.valueIndex)] = k.lo;
        const CmdRec r = DecodeHeader(f);
        EXPECT_EQ(r.cmd, k.cmd);
        EXPECT_EQ(r.seat, 2) << "high four bits of the seat byte dropped";
        EXPECT_EQ(r.value(k.valueIndex), k.want) << "command " << k.cmd << " value " << k.valueIndex;
    }
}

// Seat byte 4 addresses SeatName(2). The body bytes A, B, 0, C are appended to the existing "X" up
// to the zero, so the C is never read.
TEST_F(FrameTest, SeatNameOfCommandThreeStopsAtTheFirstZero) {
    c.st.net.SeatName(2) = "X";
    Frame f{};
    f[3] = 3;
    f[6] = 4;
    f[16] = 'A';
    f[17] = 'B';
    f[19] = 'C';
    Winsock1_DataArrival(c, QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize));
    GetMsg(c);
    EXPECT_EQ(c.st.net.SeatName(2), QByteArray("XAB"));
    // One GetMsg advances the read index by exactly one frame.
    EXPECT_EQ(c.st.net.RecvRead, kFrameSize);
}

TEST_F(FrameTest, ReceiveRingHoldsOneByteLessThanItsSize) {
    // A read index equal to the write index means empty. The ring therefore holds at most
    // kRingSize - 1 bytes, and one more byte ends the client.
    Winsock1_DataArrival(c, QByteArray(kRingSize - 1, '\x01'));
    EXPECT_EQ(RingFill(c.st.net.RecvRead, c.st.net.RecvWrite), kRingSize - 1);
    EXPECT_TRUE(c.st.net.RecvPending);
    EXPECT_THROW(Winsock1_DataArrival(c, QByteArray(1, '\x02')), ClientEnded);
}

TEST_F(FrameTest, ADeliveryWrapsRoundTheRingInOrderAndStopsWhereItFillsIt) {
    auto& n = c.st.net;
    // The ring is empty three bytes before its end. Six bytes wrap: "abc" fills the last three
    // slots, "def" the first three, and the write index ends at 3.
    n.RecvRead = n.RecvWrite = kRingSize - 3;
    Winsock1_DataArrival(c, QByteArray("abcdef"));
    EXPECT_EQ(n.RecvWrite, 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(n.RecvRing.data()) + kRingSize - 3, 3), "abc");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(n.RecvRing.data()), 3), "def");

    // Ten bytes of room left: the tenth fills the ring and the rest never lands.
    n.RecvRead = 20;
    n.RecvWrite = 10;
    n.RecvRing[20] = 'r';
    // Indices 10 to 19 take ten of the fifteen bytes and the write index reaches 20. The remaining
    // five are dropped and the client ends.
    EXPECT_THROW(Winsock1_DataArrival(c, QByteArray(15, 'x')), ClientEnded);
    EXPECT_EQ(n.RecvWrite, 20);
    EXPECT_EQ(n.RecvRing[19], 'x');
    EXPECT_EQ(n.RecvRing[20], 'r') << "nothing written over bytes not yet read";
}

TEST_F(FrameTest, FullSendRingOverwritesNothing) {
    CmdRec r;
    r.cmd = 24;
    // After 511 frames, neither SendCmd nor PutSendBuff adds one more. The count stays at 511 and
    // the head frame is unchanged.
    for (int i = 0; i < 511; ++i) {
        r.value(0) = static_cast<int16_t>(i);
        SendCmd(c, r);
    }
    EXPECT_EQ(queued(), 511);
    const Frame first = queuedFrame(0);
    r.value(0) = 999;
    SendCmd(c, r);
    Frame extra{};
    PutSendBuff(c, extra);
    EXPECT_EQ(queued(), 511) << "no frame was lost to an overwrite";
    EXPECT_EQ(queuedFrame(0), first);
}

// Random frames cut into random deliveries come out whole and in order,
// across the end of the ring.
TEST_F(FrameTest, RandomDeliveriesKeepFrameAlignment) {
    // A fixed seed keeps the random frames and cut points the same on every run.
    QRandomGenerator rng(20261213);
    auto& n = c.st.net;
    // Starting five frames before the ring's end makes the 60 frames wrap during the run.
    n.RecvRead = n.RecvWrite = kRingSize - 5 * kFrameSize;  // wrap during the run
    std::vector<Frame> sent;
    QByteArray stream;
    for (int i = 0; i < 60; ++i) {
        Frame f{};
        for (auto& b : f) b = static_cast<uint8_t>(rng.bounded(256));
        f[3] = static_cast<uint8_t>(rng.bounded(2) ? 24 : 17);  // no chat: its body is handled elsewhere
        sent.push_back(f);
        stream += QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize);
    }
    size_t got = 0;
    int pos = 0;
    while (pos < stream.size()) {
        // Each delivery is 1 to 700 bytes, clipped to what is left of the stream, so frames are
        // split at arbitrary offsets.
        const int len = std::min<int>(1 + static_cast<int>(rng.bounded(700)), static_cast<int>(stream.size()) - pos);
        Winsock1_DataArrival(c, stream.mid(pos, len));
        pos += len;
        // GetMsg is called only while a whole frame is buffered, and each call copies one frame
        // into shared.Msg.
        while (RingFill(n.RecvRead, n.RecvWrite) >= kFrameSize) {
            GetMsg(c);
            ASSERT_LT(got, sent.size());
            EXPECT_EQ(c.st.shared.Msg, sent[got]) << "frame " << got;
            ++got;
        }
    }
    EXPECT_EQ(got, sent.size());
}

}  // namespace
}  // namespace lanyu::test

namespace lanyu::test {
namespace {

TEST_F(FrameTest, ReadIndexOffAFrameEndsTheClient) {
    Winsock1_DataArrival(c, QByteArray(2 * kFrameSize, '\x03'));
    // Two whole frames are buffered, so the throw comes from the read index being off a frame
    // boundary, not from missing data.
    c.st.net.RecvRead = 5;  // the stream lost a byte somewhere
    EXPECT_THROW(GetMsg(c), ClientEnded);
}

}  // namespace
}  // namespace lanyu::test
