// The end-of-hand score sheet: the Score window's four columns (head, win
// breakdown, eggs, totals, result and final score) built from the hand's
// result table, the players' coins and counts booked, the records window's
// line added, the continue prompt and countdown started and the sheet kept in
// the score history. The window itself is shown later, by the award steps.
#include <cmath>
#include <optional>

#include "dispatch/dispatch.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr uint32_t kGreen = 0xFF00;

int Hi(int32_t v) { return (v / 16) % 16; }
int Lo(int32_t v) { return v % 16; }

QString PadRight(const QString& text, int n) {
    return text.size() >= n ? text : text + QString(n - text.size(), u' ');
}

// The text of a whole-number amount; anything else with up to 7 significant digits.
QString Amount(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e18)
        return QString::number(static_cast<qint64>(v));
    return NumberText(v);
}

// A text read as a whole number; empty and non-numbers read as 0.
int32_t WholeNumber(const QString& text) {
    const double v = LeadingNumber(text);
    return std::fabs(v) < 2147483647.0 ? ToInt32(v) : 0;
}

// A number that must be the whole text, or nothing.
std::optional<double> StrictNumber(const QString& text) {
    try {
        return NumberFromText(text);
    } catch (const RuntimeFault&) {
        return std::nullopt;
    }
}

struct Sheet {
    Client& c;
    ScoreForm& w;
    SheetList& col(int s) { return w.State(s); }
    void add(int s, const QString& line) { w.State(s).AddItem(line); }
    const BoundedArray<int32_t, 0, 21>& r(int s) { return c.st.dispatch.result(s); }
    QString unit(int s) { return (r(s)(1) & 0xFF) == 1 ? QStringLiteral("金币") : QStringLiteral("金条"); }
};

// Every column gets as many lines as the longest plus one, the blank lines
// going in before each column's last line, so what follows starts level.
void EvenColumns(ScoreForm& w) {
    int m = 0;
    for (int s = 0; s <= 3; ++s) m = std::max(m, w.State(s).ListCount());
    for (int s = 0; s <= 3; ++s) {
        SheetList& col = w.State(s);
        for (int k = col.ListCount(); k <= m; ++k) col.InsertItem(QString(), std::max(0, col.ListCount() - 1));
    }
}

bool DrawnHand(Client& c) {
    for (int s = 0; s <= 3; ++s)
        if (c.st.dispatch.result(s)(20) != 0) return false;
    return true;
}

bool HandHasTotals(Client& c) {
    for (int s = 0; s <= 3; ++s)
        if (c.st.shared.custom(s).coins != 0) return true;
    return false;
}

// The lines a to g of one side's win, at most one of each letter.
void WinLines(Sheet& sh, int s) {
    const auto& r = sh.r(s);
    if (Lo(r(18)) == 1)
        sh.add(s, QStringLiteral("   摸  宝： ×2"));
    else if (Lo(r(18)) == 2)
        sh.add(s, QStringLiteral("   对  宝： ×2"));
    else if (r(13) == 1)
        sh.add(s, QStringLiteral("   自  摸： ×2"));
    else if (r(12) == 1)
        sh.add(s, QStringLiteral("   点  炮： ×2"));
    if (Hi(r(16)) == 1) sh.add(s, QStringLiteral("   漂  胡： ×4"));
    else if (Hi(r(16)) == 2) sh.add(s, QStringLiteral("   七  对： ×16"));
    if (Hi(r(17)) == 1) sh.add(s, QStringLiteral("   杠  开： ×2"));
    else if (Hi(r(17)) == 2) sh.add(s, QStringLiteral("   抢  杠： ×2"));
    if (Hi(r(18)) == 1) sh.add(s, QStringLiteral("   边  张： ×2"));
    else if (Hi(r(18)) == 2) sh.add(s, QStringLiteral("   卡  张： ×2"));
    else if (Hi(r(18)) == 4) sh.add(s, QStringLiteral("   单  帖： ×2"));
    if (Lo(r(19)) == 1) sh.add(s, QStringLiteral("   站  立： ×2"));
    if (r(11) == 1) sh.add(s, QStringLiteral("   包  胡"));
    if (r(20) != 0) {
        const bool capped = r(2) == 2 || r(2) == 3 || Hi(r(16)) == 2;
        sh.add(s, QStringLiteral("胡牌小计： ") + QString::number(r(20)) + (capped ? QStringLiteral("（封顶）") : QString()));
    }
}

