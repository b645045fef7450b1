// The cigarette bet: the bet box on the prize strip, the room's bet limit,
// the bet saved per account in userinfo.ini, its re-application around each
// hand, the rules panel and the command-93 frame of bets and purchases.
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "platform/gbk.h"
#include "platform/number_rules.h"
#include "shared/ini_file.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int32_t kCigarette = 3;
// userinfo.ini holds one short entry per account that played here; a file
// beyond these bounds was not written by the client and is left alone.
constexpr qint64 kUserInfoMaxBytes = 256 * 1024;
constexpr int kUserInfoMaxAccounts = 1000;
const QString kUserInfo = QStringLiteral("userinfo.ini");

bool IsNumeric(const QString& s) {
    try {
        NumberFromText(s);
        return true;
    } catch (const RuntimeFault&) {
        return false;
    }
}

int16_t ClampToInteger(double v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int16_t>(BankersRound(v));
}

// The room level: roomcode / 65536 rounded, then its remainder by 256
// (worked in doubles, so no room value can overflow).
double RoomLevel(double roomcode) {
    const double r = BankersRound(roomcode / 65536.0);
    return std::fmod(r, 256.0);
}

QString AccountName(Client& c) { return fromGbk(c.st.shared.custom(0).name); }

// The number of accounts in the file, or -1 when the file is beyond bounds.
int AccountCount(const classIniFile& ini) {
    const double num = LeadingNumber(ini.GetIniKey("user", "num"));
    if (num > kUserInfoMaxAccounts) return -1;
    return num < 1 ? 0 : static_cast<int>(num);
}

bool WithinBounds(const QString& path) {
    const QFileInfo fi(path);
    return fi.size() <= kUserInfoMaxBytes;
}

}  // namespace

// Writes the command-93 frame: op in byte 16, goods id and count as
// little-endian Longs from byte 17.
void Send93(Client& c, uint8_t op, int32_t a, int32_t b) {
    Frame f{};
    f[3] = 93;
    f[16] = op;
    const auto ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    for (int k = 0; k < 4; ++k) {
        f[17 + k] = static_cast<uint8_t>(ua >> (8 * k));
        f[21 + k] = static_cast<uint8_t>(ub >> (8 * k));
    }
    SendMatchMsg(c, f);
}

void GetRoomMaxChip(Client& c) {
    auto& b = c.st.economy.bets;
    const auto& rows = c.st.match.RoomChip.items;
    const int count = static_cast<int>(rows.size()) - 1;
    b.MaxChip = 0;
    const double level = RoomLevel(c.st.shared.Detail(0).room_info);
    if (level == 0 || count < 1) b.MaxChip = 99;
    for (int i = 1; i <= count; ++i) {
        if (LeadingNumber(at(rows, i).RoomId) == level) {
            b.MaxChip = at(rows, i).RoomNum;
            break;
        }
    }
    if (b.MaxChip < 1) {
        for (int i = 1; i <= count; ++i) {
            if (at(rows, i).RoomId == "other") {
                b.MaxChip = at(rows, i).RoomNum;
                break;
            }
        }
    }
}

int16_t GetGoodsPrice(Client& c, int32_t id) {
    const auto& table = c.st.match.GoodsTable;
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i].ItemId == id) return ClampToInteger(table[i].ItemPrice);
    return 0;
}

int32_t GetMyGoodsNum(Client& c, int32_t id) {
    const auto& goods = c.st.match.MyGoods;
    for (size_t i = 1; i < goods.size(); ++i)
        if (goods[i].GoodsId == id) return goods[i].GoodsNum;
    return 0;
}

int16_t LoadUserChip(Client& c) {
    const QString path = c.folders().readableFile(kUserInfo);
    if (!QFileInfo(path).isFile() || !WithinBounds(path)) return 1;
    classIniFile ini;
    ini.INIFileName(path);
    const int num = AccountCount(ini);
    const QString name = AccountName(c);
    for (int i = 1; i <= num; ++i) {
        if (ini.GetIniKey("user", "username" + QString::number(i)) != name) continue;
        const double chip = LeadingNumber(ini.GetIniKey("user", "chip" + QString::number(i)));
        return chip < 1 ? int16_t(1) : ClampToInteger(chip);
    }
    return 1;
}

