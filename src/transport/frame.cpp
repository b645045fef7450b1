// The 272-byte frame, the two byte rings and the socket's intake.
#include "platform/gbk.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "transport/transport.h"

#include <algorithm>
#include <cstring>

namespace lanyu {

namespace {

// Appends one whole frame to the send ring. A full ring would overwrite frames
// not yet sent; the link is then treated as lost instead (the socket closes,
// the link watch takes over), and the frame is not queued.
void appendToSendRing(Client& c, const uint8_t* bytes) {
    auto& n = c.st.net;
    if (RingFill(n.SendRead, n.SendWrite) + kFrameSize >= kRingSize) {
        if (n.Winsock1) n.Winsock1->Close();
        return;
    }
    for (int i = 0; i < kFrameSize; ++i) {
        at(n.SendRing, n.SendWrite) = bytes[i];
        n.SendWrite = (n.SendWrite + 1) % kRingSize;
    }
}

int16_t decodeValue(int cmd, int i, uint8_t hi, uint8_t lo) {
    if (cmd == 17) return static_cast<int16_t>(static_cast<uint16_t>(hi << 8 | lo));
    if ((cmd == 6 || cmd == 7) && i == 0) return static_cast<int16_t>((hi & 0x7F) << 8 | lo);
    return lo;
}

}  // namespace

int32_t RingFill(int32_t read, int32_t write) {
    return ((write - read) % kRingSize + kRingSize) % kRingSize;
}

void SendCmd(Client& c, CmdRec& r) {
    auto& n = c.st.net;
    Frame f{};
    f[2] = static_cast<uint8_t>((r.cmd / 256) & 0xFF);
    f[3] = static_cast<uint8_t>(r.cmd & 0xFF);
    f[5] = r.kind;
    f[6] = r.seat;
    f[7] = r.extra;
    for (int i = 0; i < 4; ++i) {
        const auto v = static_cast<uint16_t>(r.value(i));
        f[8 + 2 * i] = static_cast<uint8_t>(v >> 8);
        f[9 + 2 * i] = static_cast<uint8_t>(v & 0xFF);
    }
    if (f[3] == 19) {
        if (n.ChatText.isEmpty()) return;
        if (n.ChatText.size() > 100) n.ChatText = n.ChatText.left(100);
        const QByteArray text = toGbk(n.ChatText);
        // 100 characters of at most two bytes each end by byte 215.
        for (int i = 0; i < text.size() && 16 + i < 216; ++i) f[16 + i] = static_cast<uint8_t>(text[i]);
        if (r.value(0) >= 1 && r.value(0) <= 3) {
            const QByteArray& name = c.st.shared.custom(0).name;
            for (int i = 0; i < name.size() && 217 + i < kFrameSize; ++i)
                f[217 + i] = static_cast<uint8_t>(name[i]);
        }
        n.ChatText.clear();
    }
    if (f[3] == 2 || f[3] == 7) f[7] = n.FrameByte7;
    f[260] = n.EchoBytes[0];
    f[261] = n.EchoBytes[1];
    appendToSendRing(c, f.data());
    n.SendPending = true;
    n.SendIdleTicks = 0;
}

void PutSendBuff(Client& c, Frame& buf) {
    auto& n = c.st.net;
    buf[260] = n.EchoBytes[0];
    buf[261] = n.EchoBytes[1];
    appendToSendRing(c, buf.data());
    n.SendPending = true;
    n.SendIdleTicks = 0;
}

void ResetNetBuffers(Client& c) {
    auto& n = c.st.net;
    n.RecvRead = n.RecvWrite = n.SendRead = n.SendWrite = 0;
}

CmdRec DecodeHeader(const Frame& f) {
    CmdRec r;
    r.cmd = f[3];
    r.kind = f[5];
    r.seat = f[6] & 15;
    r.extra = f[7];
    for (int i = 0; i < 4; ++i) r.value(i) = decodeValue(r.cmd, i, f[8 + 2 * i], f[9 + 2 * i]);
    return r;
}

void GetMsg(Client& c) {
    auto& n = c.st.net;
    auto& sh = c.st.shared;
    const int32_t s = n.RecvRead;
    try {
        // Frames start at multiples of 272 and never wrap; anything else means
        // the stream has lost its alignment.
        checkIndex(s, 0, kRingSize - kFrameSize, "receive ring read index");
        if (s % kFrameSize != 0) fault("receive ring read index not on a frame");
        at(n.RecvRing, s + kFrameSize - 1);  // the frame's last byte lies in the ring, so all of it does
        std::copy_n(n.RecvRing.begin() + s, kFrameSize, sh.Msg.begin());
        sh.info = DecodeHeader(sh.Msg);
        if (sh.info.cmd == 3) {
            QByteArray& name = n.SeatName(SeatOfBit(sh.info.seat));
            for (int i = 16; i <= 31 && sh.Msg[i] != 0; ++i) name.append(static_cast<char>(sh.Msg[i]));
        }
        if (sh.info.cmd == 19) GetMsgChat(c);
        n.RecvRead = (s + kFrameSize) % kRingSize;
    } catch (const RuntimeFault&) {
        RestoreLobbyWindow(c);
        c.End("fault in the frame intake", kEndFailed);
    }
}

void Winsock1_DataArrival(Client& c, const QByteArray& bytes) {
    auto& n = c.st.net;
    if (!n.ProxyDone) {
        for (char b : bytes) {
            n.ProxyRing[static_cast<size_t>(n.ProxyWrite)] = static_cast<uint8_t>(b);
            n.ProxyWrite = (n.ProxyWrite + 1) % kProxyRingSize;
            if (n.ProxyWrite == n.ProxyRead) {
                RestoreLobbyWindow(c);
                c.End("proxy ring full", kEndFailed);
            }
        }
        ProxyReceive(c);
        return;
    }
    // Copied in runs up to the ring's end. The byte that catches up with the
    // reader fills the ring: it is written, and the client ends there.
    if (n.RecvRing.size() != static_cast<size_t>(kRingSize) || n.RecvWrite < 0 || n.RecvWrite >= kRingSize ||
        n.RecvRead < 0 || n.RecvRead >= kRingSize)
        fault("receive ring out of shape");
    const int room = (n.RecvRead - n.RecvWrite + kRingSize - 1) % kRingSize + 1;
    const int count = static_cast<int>(std::min<qsizetype>(bytes.size(), room));
    for (int done = 0; done < count;) {
        const int run = std::min(count - done, kRingSize - n.RecvWrite);
        std::memcpy(n.RecvRing.data() + n.RecvWrite, bytes.constData() + done, static_cast<size_t>(run));
        n.RecvWrite = (n.RecvWrite + run) % kRingSize;
        done += run;
    }
    if (count == room) {
        RestoreLobbyWindow(c);
        c.End("receive ring full", kEndFailed);
    }
    n.RecvPending = true;
    n.RecvIdleTicks = 0;
}

void Winsock1_DataArrivalEvent(Client& c, int64_t) {
    if (c.st.net.Winsock1) Winsock1_DataArrival(c, c.st.net.Winsock1->GetData());
}

void Winsock1_Close(Client& c) {
    if (c.st.net.Winsock1) c.st.net.Winsock1->Close();
}

}  // namespace lanyu