void ShowHuDetail(Sheet& sh) {
    const bool drawn = DrawnHand(sh.c);
    for (int s = 0; s <= 3; ++s) {
        if (drawn) {
            sh.add(s, QStringLiteral("黄庄"));
            sh.add(s, QStringLiteral(" "));
        } else if (sh.r(s)(3) == 1) {
            sh.add(s, QStringLiteral("   庄  家： ×2"));
        }
    }
    for (int s = 0; s <= 3; ++s) WinLines(sh, s);
    EvenColumns(sh.w);
    for (int s = 0; s <= 3; ++s) {
        sh.add(s, QStringLiteral("  ------------------  "));
        sh.add(s, QStringLiteral(" "));
    }
    for (int s = 0; s <= 3; ++s) {
        const auto& r = sh.r(s);
        const int32_t eggs = r(6) & 255;
        if (eggs > 0) sh.add(s, QStringLiteral("   风  蛋： ") + QString::number(eggs));
        if (r(5) - eggs > 0) sh.add(s, QStringLiteral("   杠  ： ") + QString::number(r(5) - eggs));
        if (r(4) != 0) sh.add(s, QStringLiteral("   蛋小计  ： ") + QString::number(r(4)));
    }
    EvenColumns(sh.w);
}

// The 小计 line: the hand total divided by the wealth multiplier and, on a
// dice-doubled hand, by the dice total; none when no rule applies.
std::optional<double> Subtotal(Client& c, int64_t total, int32_t W, int32_t D, bool totals) {
    const auto& d = c.st.dispatch;
    const bool B = d.beishu != 0, dice = d.DiceDouble != 0;
    if (!totals) return std::nullopt;
    if (W != 0 && D != 0 && B && dice) return BankersRound(double(total) / W / D);
    if (W != 0 && B) return BankersRound(double(total) / W);
    if (D != 0 && dice) return BankersRound(double(total) / D);
    return std::nullopt;
}

void BookHand(Client& c, int s) {
    PlayerDetail& p = c.st.shared.Detail(s);
    const double score = c.st.dispatch.SeatScore(s);
    p.gold += score;
    if (p.gold < 0) p.gold = 0;
    if (score > 0 || (score == 0 && c.st.shared.custom(s).coins > 0))
        p.win_count += 1;
    else
        p.lose_count += 1;
    p.points += score;
    if (p.points < 0) p.points = 1;
}

// The plug-in's lines under the final score: parts split at "|", each ending
// in its eight-digit colour, which colours the whole column when it is one.
void PropLines(Sheet& sh, int s) {
    auto& e = sh.c.st.economy;
    auto& d = sh.c.st.dispatch;
    if (e.e2.props.PropScoreText(s).isEmpty()) return;
    SheetList& col = sh.col(s);
    col.AddItem(QString());
    for (const QString& part : e.e2.props.PropScoreText(s).split(u'|')) {
        const auto colour = StrictNumber(part.right(8));
        if (colour && *colour >= 0 && *colour <= 16777215) col.setForeColor(static_cast<int32_t>(*colour));
        col.AddItem(part.size() >= 8 ? part.left(part.size() - 8) : part);
    }
    col.AddItem(QString());
    d.SeatScore(s) += e.PropScoreGold(s);
    sh.c.st.shared.Detail(s).gold += e.PropScoreGold(s);
    d.SeatCoins(s) += e.PropScoreGold(s);
    e.PropScoreGold(s) = 0;
    e.e2.props.PropScoreText(s).clear();
    for (auto& row : e.PropScoreLines) row.fill(QString());
}

void StartContinueCountdown(Client& c) {
    auto& n = c.st.net;
    n.ContinueWait = true;
    n.ContinueSecondMark = c.clock().now();
    HideJadeTask(c);
    n.CountDown = 15;
    if (MainForm* f = c.mainForm) {
        ShowCountdownNumber(c, 15, kGreen);
        f->Time_Img.ZOrder(0);
        f->Number.ZOrder(0);
    }
}

}  // namespace

