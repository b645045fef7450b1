// The prize winners list: command 94 asks for the newest records, the
// answers are merged into the ordinary list (the nine newest) and the
// big-prize list (three), and the panel Pic_prizesort draws them as a table.
#include <QDateTime>
#include <QPainter>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "platform/gbk.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

constexpr int kRecordBase = 56;  // a record's bytes without its goods entries

// Four bytes are combined little-endian, starting at at_.
int32_t le32(const Frame& f, int at_) {
    return static_cast<int32_t>(uint32_t(at(f, at_)) | uint32_t(at(f, at_ + 1)) << 8 | uint32_t(at(f, at_ + 2)) << 16 |
                                uint32_t(at(f, at_ + 3)) << 24);
}
// The cast to int16_t makes this signed; item ids cast it back to uint16_t.
int16_t le16(const Frame& f, int at_) { return static_cast<int16_t>(at(f, at_) | at(f, at_ + 1) << 8); }

// Text of a record field: a byte of 128 or more starts a two-byte character.
// In the info text a character that would reach past the field's last
// whole place is left out and "..." stands instead.
QString RecordText(const Frame& f, int start, int length, bool shorten) {
    QByteArray bytes;
    bool cut = false;
    for (int i = 0; i < length;) {
        const uint8_t b = at(f, start + i);
        if (b == 0) break;
        const bool wide = b >= 128;
        if (shorten && i >= length - (wide ? 3 : 2)) {
            cut = true;
            break;
        }
        bytes.append(char(b));
        if (wide) bytes.append(char(at(f, start + i + 1)));
        i += wide ? 2 : 1;
    }
    QString text = fromGbk(bytes);
    if (cut) text += QStringLiteral("...");
    return text;
}

void ClearRecord(PrizeRec& r) { r = PrizeRec{}; }

// Step 4 of the merge: the candidate takes a free big-prize slot or one
// holding an older prize of its class.
void OfferBigPrize(WinnersState& w, const PrizeRec& cand) {
    for (int k = 1; k <= 3; ++k) {
        PrizeRec& slot = w.BigPrizes(k);
        if (slot.ID == cand.ID) return;
        if (slot.ID < cand.ID && (slot.ID == 0 || slot.PrizeClass == cand.PrizeClass)) {
            slot = cand;
            return;
        }
    }
}

void RecountBigPrizes(WinnersState& w) {
    w.BigPrizeCount = 0;
    for (int k = 1; k <= 3; ++k)
        if (w.BigPrizes(k).ID > 0) w.BigPrizeCount += 1;
}

// Sort colours of the ranking rows, as &HBBGGRR.
constexpr uint32_t kSortColors[4] = {0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF};

}  // namespace

// Byte 3 carries the command and bytes 16..19 carry the ID little-endian. An ID of 0 is sent on
// the panel's first opening.
void Send94(Client& c, int32_t id) {
    Frame f{};
    f[3] = 94;
    for (int i = 0; i < 4; ++i) f[16 + i] = static_cast<uint8_t>(uint32_t(id) >> (8 * i));
    PutSendBuff(c, f);
}

// The next opening of the panel asks again from ID 0.
void ResetPrizeWinners(Client& c) {
    auto& w = c.st.economy.e2.winners;
    c.st.economy.prizeNeedUpdate = 0;
    w.PrizeSortFirst = true;
    for (auto& r : w.prizesorts) ClearRecord(r);
    for (auto& r : w.BigPrizes) ClearRecord(r);
    w.BigPrizeCount = 0;
}

