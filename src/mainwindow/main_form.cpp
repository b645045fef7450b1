/*
 * Builds the main table window. The constructor registers the form in the client, installs the
 * last fault guard on the client's clock, sizes the window to 1024 x 768, and then builds the
 * frame, the table, the match controls, the handlers and the economy strip, in that order. Arrays
 * start with the elements designed here, mostly element 0, and per the layout comments the layout
 * moves them and adds more. WireArrayHandlers separately wires the seat arrays' hover and click
 * handlers and the input handlers.
 */
#include "mainwindow/main_form.h"

#include "economy/economy.h"

#include <QHelpEvent>
#include <QToolTip>

#include "chat/chat.h"
#include "mainwindow/design_pictures.h"
#include "match/match_layout.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/information_form.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "client/client.h"
#include "economy/economy.h"
#include "shared/pictures.h"
#include "match/match.h"

namespace lanyu {

namespace {

// Creates the element on the given surface, sets its visibility and returns the reference the
// array keeps, so callers can go on setting Stretch or pictures on it.
template <class T>
T& designElement(ControlArray<T>& array, int index, Surface* on, bool visible = true) {
    auto element = std::make_unique<T>(on);
    element->setVisible(visible);
    return array.add(index, std::move(element));
}

// Fills indices 0 to count - 1: designAll(FGang, 21, ...) gives elements 0 to 20.
template <class T>
void designAll(ControlArray<T>& array, int count, Surface* on, bool visible = true) {
    for (int i = 0; i < count; ++i) designElement(array, i, on, visible);
}

// SimSun comes first, with WenQuanYi Zen Hei as the fallback family.
QFont tableFont(double points) {
    QFont f;
    f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(points);
    return f;
}

// Shows the tool tip of the picture or label under the mouse.
class ToolTips : public QObject {
public:
    ToolTips(Surface& surface, QObject* parent) : QObject(parent), surface_(surface) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Maps the event position into surface units to find the item. It returns true for every
        // tool-tip event, so the widget's default tool-tip handling never runs and an item without
        // text hides any tip that shows.
        if (e->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(e);
        const QPointF u = surface_.toUnits(help->pos());
        Item* item = surface_.itemAt(u.x(), u.y());
        if (item && !item->ToolTipText.isEmpty())
            QToolTip::showText(help->globalPos(), item->ToolTipText, surface_.widget());
        else
            QToolTip::hideText();
        return true;
    }

private:
    Surface& surface_;
};

}  // namespace

MainForm::MainForm(Client& c)
    : Form(ScaleMode::Twips),
      TimerShuffle(c.clock(), 1000),
      TimerProp(c.clock(), 50),
      Timer_ani(c.clock(), 0),
      c_(c) {
    setObjectName("MainForm");
    setCaption("澜屿麻将");
    setBorderless(true);
    setMouseTracking(true);
    setWindowIcon(QIcon(QPixmap::fromImage(design::icon())));
    // This must come before the build calls, because those that take only the client reach the
    // form through c.mainForm.
    c_.mainForm = this;
    // A fault that no handler caught gives the lobby its window back and ends
    // the client, whichever window's event or timer raised it.
    LastGuard = [&c](const std::exception& fault) { EndAfterFault(c, fault); };
    // The clock gets the same guard, so a fault raised in a timer callback also ends the client
    // through EndAfterFault.
    c_.clock().setLastGuard(LastGuard);
    Move(0, 0, 1024 * kTwipsPerPixel, 768 * kTwipsPerPixel);
    buildFrame();
    buildTable();
    DesignMatchControls(c_);
    wireHandlers();
    BuildEconomyStrip(c_, *this);
}

// Clears the client's pointer only when it still names this form, so a newer registration
// survives; the clock's guard is emptied either way.
MainForm::~MainForm() {
    if (c_.mainForm == this) c_.mainForm = nullptr;
    c_.clock().setLastGuard({});
}

void MainForm::buildFrame() {
    // Skin holds the frame picture but is never shown itself.
    Skin.setPicture(design::skin());
    Skin.setVisible(false);
    ImgIcon.Stretch = true;
    ImgIcon.setVisible(false);

    // Element 0 is the button; 1 to 3 hold its normal, hover and pressed pictures.
    for (int i = 0; i <= 3; ++i) {
        // Element 0 is the only visible one. Element i holds state i - 1, so i = 2 is hover and i
        // = 3 is pressed, while element 0 also takes the normal picture.
        Image& close = designElement(ImgClose, i, this, i == 0);
        Image& min = designElement(ImgMin, i, this, i == 0);
        const int state = i == 0 ? 0 : i - 1;
        close.setPicture(design::captionButton(design::CaptionButton::Close, state));
        min.setPicture(design::captionButton(design::CaptionButton::Minimise, state));
        close.Move(0, 0, 240, 240);
        min.Move(0, 0, 240, 240);
    }

    LbMove.BackStyle = 0;
    lcaption.BackStyle = 0;
    lcaption.Font = design::uiFont(10.5, true);
    lcaption.setCaption("澜屿麻将");
    lcaption.Move(300, 25, 2400, 270);

    // The 800 x 600 table: drawn when a small screen's layout takes it.
    Pic2.setPictureLater(design::smallTable);
    // The small table starts hidden; Pic1 covers the full 1024 x 768 window.
    Pic2.Move(0, 0, 800 * kTwipsPerPixel, 600 * kTwipsPerPixel);
    Pic2.setVisible(false);
    Pic1.setPictureLater(design::table);  // drawn when shown: the small layout gives it the 800 x 600 table
    Pic1.Move(0, 0, 1024 * kTwipsPerPixel, 768 * kTwipsPerPixel);
    Pic1.setMouseTracking(true);
}

void MainForm::buildTable() {
    // Every control built below lives on the large table surface Pic1.
    Surface* t = &Pic1;

    Image& tile = designElement(MJ_Image, 0, t, false);
    tile.Stretch = true;
    designElement(Operation, 0, t, false);
    designAll(Chi, 6, t, false);
    designAll(Gang, 5, t, false);
    designAll(FGang, 21, t, false);
    designElement(SZ_Image, 0, t, false);
    designAll(imgsezi, 2, t, false);
    designAll(imgTing, 4, t, false);
    for (Item* it : std::initializer_list<Item*>{&QoRen, &QR_Image, &Time_Img, &Number, &Words, &LbProp,
                                                 &img_vipshow, &img_buyvip, &img_vipclose, &ImgShuffle,
                                                 &LblShuffle, &ImgOpenMatchBtn, &ImgRefresh, &lbl_matchtime,
                                                 &bt_prizesort})
        it->setVisible(false);

    // Portraits fill the size the layout gives each seat.
    designElement(Tou, 0, t).Stretch = true;
    // Four VIP badges, created hidden.
    designAll(img_vip, 4, t, false);
    designElement(Nid, 0, t);
    designElement(Cash, 0, t);
    designElement(Level, 0, t);
    designElement(lbl_score, 0, t, false);
    designElement(lbl_sort, 0, t, false);
    designElement(OK, 0, t, false);
    designAll(Speak, 3, t, false);
    // Labels paint only inside their own box, and the layout moves them but
    // leaves their size to the design; the elements it adds copy element 0.
    for (auto* labels : {&Nid, &Cash, &Level, &lbl_score, &lbl_sort})
        labels->forEach([](Label& l) {
            l.Font = tableFont(9);
            l.ForeColor = Qt::white;
            l.Move(0, 0, 130, 16);
        });

    designElement(AnNiu, 0, t);
    designElement(ImgProp, 0, t, false);
    designAll(lbfont, 3, t);
    designAll(lbl_matchinfo, 3, t, false);
    // The hover buttons start out showing their normal pictures.
    for (Image* b : {&ImgOpenMatchBtn, &ImgJadeExch, &ImgRefresh, &bt_prizesort, &imgword1, &imgword2})
        b->Tag = "0";

    // lbfont and lbl_matchinfo each have three elements from designAll, which matches this 0 to 2
    // loop.
    for (int i = 0; i <= 2; ++i) {
        lbfont(i).Move(0, 0, 180, 28);
        lbl_matchinfo(i).Move(0, 0, 200, 16);
    }
    lbl_matchtime.Move(0, 0, 200, 16);
    Location.Move(0, 0, 200, 16);
    Zhuang.Move(0, 0, 30, 18);
    lblDifen.Move(0, 0, 50, 28);
    lbwealth.Move(0, 0, 50, 28);
    LbProp.Move(0, 0, 220, 40);
    ImgShuffle.setPicture(design::shuffleBanner());
    LblShuffle.Move(0, 0, 240, 24);
    LblShuffle.Alignment = 2;
    // The bank button shows its normal picture from the start at the
    // picture's size, which the reduced layout scales, pictures and all.
    LoadResGif(c_, 450, "GIF", Bank);
    Bank.Stretch = true;

    Number.Font = tableFont(14);
    Number.Alignment = 2;
    Zhuang.Font = tableFont(9);
    LblShuffle.Font = tableFont(14);
    LblShuffle.ForeColor = Qt::yellow;
    Location.Font = tableFont(9);
    Location.ForeColor = Qt::white;
    Lbchat.Font = tableFont(9);

    // Two system message lists, indices 0 and 1; the hot key wiring gives each its own key handler
    // with that index.
    for (int i = 0; i <= 1; ++i) {
        auto list = std::make_unique<ListBox>(t);
        list->setFont(tableFont(9));
        list->setFocusPolicy(Qt::ClickFocus);
        // A line of text must fit the list's designed height of 13 pixels.
        list->setFrameShape(QFrame::NoFrame);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setStyleSheet("QListWidget::item { padding: 0px; margin: 0px; }");
        Sysmsg.add(i, std::move(list));
    }
    // One animation player per slot, driven by the client's clock and hidden until needed.
    for (auto& player : ucAni_BBQS) {
        player = std::make_unique<ucAniGIF>(t, c_.clock());
        player->setVisible(false);
    }
    WebBrowser1.setVisible(false);
    WebBrowser2.setVisible(false);
    Lb_mysmoke.setVisible(false);
    Txt_chip.setVisible(false);
    // The panels that Esc closes one at a time start hidden, as do the match and ranking details.
    for (PictureBox* p : {&Pic_buy, &Pic_chipinfo, &Pic_prizesort, &Pic_matchDetail, &Pic_sortDetail})
        p->setVisible(false);
}

void MainForm::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Minimising or restoring reruns the layout. The check matters because Resize stays empty
    // until wireHandlers sets it.
    if (e->type() == QEvent::WindowStateChange && Resize) Resize();
}

