/*
 * Shows a paged catalogue of twenty exchange prizes in a borderless, always-on-top window sized to
 * its background picture, with two buttons that open web pages in the client's browser. The
 * constructor builds a template control at index 0 of each control array and wires the handlers.
 * InitExchangeForm then clones eight cells from those templates, lays out the paging and buttons,
 * fills the catalogue and shows page 1. Hover handlers load a hover picture and set a Tag to "1",
 * and the form's own mouse move puts the normal picture back on each tagged control. exchangeFrm
 * makes one form per client on first use.
 */
#include "economy/jade_exchange.h"

#include <QFontMetrics>
#include <QUrl>

#include "client/client.h"
#include "economy/economy.h"
#include "economy/economy_pictures.h"
#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "platform/gbk.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr double kCell = 1500;    // frame width and height, twips
constexpr double kLabelW = 1650;  // name and price labels, centred under their frame

// Makes a T on surface s and hands it to the array at index, returning the array's element so the
// caller can style the template in place.
template <class T>
T& designed(ControlArray<T>& array, int index, Surface* s) {
    return array.add(index, std::make_unique<T>(s));
}

}  // namespace

ExchangeForm::ExchangeForm(Client& c) : Form(ScaleMode::Twips), c_(c) {
    setObjectName("exchangeFrm");
    setCaption("翡翠兑换");
    setBorderless(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setMouseTracking(true);
    const QImage back = economy_design::exchangeBackground();
    setSurfacePicture(back);
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);

    Image& frame = designed(imglist, 0, this);
    frame.Stretch = true;
    frame.setPicture(economy_design::exchangeCell());
    frame.Move(0, 0, kCell, kCell);
    Image& prize = designed(exchangelist, 0, this);
    prize.Stretch = true;
    prize.Move(0, 0, kCell, kCell);
    Label& name = designed(title1, 0, this);
    name.Move(0, 0, kLabelW, 240);
    Label& price = designed(title2, 0, this);
    price.Move(0, 0, kLabelW, 540);
    price.WordWrap = true;
    page.Font = design::uiFont(15, true);
    page.ForeColor = Qt::white;
    page.Move(0, 0, 900, 330);
    pageUp.Move(0, 0, 600, 540);
    pageDown.Move(0, 0, 600, 540);
    // Tag "0" means the normal picture is up; Hover sets "1" so Form_MouseMove knows which
    // pictures to reload.
    Image_close.Tag = exchange.Tag = img_buyvip.Tag = scroll.Tag = "0";
    LoadResGif(c_, 425, "GIF", scroll);
    LoadResGif(c_, 428, "GIF", Image_close);
    Image_close.Move(7300, 160, 315, 315);

    // Dragging the form: MouseDown records the grab point, MouseMove shifts the form while
    // dragging_ is set, and MouseUp ends the drag.
    MouseDown = [this](int, int, double x, double y) { Form_MouseDown(x, y); };
    MouseMove = [this](int, int, double x, double y) { Form_MouseMove(x, y); };
    MouseUp = [this](int, int, double, double) { dragging_ = false; };
    pageUp.Click = [this] { pageUp_Click(); };
    pageDown.Click = [this] { pageDown_Click(); };
    exchange.MouseDown = [this](int, int, double, double) { exchange_MouseDown(); };
    img_buyvip.MouseDown = [this](int, int, double, double) { img_buyvip_MouseDown(); };
    Image_close.Click = [this] { Image_close_Click(); };
    exchange.MouseMove = [this](int, int, double, double) { Hover(exchange, exchange, 711); };
    img_buyvip.MouseMove = [this](int, int, double, double) { Hover(img_buyvip, img_buyvip, 422); };
    Image_close.MouseMove = [this](int, int, double, double) { Hover(Image_close, Image_close, 429); };
    scroll.MouseMove = [this](int, int, double, double) { Hover(scroll, scroll, 425); };
    pageUp.MouseMove = [this](int, int, double, double) { Hover(pageUp, scroll, 426); };
    pageDown.MouseMove = [this](int, int, double, double) { Hover(pageDown, scroll, 427); };
    InitExchangeForm();
    setVisible(false);
}

