// Command 17: one seat's result of the hand. Four frames, one per seat, fill
// the result table; the fourth starts the score sheet, at once or through the
// props plug-in, which settles its own scores first.
#include <cstdint>

#include "dispatch/dispatch.h"
#include "dispatch/frame_text.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "client/client.h"
#include "table/table_layout.h"

namespace lanyu {

namespace {

// A magnitude of two bytes, low first, with a sign byte (2 negative); summed
// in 32 bits, so no byte pattern overflows.
// Blanks (and only blanks) trimmed from both ends.
QString TrimBlanks(const QString& t) {
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == u' ') ++a;
    while (b > a && t[b - 1] == u' ') --b;
    return t.mid(a, b - a);
}

int32_t SignedPair(const Frame& msg, int low, int sign) {
    const int32_t v = at(msg, low + 1) * 256 + at(msg, low);
    return at(msg, sign) == 2 ? -v : v;
}

// The seat's final score: 64-bit two's complement, byte 23 most significant,
// negated when byte 24 is 2. Kept as a double, as the coins are.
double FinalScore(const Frame& msg) {
    uint64_t u = 0;
    for (int j = 23; j >= 16; --j) u = (u << 8) | at(msg, j);
    double v = static_cast<double>(static_cast<int64_t>(u));
    if (at(msg, 24) == 2) v = -v;
    return v;
}

}  // namespace

void OnResult(Client& c) {
    auto& sh = c.st.shared;
    auto& d = c.st.dispatch;
    const Frame& msg = sh.Msg;
    CmdRec& info = sh.info;
    info.seat &= 15;
    const int s = SideOfSeat(c, info.seat);
    info.seat = static_cast<uint8_t>(s);
    auto& r = d.result(s);
    r(2) = at(msg, 41);
    r(3) = at(msg, 42);
    r(4) = SignedPair(msg, 43, 45);
    r(5) = at(msg, 47) * 256 + at(msg, 46);
    for (int k = 0; k <= 9; ++k) r(6 + k) = at(msg, 48 + k);
    d.ResultText = TrimBlanks(MixedGbkText(msg, 235, 255, false));
    r(0) = static_cast<int32_t>(info.value(0)) * 256 + info.value(1);
    r(1) = info.value(3);
    for (int k = 0; k <= 3; ++k) r(16 + k) = at(msg, 58 + k);
    r(20) = SignedPair(msg, 62, 64);
    r(21) = at(msg, 65);
    d.SeatScore(s) = FinalScore(msg);

    sh.Detail(s).level_name = DoubleByteText(msg, 25, 40);
    if (MainForm* f = c.mainForm) f->Level(s).setCaption(sh.Detail(s).level_name);

    d.ResultCount += 1;
    if (d.ResultCount != 4) return;
    // With the props plug-in loaded the pump's props step shows the sheet
    // once the plug-in has settled; otherwise it is shown now.
    PropsResultArrived(c);
}

}  // namespace lanyu