void ShowResult(Client& c) {
    auto& shs = c.st.shared;
    auto& d = c.st.dispatch;
    auto& e = c.st.economy;
    Sheet sh{c, ScoreWindow(c)};
    for (int i = 0; i <= 7; ++i) sh.w.State(i).Clear();
    if (shs.HuSeat < 0)
        for (int s = 0; s <= 3; ++s)
            if (d.SeatScore(s) > 0) shs.HuSeat = static_cast<int16_t>(s);
    HeroForm& hero = RecordsWindow(c);
    hero.Num.AddItem(PadRight(QString::number(d.juNum), 12));
    for (int s = 0; s <= 3; ++s) {
        sh.add(s, QStringLiteral("   初始：") + Amount(shs.Detail(s).gold) + QStringLiteral(" 金币"));
        d.SeatCoins(s) += d.SeatScore(s);
        sh.add(s, QStringLiteral("   房间底金： ") + QString::number(sh.r(s)(0) & 255));
        sh.add(s, QStringLiteral(" -------------------  "));
        sh.add(s, QString());
    }
    ShowHuDetail(sh);
    for (int s = 0; s <= 3; ++s) BookHand(c, s);

    MainForm* f = c.mainForm;
    const int32_t W = WholeNumber(d.ScoreText);
    const int32_t D = WholeNumber(f ? f->lblDifen.Caption() : QStringLiteral("1"));
    const bool totals = HandHasTotals(c);
    for (int s = 0; s <= 3; ++s) {
        const int64_t total = shs.custom(s).coins;
        sh.add(s, QStringLiteral("===================="));
        if (const auto sub = Subtotal(c, total, W, D, totals))
            sh.add(s, QStringLiteral("小计:") + Amount(*sub) + QStringLiteral("金币"));
        if (d.beishu != 0 && totals) sh.add(s, QStringLiteral("财富加倍 ×") + d.ScoreText);
        if (sh.unit(s) == QStringLiteral("金币"))
            sh.add(s, QStringLiteral("总分：") + QString::number(total) + QStringLiteral("金币"));
        else
            sh.add(s, QStringLiteral("总分： ") + QString::number(total) + QStringLiteral("金条"));
        sh.add(s, QString());
    }
    for (int s = 0; s <= 3; ++s) {
        sh.add(s, d.SeatScore(s) > 0 ? d.ResultText : QStringLiteral(" "));
        sh.add(s, QString());
        if (sh.r(s)(2) == 1 || sh.r(s)(2) == 3) sh.add(s, QStringLiteral("金币封顶"));
    }
    EvenColumns(sh.w);
    for (int s = 0; s <= 3; ++s) {
        sh.add(s, QStringLiteral("最终分:") + Amount(d.SeatScore(s)) + sh.unit(s));
        sh.col(s).setForeColor(0);
        PropLines(sh, s);
        if (f && !f->Cash(s).Caption().isEmpty()) f->Cash(s).setCaption(Amount(shs.Detail(s).gold) + sh.unit(s));
        sh.w.State(s + 4).AddItem(QStringLiteral("最终分：") + Amount(d.SeatScore(s)) + sh.unit(s));
        hero.Grade(s).AddItem(PadRight(Amount(d.SeatScore(s)), 9) + sh.unit(s));
        hero.sumScore(s).setCaption(Amount(d.SeatCoins(s)) + sh.unit(s));
    }
    for (int s = 0; s <= 3; ++s) {
        // A face index that is not one of the twenty shows the first face.
        bool ok = false;
        int face = d.HeroList(s).face.toInt(&ok);
        if (!ok || face < 0 || face > 19) face = 0;
        LoadResGif(c, c.st.net.FacePicIds(face).toInt(), "GIF", sh.w.Tou(s));
        sh.w.ID(s).setCaption(d.HeroList(s).name);
    }
    CentreOverTable(c, sh.w);
    if (!f || f->WindowState() != 1) {
        WaitMs(c, 1);
        CentreOverTable(c, sh.w);
        e.JadeFinishAniOn = true;
        e.bets.JadeAniTick = c.clock().now();
    }
    SysmsgClear(c, 0);
    SysmsgAdd(c, 0, QStringLiteral("请点击【继续】按钮继续游戏！"));
    shs.AnNiuOn(2) = false;
    shs.PlayingHand = 0;
    c.st.net.TableReady = false;
    SysmsgClear(c, 1);
    SysmsgAdd(c, 1, QStringLiteral("游戏将在15秒内开始"));
    HideJadeTask(c);
    c.st.net.HoldSeatCmds = false;
    if (!c.st.mw.SideSee) StartContinueCountdown(c);
    SaveScoreSheet(c, d.juNum);
    if (e.PropExitPending) {
        if (e.Prop_GameDllState > 0) ExitProp(c, 0);
        e.ResultPhase = 0;
    } else {
        e.ResultPhase = 2;
    }
}

}  // namespace lanyu
