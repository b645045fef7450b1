// The look of the economy strip, which the window's design gives it (panel
// backgrounds, captions, fonts), its sprite-sheet controls and its handlers.
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// A panel background: a dark gradient with a thin gold border and the
// captions of the design at their pixel places.
QImage panelPicture(int w, int h, const QColor& top, const QColor& bottom,
                    const std::vector<std::pair<QPoint, QString>>& captions, double points) {
    // The image is not cleared first; the gradient fill below covers every pixel, so it has to
    // stay the first thing drawn.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0xD8, 0xB0, 0x50));
    // The rectangle is one pixel short in each direction, so the one-pixel border falls on the
    // last row and column instead of outside the image.
    p.drawRect(0, 0, w - 1, h - 1);
    p.setFont(design::uiFont(points, true));
    p.setPen(QColor(0xF4, 0xE0, 0xA0));
    // Each point is where the caption's baseline starts, as QPainter::drawText(QPoint, QString)
    // places text, not its top-left corner.
    for (const auto& [at, text] : captions) p.drawText(at, text);
    return img;
}

// Qt reports typed characters here; the strip's key handler sees them
// as KeyAscii and may drop them.
class KeyAsciiFilter : public QObject {
public:
    KeyAsciiFilter(Client& c, QObject* parent) : QObject(parent), c_(c) {}
    // Only presses that produce text reach the handler, and only their first character's code goes
    // to it. Returning true when key is 0 after the handler has run consumes the press, so the
    // line edit never gets that character. Any other key goes on to the line edit unchanged.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(e)->text();
        if (text.isEmpty()) return false;  // arrows, Delete and the like
        int key = text.at(0).unicode();
        Txt_buy_num_KeyPress(c_, key);
        return key == 0;
    }

private:
    Client& c_;
};

// Each sprite is a hidden child of Pic1 driven by the client's clock. Mouse events pass through it
// to the controls beneath, and its frames come from the GIF resources by id.
std::unique_ptr<APNG> makeSprite(Client& c, MainForm& f) {
    auto a = std::make_unique<APNG>(&f.Pic1, c.clock());
    a->Resources = [](int id) { return LoadResData(id, "GIF"); };
    a->setAttribute(Qt::WA_TransparentForMouseEvents);
    a->setVisible(false);
    return a;
}

// The panels' pictures are drawn when first shown, once, and shared by every
// main window.
QImage prizeStripPicture() {
    // A function-local static is built on the first call only and returned from then on, so every
    // main window shows the same pixels.
    static const QImage picture = panelPicture(
        524, 34, QColor(0x6A, 0x24, 0x14), QColor(0x3A, 0x10, 0x08),
        {{QPoint(4, 22), "奖池"}, {QPoint(186, 22), "下注"}, {QPoint(416, 22), "香烟"}}, 9);
    return picture;
}

QImage purchasePanelPicture() {
    static const QImage picture = panelPicture(351, 295, QColor(0x2C, 0x4A, 0x3A), QColor(0x14, 0x26, 0x1C),
                                               {{QPoint(14, 24), "购买香烟"}, {QPoint(24, 76), "购买数量："}}, 10);
    return picture;
}

QImage rulesPanelPicture() {
    static const QImage picture = panelPicture(520, 484, QColor(0x20, 0x34, 0x50), QColor(0x0C, 0x18, 0x28),
                                               {{QPoint(24, 40), "香烟下注规则"}}, 12);
    return picture;
}

QImage jadeTaskPicture() {
    static const QImage picture = panelPicture(200, 70, QColor(0x20, 0x50, 0x30), QColor(0x10, 0x28, 0x18), {}, 9);
    return picture;
}

void lookOfPrizeStrip(MainForm& f) {
    f.Pic_prize.setPictureLater(prizeStripPicture);
    // The twelve pool digit labels, indices 0 to 11, start hidden and stacked at the origin until
    // the layout moves and shows them.
    for (int i = 0; i <= 11; ++i) {
        auto l = std::make_unique<Label>(&f.Pic_prize);
        l->Font = design::uiFont(kPoolDigitPoints, true);
        l->ForeColor = QColor(0xFF, 0xE0, 0x40);
        l->Alignment = 2;
        l->Move(0, 0, 150, 300);
        l->setVisible(false);
        f.Lb_prize.add(i, std::move(l));
    }
    f.Txt_chip.setFont(design::uiFont(kBetBoxPoints));
    f.Txt_chip.setAlignment(Qt::AlignCenter);
    f.Txt_chip.setFrame(false);
    // The bet box takes at most 10 characters; the purchase count below takes at most 9.
    f.Txt_chip.setMaxLength(10);
    f.Img_yan.Stretch = true;
    f.Lb_mysmoke.Font = design::uiFont(kOwnedPoints, true);
    f.Lb_mysmoke.ForeColor = QColor(0xFF, 0xE0, 0x40);
    // The places of what the strip holds are the layout's (InitPrizeChipUI).
}

