// A main window with its economy strip laid out, goods and coins set by the
// test, and the frames the economy queued read back from the send ring.
#pragma once

#include <QFile>
#include <tuple>
#include <vector>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "platform/gbk.h"
#include "support/client_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {

class EconomyTest : public ClientTest {
protected:
    EconomyTest() {
        c.st.shared.custom(0).name = toGbk("zhang3");
        c.st.shared.custom(0).seat = 4;
        form = std::make_unique<MainForm>(c);
        InitPrizeChipUI(c);
        InitJadeTask(c);
        sent();  // whatever the set-up queued
    }

    MainForm& f() { return *form; }

    // A cigarette price in the catalogue and a count owned.
    void cigarettes(int32_t price, int32_t owned) {
        c.st.match.GoodsTable.resize(1);
        for (auto [id, name, p] : {std::tuple{1, "金币", 1}, std::tuple{3, "香烟", price}}) {
            GoodsItem g;
            g.ItemId = id;
            g.ItemName = QString::fromUtf8(name);
            g.ItemPrice = p;
            c.st.match.GoodsTable.push_back(g);
        }
        c.st.match.MyGoods.resize(1);
        if (owned > 0) c.st.match.MyGoods.push_back({3, owned, 2});
    }
    void coins(double gold, double roombase = 200) {
        c.st.shared.Detail(0).gold = gold;
        c.st.match.roombase = roombase;
    }

    // Frames queued since the last call, oldest first.
    std::vector<Frame> sent() {
        auto& n = c.st.net;
        std::vector<Frame> out;
        while (RingFill(n.SendRead, n.SendWrite) >= kFrameSize) {
            Frame fr{};
            for (int i = 0; i < kFrameSize; ++i) {
                fr[i] = n.SendRing[static_cast<size_t>(n.SendRead)];
                n.SendRead = (n.SendRead + 1) % kRingSize;
            }
            out.push_back(fr);
        }
        return out;
    }

    void writeProgramFile(const QString& name, const QByteArray& bytes) {
        QFile file(c.folders().programFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void advance(int ms) { clock().advance(ms); }

    std::unique_ptr<MainForm> form;
};

// Op, goods id and count of a command-93 frame.
struct Order {
    int op;
    int32_t id, count;
    bool operator==(const Order&) const = default;
};
inline Order OrderOf(const Frame& fr) {
    auto le = [&](int at) {
        return static_cast<int32_t>(fr[at] | fr[at + 1] << 8 | fr[at + 2] << 16 | static_cast<uint32_t>(fr[at + 3]) << 24);
    };
    return {fr[16], le(17), le(21)};
}

}  // namespace lanyu::test
