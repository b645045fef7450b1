// The local seat at a laid-out table, with a hand dealt into chosen entries,
// and the claims the client has queued for the server.
#pragma once

#include <vector>

#include "table/table_layout.h"
#include "table/table_state.h"
#include "table_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {

struct SentClaim {
    int cmd, seat, extra;
    int value[4];
};

class ClaimTest : public TableTest {
protected:
    void SetUp() override {
        startUp(1024, 768);
        c.st.shared.custom(0) = PlayerRec{};
        InitDesk(c);
        c.st.net.SendRead = c.st.net.SendWrite = 0;
        c.st.shared.OperSent = false;
        c.st.net.CountdownOn = false;
        c.st.table.LockedTile = 1;  // past the deal
        c.st.net.SoundOn = false;
        c.st.net.ActionTime = 15;
        c.st.net.FrameByte7 = 0x5A;
        PlayerRec& r = me();
        r.seat = 4;
        r.First = 4;
        r.MeldCursor = 3;
    }

    PlayerRec& me() { return c.st.shared.custom(0); }
    int W48() const { return Nearest(48 * X()); }

    // Concealed tiles from entry First on; entry m gets tile slot 100 + m,
    // standing at its place in the row.
    void deal(const std::vector<int>& tiles) {
        PlayerRec& r = me();
        r.sum = static_cast<int16_t>(tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            const int m = r.First + static_cast<int>(i);
            r.mj(m) = MJEntry{0, static_cast<int16_t>(tiles[i]), static_cast<int16_t>(100 + m)};
            form->MJ_Image(100 + m).Move(r.HandLeft + m * W48(), r.HandTop, W48(), Nearest(78 * Y()));
        }
    }

    // The last discard, shown on slot 60.
    void discard(int tile) {
        c.st.table.LastDiscardTile = static_cast<int16_t>(tile);
        c.st.table.MJlp = 60;
    }

    std::vector<int> concealed() {
        std::vector<int> v;
        for (int m = me().First; m < me().First + me().sum; ++m) v.push_back(me().mj(m).value);
        return v;
    }

    std::vector<SentClaim> sent() {
        std::vector<SentClaim> out;
        const auto& n = c.st.net;
        for (int s = n.SendRead; s != n.SendWrite; s = (s + kFrameSize) % kRingSize) {
            auto b = [&](int i) { return static_cast<int>(n.SendRing[static_cast<size_t>(s + i)]); };
            SentClaim k{b(2) * 256 + b(3), b(6), b(7), {}};
            for (int i = 0; i < 4; ++i) k.value[i] = b(8 + 2 * i) * 256 + b(9 + 2 * i);
            out.push_back(k);
        }
        return out;
    }

    // The hand's entries stand where the row puts them.
    void expectRowInPlace() {
        for (int m = me().First; m < me().First + me().sum; ++m) {
            SCOPED_TRACE(testing::Message() << "entry " << m);
            EXPECT_DOUBLE_EQ(form->MJ_Image(me().mj(m).image).Left(), me().HandLeft + m * W48());
        }
    }
};

}  // namespace lanyu::test