void lookOfPurchasePanel(MainForm& f) {
    f.Pic_buy.setPictureLater(purchasePanelPicture);
    f.Txt_buy_num.setFont(design::uiFont(kPurchaseTextPoints));
    f.Txt_buy_num.setAlignment(Qt::AlignCenter);
    f.Txt_buy_num.setMaxLength(9);
    for (Label* l : {&f.Lb_buy_all, &f.Lb_buy_my}) {
        l->Font = design::uiFont(kPurchaseTextPoints);
        l->ForeColor = QColor(0xF4, 0xE0, 0xA0);
    }
    // The two top-up buttons, indices 1 and 2, must exist before wire runs, since wire hooks up
    // only the buttons the array holds at that moment.
    for (int i = 1; i <= 2; ++i) f.img_chzhi.add(i, std::make_unique<Image>(&f.Pic_buy));
}

void lookOfRulesPanels(MainForm& f) {
    f.Pic_chipinfo.setPictureLater(rulesPanelPicture);
    f.lb_chipinfo.Font = design::uiFont(kRulesTextPoints);
    f.lb_chipinfo.ForeColor = QColor(0xF0, 0xF0, 0xE0);
    f.lb_chipinfo.WordWrap = true;
    f.Pic_Jadetask.setPictureLater(jadeTaskPicture);
    f.Pic_Jadetask.setVisible(false);
    f.laJadetaskname.Move(120, 90, 2700, 270);
    f.LbJadedesk.Move(120, 390, 2700, 270);
    f.LbJadeprize.Move(120, 690, 2700, 270);
}

void wire(Client& c, MainForm& f) {
    f.Img_add_bt.Click = [&c] { Img_add_bt_Click(c); };
    f.Img_reduce_bt.Click = [&c] { Img_reduce_bt_Click(c); };
    f.Img_chip_bt.Click = [&c] { Img_chip_bt_Click(c); };
    f.Img_yan.Click = [&c] { Img_yan_Click(c); };
    f.Img_buy_bt.Click = [&c] { Img_buy_bt_Click(c); };
    f.Img_buy_add_bt.Click = [&c] { Img_buy_add_bt_Click(c); };
    f.Img_buy_reduce_bt.Click = [&c] { Img_buy_reduce_bt_Click(c); };
    f.Img_buy_buy_bt.Click = [&c] { Img_buy_buy_bt_Click(c); };
    f.Img_buy_close_bt.Click = [&c] { Img_buy_close_bt_Click(c); };
    QObject::connect(&f.Txt_chip, &QLineEdit::textChanged, [&c] { Txt_chip_Change(c); });
    QObject::connect(&f.Txt_buy_num, &QLineEdit::textChanged, [&c] { Txt_buy_num_Change(c); });
    // The filter is parented to the line edit, so it is deleted with it and needs no other owner.
    f.Txt_buy_num.installEventFilter(new KeyAsciiFilter(c, &f.Txt_buy_num));

    // Hover: a button shows its hover picture until the panel under it gets
    // the mouse again. Img_chip_bt hovers only while it is ready.
    struct Hover {
        Image* button;
        int hoverPicture;
    };
    // Each entry pairs a button with the resource id of its hover picture; the ids they return to
    // are listed in Pic_prize_MouseMove and Pic_buy_MouseMove.
    const Hover hovers[] = {{&f.Img_add_bt, 619},     {&f.Img_reduce_bt, 621},    {&f.Img_buy_bt, 615},
                            {&f.Img_yan, 579},        {&f.Img_buy_add_bt, 855},   {&f.Img_buy_reduce_bt, 853},
                            {&f.Img_buy_buy_bt, 627}, {&f.Img_buy_close_bt, 857}};
    for (const Hover& h : hovers) {
        Image* b = h.button;
        const int id = h.hoverPicture;
        // Tag 1 marks a button already showing its hover picture, so the GIF loads once on entry
        // rather than on every move; the panel handlers set it back to 0.
        b->MouseMove = [&c, b, id](int, int, double, double) {
            if (b->Tag.toInt() == 1) return;
            LoadResGif(c, id, "GIF", *b);
            b->Tag = "1";
        };
    }
    Image* chip = &f.Img_chip_bt;
    chip->MouseMove = [&c, chip](int, int, double, double) {
        // The chip button changes only while it is enabled and in its normal state (Tag 0), so a
        // disabled button keeps its picture.
        if (!chip->Enabled() || chip->Tag.toInt() != 0) return;
        LoadResGif(c, 623, "GIF", *chip);
        chip->Tag = "1";
    };
    f.img_chzhi.forEach([&c](Image& b) {
        const auto index = static_cast<int16_t>(b.Index);
        Image* button = &b;
        b.Click = [&c, button, index] { img_chzhi_Click(c, *button, index); };
        b.MouseMove = [&c, button, index](int, int, double, double) {
            if (button->Tag.toInt() == 1) return;
            // The hover id steps by 3 per button: index 1 gives 681 and index 2 gives 684, while
            // Pic_buy_MouseMove restores 680 and 683.
            LoadResGif(c, 678 + 3 * index, "GIF", *button);
            button->Tag = "1";
        };
    });
    f.Pic_prize.MouseMove = [&c](int, int, double x, double y) { Pic_prize_MouseMoveAt(c, x, y); };
    f.Pic_buy.MouseMove = [&c](int, int, double, double) { Pic_buy_MouseMove(c); };
    // Without mouse tracking, Qt sends moves only while a button is held, so the panels could not
    // put their buttons back when the cursor leaves them.
    f.Pic_prize.setMouseTracking(true);
    f.Pic_buy.setMouseTracking(true);
}

}  // namespace

