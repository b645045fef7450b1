#include "shared/hand_helpers.h"

#include <QApplication>
#include <QListWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "mainwindow/main_form.h"
#include "platform/gbk.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

int suitOf(int16_t code) { return (code >> 4) & 0xF; }
int faceOf(int16_t code) { return code & 0xF; }

// Display order: higher suit nibble first, then ascending face.
bool comesAfter(int16_t a, int16_t b) {
    return suitOf(a) < suitOf(b) || (suitOf(a) == suitOf(b) && faceOf(a) > faceOf(b));
}

// The picture of a tile at a screen side; the own concealed hand (side 0)
// has its own block of large upright pictures.
int pictureAtSide(int side, int16_t code) {
    const int p = 36 * side + 9 * SeatOfBit(static_cast<uint8_t>(suitOf(code))) + faceOf(code) - 1;
    return side == 0 ? p + 144 : p;
}

}  // namespace

void Sort(Client& c, int side, int n) {
    PlayerRec& rec = c.st.shared.custom(side);
    const int first = rec.First;
    const int last = first + n - 1;
    if (n <= 0) return;
    checkIndex(first, 0, 17, "first concealed entry");
    checkIndex(last, 0, 17, "last concealed entry");

    std::vector<int16_t> before;
    for (int k = first; k <= last; ++k) before.push_back(rec.mj(k).value);

    // An exchange sort over at most 18 entries; only the codes move, so every
    // slot keeps its place on the table and merely changes its picture.
    for (int i = first; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            if (comesAfter(rec.mj(i).value, rec.mj(j).value)) std::swap(rec.mj(i).value, rec.mj(j).value);

    // Once the deal is complete the own hand re-pictures only what changed.
    const bool onlyChanged = side == 0 && c.st.table.LockedTile > 0;
    for (int k = first; k <= last; ++k) {
        const MJEntry& e = rec.mj(k);
        if (onlyChanged && e.value == before[k - first]) continue;
        SetMJPicture(c, e.image, pictureAtSide(side, e.value));
    }

    if (side == 0 && c.st.table.TingOn && c.mainForm) {
        for (int k = first; k <= last; ++k) {
            Image& slot = c.mainForm->MJ_Image(rec.mj(k).image);
            if (slot.Top() < rec.HandTop) slot.setTop(rec.HandTop);  // no tile stays lifted
        }
    }
}

int16_t FindTileInHand(Client& c, int slot) {
    const PlayerRec& rec = c.st.shared.custom(0);
    for (int k = rec.First; k <= rec.First + rec.sum - 1; ++k)
        if (rec.mj(k).image == slot) return static_cast<int16_t>(k);
    return -1;
}

bool IsTileInHand(Client& c, int slot) { return FindTileInHand(c, slot) >= 0; }

uint8_t SeatOfBit(uint8_t b) {
    uint8_t n = 0;
    while (b > 1) {
        b /= 2;
        ++n;
    }
    return n;
}

uint8_t BitOfSeat(uint8_t n) {
    checkIndex(n, 0, 7, "bit index");
    return static_cast<uint8_t>(1u << n);
}

void Delay(Client& c, float sec) {
    // The windows show their last state while the client stands still.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->repaint();
    }
    c.clock().sleep(std::max(0, ToInt32(static_cast<double>(sec) * 1000.0)));
}

void WaitTimer(Client& c, float sec) {
    // Measured on the monotonic clock, so a wait across midnight still ends.
    Clock& clock = c.clock();
    const int64_t start = clock.now();
    for (;;) {
        const int64_t ms = clock.now() - start;
        if (static_cast<float>(static_cast<double>(ms) / 1000.0) > sec) return;
        const int64_t left = static_cast<int64_t>(static_cast<double>(sec) * 1000.0) - ms + 1;
        clock.processEvents(static_cast<int>(std::clamp<int64_t>(left, 1, 10)));
    }
}

void WaitMs(Client& c, int ms) {
    Clock& clock = c.clock();
    const int64_t until = clock.now() + ms;
    while (until > clock.now())
        clock.processEvents(static_cast<int>(std::min<int64_t>(until - clock.now(), 10)));
}

void DoEvents(Client& c) { c.clock().processEvents(0); }

void AddWrappedText(QListWidget& list, const QString& text, int width) {
    const qsizetype nul = text.indexOf(QChar(0));
    const QString t = nul < 0 ? text : text.left(nul);
    int start = 0, count = 0;
    for (int i = 0; i < t.size(); ++i) {
        count += IsSingleByteChar(t.mid(i, 1)) ? 1 : 2;
        if (count >= width || i == t.size() - 1) {
            list.addItem(t.mid(start, i - start + 1) + u' ');
            start = i + 1;
            count = 0;
        }
    }
}

QString PadLeft(const QString& s, int n) {
    return s.size() >= n ? s : QString(n - s.size(), u' ') + s;
}

int32_t MinPositive(Client& c) {
    int32_t best = 0;
    for (int32_t v : c.st.dispatch.SeatMoney)
        if (v > 0 && (best == 0 || v < best)) best = v;
    return best;
}

}  // namespace lanyu
