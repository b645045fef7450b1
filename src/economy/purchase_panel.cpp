// The cigarette purchase panel Pic_buy: outside a hand an order goes to the
// server at once (command 93, op 2); during a hand orders add up and go out
// when the hand's play has ended.
#include <cmath>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

// This is the goods number given both to GetGoodsPrice and to Send93.
constexpr int32_t kCigarette = 3;

// The result is negative when the gold is below the room's base stake.
double Available(Client& c) { return c.st.shared.Detail(0).gold - c.st.match.roombase; }

// What Lb_buy_my shows: the coins left over the room's base stake, or the
// coins themselves when they do not reach it.
double AvailableShown(Client& c) {
    const double coins = c.st.shared.Detail(0).gold;
    return coins >= c.st.match.roombase ? coins - c.st.match.roombase : coins;
}

double Count(MainForm& f) { return LeadingNumber(f.Txt_buy_num.text()); }

void SetCount(MainForm& f, double n) { f.Txt_buy_num.setText(NumberText(n)); }

// The total is the box's count times the current price.
void RefillLabels(Client& c, MainForm& f) {
    f.Lb_buy_all.setCaption("合计：" + NumberText(Count(f) * GetGoodsPrice(c, kCigarette)));
    f.Lb_buy_my.setCaption("可用金额：" + NumberText(AvailableShown(c)) + "金");
}

// The fixed position 350,350 is scaled by both layout scales.
void ShowPanel(Client& c, MainForm& f) {
    f.Pic_buy.Move(350 * c.st.shared.XScale, 350 * c.st.shared.YScale);
    f.Pic_buy.setVisible(true);
    f.Pic_buy.ZOrder(0);
}

}  // namespace

// The whole number of cigarettes the available coins cover: never more than
// they pay for, at least 1 and at most 1000. A price below 1 counts as 1.
int32_t MaxBuyNum(Client& c) {
    // For example, 2550 available at price 100 gives floor(25.5) = 25. Available equal to or below
    // the price gives 1, as does a negative amount.
    const double price = std::max<double>(1, GetGoodsPrice(c, kCigarette));
    const double available = Available(c);
    double m = available > price ? std::floor(available / price) : 1;
    if (m > 1000) m = 1000;
    if (m < 1) m = 1;
    return static_cast<int32_t>(m);
}

// The panel shows only for a positive price, but the labels are reset either way.
void OpenPurchasePanelForBet(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (GetGoodsPrice(c, kCigarette) > 0) ShowPanel(c, *f);
    f->Lb_buy_all.setCaption("");
    f->Txt_buy_num.setText("1");
    RefillLabels(c, *f);
}

// Clicking toggles the panel. A price of exactly 0 keeps it closed.
void Img_buy_bt_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->Pic_buy.Visible()) {
        f->Pic_buy.setVisible(false);
        return;
    }
    if (GetGoodsPrice(c, kCigarette) == 0) return;
    ShowPanel(c, *f);
    f->Lb_buy_all.setCaption("");
    f->Txt_buy_num.setText("1");
    RefillLabels(c, *f);
}

void Img_buy_add_bt_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& e = c.st.economy;
    // This rounds up to the next whole hundred: a count of 250 becomes 350, then 300, and 0
    // becomes 100.
    double n = std::trunc(Count(*f) + 100);
    n -= std::fmod(n, 100.0);
    const int32_t maxBuy = MaxBuyNum(c);
    SetCount(*f, n);
    // During a hand, the box plus the amount already ordered may not pass maxBuy. For example,
    // with maxBuy 500, 300 ordered and n = 400, the box becomes 200.
    if (e.InGameBuy) {
        if (n + e.g_buy_smoke_num <= 0) SetCount(*f, 1);
        if (n + e.g_buy_smoke_num > maxBuy) {
            const double rest = double(maxBuy) - e.g_buy_smoke_num;
            SetCount(*f, rest > 0 ? rest : 0);
        }
    } else {
        if (Count(*f) <= 0) SetCount(*f, 1);
        if (Count(*f) > maxBuy) SetCount(*f, maxBuy);
    }
    RefillLabels(c, *f);
}

