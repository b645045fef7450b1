// The main window's own frame, its caption buttons and drag strip, and the
// mouse-move handlers of the neutral surfaces that put hovered buttons back to
// their normal pictures (nothing tells a button that the mouse has left it).
#include <QDir>
#include <QPainter>
#include <QWindow>

#include "chat/chat.h"
#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/information_form.h"
#include "client/client.h"
#include "shared/pictures.h"
#include "platform/folders.h"
#include <cmath>

namespace lanyu {

namespace {

// Source and destination rectangles of the frame pieces, in twips.
struct Piece { QRectF dst, src; };

std::vector<Piece> framePieces(double W, double H) {
    return {
        {{0, 0, 120, 300}, {0, 0, 120, 300}},
        {{120, 0, W - 240, 300}, {120, 0, 120, 300}},
        {{W - 120, 0, 120, 300}, {570, 0, 120, 300}},
        {{0, 300, 120, H - 420}, {0, 300, 120, 2880}},
        {{W - 120, 300, 120, H - 420}, {570, 300, 120, 2880}},
        {{0, H - 120, 120, 120}, {0, 3180, 120, 120}},
        {{120, H - 120, W - 240, 120}, {120, 3180, 120, 120}},
        {{W - 120, H - 120, 120, 120}, {570, 3180, 120, 120}},
    };
}

QRectF px(const QRectF& twips) {
    const double u = kTwipsPerPixel;
    return {twips.x() / u, twips.y() / u, twips.width() / u, twips.height() / u};
}

void restoreCaptionButtons(Client& c) {
    MainForm& f = *c.mainForm;
    if (f.CaptionButtonsNormal) return;
    f.CaptionButtonsNormal = true;
    f.ImgClose(0).setPicture(f.ImgClose(1).Picture());
    f.ImgMin(0).setPicture(f.ImgMin(1).Picture());
}

// A button whose Tag says it shows its hover picture gets its normal one.
void unhover(Client& c, Image& button, int pictureId) {
    if (button.Tag == "0") return;
    button.Tag = "0";
    LoadResGif(c, pictureId, "GIF", button);
}

// The same for the panel buttons, which count only while shown and enabled.
void unhoverLive(Client& c, Image& button, int pictureId) {
    if (button.Visible() && button.Enabled()) unhover(c, button, pictureId);
}

// The leading number of a Tag, 0 when there is none.
bool tagIsOne(const Image& button) { return button.Tag.trimmed().toDouble() == 1.0; }

// The frame drawn from the skin picture for a window of W x H twips. The last
// one drawn is kept and shared (copy-on-write): every window of a size draws
// the same frame from the same skin.
QImage skinFrame(const QImage& skin, double W, double H) {
    struct Drawn { QImage skin; double W = -1, H = -1; QImage frame; };
    static Drawn* last = new Drawn;  // lives as long as the process
    if (last->W == W && last->H == H && !last->skin.isNull() && last->skin.cacheKey() == skin.cacheKey())
        return last->frame;
    QImage frame(int(std::round(W / kTwipsPerPixel)), int(std::round(H / kTwipsPerPixel)),
                 QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter p(&frame);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Piece& piece : framePieces(W, H)) p.drawImage(px(piece.dst), skin, px(piece.src));
    }
    *last = Drawn{skin, W, H, frame};
    return frame;
}

}  // namespace

std::vector<QRectF> SkinPieces(double width, double height) {
    std::vector<QRectF> out;
    for (const Piece& p : framePieces(width, height)) out.push_back(p.dst);
    return out;
}

void DrawSkin(Client& c) {
    MainForm& f = *c.mainForm;
    const double W = f.Width(), H = f.Height();

    // The frame is kept as the window's picture, so it lasts until the window
    // goes; the centre stays empty under the table picture.
    f.setSurfacePicture(skinFrame(f.Skin.Picture(), W, H));

    if (!f.windowIcon().isNull()) {
        f.ImgIcon.setPicture(f.windowIcon().pixmap(32, 32).toImage());
        f.ImgIcon.Stretch = true;
        f.ImgIcon.Move(50, 50, 240, 240);
        f.ImgIcon.setVisible(true);
    }

    Image& close = f.ImgClose(0);
    close.Move(f.ScaleWidth() - close.Width() - 70, 25);
    close.setPicture(f.ImgClose(1).Picture());
    close.ZOrder(0);

    Image& min = f.ImgMin(0);
    min.Move(close.Left() - min.Width() - 30, 25);
    min.setPicture(f.ImgMin(1).Picture());
    min.ZOrder(0);

    f.LbMove.Move(290, 0, min.Left() - 290, close.Height() + 50);
    f.lcaption.Move(300, 25);
    f.lcaption.ForeColor = QColor(0xFF, 0xFF, 0xFF);
    f.lcaption.Refresh();
}

void CaptionButton_MouseMove(Client& c, bool closeButton, int16_t Index) {
    MainForm& f = *c.mainForm;
    if (Index != 0) return;
    // The caption buttons show the hand pointer; windowless, they borrow the window's.
    f.setCursor(design::handCursor());
    if (!f.CaptionButtonsNormal) return;
    ControlArray<Image>& b = closeButton ? f.ImgClose : f.ImgMin;
    b(0).setPicture(b(2).Picture());
    f.CaptionButtonsNormal = false;
}

