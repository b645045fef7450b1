// The player's possessions: the goods list (85), one goods count (86), the
// own coins (91) and another player's coins (92), and the goods shop's pages.
#include "chat/chat.h"
#include "client/client.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "economy/goods_shop.h"
#include "mainwindow/main_form.h"
#include "mainwindow/rule_form.h"
#include "match/entry_pass_panel.h"
#include "match/match.h"
#include "match/match_frame.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

constexpr int kMaxGoodsEntries = 42;   // what fits in the frame
constexpr int32_t kCellMax = 9999999;  // a goods shop cell holds at most this many

struct GoodsEntry {
    int32_t id = 0;
    int32_t count = 0;
};

std::vector<GoodsEntry> ReadGoodsList(const Frame& msg) {
    const int n = FrameByte(msg, 16);
    if (n > kMaxGoodsEntries) throw MalformedFrame("goods list of " + std::to_string(n));
    std::vector<GoodsEntry> list(n);
    for (int i = 0; i < n; ++i) list[i] = {LeWord(msg, 17 + 6 * i), LeCount32(msg, 19 + 6 * i)};
    return list;
}

// The amount of commands 91 and 92, negative when byte 16 says so.
double SignedAmount(const Frame& msg) {
    const double v = LeAmount64(msg, 17);
    return FrameByte(msg, 16) != 0 ? -v : v;
}

void ShowCash(Client& c, int side) {
    if (MainForm* f = c.mainForm)
        if (f->Cash.exists(side))
            f->Cash(side).setCaption(NumberText(c.st.shared.Detail(side).gold) + QStringLiteral("金币"));
}

void AddCoins(Client& c, int side, double v) {
    double& coins = c.st.shared.Detail(side).gold;
    coins += v;
    if (coins < 0) coins = 0;
    ShowCash(c, side);
}

void SetOwnCigarettes(Client& c, int32_t n) {
    if (MainForm* f = c.mainForm) f->Lb_mysmoke.setCaption(QString::number(n));
}

// The leading number of the bet box; 0 when it holds none.
double ChipBoxNumber(Client& c) {
    MainForm* f = c.mainForm;
    return f ? LeadingNumber(f->Txt_chip.text()) : 0;
}

void ShowEntryPass(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& panel = c.st.match.EntryPass;
    if (!panel) {
        panel = new EntryPassPanel(&f->Pic1);  // a child of the table, which deletes it
        const double w = f->Pic1.Width() / kTwipsPerPixel, h = f->Pic1.Height() / kTwipsPerPixel;
        panel->Move((w - EntryPassPanel::kWidth) / 2, (h - EntryPassPanel::kHeight) / 2, EntryPassPanel::kWidth,
                    EntryPassPanel::kHeight);
    }
    panel->setVisible(true);
    panel->ZOrder(0);
    // The windows that could hide the panel go out of the way.
    HideBiaoqing(c);
    if (f->rule) f->rule->setVisible(false);
    HideRecordAndScoreWindows(c);
}

// The page the goods shop shows (its Tag); using the shop loads it, hidden.
void ShowGoodsPageOfTag(Client& c) {
    int16_t page = ToInt16(LeadingNumber(GoodsWindow(c).FormTag));
    ShowGoodsPage(c, page);
}

}  // namespace

void splitGoodsInfo(Client& c) {
    MatchState& m = c.st.match;
    m.GoodsShow.assign(1, MyGoodsRec{});
    for (size_t i = 1; i < m.MyGoods.size(); ++i) {
        const MyGoodsRec e = m.MyGoods[i];
        if (e.GoodsIdx <= 0 || e.GoodsNum <= 0) continue;
        const int32_t q = e.GoodsNum / kCellMax, r = e.GoodsNum % kCellMax;
        const int32_t parts = r == 0 ? q : q + 1;
        for (int32_t k = 1; k <= parts; ++k) {
            MyGoodsRec cell = e;
            cell.GoodsNum = (k == parts && r > 0) ? r : kCellMax;
            m.GoodsShow.push_back(cell);
        }
    }
}

