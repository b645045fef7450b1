// Start-up layout of what surrounds the table: the bao tile frame, the four
// player panels, the VIP pop-up, the jade buttons, the nine table buttons,
// the extra speech bubbles, the bank button and the match labels. Every
// constant is on the 1024 x 768 design frame; Left and Width scale by XScale,
// Top and Height by YScale.
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

struct Spot { int left, top; };

// The player panels by screen side (0 bottom, 1 left, 2 top, 3 right).
struct SeatPanel {
    int touLeft, touTop, touWidth, touHeight;
    Spot vip, nid, cash, level, ok;
};
constexpr SeatPanel kSeatPanel[4] = {
    {8, 664, 89, 90, {68, 730}, {181, 700}, {181, 724}, {181, 743}, {460, 530}},
    {7, 7, 75, 74, {50, 60}, {165, 15}, {165, 40}, {165, 64}, {90, 330}},
    {348, 7, 75, 74, {394, 60}, {509, 15}, {509, 40}, {509, 64}, {460, 128}},
    {690, 7, 75, 74, {740, 60}, {852, 15}, {852, 40}, {852, 64}, {900, 330}},
};

// Table buttons: 0 send, 1 chat, 2 start/continue, 3 settings, 4 hide,
// 5 score record, 6 history, 7 rules, 8 exit. Their pictures come in
// (normal, hover) pairs; entries 6 and 7 are the continue pair, which the
// start button takes only once a hand has been played.
int normalPictureEntry(int button) { return button < 3 ? 2 * button : 2 * button + 2; }

void setFontSize(Label& l, int points) { l.Font.setPointSize(points); }

void placeBaoFrame(MainForm& f, float X, float Y) {
    f.QoRen.Move(936 * X, 92 * Y, 74 * X, 130 * Y);
    f.QoRen.ZOrder(0);
    f.QR_Image.setWidth(36 * X);
    f.QR_Image.setHeight(56 * Y);
    f.QR_Image.setLeft(f.QoRen.Left() + 20 * X);
    f.QR_Image.setTop(f.QoRen.Top() + 59 * Y);
    f.QR_Image.ZOrder(0);
    f.QR_Image.setVisible(false);
}

void placeAvatarsAndBadges(Client& c, MainForm& f, float X, float Y) {
    f.Tou(0).setTop(664 * Y);
    f.Tou(0).setLeft(8 * X);
    f.Tou(0).setWidth(89 * X);
    f.Tou(0).setHeight(90 * Y);
    for (int i = 1; i <= 3; ++i) {
        Image& t = LoadOnce(f.Tou, i);
        t.setWidth(75 * X);
        t.setHeight(74 * Y);
        t.setVisible(true);
    }
    for (int i = 1; i <= 3; ++i) {
        f.Tou(i).setTop(kSeatPanel[i].touTop * Y);
        f.Tou(i).setLeft(kSeatPanel[i].touLeft * X);
    }
    for (int i = 0; i <= 3; ++i) {
        f.img_vip(i).setTop(kSeatPanel[i].vip.top * Y);
        f.img_vip(i).setLeft(kSeatPanel[i].vip.left * X);
    }
    // The badges blink only once a seated player has a VIP level.
    TransportState& n = c.st.net;
    for (int i = 0; i <= 3; ++i) {
        f.img_vip(i).setVisible(false);
        n.VipAniTicks(i) = 0;
        n.VipAniFrame(i) = 0;
    }
    n.VipAniOn = false;

    f.img_vipshow.Move(360 * X, 140 * Y, 308 * X, 292 * Y);
    f.img_vipshow.setVisible(false);
    f.img_buyvip.Move(400 * X, 390 * Y, 223 * X, 32 * Y);
    f.img_buyvip.setVisible(false);
    f.img_vipclose.Move(635 * X, 150 * Y, 25 * X, 25 * Y);
    f.img_vipclose.setVisible(false);
}

void placeJadeButtons(Client& c, MainForm& f, float X, float Y) {
    f.ImgJadeExch.setTop(623 * Y);
    f.ImgJadeExch.setLeft(0);  // flush with the window's edge on every layout
    f.ImgJadeExch.Tag = "0";
    f.ImgJadeExch.setVisible(true);
    LoadResGif(c, 560, "GIF", f.ImgJadeExch);
    f.ImgJadeTask.setTop(450 * Y);
    f.ImgJadeTask.setLeft(3 * X);
    f.ImgJadeTask.Tag = "0";
    f.ImgJadeTask.setVisible(false);
    f.ImgJadeTask.ZOrder(0);
}