void Img_buy_reduce_bt_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    // This steps down by 100 only from 100 upward: 250 becomes 150 and 80 stays 80. 100 becomes 0
    // and then 1.
    if (Count(*f) >= 100) SetCount(*f, Count(*f) - 100);
    if (Count(*f) <= 0) SetCount(*f, 1);
    RefillLabels(c, *f);
}

void Img_buy_buy_bt_Click(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& e = c.st.economy;
    const double price = GetGoodsPrice(c, kCigarette);
    const double available = Available(c);
    // Even a single cigarette needs the available coins to cover one price.
    if (available < price) {
        AddSysMsg(c, "您的可用金额不足！");
        return;
    }
    const int32_t maxBuy = MaxBuyNum(c);
    // During a hand nothing is sent. The box is added to g_buy_smoke_num and OrderPending marks it
    // for sending later. For example, 300 ordered plus a box of 150 with maxBuy 500 makes 450.
    if (e.InGameBuy) {
        const double w = std::trunc(Count(*f));
        if (w + e.g_buy_smoke_num <= 0) SetCount(*f, 1);
        if (w + e.g_buy_smoke_num >= maxBuy) {
            const double rest = double(maxBuy) - e.g_buy_smoke_num;
            SetCount(*f, rest > 0 ? rest : 0);
        }
        const double count = Count(*f);
        const double total = double(e.g_buy_smoke_num) + std::trunc(count);
        if (total > 1000 || total < 0) return;  // never reached within the limits above
        e.g_buy_smoke_num = static_cast<int32_t>(total);
        if (count > 0 && e.g_buy_smoke_num > 0 && e.g_buy_smoke_num <= maxBuy && e.g_buy_smoke_num <= 1000) {
            e.OrderPending = true;
            AddSysMsg(c, "您提交购买" + QString::number(e.g_buy_smoke_num) + "根香烟的订单，游戏结束时交易生效！");
        }
        return;
    }
    // Outside a hand the count is clamped to 1..maxBuy and sent at once. The label then shows an
    // estimate computed locally from Available, not from AvailableShown, and only when it stays
    // positive.
    double w = std::trunc(Count(*f));
    if (w <= 0) SetCount(*f, 1);
    if (w > maxBuy) SetCount(*f, maxBuy);
    w = std::trunc(Count(*f));
    if (w > 0 && w <= maxBuy) {
        const double count = Count(*f);
        Send93(c, 2, kCigarette, ToInt32(count));
        const double left = available - count * price;
        if (left > 0) f->Lb_buy_my.setCaption("可用金额：" + NumberText(left) + "金");
    }
}

void Img_buy_close_bt_Click(Client& c) {
    if (MainForm* f = c.mainForm) f->Pic_buy.setVisible(false);
}

// Each correction assigns the box and returns: the assignment runs this
// handler again on the corrected text.
void Txt_buy_num_Change(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& e = c.st.economy;
    QLineEdit& box = f->Txt_buy_num;
    const QString text = box.text();
    // Any text that differs from the form of its whole leading number is replaced by it; for
    // example, a leading 12.9 is rewritten as 12.
    const QString whole = NumberText(std::trunc(LeadingNumber(text)));
    if (whole != text) {
        box.setText(whole);
        return;
    }
    const double q = LeadingNumber(text);
    const int32_t maxBuy = MaxBuyNum(c);
    if (!e.InGameBuy) {
        if (q <= 0) {
            box.setText("1");
            return;
        }
        if (q > maxBuy) {
            box.setText(QString::number(maxBuy));
            return;
        }
    } else {
        const double n = q + e.g_buy_smoke_num;
        if (n <= 0) {
            box.setText("1");
            return;
        }
        // When the rest is below 1 the box shows 0. Comparing with the current text stops the
        // handler from reassigning the same text, and in that case it falls through to refresh the
        // labels.
        if (n > maxBuy) {
            const double rest = double(maxBuy) - e.g_buy_smoke_num;
            const QString t = rest < 1 ? QStringLiteral("0") : NumberText(rest);
            if (t != text) {
                box.setText(t);
                return;
            }
        }
    }
    RefillLabels(c, *f);
}

// Digits and backspace (8) pass through; any other key is set to 0, which drops it.
void Txt_buy_num_KeyPress(Client&, int& KeyAscii) {
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == 8) return;
    KeyAscii = 0;
}

}  // namespace lanyu
