// Places and resets the economy strip: the prize strip with the bet box and
// the pool digits, the purchase panel, the rules panel, the prize banner and
// draw digits and the winners panel. Runs at start-up and at every return of
// the table to idle, so it may run any number of times.
#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

const char* const kChipRules[] = {
    "1.系统默认下注为1支香烟，玩家可以更改默认下注数，下局生效；",
    "2.最小房间最高下注为每局99支香烟，较大房间最高下注为每局499支香烟；",
    "3.下注后在该局牌局胜利后可抽奖，抽奖次数为该局下注数；",
    "4.抽奖可以获得金币、翡翠，最高可获得百万翡翠大奖！",
    "5.每支香烟价值：南方200金币，北方300金币。",
};

void placeDigit(Client& c, MainForm& f, APNG& a, int k) {
    const float xs = c.st.shared.XScale, ys = c.st.shared.YScale;
    a.LoadAnimation(701, 0, 0, 1, 10);
    a.Move(f.APNG_prize->Left() + (140 + 40 * k) * xs, f.APNG_prize->Top() + 35 * ys, 38 * xs, 53 * ys);
    a.setVisible(false);
    a.raise();
}

// The layout factors of the window: every place and size of the strip, its
// panels and what they hold is multiplied by them, as everywhere else in the
// window. At the full-size layout both are 1 and the design's numbers stand.
struct Factors {
    double x = 1, y = 1;
};

template <class Control>
void place(Control& control, const Factors& k, double left, double top, double width = -1, double height = -1) {
    control.Move(left * k.x, top * k.y, width < 0 ? -1 : width * k.x, height < 0 ? -1 : height * k.y);
}

// A picture button is as large as its picture times the factors, and its
// pictures (normal and hover alike) are drawn to that size.
void placeButton(Image& button, const Factors& k, double left, double top) {
    const double u = button.container() ? button.container()->unitsPerPixel() : 1.0;
    const QSize size = button.Picture().size();
    button.Stretch = true;
    place(button, k, left, top, size.width() * u, size.height() * u);
}

void scaleFont(QFont& font, const Factors& k, double points) { font.setPointSizeF(points * k.y); }