void placeTableButtons(Client& c, MainForm& f, float X, float Y) {
    SharedState& sh = c.st.shared;
    for (int i = 1; i <= 8; ++i) {
        Image& b = LoadOnce(f.AnNiu, i);
        b.setVisible(true);
        b.ZOrder(0);
    }
    for (int i = 0; i <= 8; ++i) {
        sh.AnNiuOn(i) = false;
        sh.AnNiuHover(i) = false;
        f.AnNiu(i).setWidth((i == 0 ? 50 : 60) * X);
        f.AnNiu(i).setHeight(30 * Y);
        LoadResGif(c, ToInt16(LeadingNumber(c.st.net.PicIdTable1(normalPictureEntry(i)))), "GIF", f.AnNiu(i));
    }
    // No start before the server asks for one.
    sh.AnNiuOn(2) = true;

    auto at = [&](int i) -> Image& { return f.AnNiu(i); };
    at(0).setLeft(619 * X - at(0).Width());
    at(0).setTop(730 * Y);
    at(1).setLeft(648 * X);
    at(1).setTop(699 * Y);
    for (int i : {2, 3, 4}) {
        at(i).setLeft(at(i - 1).Left() + 70 * X);
        at(i).setTop(at(i - 1).Top());
    }
    // Index order matters: 5 starts the second row under 1, and 6..8 follow it.
    at(5).setLeft(at(1).Left());
    at(5).setTop(at(1).Top() + 32 * Y);
    for (int i : {6, 7, 8}) {
        at(i).setLeft(at(i - 1).Left() + 70 * X);
        at(i).setTop(at(i - 1).Top());
    }
}

void createSeatLabels(Client& c, MainForm& f) {
    const bool reduced = c.st.shared.XScale < 1;
    for (int i = 1; i <= 3; ++i) {
        ControlArray<Label>* arrays[] = {&f.Nid, &f.Cash, &f.Level, &f.lbl_score, &f.lbl_sort};
        for (ControlArray<Label>* a : arrays) LoadOnce(*a, i);
        for (ControlArray<Label>* a : arrays) (*a)(i).setVisible(true);
        if (reduced) {
            setFontSize(f.Cash(i), 8);
            setFontSize(f.Level(i), 8);
            setFontSize(f.Level(0), 8);
            setFontSize(f.lbl_score(i), 8);
            setFontSize(f.lbl_sort(i), 8);
        }
    }
}

void placeReadyMarksAndBubbles(MainForm& f, float X, float Y) {
    for (int i = 1; i <= 3; ++i) LoadOnce(f.OK, i).setVisible(false);
    for (int i = 0; i <= 3; ++i) {
        f.OK(i).setTop(kSeatPanel[i].ok.top * Y);
        f.OK(i).setLeft(kSeatPanel[i].ok.left * X);
    }
    for (int i = 3; i <= 5; ++i) {
        Image& s = LoadOnce(f.Speak, i);
        s.setWidth(81 * X);
        s.setHeight(81 * X);  // the bubbles stay round on every layout
        s.Stretch = true;
        s.setVisible(false);
        f.Words.setVisible(false);
    }
}

void placeBank(MainForm& f, float X, float Y) {
    if (X < 1) {
        f.Bank.setWidth(X * f.Bank.Width());
        f.Bank.setHeight(Y * f.Bank.Height());
    }
    f.Bank.setLeft(693 * X);
    f.Bank.setTop(658 * Y);
    f.Bank.setVisible(true);
    f.Bank.ZOrder(0);
}

void ArrangeSeatLabels(Client& c, MainForm& f) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    for (int s = 0; s <= 3; ++s) {
        const SeatPanel& p = kSeatPanel[s];
        f.Nid(s).setTop(p.nid.top * Y);
        f.Nid(s).setLeft(p.nid.left * X);
        f.Cash(s).setTop(p.cash.top * Y);
        f.Cash(s).setLeft(p.cash.left * X);
        f.Level(s).setTop(p.level.top * Y);
        f.Level(s).setLeft(p.level.left * X);
    }
    f.Location.setTop(668 * Y);
    f.Location.setLeft(760 * X);
    f.imgword1.Move(635 * X, 660 * Y);
    f.imgword1.Tag = "0";
    LoadResGif(c, 630, "GIF", f.imgword1);
    f.imgword2.Move(662 * X, 660 * Y);
    f.imgword2.Tag = "0";
    LoadResGif(c, 634, "GIF", f.imgword2);
    f.imgLocation.Stretch = true;
    f.imgLocation.Move(629 * X, 652 * Y, 395 * X, 41 * Y);
}

}  // namespace

void InitDeskLayout(Client& c) {
    MainForm& f = RequireMainForm(c);
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    TableState& t = c.st.table;
    DispatchState& d = c.st.dispatch;

    t.LayoutDX = Nearest(2 * X);
    t.LayoutTop = Nearest(310 * Y);
    d.ContinueArmed = true;
    placeBaoFrame(f, X, Y);
    placeAvatarsAndBadges(c, f, X, Y);
    placeJadeButtons(c, f, X, Y);
    placeTableButtons(c, f, X, Y);
    createSeatLabels(c, f);
    for (int i = 0; i <= 2; ++i) f.lbl_matchinfo(i).setCaption(QString());
    d.SeatInfoPending = false;
    ArrangeSeatLabels(c, f);
    placeReadyMarksAndBubbles(f, X, Y);
    d.FirstHand = false;
    c.st.economy.PropExitPending = false;
    c.st.economy.ResultPhase = 0;
    placeBank(f, X, Y);
    f.lbl_matchtime.setCaption(QString());
    f.lbl_matchtime.setVisible(false);
}

}  // namespace lanyu
