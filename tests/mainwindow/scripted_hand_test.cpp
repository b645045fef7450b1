// The scripted hand of the fake server, played over a real socket with the
// client seated: what the client shows and what it sends back.
#include <gtest/gtest.h>

#include <QTest>

#include "seated_fixture.h"
#include "support/hand_frames.h"

namespace lanyu::test {
namespace {

class ScriptedHandTest : public SeatedTest {};

TEST_F(ScriptedHandTest, ThreeScriptedPlayersSitDownAndTheHandIsDealt) {
    seat();
    ASSERT_TRUE(playToWait(2)) << "stopped at script line " << hand.line();
    const auto& sh = c.st.shared;
    EXPECT_TRUE(sh.OnTable);
    const uint8_t bits[4] = {1, 8, 4, 2};
    const char* names[4] = {"player1", "zhao6", "wang5", "li4"};
    for (int side = 0; side <= 3; ++side) {
        SCOPED_TRACE(side);
        EXPECT_EQ(sh.custom(side).seat, bits[side]);
        EXPECT_EQ(sh.custom(side).name, QByteArray(names[side]));
        EXPECT_EQ(sh.custom(side).sum, side == 0 ? 14 : 13) << "twelve dealt, one drawn, the dealer's fourteenth";
    }
    EXPECT_EQ(form->Nid(1).Caption(), QStringLiteral("[大侠] 赵六"));
    EXPECT_EQ(sh.custom(0).IsDealer, -1);
    EXPECT_TRUE(c.st.table.CanDiscard) << "the offer opens the dealer's discard";
    EXPECT_EQ(c.st.net.FrameByte7, 0x31);
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(form->Operation(i).Visible()) << i;
}

}  // namespace
}  // namespace lanyu::test

namespace lanyu::test {
namespace {

// The client's own frames, as the server must receive them: the seat bit of
// the local player (1), the turn token of the offer being answered and the
// echo bytes of the last server frame.
WireFrame ClientFrame(int cmd, int token, int echo, std::array<int, 4> values) {
    WireFrame f = ServerFrame(cmd, 0, 1, token, values);
    f[260] = static_cast<uint8_t>(echo >> 8);
    f[261] = static_cast<uint8_t>(echo);
    return f;
}

class PlayedHandTest : public SeatedTest {
protected:
    int token() const {
        for (auto it = hand.sentFrames().rbegin(); it != hand.sentFrames().rend(); ++it)
            if ((*it)[3] == 6) return (*it)[7];
        return -1;
    }
    void clickItem(const Item& i) {
        const QPoint p = form->Pic1.toPixels(i.Left(), i.Top(), i.Width(), i.Height()).center().toPoint();
        QTest::mouseClick(&form->Pic1, Qt::LeftButton, {}, p);
    }
    // Clicks the concealed tile with this code; false when the hand has none.
    bool clickTile(int code) {
        const PlayerRec& r = c.st.shared.custom(0);
        for (int m = r.First; m < r.First + r.sum; ++m)
            if (r.mj(m).value == code) {
                clickItem(form->MJ_Image(r.mj(m).image));
                return true;
            }
        return false;
    }
    std::vector<WireFrame> clientFrames() const {
        std::vector<WireFrame> out;
        for (const ReceivedFrame& f : server.frames())
            if (f.cmd() != 18 && f.cmd() != 24) out.push_back(f.bytes);
        return out;
    }
};

TEST_F(PlayedHandTest, TheClientPlaysItsTurnsAndEveryFrameItSendsIsExact) {
    seat(1280, 1024, playedHand());
    form->show();
    WireArrayHandlers(c);
    std::vector<WireFrame> expected;
    auto discardTurn = [&](const char* tile) {
        ASSERT_TRUE(playToWait(2)) << "stopped at script line " << hand.line();
        const int code = ParseTile(tile), echo = hand.lastEcho();
        ASSERT_TRUE(clickTile(code)) << tile;
        expected.push_back(ClientFrame(7, token(), echo, {1, 0, 0, 0}));
        expected.push_back(ClientFrame(2, token(), echo, {0, 0, 0, code | 0x4000}));
    };
    auto claim = [&](int button, int op) {
        ASSERT_TRUE(playToWait(7)) << "stopped at script line " << hand.line();
        ASSERT_TRUE(form->Operation(button).Visible() && form->Operation(button).Enabled()) << button;
        const int echo = hand.lastEcho();
        clickItem(form->Operation(button));
        expected.push_back(ClientFrame(7, token(), echo, {op, 0, 0, 0}));
    };
    discardTurn("P");
    claim(6, 0x01);  // pass on zhao6's 东
    claim(4, 0x02);  // ting
    discardTurn("C");
    discardTurn("S");
    discardTurn("W");
    claim(5, 0x80);  // hu on wang5's 6t
    ASSERT_TRUE(playUntil([&] { return hand.finished() && settledEcho(); })) << "line " << hand.line();
    for (int i = 0; i < 40; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 2), clock().advance(50);

    const std::vector<WireFrame> got = clientFrames();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(Bytes(got[i]).toHex().toStdString(), Bytes(expected[i]).toHex().toStdString()) << "frame " << i;
    const PlayerRec& r = c.st.shared.custom(0);
    EXPECT_EQ(r.sum, 13) << "four discards, four draws after the fourteenth tile";
    EXPECT_EQ(c.st.table.ownMJLock, 0) << "the server's broadcast confirmed the last discard";
}

}  // namespace
}  // namespace lanyu::test
