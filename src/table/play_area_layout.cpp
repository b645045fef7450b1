// Start-up layout of the play area and its lower band: the countdown, the
// claim buttons, the 136 tile slots, the dice, the message lists and chat
// entry, the banner and the multiplier marks. Runs once the window is shown.
// On a reduced screen (XScale below 1) several places take constants of
// their own, chosen for the smaller pictures there.
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// OperationPics holds three pictures per action; the seven buttons
// 吃 碰 杠 风蛋 听 胡 过 show the first picture of their action.
constexpr int kClaimPictureEntry[7] = {0, 3, 6, 21, 18, 9, 12};

int pictureId(const QString& entry) { return ToInt16(LeadingNumber(entry)); }

void placeCountdown(MainForm& f, float X, float Y) {
    f.Time_Img.Move(855 * X, 485 * Y, 81 * X, 38 * Y);
    f.Number.setWidth(24 * X);
    f.Number.setHeight(24 * Y);
    f.Number.setLeft(f.Time_Img.Left() + 48 * X);
    f.Number.setTop(f.Time_Img.Top() + 5 * Y);
    if (X < 1) {
        f.Number.Font.setPointSize(12);
        f.Number.setLeft(f.Time_Img.Left() + 48 * X + 2);
    }
}

void placeClaimButtons(Client& c, MainForm& f, float X, float Y) {
    f.Operation(0).setTop(461 * Y);
    f.Operation(0).setLeft(358 * X);
    for (int i = 1; i <= 6; ++i) LoadOnce(f.Operation, i);
    for (int i = 0; i <= 6; ++i) {
        Image& b = f.Operation(i);
        b.setWidth(50 * X);
        b.setHeight(71 * Y);
        LoadResGif(c, pictureId(c.st.net.OperationPics(kClaimPictureEntry[i])), "GIF", b);
        if (i > 0) {
            b.setTop(f.Operation(0).Top());
            b.setLeft(f.Operation(i - 1).Left() + f.Operation(0).Width());
        }
        b.setEnabled(false);
        b.setVisible(false);
    }
}

void createTileSlotsAndDice(Client& c, MainForm& f) {
    for (int i = 1; i <= 135; ++i) LoadOnce(f.MJ_Image, i).ZOrder(0);
    // Slot 0 ends on top, then 135, 134, ... down to 1.
    f.MJ_Image(0).ZOrder(0);
    for (int i = 1; i <= 15; ++i)
        LoadResGif(c, pictureId(c.st.net.PicIdTable3(i)), "GIF", LoadOnce(f.SZ_Image, i));
    LoadResGif(c, pictureId(c.st.net.PicIdTable3(0)), "GIF", f.SZ_Image(0));
}

void placeMessageLists(MainForm& f, float X, float Y) {
    ListBox& m0 = f.Sysmsg(0);
    ListBox& m1 = f.Sysmsg(1);
    if (X < 1) {
        m0.setHeight((26 * Y + 4) / 2);
        m1.setHeight(m0.Height());
        m0.setTop(696 * Y - 2);
        m1.setTop(m0.Top() + m0.Height());
        f.Lbchat.Move(594 * X, 694 * Y, 25 * X, 33 * Y);
    } else {
        // The full-size lists keep their designed height whatever the scale.
        m0.setHeight(13);
        m1.setHeight(m0.Height());
        m0.setTop(696);
        m1.setTop(m0.Top() + m0.Height());
        f.Lbchat.Move(594, 694, 25, 33);
    }
    m0.setWidth(281 * X);
    m0.setLeft(312 * X);
    m1.setWidth(m0.Width());
    m1.setLeft(m0.Left());
    m0.setVisible(true);
    m1.setVisible(true);
    f.Chat.setVisible(true);
    f.Chat.Move(312 * X, 732 * Y, 250 * X, 25 * Y);
}

void placeBanner(MainForm& f, float X, float Y) {
    f.Bird.Move(936 * X, 680 * Y, 82 * X, 80 * Y);
    f.Bird.setVisible(true);
    f.Bird.ZOrder(0);
    // The view is shown over the frame once its page has loaded.
    f.WebBrowser1.setVisible(false);
    f.WebBrowser1.Move(f.Bird.Left() + 2, f.Bird.Top() + 2, 82 * X, 80 * Y);
}

void hideAtFront(Item& it) {
    it.ZOrder(0);
    it.setVisible(false);
}

void placeMultiplierMarks(Client& c, MainForm& f, float X, float Y) {
    const bool reduced = X < 1;
    const int dx = c.st.table.LayoutDX;
    const int top = c.st.table.LayoutTop;
    // Offsets are whole numbers, so the sums stay in Integer range or fault.
    auto sum = [](int a, int b) { return static_cast<float>(ToInt16(static_cast<double>(a) + b)); };

    f.imgBeishu.setLeft(sum(dx, 4) * X);
    f.imgBeishu.setTop(sum(reduced ? 562 : 566, -top) * Y);
    hideAtFront(f.imgBeishu);
    f.lblDifen.setLeft(sum(dx, 56) * X + (reduced ? 8 : 0));
    f.lblDifen.setTop(sum(reduced ? 564 : 567, -top) * Y);
    hideAtFront(f.lblDifen);
    f.Imgwealth.setLeft(sum(dx, 1) * X);
    f.Imgwealth.setTop(sum(608, -top) * Y);
    hideAtFront(f.Imgwealth);
    f.lbwealth.setLeft(sum(dx, 63) * X + (reduced ? 8 : 0));
    f.lbwealth.Font.setPointSize(18);
    f.lbwealth.setTop(sum(610, -top) * Y);
    hideAtFront(f.lbwealth);

    if (reduced) {
        f.imgsezi(0).Move(sum(dx, 18) * X, sum(536, -top) * Y - 4);
        f.imgsezi(1).Move(sum(dx, 51) * X + 3, sum(532, -top) * Y - 4);
    } else {
        f.imgsezi(0).Move(sum(dx, 18) * X, sum(540, -top) * Y);
        f.imgsezi(1).Move(sum(dx, 48) * X, sum(540, -top) * Y);
    }
    hideAtFront(f.imgsezi(0));
    hideAtFront(f.imgsezi(1));
    f.lblDifen.Font.setPointSize(18);

    const int fontTop[3] = {280, 312, 344};
    for (int i = 0; i <= 2; ++i) {
        f.lbfont(i).setVisible(false);
        f.lbfont(i).setTop(fontTop[i] * Y);
    }
    for (int i = 0; i <= 2; ++i) f.lbfont(i).setLeft(reduced ? 424 * X - 10 : 424 * X);
}

}  // namespace

void InitPlayAreaLayout(Client& c) {
    MainForm& f = RequireMainForm(c);
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    f.ZhiNan.setVisible(false);
    placeCountdown(f, X, Y);
    placeClaimButtons(c, f, X, Y);
    createTileSlotsAndDice(c, f);
    placeMessageLists(f, X, Y);
    placeBanner(f, X, Y);
    placeMultiplierMarks(c, f, X, Y);
    c.st.dispatch.SeatMoney.fill(0);
}

}  // namespace lanyu