void CaptionButton_MouseDown(Client& c, bool closeButton, int16_t Index) {
    MainForm& f = *c.mainForm;
    if (Index != 0) return;
    ControlArray<Image>& b = closeButton ? f.ImgClose : f.ImgMin;
    b(0).setPicture(b(3).Picture());
}

void CaptionButton_MouseUp(Client& c, bool closeButton, int16_t Index) {
    MainForm& f = *c.mainForm;
    if (Index != 0) return;
    ControlArray<Image>& b = closeButton ? f.ImgClose : f.ImgMin;
    b(0).setPicture(b(2).Picture());
}

void LbMove_MouseDown(Client& c, int16_t Button) {
    if (Button != kLeftButton) return;
    HideTalk(c);
    HideHuifu(c);
    MainForm& f = *c.mainForm;
    f.setCursor(Qt::SizeAllCursor);
    // The window system moves the window with the mouse until the button is up.
    if (QWindow* w = f.windowHandle()) w->startSystemMove();
}

void LbMove_MouseMove(Client& c) {
    c.mainForm->setCursor(Qt::ArrowCursor);
    restoreCaptionButtons(c);
}

void Form_MouseMove(Client& c) {
    c.mainForm->unsetCursor();
    restoreCaptionButtons(c);
}

void imgLocation_MouseMove(Client& c) {
    MainForm& f = *c.mainForm;
    if (tagIsOne(f.imgword1)) {
        f.imgword1.Tag = "0";
        LoadResGif(c, 630, "GIF", f.imgword1);
    }
    if (tagIsOne(f.imgword2)) {
        f.imgword2.Tag = "0";
        LoadResGif(c, 634, "GIF", f.imgword2);
    }
    if (f.BankHover) {
        f.BankHover = false;
        LoadResGif(c, 450, "GIF", f.Bank);
    }
}

void Pic1_MouseMove(Client& c, double X, double Y) {
    MainForm& f = *c.mainForm;
    auto& sh = c.st.shared;

    if (f.ImgOpenMatchBtn.Tag != "0") {
        f.ImgOpenMatchBtn.Tag = "0";
        LoadResGif(c, MatchListShown(c) ? 564 : 562, "GIF", f.ImgOpenMatchBtn);
    }
    unhover(c, f.ImgJadeExch, 560);
    MatchListsMouseOut(c);
    for (int i = 0; i <= 1; ++i) unhover(c, f.ImgCloseList(i), 514);
    if (f.Pic_matchDetail.Visible()) {
        unhoverLive(c, f.ImgUppage(0), 535);
        unhoverLive(c, f.ImgDownpage(0), 538);
    }
    if (f.Pic_sortDetail.Visible()) {
        unhoverLive(c, f.ImgUppage(1), 529);
        unhoverLive(c, f.ImgDownpage(1), 532);
        unhoverLive(c, f.ImgRefresh, 552);
    }
    unhover(c, f.bt_prizesort, 581);

    for (int k = 0; k <= 8; ++k) {
        if (!sh.AnNiuHover(k)) continue;
        sh.AnNiuHover(k) = false;
        if (f.AnNiu.exists(k)) LoadResGif(c, AnNiuNormalPicture(c, k), "GIF", f.AnNiu(k));
    }

    LowerRaisedTile(c, X, Y);

    if (f.Information && f.Information->isVisible()) f.Information->hide();
    if (f.BankHover) {
        f.BankHover = false;
        LoadResGif(c, 450, "GIF", f.Bank);
    }
    restoreCaptionButtons(c);
}

int AnNiuNormalPicture(Client& c, int k) {
    const int entry = k <= 1 ? 2 * k
                      : k == 2 ? (c.st.dispatch.juNum < 1 && c.st.mw.StartNotPressed ? 4 : 6)
                               : 2 * k + 2;
    return c.st.net.PicIdTable1(entry).toInt();
}

void LowerRaisedTile(Client& c, double X, double Y) {
    auto& sh = c.st.shared;
    if (!sh.AnNiuOn(2) || c.st.mw.SideSee || c.st.table.AutoDiscardCount != 0) return;
    PlayerRec& own = sh.custom(0);
    // The hand must not run past the last entry of mj.
    if (own.First + own.sum - 1 > 17) own.sum = int16_t(18 - own.First);
    MainForm& f = *c.mainForm;
    for (int k = own.First; k <= own.First + own.sum - 1; ++k) {
        // An entry without a tile slot has nothing to lower; a mouse move must
        // not end the client over it.
        if (!f.MJ_Image.exists(own.mj(k).image)) continue;
        Image& t = f.MJ_Image(own.mj(k).image);
        if (t.Top() != own.HandTop - 10) continue;
        const bool under = t.Left() < X && X < t.Left() + t.Width() && t.Top() < Y && Y < t.Top() + t.Height() + 10;
        if (under) continue;
        t.Move(t.Left(), own.HandTop, t.Width(), t.Height());
        break;
    }
}

bool Is_File_Exist(const QString& path, const QString& fileName) {
    // The first ordinary file that a directory search for path returns.
    QString p = path;
    const QFileInfo info(p.replace('\\', '/'));
    QDir dir = info.dir();
    const QStringList hits = dir.entryList({info.fileName()}, QDir::Files, QDir::Name);
    return !hits.isEmpty() && hits.first() == fileName;
}

}  // namespace lanyu
