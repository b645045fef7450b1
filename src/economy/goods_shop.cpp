/*
 * Builds the goods window, a borderless, always-on-top form with twelve goods cells in three rows
 * of four, a detail area for the chosen goods and page buttons, and fills it from the client's
 * match state. DrawGoodsPage lays one page of GoodsShow entries into the cells, keeping each
 * entry's GoodsTable index in its cell's Tag and the page number in FormTag. Clicking a cell reads
 * that Tag back to show the goods' name, description and picture, and the page buttons parse the
 * "page/pages" caption to move one page at a time. GoodsWindow creates the window lazily and keeps
 * it in client state, Bank_Click toggles it and redraws the stored page on opening, and its timer
 * pumps GoodsPicTimer. Buttons swap between normal and hover pictures, with Tag "1" marking hover.
 */
#include "economy/goods_shop.h"

#include <QUrl>
#include <QWindow>

#include "client/client.h"
#include "economy/economy.h"
#include "economy/economy_pictures.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

constexpr int kCells = 12;

template <class T>
T& designed(ControlArray<T>& array, int index, Surface* s) {
    return array.add(index, std::make_unique<T>(s));
}

// Goods indices start at 1: slot 0 of GoodsTable is never returned, and any index outside
// 1..size−1 gives nullptr, which callers must handle.
const GoodsItem* GoodsAt(Client& c, long long index) {
    const auto& table = c.st.match.GoodsTable;
    if (index < 1 || index >= static_cast<long long>(table.size())) return nullptr;
    return &table[static_cast<size_t>(index)];
}

}  // namespace