void ExchangeForm::InitExchangeForm() {
    Image& frame0 = imglist(0);
    frame0.setVisible(false);
    title1(0).setCaption(QString());
    title2(0).setCaption(QString());
    // The prize template shrinks to 1260 by 1260 twips, so each prize picture, placed 120 twips in
    // from its frame, keeps an even 120 margin on every side.
    exchangelist(0).Move(exchangelist(0).Left(), exchangelist(0).Top(), frame0.Width() - 240, frame0.Height() - 240);
    exchangelist(0).setVisible(false);
    title1(0).setVisible(false);
    title2(0).setVisible(false);
    const double W = frame0.Width(), H = frame0.Height();
    // Eight cells in two rows of four, and clone k = i + 1 because index 0 is the template. For i
    // = 5 (col 1, row 1) the frame sits at 675 + 1650 = 2325, 1050 + 2325 = 3375.
    for (int i = 0; i <= 7; ++i) {
        const int k = i + 1, col = i % 4, row = i / 4;
        Image& frame = imglist.Load(k);
        frame.Move(675 + col * (W + 150), 1050 + row * (H + 825), W, H);
        frame.setVisible(true);
        frame.ZOrder(1);
        Image& prize = exchangelist.Load(k);
        prize.Move(frame.Left() + 120, frame.Top() + 120, exchangelist(0).Width(), exchangelist(0).Height());
        prize.setVisible(true);
        prize.ZOrder(0);
        Label& name = title1.Load(k);
        // Labels are 1650 wide against a 1500 frame, so (1500 - 1650) / 2 puts each 75 twips left
        // of the frame, overhanging both sides equally, right under the frame.
        name.Move(frame.Left() + (W - title1(0).Width()) / 2, frame.Top() + H, title1(0).Width(), title1(0).Height());
        name.Font = design::uiFont(10);
        name.Alignment = 2;
        name.ForeColor = QColor(255, 255, 255);
        name.setVisible(true);
        name.ZOrder(0);
        Label& price = title2.Load(k);
        price.Move(frame.Left() + (W - title2(0).Width()) / 2, frame.Top() + H + title1(0).Height() + 30,
                   title2(0).Width(), title2(0).Height());
        price.Font = design::uiFont(9);
        price.Alignment = 2;
        price.ForeColor = QColor(0, 255, 0);
        price.setVisible(true);
        price.ZOrder(0);
    }
    scroll.Move(2640, 5580);
    scroll.setVisible(true);
    scroll.ZOrder(1);
    pageDown.Move(4230, 5650);
    pageUp.Move(2650, 5650);
    for (Image* a : {&pageDown, &pageUp}) {
        a->setVisible(true);
        a->ZOrder(0);
    }
    page.Move(scroll.Left() + static_cast<int>(scroll.Width()) / 2 - 220, pageUp.Top() + 140);
    page.setVisible(true);
    page.ZOrder(0);
    const double w = Width(), h = Height();
    exchange.Stretch = img_buyvip.Stretch = true;
    // Both buttons are 1500 by 450 with their bottom edge 600 above the form's bottom; exchange is
    // 450 in from the right and img_buyvip 450 in from the left.
    exchange.Move(w - 450 - 1500, h - 600 - 450, 1500, 450);
    img_buyvip.Move(450, h - 600 - 450, 1500, 450);
    for (Image* b : {&exchange, &img_buyvip}) {
        b->setVisible(true);
        b->ZOrder(0);
    }
    LoadResGif(c_, 421, "GIF", img_buyvip);
    LoadResGif(c_, 710, "GIF", exchange);
    Image_close.ZOrder(0);
    // The catalogue must be filled first: ShowExchangePage reads list_ and maxIndex_ and prints
    // curPage_, which FillExchangeList sets to 1.
    FillExchangeList();
    ShowExchangePage(1);
}

void ExchangeForm::FillExchangeList() {
    // Each row is a name, a price and an optional third line; a nullptr is skipped, so a prize has
    // two or three lines.
    static const char* const kPrizes[20][3] = {
        {"手机话费-10元", "翡翠20000个", nullptr},   {"手机话费-10元", "翡翠200个", "1张手机充值卡10元"},
        {"苏泊尔电压力锅", "翡翠578000个", nullptr}, {"美的微波炉", "翡翠918000个", nullptr},
        {"iPad4-16G", "翡翠7376000个", nullptr},      {"42寸创维电视", "翡翠6000000个", nullptr},
        {"华为手机", "翡翠2000000个", nullptr},       {"骏网一卡通10元", "翡翠20000个", nullptr},
        {"手机话费-20元", "翡翠40000个", nullptr},    {"手机话费-30元", "翡翠60000个", nullptr},
        {"手机话费-50元", "翡翠100000个", nullptr},   {"骏网一卡通15元", "翡翠30000个", nullptr},
        {"小胡鸭30元", "翡翠60000个", nullptr},       {"小胡鸭138元礼盒", "翡翠276000个", nullptr},
        {"小胡鸭238元礼盒", "翡翠476000个", nullptr}, {"哈尔斯不锈钢保温杯", "翡翠276000个", nullptr},
        {"九阳1.5L电水壶", "翡翠178000个", nullptr},  {"TCL电话机", "翡翠94000个", nullptr},
        {"朗科朗盛系列闪存盘", "翡翠118000个", nullptr}, {"朗科高速优盘", "翡翠138000个", nullptr}};
    list_.clear();
    for (int i = 0; i < 20; ++i) {
        // Pictures are consecutive resources: entry i uses 763 + i, so the last uses 782.
        Prize p{{}, static_cast<int16_t>(763 + i)};
        for (const char* line : kPrizes[i])
            if (line) p.lines << QString::fromUtf8(line);
        list_.push_back(p);
    }
    curPage_ = 1;
    maxIndex_ = 19;
    // 19 / 8 + 1 = 3 pages, holding 8, 8 and 4 prizes.
    pageCount_ = static_cast<int16_t>(maxIndex_ / 8 + 1);
}