// A panel's background drawn to the panel's size (once: a picture already
// of that size is kept); a picture not drawn yet is fitted when it is drawn.
void fitPicture(PictureBox& box) {
    const QSize want(qRound(box.Width() / box.container()->unitsPerPixel()),
                     qRound(box.Height() / box.container()->unitsPerPixel()));
    if (box.surfacePicturePending()) {
        if (!want.isEmpty()) box.fitSurfacePictureLater(want);
        return;
    }
    const QImage& now = box.Picture();
    if (now.isNull() || now.size() == want || want.isEmpty()) return;
    box.setPicture(now.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// What the strip and the purchase panel hold, at the design's places
// (their container's twips) and text sizes.
void placeStripChildren(MainForm& f, const Factors& k) {
    for (int i = 0; i <= 11; ++i) {
        Label& l = f.Lb_prize(i);
        place(l, k, 350 + 150 * i, 100, 150, 300);
        scaleFont(l.Font, k, kPoolDigitPoints);
        l.setVisible(false);
    }
    place(f.Txt_chip, k, 3800, 135, 420, 225);
    QFont chipFont = f.Txt_chip.font();
    scaleFont(chipFont, k, kBetBoxPoints);
    f.Txt_chip.setFont(chipFont);
    placeButton(f.Img_reduce_bt, k, 3390, 75);
    placeButton(f.Img_add_bt, k, 4245, 75);
    placeButton(f.Img_buy_bt, k, 5400, 75);
    f.Img_chip_bt.Stretch = true;
    place(f.Img_chip_bt, k, 4620, 80, 705, 375);
    f.Img_yan.Stretch = true;
    place(f.Img_yan, k, 2220, 45, 420, 420);
    place(f.Lb_mysmoke, k, 6780, 105, 990, 300);
    scaleFont(f.Lb_mysmoke.Font, k, kOwnedPoints);

    placeButton(f.Img_buy_close_bt, k, 4845, 90);
    placeButton(f.Img_buy_reduce_bt, k, 1650, 825);
    place(f.Txt_buy_num, k, 2070, 825, 1200, 360);
    QFont buyFont = f.Txt_buy_num.font();
    scaleFont(buyFont, k, kPurchaseTextPoints);
    f.Txt_buy_num.setFont(buyFont);
    placeButton(f.Img_buy_add_bt, k, 3330, 825);
    place(f.Lb_buy_all, k, 360, 1500, 4500, 300);
    place(f.Lb_buy_my, k, 360, 1950, 4500, 300);
    for (Label* l : {&f.Lb_buy_all, &f.Lb_buy_my}) scaleFont(l->Font, k, kPurchaseTextPoints);
    placeButton(f.Img_buy_buy_bt, k, 2175, 2550);
    for (int i = 1; i <= 2; ++i) placeButton(f.img_chzhi(i), k, 1050 + 1800 * (i - 1), 3525);
}

}  // namespace

QString ChipRulesText() {
    QString text;
    for (const char* line : kChipRules) {
        if (!text.isEmpty()) text += "\r\n";
        text += QString::fromUtf8(line);
    }
    return text;
}

void InitPrizeChipUI(Client& c) {
    auto& b = c.st.economy.bets;
    MainForm* f = c.mainForm;
    const float xs = c.st.shared.XScale, ys = c.st.shared.YScale;
    if (!f) {
        b.RefreshPoolTime = 0;
        c.st.economy.PrizeAniOn = 0;
        b.RePoolWei = b.RePoolWeiState = 0;
        b.PoolValue = 0;
        b.SkipChipApply = false;
        b.MaxChip = 0;
        b.RefreshMyPrizeTime = 0;
        c.st.economy.AwardAniOn = 0;
        b.ReMyPrizeWeiState = 0;
        b.PrizeWon = 0;
        ResetPrizeWinners(c);
        return;
    }

    const Factors k{xs, ys};
    place(f->Pic_buy, k, 350, 350, 351, 295);
    f->Pic_buy.setVisible(false);
    place(f->Pic_prize, k, 105, 653, 524, 34);
    f->Pic_prize.setVisible(true);
    f->Img_chip_bt.setEnabled(true);

    for (int i = 1; i <= 2; ++i) {
        f->img_chzhi(i).Tag = "0";
        LoadResGif(c, 677 + 3 * i, "GIF", f->img_chzhi(i));
    }
    for (Image* btn : {&f->Img_add_bt, &f->Img_reduce_bt, &f->Img_chip_bt, &f->Img_buy_bt, &f->Img_buy_buy_bt,
                       &f->Img_buy_add_bt, &f->Img_buy_reduce_bt, &f->Img_buy_close_bt})
        btn->Tag = "0";
    LoadResGif(c, 618, "GIF", f->Img_add_bt);
    LoadResGif(c, 620, "GIF", f->Img_reduce_bt);
    LoadResGif(c, 622, "GIF", f->Img_chip_bt);
    LoadResGif(c, 614, "GIF", f->Img_buy_bt);
    LoadResGif(c, 626, "GIF", f->Img_buy_buy_bt);
    LoadResGif(c, 854, "GIF", f->Img_buy_add_bt);
    LoadResGif(c, 852, "GIF", f->Img_buy_reduce_bt);
    // The close button's picture comes from the design.
    if (f->Img_buy_close_bt.Picture().isNull()) LoadResGif(c, 856, "GIF", f->Img_buy_close_bt);

    placeStripChildren(*f, k);
    fitPicture(f->Pic_prize);
    fitPicture(f->Pic_buy);
    f->Txt_buy_num.setText("");
    f->Lb_buy_all.setCaption("");
    f->Lb_buy_my.setCaption("");
    f->Lb_mysmoke.setCaption("");
    f->Txt_chip.setText("");

    b.RefreshPoolTime = 0;
    c.st.economy.PrizeAniOn = 0;
    b.RePoolWei = 0;
    b.RePoolWeiState = 0;
    b.PoolValue = 0;
    b.SkipChipApply = false;

    f->Img_chip_bt.setEnabled(true);
    b.MaxChip = 0;

    APNG& banner = *f->APNG_prize;
    banner.Move(200 * xs, 280 * ys, 603 * xs, 345.0 / 3 * ys);
    banner.LoadAnimation(702, 0, 0, 1, 3);
    banner.Pause();
    banner.setVisible(false);
    banner.lower();

    placeDigit(c, *f, *f->APNG_prizenum.at(0), 0);
    while (f->APNG_prizenum.size() < 11) {
        f->APNG_prizenum.push_back(std::make_unique<APNG>(&f->Pic1, c.clock()));
        APNG& a = *f->APNG_prizenum.back();
        a.Resources = f->APNG_prizenum.front()->Resources;
        a.setAttribute(Qt::WA_TransparentForMouseEvents);
        placeDigit(c, *f, a, static_cast<int>(f->APNG_prizenum.size()) - 1);
    }
    for (auto& a : f->APNG_prizenum) {
        a->Pause();
        a->setVisible(false);
    }

    b.RefreshMyPrizeTime = 0;
    c.st.economy.AwardAniOn = 0;
    b.ReMyPrizeWeiState = 0;
    b.PrizeWon = 0;

    f->Img_yan.Tag = "0";
    LoadResGif2(c, 580, "GIF", f->Img_yan);

    f->Pic_chipinfo.Move(264 * xs, 144 * ys, 520 * xs, 484 * ys);
    f->Pic_chipinfo.setVisible(false);
    fitPicture(f->Pic_chipinfo);
    f->lb_chipinfo.Move(240 * xs, 1200 * ys, 6255 * xs, 3975 * ys);
    scaleFont(f->lb_chipinfo.Font, k, kRulesTextPoints);

    auto& w = c.st.economy.e2.winners;
    const int16_t widths[] = {120, 130, 105, 140, 120, 90};
    for (int i = 0; i <= 5; ++i) w.PrizeColWidth(i) = widths[i];
    w.PrizeColX0 = 60;
    w.PrizeTopY = 60;
    w.PrizeRowHeight = 20;

    f->bt_prizesort.Tag = "0";
    LoadResGif(c, 581, "GIF", f->bt_prizesort);
    f->Pic_prizesort.Move(150 * xs, 200 * ys, 717 * xs, 293 * ys);
    f->Pic_prizesort.setVisible(false);

    f->lb_chipinfo.setCaption(ChipRulesText());

    f->bt_prizesort.Move(928 * xs, 621 * ys);
    f->bt_prizesort.Tag = "0";
    f->bt_prizesort.setVisible(true);
    f->bt_prizesort.ZOrder(0);

    // The winners lists start afresh: the next request asks for all of them.
    ResetPrizeWinners(c);
}

}  // namespace lanyu