// The frame is read only when byte 16 is 4. Byte 17 equal to 255 flags that the list needs
// refreshing, byte 18 gives the record count, and records follow from byte 19.
void MsgDecode_94(Client& c, const Frame& msg) {
    if (at(msg, 16) != 4) return;
    if (at(msg, 17) == 255) c.st.economy.prizeNeedUpdate = 1;
    const int n = at(msg, 18);
    int p = 19;
    for (int k = 0; k < n; ++k) {
        // This check comes before byte p+54, which holds the goods count, is read.
        if (p + kRecordBase > kFrameSize) break;
        const int m = at(msg, p + 54);
        // A record holds the ID at 0, the name at 4 (16 bytes), the time at 20, the info at 24 (24
        // bytes), Value16 at 48, Value32 at 50, the count m at 54, six bytes per goods entry from
        // 55, then one class byte. For example, m = 2 gives 68 bytes.
        const int size = kRecordBase + 6 * m;
        // Records must lie inside the frame; one that runs past it is not read.
        if (p + size > kFrameSize) break;
        PrizeRec r;
        r.ID = le32(msg, p);
        r.WinnerName = RecordText(msg, p + 4, 16, false);
        r.WinTime = le32(msg, p + 20);
        r.InfoText = RecordText(msg, p + 24, 24, true);
        r.Value16 = le16(msg, p + 48);
        r.Value32 = le32(msg, p + 50);
        r.ItemCount = static_cast<uint8_t>(m);
        // These vectors are 1-based: index 0 stays 0 and entries 1..m hold the goods.
        r.ItemIds.assign(m + 1, 0);
        r.ItemAmounts.assign(m + 1, 0);
        for (int i = 1; i <= m; ++i) {
            const int e = p + 55 + 6 * (i - 1);
            r.ItemIds[i] = static_cast<uint16_t>(le16(msg, e));
            r.ItemAmounts[i] = le32(msg, e + 2);
        }
        r.PrizeClass = at(msg, p + 55 + 6 * m);
        InsertPrizeRecord(c, r);
        p += size;
    }
    // The table is redrawn only when the panel is open; otherwise the next opening draws it.
    if (MainForm* f = c.mainForm)
        if (f->Pic_prizesort.Visible()) DrawPrizeSortList(c);
}

// prizesorts(1..9) holds records newest first by ID, and a known ID is ignored. A newer record
// goes in at the first slot with a smaller ID, and occupied slots shift down. The record crossing
// slot 9 - BigPrizeCount leaves the visible ordinary rows and becomes the big-prize candidate. A
// record older than all nine is not stored and is itself the candidate.
void InsertPrizeRecord(Client& c, const PrizeRec& rec) {
    auto& w = c.st.economy.e2.winners;
    PrizeRec cand;
    bool olderThanAll = true;
    for (int i = 1; i <= 9; ++i) {
        if (w.prizesorts(i).ID == rec.ID) return;
        if (w.prizesorts(i).ID < rec.ID) {
            for (int j = 9; j >= i + 1; --j) {
                if (w.prizesorts(j - 1).ID > 0) {
                    if (j == 9 - w.BigPrizeCount) cand = w.prizesorts(j);
                    w.prizesorts(j) = w.prizesorts(j - 1);
                }
            }
            w.prizesorts(i) = rec;
            olderThanAll = false;
            break;
        }
    }
    if (olderThanAll) cand = rec;
    // This returns when nothing was pushed out (the candidate's ID stays 0) or when the
    // candidate's class is 255.
    if (cand.PrizeClass == 255 || cand.ID <= 0) return;
    OfferBigPrize(w, cand);
    RecountBigPrizes(w);
    if (olderThanAll && w.BigPrizeCount > 0) {
        // This is the first ordinary slot hidden behind big-prize rows; for example, with one big
        // prize it is slot 9.
        const PrizeRec hidden = w.prizesorts(10 - w.BigPrizeCount);
        if (hidden.PrizeClass != 255 && hidden.ID >= 1) OfferBigPrize(w, hidden);
    }
}

// This is a linear search returning the first matching table index, or -1 when none matches. The
// scan stops at 32767 so the index fits in int16_t.
int16_t FindGoods(Client& c, int32_t id) {
    const auto& table = c.st.match.GoodsTable;
    for (size_t k = 0; k < table.size() && k <= 32767; ++k)
        if (table[k].ItemId == id) return static_cast<int16_t>(k);
    return -1;
}

QString PrizeGoodsText(Client& c, const PrizeRec& rec) {
    QString text;
    const auto& table = c.st.match.GoodsTable;
    for (int i = 0; i <= rec.ItemCount && i < int(rec.ItemIds.size()) && i < int(rec.ItemAmounts.size()); ++i) {
        const int16_t k = FindGoods(c, rec.ItemIds[i]);
        // A missing id gives -1, and table index 0 is also skipped; this covers entry 0 of the
        // record, which is always 0.
        if (k <= 0) continue;
        const GoodsItem& g = table[k];
        text += g.ItemName + QString::number(rec.ItemAmounts[i]) + g.ItemUnit + ' ';
    }
    return text;
}

