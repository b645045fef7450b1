// Command 47: the players of the match table with their scores and places.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_frame.h"

namespace lanyu {

namespace {

constexpr int kRecordStart = 28;
constexpr int kRecordSize = 28;

struct TableList {
    int32_t number = 0;  // shown in the match information strip
    int n = 0;
    std::array<MatchName, 4> players;
};

// The whole frame is read before anything changes; a value the server never
// sends makes it malformed.
TableList ReadTableList(const Frame& msg) {
    TableList t;
    t.number = LeLong(msg, 16);
    const int32_t unused = LeLong(msg, 20);
    const int32_t n = LeLong(msg, 24);
    if (t.number < 0 || t.number > 32767 || unused < 0 || unused > 32767)
        throw MalformedFrame("table list number out of range");
    if (n < 0 || n > 4) throw MalformedFrame("table list of " + std::to_string(n) + " players");
    t.n = n;
    for (int k = 0; k < n; ++k) {
        const int base = kRecordStart + kRecordSize * k;
        QString name;
        // One character per byte, as the seat names are compared.
        for (int i = 0; i < 16 && FrameByte(msg, base + i) != 0; ++i)
            name += QChar(static_cast<char16_t>(FrameByte(msg, base + i)));
        t.players[k] = {name, LeCount32(msg, base + 20), LeCount32(msg, base + 24)};
    }
    return t;
}

}  // namespace

void MsgDecode_47(Client& c, Frame& msg) {
    TableList t;
    try {
        t = ReadTableList(msg);
    } catch (const RuntimeFault&) {
        return;  // a malformed frame is dropped whole
    }
    auto& sh = c.st.shared;
    if (sh.G_MatchType >= 2) {
        // A match table waits for nothing, and the keep-alive rests until play starts.
        c.st.dispatch.TableWait = false;
        if (c.st.net.TimerKeepAlive) c.st.net.TimerKeepAlive->setEnabled(false);
    }
    for (int k = 0; k < t.n; ++k) c.st.match.MatchNames(k) = t.players[k];
    if (MainForm* f = c.mainForm)
        if (f->lbl_matchinfo.exists(2)) f->lbl_matchinfo(2).setCaption(QString::number(t.number));
    c.st.dispatch.SeatMsgCount = 0;
    for (int s = 0; s <= 3; ++s) {
        sh.custom(s).seat = 0;
        c.st.net.SeatName(s).clear();
    }
}

}  // namespace lanyu