void BuildEconomyStrip(Client& c, MainForm& f) {
    // The looks come first because they create the top-up buttons that wire later hooks up.
    lookOfPrizeStrip(f);
    lookOfPurchasePanel(f);
    lookOfRulesPanels(f);
    // Everything waits for the layout, which places and shows the strip.
    for (PictureBox* p : {&f.Pic_prize, &f.Pic_buy, &f.Pic_chipinfo, &f.Pic_Jadetask}) p->setVisible(false);

    f.APNG_prize = makeSprite(c, f);
    // Each sprite list starts with a single hidden sprite.
    f.APNG_prizenum.push_back(makeSprite(c, f));
    f.APNG_Jadefinish = makeSprite(c, f);
    f.APNG_JadeKuang = makeSprite(c, f);
    f.APNG_JadeNum.push_back(makeSprite(c, f));
    // Every handler captures c by reference, so the client has to outlive the form's controls.
    wire(c, f);
}

// Each listed button still showing its hover picture (Tag not 0) gets its normal picture back and
// Tag 0; buttons already normal are skipped, so nothing reloads. Without a main window nothing
// happens.
void Pic_prize_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const std::pair<Image*, int> normal[] = {
        {&f->Img_add_bt, 618}, {&f->Img_reduce_bt, 620}, {&f->Img_buy_bt, 614}, {&f->Img_yan, 580}};
    for (auto [b, id] : normal) {
        if (b->Tag.toInt() == 0) continue;
        LoadResGif(c, id, "GIF", *b);
        b->Tag = "0";
    }
    // The chip button is checked apart from the list because its hover needs it enabled; here it
    // is restored whatever its enabled state.
    if (f->Img_chip_bt.Tag.toInt() == 1) {
        LoadResGif(c, 622, "GIF", f->Img_chip_bt);
        f->Img_chip_bt.Tag = "0";
    }
}

void Pic_buy_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const std::pair<Image*, int> normal[] = {{&f->Img_buy_buy_bt, 626},
                                             {&f->Img_buy_add_bt, 854},
                                             {&f->Img_buy_reduce_bt, 852},
                                             {&f->Img_buy_close_bt, 856}};
    for (auto [b, id] : normal) {
        if (b->Tag.toInt() == 0) continue;
        LoadResGif(c, id, "GIF", *b);
        b->Tag = "0";
    }
    for (int i = 1; i <= 2; ++i) {
        // Either top-up button may be absent, so exists guards each lookup.
        if (!f->img_chzhi.exists(i) || f->img_chzhi(i).Tag.toInt() == 0) continue;
        LoadResGif(c, 677 + 3 * i, "GIF", f->img_chzhi(i));
        f->img_chzhi(i).Tag = "0";
    }
}

}  // namespace lanyu