void DrawPrizeSortList(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& w = c.st.economy.e2.winners;
    PictureBox& pic = f->Pic_prizesort;
    // The list is drawn at the full-size layout's size, where its columns and
    // rows are measured, and shrunk with the panel at the small layout.
    const QSize shown(std::max(1, pic.width()), std::max(1, pic.height()));
    const QSize size(std::max(1, qRound(shown.width() / c.st.shared.XScale)),
                     std::max(1, qRound(shown.height() / c.st.shared.YScale)));
    // The background is cached in PrizeSortBack and rebuilt only when it is null or the unscaled
    // size has changed.
    if (w.PrizeSortBack.isNull() || w.PrizeSortBack.size() != size) {
        // The panel's own picture: a dark board with its title above the rows.
        w.PrizeSortBack = QImage(size, QImage::Format_ARGB32_Premultiplied);
        w.PrizeSortBack.fill(QColor(58, 34, 18));
        QPainter back(&w.PrizeSortBack);
        QFont title;
        title.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
        title.setPointSize(14);
        title.setBold(true);
        back.setFont(title);
        back.setPen(QColor(255, 214, 120));
        back.drawText(QRect(0, 0, size.width(), w.PrizeTopY + w.PrizeRowHeight), Qt::AlignCenter,
                      QStringLiteral("中奖名单"));
        back.setPen(QPen(QColor(200, 160, 90), 2));
        back.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    }
    // Rows are painted on a copy so the cached background stays blank for the next draw.
    QImage img = w.PrizeSortBack.copy();
    QPainter p(&img);
    QFont font;
    font.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    font.setPointSize(10);
    p.setFont(font);
    const QFontMetrics fm(font);
    int x[7];
    x[0] = w.PrizeColX0;
    // These are column centres: each adds the previous column's width to the one before it, and
    // text is centred on them below.
    for (int col = 1; col <= 6; ++col) x[col] = x[col - 1] + w.PrizeColWidth(col - 1);
    for (int r = 1; r <= 9; ++r) {
        // The first empty ordinary slot ends the table, so big-prize rows are drawn only when the
        // ordinary rows reach that far.
        if (w.prizesorts(r).ID < 1) break;
        // The last BigPrizeCount rows come from BigPrizes. For example, with a count of 2, row 8
        // shows BigPrizes(1) and row 9 shows BigPrizes(2).
        const PrizeRec& rec = r + w.BigPrizeCount > 9 ? w.BigPrizes(r - 9 + w.BigPrizeCount) : w.prizesorts(r);
        // Row r sits one row height lower than its index and is centred for 28-pixel text. For
        // example, with a row height of 30 and a top of 10, row 1 starts at 60+10+1+3 = 74.
        const int y = (r + 1) * w.PrizeRowHeight + w.PrizeTopY + (w.PrizeRowHeight - 28) / 2 + 3;
        // Rows 1 to 3 each get their own colour; row 4 and every row after it share the fourth.
        p.setPen(ColorFromBgr(kSortColors[std::min(r - 1, 3)]));
        // Counting seconds from 08:00 on 1970-01-01 UTC makes the formatted time read as a UTC+8
        // clock.
        const QDateTime when = QDateTime(QDate(1970, 1, 1), QTime(8, 0), Qt::UTC).addSecs(rec.WinTime);
        const QString cells[6] = {when.toString(QStringLiteral("MM-dd hh:mm")), rec.InfoText, rec.WinnerName,
                                  QString::number(rec.Value32), PrizeGoodsText(c, rec), QString::number(rec.Value16)};
        for (int col = 0; col < 6; ++col) {
            const int width = fm.horizontalAdvance(cells[col]);
            p.drawText(x[col] - width / 2, y + fm.ascent(), cells[col]);
        }
    }
    p.end();
    // The image is scaled only when the panel's shown size differs from the layout size.
    pic.setPicture(size == shown ? img : img.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pic.QWidget::update();
}

// Clicking toggles the panel. The first opening asks for the newest records from ID 0. Later
// openings ask from the newest known ID only when an update was flagged or the list is empty. The
// current data is drawn at once, and MsgDecode_94 redraws it when the answer arrives.
void bt_prizesort_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& e = c.st.economy;
    auto& w = e.e2.winners;
    if (f->Pic_prizesort.Visible()) {
        f->Pic_prizesort.setVisible(false);
        return;
    }
    if (w.PrizeSortFirst) {
        Send94(c, 0);
        w.PrizeSortFirst = false;
    } else if (e.prizeNeedUpdate != 0 || w.prizesorts(1).ID == 0) {
        Send94(c, w.prizesorts(1).ID);
    }
    e.prizeNeedUpdate = 0;
    DrawPrizeSortList(c);
    f->Pic_prizesort.setVisible(true);
    f->Pic_prizesort.ZOrder(0);
}

void bt_prizesort_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    // A Tag of 1 means the hover picture is already loaded, so it is loaded only once per hover.
    if (!f || f->bt_prizesort.Tag.trimmed().toInt() == 1) return;
    f->bt_prizesort.Tag = "1";
    LoadResGif(c, 582, "GIF", f->bt_prizesort);
}

}  // namespace lanyu