// The goods shop draws the page; it keeps the page shown in its Tag.
void ShowGoodsPage(Client& c, int16_t& page) { DrawGoodsPage(c, page); }

void OnGoodsList(Client& c, const Frame& msg) {
    std::vector<GoodsEntry> list;
    try {
        list = ReadGoodsList(msg);
    } catch (const RuntimeFault&) {
        return;  // a malformed frame is dropped whole
    }
    MatchState& m = c.st.match;
    m.MyGoods.assign(1, MyGoodsRec{});
    for (const GoodsEntry& g : list) m.MyGoods.push_back({g.id, g.count, GoodsIndex(c, g.id)});
    if (MainForm* f = c.mainForm) {
        if (!(f->Bank.Visible() && f->Bank.Enabled())) {
            f->Bank.setEnabled(true);
            f->Bank.setVisible(true);
            f->Bank.ZOrder(0);
        }
    }
    splitGoodsInfo(c);
    ShowGoodsPageOfTag(c);
    SetOwnCigarettes(c, GetMyGoodsNum(c, 3));
    ApplyChipBet(c, false);
    Send95(c);
}

void OnGoodsCount(Client& c, const Frame& msg) {
    int32_t id = 0, count = 0;
    try {
        id = LeWord(msg, 16);
        count = LeCount32(msg, 18);
    } catch (const RuntimeFault&) {
        return;
    }
    MatchState& m = c.st.match;
    const int32_t old = (id == 3 || id == 4) ? GetMyGoodsNum(c, id) : 0;

    auto& goods = m.MyGoods;
    auto it = std::find_if(goods.begin() + 1, goods.end(), [id](const MyGoodsRec& e) { return e.GoodsId == id; });
    if (it != goods.end()) {
        it->GoodsNum = count;
        if (count == 0) goods.erase(it);
    } else if (count > 0) {
        goods.push_back({id, count, GoodsIndex(c, id)});
    }
    splitGoodsInfo(c);
    ShowGoodsPageOfTag(c);

    if (id == 3) {
        const int16_t saved = LoadUserChip(c);
        const int32_t mine = GetMyGoodsNum(c, 3);
        const double bet = ChipBoxNumber(c);
        if ((old > mine && bet > mine) || (old < mine && bet != saved)) ApplyChipBet(c, false);
        if (old > mine) c.st.economy.bets.SkipChipApply = true;
        SetOwnCigarettes(c, mine);
    }
    if (id == 4 && old < GetMyGoodsNum(c, 4)) ShowEntryPass(c);
}

void OnOwnCoins(Client& c, const Frame& msg) {
    double v = 0;
    QString text;
    try {
        v = SignedAmount(msg);
        text = FrameGbk(msg, 25, 255);
    } catch (const RuntimeFault&) {
        return;
    }
    AddCoins(c, 0, v);
    // The server's text is only searched for its placeholder, never used as a format.
    text.replace(QStringLiteral("%d"), NumberText(std::abs(v)), Qt::CaseInsensitive);
    AddSysMsg(c, text);
}

void OnOtherCoins(Client& c, const Frame& msg) {
    double v = 0;
    QString uid;
    try {
        v = SignedAmount(msg);
        // The user id is compared byte for byte, as the player records keep it.
        uid = QString::fromLatin1(ReadFrameText(msg, 25, 41).bytes);
    } catch (const RuntimeFault&) {
        return;
    }
    if (uid.isEmpty()) return;  // an empty id names nobody
    for (int side = 1; side <= 3; ++side) {
        if (c.st.shared.Detail(side).uid != uid) continue;
        AddCoins(c, side, v);
        return;
    }
}

bool EntryPassShown(Client& c) {
    return c.st.match.EntryPass && c.st.match.EntryPass->Visible();
}

}  // namespace lanyu