// The file is changed in a copy that replaces it whole, so an interrupted
// save leaves the old file or the new one.
void SaveUserChip(Client& c, int16_t chip) {
    const QString source = c.folders().readableFile(kUserInfo);
    const QString target = c.folders().writableFile(kUserInfo);
    const QString temp = target + ".tmp";
    QFile::remove(temp);
    if (QFileInfo(source).isFile()) {
        if (!WithinBounds(source) || !QFile::copy(source, temp)) return;
    }
    classIniFile ini;
    ini.INIFileName(temp);
    const int num = AccountCount(ini);
    if (num < 0) {
        QFile::remove(temp);
        return;
    }
    const QString name = AccountName(c);
    const QString value = QString::number(chip);
    bool found = false;
    for (int i = 1; i <= num && !found; ++i) {
        if (ini.GetIniKey("user", "username" + QString::number(i)) != name) continue;
        ini.WriteIniKey("user", "chip" + QString::number(i), value);
        found = true;
    }
    if (!found) {
        const QString n = QString::number(num + 1);
        ini.WriteIniKey("user", "num", n);
        ini.WriteIniKey("user", "username" + n, name);
        ini.WriteIniKey("user", "chip" + n, value);
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
        QFile::remove(temp);
}

void ApplyChipBet(Client& c, bool force) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const int16_t saved = LoadUserChip(c);
    const int32_t owned = GetMyGoodsNum(c, kCigarette);
    const double before = BankersRound(LeadingNumber(f->Txt_chip.text()));
    if (owned < 1)
        f->Txt_chip.setText("0");
    else if (saved > owned)
        f->Txt_chip.setText("1");
    else
        f->Txt_chip.setText(QString::number(saved));
    const double now = LeadingNumber(f->Txt_chip.text());
    if (now > 0 && (force || now != before)) Send93(c, 3, kCigarette, ToInt32(now));
}

void ReapplyChipBet(Client& c, bool force) {
    auto& b = c.st.economy.bets;
    if (b.SkipChipApply)
        b.SkipChipApply = false;
    else
        ApplyChipBet(c, force);
}

void Img_add_bt_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (c.st.economy.bets.MaxChip < 1) GetRoomMaxChip(c);
    const double v = LeadingNumber(f->Txt_chip.text());
    if (!(v > c.st.economy.bets.MaxChip)) f->Txt_chip.setText(NumberText(v + 1));
}

void Img_reduce_bt_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const double v = LeadingNumber(f->Txt_chip.text());
    if (v > 1) f->Txt_chip.setText(NumberText(v - 1));
}

void Img_chip_bt_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& b = c.st.economy.bets;
    if (b.MaxChip < 1) GetRoomMaxChip(c);
    const int32_t owned = GetMyGoodsNum(c, kCigarette);
    const double v = LeadingNumber(f->Txt_chip.text());
    if (!(v > 0 && v <= b.MaxChip && v <= owned)) return;
    const int32_t bet = ToInt32(v);
    Send93(c, 3, kCigarette, bet);
    f->Img_chip_bt.setEnabled(false);
    LoadResGif(c, 624, "GIF", f->Img_chip_bt);
    f->Img_chip_bt.Tag = "2";
    SaveUserChip(c, ClampToInteger(bet));
}

void Img_yan_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->Pic_chipinfo.Visible()) {
        f->Pic_chipinfo.setVisible(false);
        return;
    }
    f->lb_chipinfo.setCaption("");
    f->lb_chipinfo.setCaption(ChipRulesText());
    f->Pic_chipinfo.setVisible(true);
    f->Pic_chipinfo.ZOrder(0);
}

// Each correction assigns the box and returns: the assignment runs this
// handler again on the corrected text, which applies the remaining rules.
void Txt_chip_Change(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& b = c.st.economy.bets;
    QLineEdit& box = f->Txt_chip;
    const int32_t owned = GetMyGoodsNum(c, kCigarette);
    const QString text = box.text();
    if (!text.isEmpty() && !IsNumeric(text)) {
        box.setText(NumberText(LeadingNumber(text)));
        return;
    }
    if (!text.isEmpty()) {
        const QString whole = NumberText(std::trunc(LeadingNumber(text)));
        if (whole != text) {
            box.setText(whole);
            return;
        }
    }
    const double bet = text.isEmpty() ? 0 : LeadingNumber(text);
    if (bet < 0) {
        box.setText("1");
        return;
    }
    if (b.MaxChip < 1) GetRoomMaxChip(c);
    if (bet > b.MaxChip) {
        box.setText(QString::number(b.MaxChip));
        return;
    }
    if (bet >= owned) {
        OpenPurchasePanelForBet(c);
        box.setText(QString::number(owned));
    }
}

}  // namespace lanyu