void MainForm::wireHandlers() {
    Client& c = c_;
    // All four elements of each caption button get handlers, each carrying its index and which
    // button it is, even though only element 0 shows.
    for (int i = 0; i <= 3; ++i) {
        for (bool isClose : {true, false}) {
            Image& b = isClose ? ImgClose(i) : ImgMin(i);
            const auto index = int16_t(i);
            b.MouseMove = [&c, isClose, index](int, int, double, double) { CaptionButton_MouseMove(c, isClose, index); };
            b.MouseDown = [&c, isClose, index](int, int, double, double) { CaptionButton_MouseDown(c, isClose, index); };
            b.MouseUp = [&c, isClose, index](int, int, double, double) { CaptionButton_MouseUp(c, isClose, index); };
        }
    }
    LbMove.MouseDown = [&c](int button, int, double, double) { LbMove_MouseDown(c, int16_t(button)); };
    LbMove.MouseMove = [&c](int, int, double, double) { LbMove_MouseMove(c); };
    MouseMove = [&c](int, int, double, double) { Form_MouseMove(c); };
    Pic1.MouseMove = [&c](int, int, double x, double y) { Pic1_MouseMove(c, x, y); };
    imgLocation.MouseMove = [&c](int, int, double, double) { imgLocation_MouseMove(c); };
    for (Item* it : std::initializer_list<Item*>{&imgBeishu, &lblDifen})
        it->MouseMove = [&c](int, int, double, double) { imgBeishu_MouseMove(c); };
    for (Item* it : std::initializer_list<Item*>{&Imgwealth, &lbwealth})
        it->MouseMove = [&c](int, int, double, double) { Imgwealth_MouseMove(c); };
    Pic1.installEventFilter(new ToolTips(Pic1, this));
    // Until these are set, changeEvent and Unload have nothing to call.
    Resize = [&c] { MainForm_Resize(c); };
    Unload = [&c] { MainForm_Unload(c); };
    WireWebViews(c);
    WireChatControls(c);
    WireEconomyWindows(c);
    WireSideButtons(c);
    WireRankingPanel(c);
}

// Precondition: c.mainForm is set. Hover handlers go to the portrait, name, level and cash arrays,
// keyed by element index; then the input handlers are wired, then portrait clicks.
void WireArrayHandlers(Client& c) {
    MainForm& f = *c.mainForm;
    using Handler = void (*)(Client&, int16_t);
    auto wire = [&c](auto& array, Handler h) {
        array.forEach([&c, h](auto& element) {
            const auto index = int16_t(element.Index);
            element.MouseMove = [&c, h, index](int, int, double, double) { h(c, index); };
        });
    };
    wire(f.Tou, Tou_MouseMove);
    wire(f.Nid, Nid_MouseMove);
    wire(f.Level, Level_MouseMove);
    wire(f.Cash, Cash_MouseMove);
    WireInputHandlers(c);
    // The index is captured by value when wired, so each portrait reports its own seat.
    f.Tou.forEach([&c](Image& t) { t.Click = [&c, i = int16_t(t.Index)] { Tou_Click(c, i); }; });
}

}  // namespace lanyu
