#include "mainwindow/main_form.h"

#include "mainwindow/design_pictures.h"
#include "mainwindow/information_form.h"
#include "mainwindow/rule_form.h"
#include "mainwindow/vosset_form.h"
#include "transport/client.h"

namespace lanyu {

namespace {

template <class T>
T& designElement(ControlArray<T>& array, int index, Surface* on, bool visible = true) {
    auto element = std::make_unique<T>(on);
    element->setVisible(visible);
    return array.add(index, std::move(element));
}

template <class T>
void designAll(ControlArray<T>& array, int count, Surface* on, bool visible = true) {
    for (int i = 0; i < count; ++i) designElement(array, i, on, visible);
}

QFont captionFont() {
    QFont f;
    f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(10.5);
    f.setBold(true);
    return f;
}

QFont tableFont(double points) {
    QFont f;
    f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(points);
    return f;
}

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
    buildFrame();
    buildTable();
    c_.mainForm = this;
}

MainForm::~MainForm() {
    if (c_.mainForm == this) c_.mainForm = nullptr;
}

void MainForm::buildFrame() {
    Skin.setPicture(design::skin());
    Skin.setVisible(false);
    ImgIcon.Stretch = true;
    ImgIcon.setVisible(false);

    // Element 0 is the button; 1 to 3 hold its normal, hover and pressed pictures.
    for (int i = 0; i <= 3; ++i) {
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
    lcaption.Font = captionFont();
    lcaption.setCaption("澜屿麻将");
    lcaption.Move(300, 25, 2400, 270);

    Pic2.setPicture(design::smallTable());
    Pic2.Move(0, 0, 800 * kTwipsPerPixel, 600 * kTwipsPerPixel);
    Pic2.setVisible(false);
    Pic1.setPicture(design::table());
    Pic1.Move(0, 0, 1024 * kTwipsPerPixel, 768 * kTwipsPerPixel);
    Pic1.setMouseTracking(true);
}

void MainForm::buildTable() {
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
                                                 &LblShuffle, &ImgOpenMatchBtn, &ImgRefresh, &lbl_matchtime})
        it->setVisible(false);

    designElement(Tou, 0, t);
    designAll(img_vip, 4, t, false);
    designElement(Nid, 0, t);
    designElement(Cash, 0, t);
    designElement(Level, 0, t);
    designElement(lbl_score, 0, t, false);
    designElement(lbl_sort, 0, t, false);
    designElement(OK, 0, t, false);
    designAll(Speak, 3, t, false);
    for (auto* labels : {&Nid, &Cash, &Level, &lbl_score, &lbl_sort})
        labels->forEach([](Label& l) { l.Font = tableFont(9); });

    designElement(AnNiu, 0, t);
    designElement(ImgProp, 0, t, false);
    designAll(lbfont, 3, t);
    designAll(lbl_matchinfo, 3, t, false);
    designAll(ImgCloseList, 2, t, false);
    designAll(ImgUppage, 2, t, false);
    designAll(ImgDownpage, 2, t, false);

    Number.Font = tableFont(14);
    Number.Alignment = 2;
    Zhuang.Font = tableFont(9);
    LblShuffle.Font = tableFont(14);
    LblShuffle.ForeColor = Qt::yellow;
    Location.Font = tableFont(9);
    Lbchat.Font = tableFont(9);

    for (int i = 0; i <= 1; ++i) {
        auto list = std::make_unique<ListBox>(t);
        list->setFont(tableFont(9));
        list->setFocusPolicy(Qt::ClickFocus);
        Sysmsg.add(i, std::move(list));
    }
    WebBrowser1.setVisible(false);
    WebBrowser2.setVisible(false);
    for (PictureBox* p : {&Pic_buy, &Pic_chipinfo, &Pic_prizesort, &Pic_matchDetail, &Pic_sortDetail})
        p->setVisible(false);
}

}  // namespace lanyu