void ExchangeForm::ShowExchangePage(int16_t p) {
    const int first = (p - 1) * 8;
    for (int k = 1; k <= 8; ++k) {
        title1(k).setCaption(QString());
        title2(k).setCaption(QString());
        exchangelist(k).clearPicture();
    }
    // On page 3, first = 16 and 19 - 16 = 3 is under 8, so count = 4 and entries 16..19 fill cells
    // 1..4, leaving cells 5..8 blank.
    const int count = maxIndex_ - first < 8 ? maxIndex_ - first + 1 : 8;
    for (int j = first; j < first + count; ++j) {
        const Prize& prize = at(list_, j);
        const int k = j - first + 1;
        LoadResGif(c_, prize.picture, "GIF", exchangelist(k));
        // A name too long for its cell at 10 points is set a point smaller.
        const QString name = prize.lines.value(0);
        Label& title = title1(k);
        title.Font = design::uiFont(10);
        // Width() is in twips and the metrics are in pixels; the name must fit two pixels inside
        // the label, and only one step down, to 9 points, is tried.
        if (QFontMetrics(title.Font).horizontalAdvance(name) > title.Width() / kTwipsPerPixel - 2)
            title.Font = design::uiFont(9);
        title.setCaption(name);
        QString below;
        for (int line = 1; line <= 2 && line < prize.lines.size(); ++line) below += prize.lines[line] + "\r\n";
        title2(k).setCaption(below);
    }
    // The caption reads curPage_, not p, so callers set curPage_ before showing a page.
    page.setCaption(QString::number(curPage_) + "/" + QString::number(pageCount_));
}

void ExchangeForm::pageUp_Click() {
    if (curPage_ <= 1) return;
    curPage_ -= 1;
    ShowExchangePage(curPage_);
}

void ExchangeForm::pageDown_Click() {
    if (curPage_ >= pageCount_) return;
    curPage_ += 1;
    ShowExchangePage(curPage_);
}

void ExchangeForm::exchange_MouseDown() { c_.browser().open(QUrl(ExchangePageUrl(c_))); }

void ExchangeForm::img_buyvip_MouseDown() {
    // The account is the first custom entry's name decoded from GBK; a blank name or an empty
    // address opens nothing.
    const QString account = fromGbk(c_.st.shared.custom(0).name);
    if (account.trimmed().isEmpty()) return;
    const QString address = MemberRechargeUrl(c_, account, c_.st.mw.UserKey);
    if (address.isEmpty()) return;
    // fromEncoded takes the address as already encoded; toLatin1 turns any character outside
    // Latin-1 into '?', and in StrictMode a malformed escape leaves the URL invalid.
    c_.browser().open(QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode));
}

void ExchangeForm::Form_MouseDown(double x, double y) {
    x0_ = x;
    y0_ = y;
    dragging_ = true;
}

void ExchangeForm::Form_MouseMove(double x, double y) {
    // x and y are form-relative, so the form shifts by the distance from the grab point, which
    // then stays under the cursor: grabbed at (300, 200) and moved to (350, 200), the form moves
    // 50 to the right.
    if (dragging_) Move(Left() + x - x0_, Top() + y - y0_);
    // Each control is paired with the picture it shows when not hovered; only those tagged "1" are
    // reloaded, so plain mouse moves load nothing.
    struct Restore { Image* target; int picture; };
    for (Restore r : {Restore{&exchange, 710}, Restore{&img_buyvip, 421}, Restore{&Image_close, 428},
                      Restore{&scroll, 425}}) {
        if (r.target->Tag != "1") continue;
        LoadResGif(c_, r.picture, "GIF", *r.target);
        r.target->Tag = "0";
    }
}

void ExchangeForm::Hover(Image& source, Image& target, int picture) {
    source.Tag = "1";
    LoadResGif(c_, picture, "GIF", target);
}

ExchangeForm& exchangeFrm(Client& c) {
    auto& form = c.st.economy.e2.exchangeForm;
    // Made on the first call and kept in the client's state, so every caller shares one window
    // until UnloadExchangeWindow drops it and the next call builds a fresh one.
    if (!form) form = std::make_shared<ExchangeForm>(c);
    return *form;
}

void HideExchangeWindow(Client& c) {
    if (auto& form = c.st.economy.e2.exchangeForm) form->setVisible(false);
}

void UnloadExchangeWindow(Client& c) { c.st.economy.e2.exchangeForm.reset(); }

void ImgJadeExch_MouseUp(Client& c) {
    ExchangeForm& w = exchangeFrm(c);
    if (w.isVisible()) {
        w.setVisible(false);
        return;
    }
    // Centred on the main form when there is one; otherwise the window keeps its last place.
    if (MainForm* m = c.mainForm)
        w.Move(m->Left() + (m->Width() - w.Width()) / 2, m->Top() + (m->Height() - w.Height()) / 2);
    w.setVisible(true);
}

}  // namespace lanyu
