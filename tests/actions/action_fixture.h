// A table in play for the action broadcasts: walls built, the local seat at
// seat 0 (sides 1, 2, 3 hold the seats 3, 2, 1), hands dealt from the wall
// the way the draw handling deals them, and broadcasts fed to the dispatcher
// as the pump hands them over.
#pragma once

#include <QPointF>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "dispatch/dispatch.h"
#include "dispatch/dispatch_fixture.h"
#include "support/fake_game_server.h"
#include "table/hand_fixture.h"
#include "table/table_layout.h"
#include "transport/transport.h"

namespace lanyu::test {

constexpr int W(int f) { return 0x40 + f; }   // 万
constexpr int T(int f) { return 0x20 + f; }   // 条
constexpr int B(int f) { return 0x80 + f; }   // 筒
constexpr int H(int f) { return 0x10 + f; }   // 东 南 西 北 中 发 白

class ActionTest : public HandTest {
protected:
    void SetUp() override { fresh(); }

    void fresh(int w = 1280, int h = 1024) {
        InitNetwork(c);
        newHand(w, h);
        InitSoundFiles(c);
        c.st.shared.OnTable = true;
    }

    uint8_t seatOf(int s) { return side(s).seat; }

    // n face-down tiles into a side seat's hand, as deal groups and draws.
    void dealSide(int s, int n) {
        BoundedArray<int16_t, 0, 3> tiles;
        for (; n >= 4; n -= 4) PlayerDraw(c, seatOf(s), 4, tiles);
        for (; n > 0; --n) PlayerDraw(c, seatOf(s), 1, tiles);
    }

    // The local hand dealt from the wall in groups of four and single draws;
    // the dealt hand ends sorted.
    void dealOwn(std::vector<int> codes) {
        BoundedArray<int16_t, 0, 3> tiles;
        size_t i = 0;
        for (; codes.size() - i >= 4 && i < 12; i += 4) {
            for (int j = 0; j <= 3; ++j) tiles(j) = static_cast<int16_t>(codes[i + j]);
            PlayerDraw(c, seatOf(0), 4, tiles);
        }
        for (; i < codes.size(); ++i) {
            tiles(3) = static_cast<int16_t>(codes[i]);
            PlayerDraw(c, seatOf(0), 1, tiles);
        }
    }
    // A side seat discards tile: it stands face up in the middle of the table.
    void discardBy(int s, int tile) {
        if (side(s).sum == 0) dealSide(s, 1);
        PlayerDiscard(c, seatOf(s), static_cast<int16_t>(tile), 0);
    }

    void dispatch(const WireFrame& f) { DispatchFrame(c, f); }

    // The server's broadcast of an action of side s; tile words carry the meld flag.
    void act(int s, int lx, int p0 = 0, int p1 = 0, int p2 = 0) {
        auto word = [](int t) { return t ? 0x2000 | t : 0; };
        dispatch(ServerFrame(7, 0, seatOf(s), 0, {lx, word(p0), word(p1), word(p2)}));
    }

    // Where meld place k of side s stands, by the side's meld sizes.
    QPointF meldAt(int s, double k) {
        const PlayerRec& r = side(s);
        const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
        const double h1 = Nearest(35 * Y), w2 = Nearest(34 * X), h3 = Nearest(35 * Y);
        switch (s) {
        case 1: return {r.HandLeft - 5 * k * X, r.HandTop + k * (h1 - 17 * Y)};
        case 2: return {r.HandLeft - k * w2, double(r.HandTop)};
        default: return {r.HandLeft - 5 * k * X - 10 * X, r.HandTop - k * (h3 - 17 * Y)};
        }
    }

    void expectAt(int slotIndex, QPointF at) {
        EXPECT_NEAR(slot(slotIndex).Left(), at.x(), 1e-3) << "slot " << slotIndex;
        EXPECT_NEAR(slot(slotIndex).Top(), at.y(), 1e-3) << "slot " << slotIndex;
    }

    int z(int slotIndex) { return zIndex(slot(slotIndex)); }

    bool wordShows(int id) {
        const QImage want = GetResGif(c, id, "GIF");
        return form->Words.Visible() && !want.isNull() &&
               form->Words.Picture().convertToFormat(QImage::Format_ARGB32) ==
                   want.convertToFormat(QImage::Format_ARGB32);
    }

    // What a seat's record holds of the hand, to see that a dropped frame
    // changed nothing.
    static std::vector<int> record(const PlayerRec& r) {
        std::vector<int> v{r.First, r.sum, r.MeldCursor, r.WindEggCount};
        for (const MJEntry& e : r.mj) v.insert(v.end(), {e.status, e.value, e.image});
        for (const MJEntry& e : r.WindEgg) v.insert(v.end(), {e.status, e.value, e.image});
        for (int n : r.HonourEggCount) v.push_back(n);
        for (const auto& row : r.HonourEggImg) v.insert(v.end(), row.begin(), row.end());
        for (int s = 1; s <= 3; ++s) v.insert(v.end(), {r.YaoEggCount(s), r.JiuEggCount(s)});
        return v;
    }
    std::vector<std::vector<int>> table() {
        std::vector<std::vector<int>> v;
        for (const PlayerRec& r : c.st.shared.custom) v.push_back(record(r));
        const TableState& t = c.st.table;
        v.push_back({t.MJlp, t.LastDiscardTile, t.DrawDone, t.DealDone, t.MeldCount, c.st.shared.HuSeat});
        for (int i = 0; i <= 135; ++i)
            v.push_back({int(slot(i).Left() * 1000), int(slot(i).Top() * 1000), slot(i).Visible(), z(i)});
        return v;
    }
};

}  // namespace lanyu::test
