// Where the frame fuzzer begins: the client's states, and starting inputs made
// of one frame of each handled command, whole or cut in two, and a whole hand.
#pragma once

#include <QByteArray>
#include <vector>

#include "client/client.h"
#include "dispatch/dispatch.h"
#include "fuzz_common.h"
#include "support/fake_game_server.h"
#include "support/sample_hand.h"
#include "transport/transport.h"

namespace lanyu::fuzz {

enum class FrameState { Idle, Seated, MidHand, Onlooker, Match };
constexpr int kFrameStates = 5;

// Through the intake and the dispatcher, as the pump hands a frame over.
inline void dispatchFrame(Client& c, const test::WireFrame& f) {
    Winsock1_DataArrival(c, QByteArray(reinterpret_cast<const char*>(f.data()), qsizetype(f.size())));
    GetMsg(c);
    MsgProcess(c, c.st.shared.info);
}

// The table as the game server lays it: the login reply and the four seats,
// and for a hand under way its opening too.
inline void enterState(Client& c, FrameState state) {
    SetTimerBong(c, true);
    if (state == FrameState::Idle) return;
    if (state == FrameState::Onlooker) c.st.mw.SideSee = true;
    if (state == FrameState::Match) {
        c.st.shared.G_MatchType = 2;
        c.st.shared.G_MatchID = 7;
    }
    static const auto opening = test::SampleHandOpening();  // built once: the frames never change
    // The seats only (login reply, records and names) unless a hand is under way.
    const size_t upTo = state == FrameState::MidHand ? opening.size() : 13;
    for (size_t i = 0; i < upTo && i < opening.size(); ++i) dispatchFrame(c, opening[i]);
}

inline QByteArray frameBytes(const test::WireFrame& f) {
    return QByteArray(reinterpret_cast<const char*>(f.data()), qsizetype(f.size()));
}

inline std::vector<QByteArray> frameSeeds() {
    using test::ServerFrame;
    std::vector<test::WireFrame> frames = {
        test::LoginReply(1, 3, 5), test::NewGameWithToken(0x01020304u),
    };
    const int commands[] = {1,  2,  3,  4,  5,  6,  7,  9,  10, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                            24, 29, 40, 41, 44, 45, 46, 47, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
                            83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99};
    for (int cmd : commands) {
        for (int seat : {1, 4}) {
            test::WireFrame f = ServerFrame(cmd, 1, seat, 0, {1, 2, 3, 0x23});
            for (int k = 16; k < 40; ++k) f[size_t(k)] = static_cast<uint8_t>(k % 9 + 1);
            frames.push_back(f);
        }
    }
    for (const auto& f : test::SampleHandFrames()) frames.push_back(f);

    // Each frame once, on the states in turn, whole or cut in two; then the
    // whole hand as one stream on every state.
    std::vector<QByteArray> out;
    for (size_t i = 0; i < frames.size(); ++i) {
        const char state = char(i % kFrameStates);
        const QByteArray b = frameBytes(frames[i]);
        if (i % 2 == 0) {
            out.push_back(QByteArray(1, state) + asDeliveries({b}));
        } else {
            QByteArray split(1, state);
            split.append(char(100));
            split.append(b.left(100));
            split.append(char(172));
            split.append(b.mid(100));
            out.push_back(split);
        }
    }
    std::vector<QByteArray> hand;
    for (const auto& f : test::SampleHandFrames()) hand.push_back(frameBytes(f));
    for (int state = 0; state < kFrameStates; ++state)
        out.push_back(QByteArray(1, char(state)) + asDeliveries(hand));
    return out;
}

}  // namespace lanyu::fuzz