// Slot 0 of iPic1 and LblNum and both ImgPage buttons are created here, before Form_Load loads
// cells 1 to 12 and places the page buttons.
FrmGoods::FrmGoods(Client& c) : Form(ScaleMode::Pixels), Timer1(c.clock(), 50), c_(c) {
    setObjectName("FrmGoods");
    setCaption("我的物品");
    setBorderless(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setMouseTracking(true);
    setSurfacePicture(economy_design::goodsBackground());

    Image& detail = designed(iPic1, 0, this);
    detail.Move(0, 0, 48, 48);
    Label& name = designed(LblNum, 0, this);
    QFont bold;
    bold.setFamilies({"MS Sans Serif", "WenQuanYi Zen Hei"});
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    name.Font = bold;
    name.ForeColor = QColor(255, 230, 160);
    name.Alignment = 2;
    ImgSelected.setPicture(economy_design::goodsSelection());
    designed(ImgPage, 0, this);
    designed(ImgPage, 1, this);
    QFont song;
    song.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    song.setPointSize(9);
    RTBGoodsDes.setFont(song);
    RTBGoodsDes.setReadOnly(true);
    RTBGoodsDes.setFrameShape(QFrame::NoFrame);
    RTBGoodsDes.setStyleSheet("QTextEdit { background: transparent; }");
    RTBGoodsDes.viewport()->setAutoFillBackground(false);
    LblshowPage.ForeColor = QColor(255, 230, 160);
    LblshowPage.Font = song;
    LblshowPage.Alignment = 2;

    // With no border, a left-button press on the form's own surface hands the drag to the window
    // system.
    MouseDown = [this](int button, int, double, double) {
        if (button != kLeftButton) return;
        if (QWindow* w = windowHandle()) w->startSystemMove();
    };
    MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
    ImgClose.Click = [this] { ImgClose_Click(); };
    ImgClose.MouseMove = [this](int, int, double, double) { Hover(ImgClose, 551); };
    ImageExchange.Click = [this] { ImageExchange_Click(); };
    ImageExchange.MouseMove = [this](int, int, double, double) { Hover(ImageExchange, 851); };
    Timer1.setHandler([&c] { GoodsPicTimer(c); });
    // Form_Load runs last, once the handlers above are set.
    Form_Load();
}

FrmGoods::~FrmGoods() = default;

void FrmGoods::Form_Load() {
    // First placed over the middle of the table.
    if (MainForm* m = c_.mainForm)
        Move(m->Left() + (m->Width() - 6525) / 2, m->Top() + (m->Height() - 4650) / 2, 6525, 4650);
    else
        Move(Left(), Top(), 6525, 4650);
    // Centring example: a main window 8000 wide at left 100 puts the form at 100 + (8000 − 6525) /
    // 2 = 837; without a main window only the size changes.
    ImgSelected.setVisible(false);
    ImgSelected.Tag.clear();
    RTBGoodsDes.clear();
    ImageExchange.setVisible(false);
    for (int i = 1; i <= kCells; ++i) {
        iPic1.Load(i);
        LblNum.Load(i);
    }
    iPic1(0).Move(334, 63);
    LblNum(0).Move(293, 42, 130, 24);
    // Cells 1, 5 and 9 start the three rows at x 32, and the loop sets each next cell from the one
    // before it, so j must run in order. Row one comes out at 32, 94, 156 and 217, the last step
    // being 61.
    iPic1(1).Move(32, 51);
    iPic1(5).Move(32, 123);
    iPic1(9).Move(32, 194);
    for (int j = 1; j <= 3; ++j) {
        const int step = j == 3 ? 61 : 62;
        for (int row : {0, 4, 8}) iPic1(j + row + 1).Move(iPic1(j + row).Left() + step, iPic1(j + row).Top());
    }
    for (int i = 1; i <= kCells; ++i) {
        Label& num = LblNum(i);
        // Each count label sits under its cell, 48 down from its top.
        num.Move(iPic1(i).Left(), iPic1(i).Top() + 48, 49, 14);
        num.Font.setBold(false);
        num.Font.setPointSize(9);
        num.ForeColor = Qt::white;
        num.Alignment = 2;
    }
    // Slot 0 gets click handlers too, but iPic1_Click ignores index 0.
    for (int i = 0; i <= kCells; ++i) {
        Image& cell = iPic1(i);
        const auto index = static_cast<int16_t>(i);
        cell.Click = [this, index] { iPic1_Click(index); };
        LblNum(i).Click = [this, index] { iPic1_Click(index); };
        cell.setVisible(false);
        LblNum(i).setCaption(QString());
        cell.ZOrder(0);
        LblNum(i).ZOrder(0);
    }
    ImgPage(0).Move(72, 274);
    ImgPage(1).Move(176, 274);
    LblshowPage.Move(120, 278, 56, 16);
    for (int i = 0; i <= 1; ++i) {
        Image& b = ImgPage(i);
        const auto index = static_cast<int16_t>(i);
        b.Tag = "0";
        // The page buttons use resources 610 and 612 as normal pictures and 611 and 613 as hover
        // pictures.
        LoadResGif(c_, 610 + 2 * i, "GIF", b);
        b.setVisible(false);
        b.Click = [this, index] { ImgPage_Click(index); };
        b.MouseMove = [this, index](int, int, double, double) { Hover(ImgPage(index), 611 + 2 * index); };
    }
    LblshowPage.setCaption(QString());
    LblshowPage.setVisible(false);
    ImgClose.Move(410, 9);
    ImgClose.Tag = "0";
    LoadResGif(c_, 550, "GIF", ImgClose);
    setVisible(false);
    // FormTag holds page 1 until a page is drawn, and the picture download timer starts with the
    // window.
    FormTag = "1";
    Timer1.setEnabled(true);
    ImageExchange.Move(368, 244);
    RTBGoodsDes.Move(296, 112, 121, 133);
    ImageExchange.Tag = "0";
    LoadResGif(c_, 850, "GIF", ImageExchange);
}

void FrmGoods::iPic1_Click(int16_t index) {
    // Empty cells have an empty Tag, so clicking them does nothing.
    if (index == 0 || !iPic1.exists(index)) return;
    Image& cell = iPic1(index);
    if (cell.Tag.isEmpty()) return;
    const int16_t n = ToInt16(cell.Tag);
    // LblNum(0).Tag remembers whose details are shown, so clicking the same goods again only moves
    // the frame. DrawGoodsPage clears that Tag, so the first selection after a redraw always
    // refreshes the details.
    if (QString::number(n) != LblNum(0).Tag) {
        const GoodsItem* g = GoodsAt(c_, n);
        LblNum(0).Tag = QString::number(n);
        LblNum(0).setCaption(g ? g->ItemName : QString());
        RTBGoodsDes.setPlainText(g ? g->ItemDes : QString());
        // The colour is set once for the cursor and again over all the text after selectAll; the
        // selection is then dropped so nothing stays highlighted.
        RTBGoodsDes.setTextColor(ColorFromBgr(0xFFFFFE));
        RTBGoodsDes.selectAll();
        RTBGoodsDes.setTextColor(ColorFromBgr(0xFFFFFE));
        QTextCursor cur = RTBGoodsDes.textCursor();
        cur.clearSelection();
        RTBGoodsDes.setTextCursor(cur);
        ImageExchange.setVisible(g && g->ItemExchange != 0);
        if (g && g->HasPicture)
            iPic1(0).setPicture(g->ItemPicture);
        else
            iPic1(0).clearPicture();
        iPic1(0).setVisible(true);
    }
    // The frame is set 5 pixels up and left of the cell so it surrounds it.
    ImgSelected.Move(cell.Left() - 5, cell.Top() - 5);
    ImgSelected.setVisible(true);
}

void FrmGoods::ImgPage_Click(int16_t index) {
    // An empty or other caption leaves parts.size() not 2, and the click is ignored. For "3/5",
    // index 1 draws page 4 and index 0 page 2; at pages 1 and 5 the matching button stops.
    const QStringList parts = LblshowPage.Caption().split('/');
    if (parts.size() != 2) return;
    int16_t current = ToInt16(LeadingNumber(parts[0]));
    const int16_t pages = ToInt16(LeadingNumber(parts[1]));
    if (index == 0) {
        if (current == 1) return;
        current -= 1;
    } else {
        if (current >= pages) return;
        current += 1;
    }
    DrawGoodsPage(c_, current);
}

void FrmGoods::ImageExchange_Click() { c_.browser().open(QUrl(ExchangePageUrl(c_))); }

// Any button left in its hover picture (Tag "1") returns to its normal picture when the mouse is
// over the form itself.
void FrmGoods::Form_MouseMove() {
    struct Restore { Image* button; int picture; };
    for (Restore r : {Restore{&ImgPage(0), 610}, Restore{&ImgPage(1), 612}, Restore{&ImgClose, 550},
                      Restore{&ImageExchange, 850}}) {
        if (r.button->Tag != "1") continue;
        r.button->Tag = "0";
        LoadResGif(c_, r.picture, "GIF", *r.button);
    }
}

// Tag "1" makes the hover GIF load once per entry instead of on every move.
void FrmGoods::Hover(Image& button, int picture) {
    if (button.Tag == "1") return;
    button.Tag = "1";
    LoadResGif(c_, picture, "GIF", button);
}

// Created on first use and kept in client state; GoodsWindowLoaded checks for it without creating
// it.
FrmGoods& GoodsWindow(Client& c) {
    auto& form = c.st.economy.e2.goodsForm;
    if (!form) form = std::make_shared<FrmGoods>(c);
    return *form;
}

bool GoodsWindowLoaded(Client& c) { return c.st.economy.e2.goodsForm != nullptr; }

void UnloadGoodsWindow(Client& c) {
    // The download is stopped before the window and its driving timer are destroyed.
    CancelGoodsPicDownload(c);
    c.st.economy.e2.goodsForm.reset();
}

// page is taken by reference and comes back set to the page actually drawn.
void DrawGoodsPage(Client& c, int16_t& page) {
    FrmGoods& w = GoodsWindow(c);
    const auto& show = c.st.match.GoodsShow;
    // m counts the GoodsShow entries, slot 0 not included.
    const long long m = static_cast<long long>(show.size()) - 1;
    for (int j = 0; j <= kCells; ++j) {
        Image& cell = w.iPic1(j);
        cell.clearPicture();
        cell.ToolTipText.clear();
        cell.Tag.clear();
        cell.setVisible(false);
        w.LblNum(j).setCaption(QString());
    }
    w.LblshowPage.setCaption(QString());
    for (Item* it : std::initializer_list<Item*>{&w.ImgPage(0), &w.ImgPage(1), &w.ImgSelected, &w.ImageExchange})
        it->setVisible(false);
    w.RTBGoodsDes.clear();
    w.LblNum(0).Tag.clear();
    if (page < 1) page = 1;
    long long first = (page - 1) * 12LL + 1;
    // A page past the end steps back until it holds an entry: with m = 25 and page 4, first is 37,
    // then page 3 gives first 25, so entry 25 alone fills cell 1. With no entries the window stays
    // cleared and FormTag is left unchanged.
    while (first > m) {
        if (page <= 1) return;
        page -= 1;
        first = (page - 1) * 12LL + 1;
    }
    w.FormTag = QString::number(page);
    for (int k = 1; k <= kCells && first + k - 1 <= m; ++k) {
        const MyGoodsRec& e = show[static_cast<size_t>(first + k - 1)];
        const GoodsItem* g = GoodsAt(c, e.GoodsIdx);
        // Goods without a loaded picture show resource 996 instead.
        if (g && g->HasPicture)
            w.iPic1(k).setPicture(g->ItemPicture);
        else
            w.iPic1(k).setPicture(GetResGif(c, 996, "gif"));
        w.LblNum(k).setCaption(QString::number(e.GoodsNum));
        w.iPic1(k).ToolTipText = g ? g->ItemName : QString();
        // The Tag keeps the entry's GoodsTable index for iPic1_Click to look up.
        w.iPic1(k).Tag = QString::number(e.GoodsIdx);
    }
    // Rounds up: 25 entries give 25 / 12 = 2, plus 1 for the remainder, so the caption reads
    // "3/3".
    const long long pages = m / 12 + (m % 12 != 0 ? 1 : 0);
    w.LblshowPage.setCaption(QString::number(page) + "/" + QString::number(pages));
    for (Item* it : std::initializer_list<Item*>{&w.ImgPage(0), &w.ImgPage(1), &w.LblshowPage}) it->setVisible(true);
    // Only cells that got a count caption are shown; the rest stay hidden from the clearing above.
    for (int k = 1; k <= kCells; ++k)
        if (!w.LblNum(k).Caption().isEmpty()) {
            w.LblNum(k).setVisible(true);
            w.iPic1(k).setVisible(true);
        }
    // Selecting cell 1 fills the detail area; since LblNum(0).Tag was cleared, its details are
    // always redrawn.
    w.selectOneGoods(1);
}

void Bank_Click(Client& c) {
    FrmGoods& w = GoodsWindow(c);
    if (w.isVisible()) {
        w.setVisible(false);
        return;
    }
    // Reopening redraws the page stored in FormTag, so counts and pictures are current.
    int16_t page = ToInt16(LeadingNumber(w.FormTag));
    DrawGoodsPage(c, page);
    if (MainForm* m = c.mainForm) {
        // winId forces the native window to exist so windowHandle is not null; the main window
        // then becomes its transient parent, tying the goods window to it.
        w.winId();
        if (w.windowHandle() && m->windowHandle()) w.windowHandle()->setTransientParent(m->windowHandle());
    }
    w.setVisible(true);
    w.QWidget::raise();
}

}  // namespace lanyu
