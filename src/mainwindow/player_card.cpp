// The player card over the table and the tool tips of the two multipliers.
#include <cmath>

#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "client/client.h"

namespace lanyu {

namespace {

// The card window is made on the first hover and kept in the form, so later hovers reuse the same
// window.
InformationForm& information(MainForm& f) {
    if (!f.Information) f.Information = std::make_unique<InformationForm>();
    return *f.Information;
}

// The integer part of a whole number held in a double, all digits.
QString wholeNumber(double v) {
    if (!std::isfinite(v)) return QString();
    return QString::number(v, 'f', 0);
}

}  // namespace

// Only the whole numbers 0 to 6 pick one of the seven names; 2.5, 7, -1 or NaN give an empty
// string, since NaN fails both comparisons.
QString MemberLevelText(double level) {
    static const char* names[] = {"非会员", "初级会员", "高级会员", "白银会员", "黄金会员", "铂金会员", "钻石会员"};
    if (!(level >= 0 && level <= 6) || level != std::floor(level)) return QString();
    return QString::fromUtf8(names[static_cast<int>(level)]);
}

void Tou_MouseMove(Client& c, int16_t Index) {
    MainForm& f = *c.mainForm;
    InformationForm& card = information(f);
    const PlayerDetail& d = c.st.shared.Detail(Index);
    // A card already showing is left as it is, and a seat with no username shows no card.
    if (card.isVisible() || d.username.isEmpty()) return;

    const auto& sh = c.st.shared;
    const double mainLeft = f.Left() + f.Pic1.Left();
    const double mainTop = f.Top() + f.Pic1.Top();
    if (Index == 0) {
        // Screen sides other than 0 ignore this factor. For side 0, a scale below 1 (for example
        // XScale 0.8) places the card 0.3 of Pic1's height down; otherwise it goes 0.42 down, less
        // 140 scaled units.
        const double factor = sh.XScale < 1.0f ? 0.3 : 0.42;
        card.Move(mainLeft, mainTop + factor * f.Pic1.Height() - 140 * double(sh.YScale));
    } else {
        // (Index - 1) * width, rounded to a whole number, then divided by 3.
        const int32_t q = IntDiv(ToInt32((Index - 1) * f.Pic1.Width()), 3);
        card.Move(mainLeft + q, mainTop + 0.11 * f.Pic1.Height());
    }

    card.Inf(0).setCaption(d.username);
    // Sex 0 shows the first text; every other value shows the second.
    card.Inf(1).setCaption(d.sex == 0 ? "女" : "男");
    card.Inf(2).setCaption(d.location);
    card.Inf(3).setCaption(wholeNumber(d.points));
    // A level outside the table keeps what the last card showed.
    const QString level = MemberLevelText(d.member_level);
    if (!level.isEmpty()) card.Inf(4).setCaption(level);
    card.Inf(5).setCaption(QString::number(d.login_count));
    card.Inf(6).setCaption(QString::number(d.drop_count));
    card.Inf(7).setCaption(QString::number(d.win_count));
    card.Inf(8).setCaption(QString::number(d.lose_count));
    card.show();
}

// The name, level and cash labels show the same card as the avatar of that side.
void Nid_MouseMove(Client& c, int16_t Index) { Tou_MouseMove(c, Index); }
void Level_MouseMove(Client& c, int16_t Index) { Tou_MouseMove(c, Index); }
void Cash_MouseMove(Client& c, int16_t Index) { Tou_MouseMove(c, Index); }

void imgBeishu_MouseMove(Client& c) {
    MainForm& f = *c.mainForm;
    // With no dice doubling in force, the tooltips keep whatever text they last held.
    if (c.st.dispatch.DiceDouble == 0) return;
    const QString tip = "骰子加倍 ×" + f.lblDifen.Caption();
    f.imgBeishu.ToolTipText = tip;
    f.lblDifen.ToolTipText = tip;
}

void Imgwealth_MouseMove(Client& c) {
    MainForm& f = *c.mainForm;
    // This works like the dice tooltip above, but is gated by beishu.
    if (c.st.dispatch.beishu == 0) return;
    const QString tip = "财富加倍 ×" + f.lbwealth.Caption();
    f.Imgwealth.ToolTipText = tip;
    f.lbwealth.ToolTipText = tip;
}

}  // namespace lanyu
