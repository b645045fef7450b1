// The match panels: the controls as designed, and initMatchUI, which places
// them on the first configuration and empties them on every one.
#include "match/match_layout.h"

#include <QLinearGradient>
#include <QPainter>

#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_list_panel.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

// Each call builds a new font; setFamilies gives Qt an ordered fallback list, so a face missing on
// the system falls through to the next one named.
QFont MatchFont(double points, bool bold) {
    QFont f;
    f.setFamilies({"MS Sans Serif", "SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The same fallback scheme with the Song face first and no bold option; the result box, the detail
// lines and the ranking texts use it.
QFont MatchSongFont(double points) {
    QFont f;
    f.setFamilies({QString::fromUtf8("宋体"), "SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(points);
    return f;
}

namespace {

// Both panel surfaces are moved to this size in DesignMatchControls, and the separator lines and
// rectangles of the two backgrounds are placed against it.
constexpr int kPanelW = 620, kPanelH = 400;

// The 3-pixel gold border is drawn on a rectangle inset by 1 and 2 pixels, so the pen's width
// stays inside the image.
QImage panelFrame(const QColor& top, const QColor& bottom) {
    QImage img(kPanelW, kPanelH, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, kPanelH);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(214, 170, 80), 3));
    p.drawRect(img.rect().adjusted(1, 1, -2, -2));
    return img;
}

// The window's own font, for the labels the design leaves to it.
QFont windowFont() { return MatchSongFont(9); }

// Creates a label on the surface, styles it and hands its ownership to the array as element i; the
// returned reference lets a caller chain Move to set the designed size.
Label& designLabel(ControlArray<Label>& a, int i, Surface* on, const QColor& colour, const QFont& font,
                   bool autoSize = false, int alignment = 0) {
    auto l = std::make_unique<Label>(on);
    l->BackStyle = 0;
    l->ForeColor = colour;
    l->Font = font;
    l->Alignment = alignment;
    l->AutoSize = autoSize;
    Label& ref = a.add(i, std::move(l));
    ref.setCaption(QString());  // an auto-sized label takes its font's height
    return ref;
}

// Gives a label that already exists on the form the same styling designLabel gives a new array
// element, ending with the same empty caption.
void styleLabel(Label& l, const QColor& colour, const QFont& font, bool autoSize = false, int alignment = 0) {
    l.BackStyle = 0;
    l.ForeColor = colour;
    l.Font = font;
    l.Alignment = alignment;
    l.AutoSize = autoSize;
    l.setCaption(QString());
}

Image& designImage(ControlArray<Image>& a, int i, Surface* on) { return a.add(i, std::make_unique<Image>(on)); }

// The picture of a resource on an inode_pic button; no picture when it fails.
QImage gif(Client& c, int id) { return GetResGif(c, id, "GIF"); }

// A vertical line at x 350 splits the list from the detail, a horizontal line at y 48 runs under
// the heading, and a translucent dark box lies behind the detail from x 362.
QImage drawMatchPanelBackground() {
    QImage img = panelFrame(QColor(70, 30, 12), QColor(34, 14, 4));
    QPainter p(&img);
    // The list on the left, the detail on the right.
    p.setPen(QPen(QColor(160, 120, 60), 1));
    p.drawLine(350, 50, 350, kPanelH - 12);
    p.drawLine(12, 48, kPanelW - 12, 48);
    p.fillRect(QRect(362, 50, 246, 300), QColor(0, 0, 0, 60));
    return img;
}

QImage drawSortPanelBackground() {
    QImage img = panelFrame(QColor(40, 24, 10), QColor(20, 10, 2));
    QPainter p(&img);
    p.setPen(QPen(QColor(160, 120, 60), 1));
    // The left frame surrounds the ranking list, which buildStage places at 23, 68 inside it; the
    // right frame holds the ranking texts.
    p.drawRect(QRect(20, 65, 305, 325));
    p.drawRect(QRect(345, 60, 262, 300));
    p.setPen(QColor(250, 220, 120));
    p.setFont(MatchSongFont(11));
    p.drawText(QRect(20, 40, 305, 22), Qt::AlignCenter, QString::fromUtf8("比赛排名"));
    return img;
}

// The tips are right-aligned in boxes ending at x 94 with rows 27 pixels apart starting at y 60;
// buildStage puts LblInfoLMatch 3 to 6 at x 96 on the same rows, so each value starts just after
// its tip.
QImage drawMatchResultBackground() {
    QImage img(324, 166, QImage::Format_RGB32);
    img.fill(QColor(48, 20, 6));
    QPainter p(&img);
    p.setPen(QPen(QColor(214, 170, 80), 2));
    p.drawRect(QRectF(1, 1, 322, 164));
    p.setPen(QColor(150, 110, 60));
    p.setFont(MatchSongFont(11));
    static const char* const tips[] = {"名次：", "奖励：", "冠军：", "冠军奖励："};
    for (int k = 0; k < 4; ++k)
        p.drawText(QRect(8, 60 + 27 * k, 86, 24), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(tips[k]));
    return img;
}

}  // namespace

// The panels' backgrounds are drawn once and shared by every main window
// (copy-on-write: a window that paints on one gets its own copy).
QImage MatchPanelBackground() {
    // A function-local static is drawn on the first call only; later calls return the same image.
    static const QImage drawn = drawMatchPanelBackground();
    return drawn;
}

QImage SortPanelBackground() {
    static const QImage drawn = drawSortPanelBackground();
    return drawn;
}

QImage MatchResultBackground() {
    static const QImage drawn = drawMatchResultBackground();
    return drawn;
}

// Only creates, styles and sizes the controls; most are moved to 0, 0 with their designed size,
// and their real places are set later by buildStage through initMatchUI.
void DesignMatchControls(Client& c) {
    MainForm& f = *c.mainForm;
    Surface* table = &f.Pic1;
    Surface* md = &f.Pic_matchDetail;
    Surface* sd = &f.Pic_sortDetail;
    const QColor white = Qt::white;

    // The panels' pictures are drawn when they are first shown.
    f.Pic_matchDetail.setPictureLater(MatchPanelBackground);
    // Both panels start hidden at the designed 620 x 400; the close buttons and the page buttons
    // hide them again or change them.
    f.Pic_sortDetail.setPictureLater(SortPanelBackground);
    for (PictureBox* p : {&f.Pic_matchDetail, &f.Pic_sortDetail}) {
        p->Move(0, 0, kPanelW, kPanelH);
        p->setVisible(false);
    }

    // The two opener buttons and the ticker belong to the table surface Pic1, not to a panel, so
    // they stay visible while the panels are hidden.
    f.ImgShowMatch = std::make_unique<inode_pic>(table);
    f.ImgShowSort = std::make_unique<inode_pic>(table);
    f.ImgShowMatch->Move(0, 0, 95, 36);
    f.ImgShowSort->Move(0, 0, 93, 29);
    f.moveWord1 = std::make_unique<moveWord>(table, c.clock());
    // All three start hidden; resetStage later shows the ticker, and ImgOpenMatchBtn_MouseUp shows
    // or hides the match button.
    for (QWidget* w : std::initializer_list<QWidget*>{f.ImgShowMatch.get(), f.ImgShowSort.get(), f.moveWord1.get()})
        w->setVisible(false);

    // The match panel.
    f.ImgMatchListName = std::make_unique<inode_pic>(md);
    f.ImgMatchListName->Move(5, 5, 120, 32);  // wide enough for a match name
    f.LMatchShow = std::make_unique<PictureBox>(md, ScaleMode::Pixels);
    f.LMatchShow->setPictureLater(MatchResultBackground);
    f.LMatchShow->Move(16, 112, 324, 166);
    f.LMatchShow->setVisible(false);
    // Element 0 of the result box's labels; buildStage loads elements 1 to 6 and copies row 0's
    // layout into the first three.
    designLabel(f.LblInfoLMatch, 0, f.LMatchShow.get(), white, MatchFont(13.5), true);

    // Element 0 of the row pictures; buildStage loads rows 1 to 4 from it, and initMatchUI treats
    // a count of one as "not yet laid out".
    Image& row = designImage(f.ImgMatch, 0, md);
    row.Stretch = true;  // the row picture fills the designed 324 x 52
    row.Move(0, 0, 324, 52);
    designLabel(f.LblMathName, 0, md, ColorFromBgr(0xFFFF), MatchFont(13.5, true), false, 2).Move(0, 0, 175, 25);
    designLabel(f.LblMathStart, 0, md, white, windowFont(), true);
    designLabel(f.LblMathLeft, 0, md, white, windowFont()).Move(0, 0, 175, 16);
    designLabel(f.LblMathNum, 0, md, white, windowFont()).Move(0, 0, 140, 16);

    // LblShowName, LblNote, LblPrizeTip, LblShowLeftTime and LblServerTime are single labels on
    // the form, so they are styled in place rather than added to an array.
    styleLabel(f.LblShowName, ColorFromBgr(0xFFFF), MatchFont(13.5, true), false, 2);
    designLabel(f.LblShowTip, 0, md, white, windowFont(), true);
    designLabel(f.LblShowInfo, 0, md, white, windowFont(), true);
    styleLabel(f.LblNote, ColorFromBgr(0xC0C0), MatchFont(12));
    f.LblNote.WordWrap = true;
    styleLabel(f.LblPrizeTip, white, windowFont(), true);
    designLabel(f.LblPrizeInfo, 0, md, white, windowFont(), true);
    styleLabel(f.LblShowLeftTime, white, MatchFont(18), false, 2);
    styleLabel(f.LblServerTime, ColorFromBgr(0xFF), MatchFont(13.5), true);

    // Close buttons and paging: element 0 of the closers is the ranking
    // panel's, element 0 of the paging the match list's.
    designImage(f.ImgCloseList, 0, sd);
    // Each array's two elements sit on different panels, so the same index can mean a different
    // panel from one array to the next.
    designImage(f.ImgCloseList, 1, md);
    designImage(f.ImgUppage, 0, md);
    designImage(f.ImgUppage, 1, sd);
    designImage(f.ImgDownpage, 0, md);
    designImage(f.ImgDownpage, 1, sd);
    designLabel(f.LblshowPage, 0, md, white, MatchFont(12), false, 2).Move(0, 0, 50, 20);
    designLabel(f.LblshowPage, 1, sd, white, MatchFont(12), false, 2).Move(0, 0, 50, 20);
    // Tag "0" marks a button showing its normal picture; the MouseMove handlers set "1" when they
    // load the hover picture and skip the reload while it stays "1".
    for (auto* buttons : {&f.ImgCloseList, &f.ImgUppage, &f.ImgDownpage})
        buttons->forEach([](Image& b) { b.Tag = "0"; });
    // The match list's page buttons keep their designed 46 x 24.
    for (Image* b : {&f.ImgUppage(0), &f.ImgDownpage(0)}) {
        b->Stretch = true;
        b->Move(0, 0, 46, 24);
    }

    // The ranking panel.
    f.ListSort = std::make_unique<ListBox>(sd);
    // The ranking list has no frame and no keyboard focus and stays hidden until a ranking is
    // shown; buildStage sets its font, colours and place.
    f.ListSort->setFrameShape(QFrame::NoFrame);
    f.ListSort->setFocusPolicy(Qt::NoFocus);
    f.ListSort->setVisible(false);
    for (int i = 0; i <= 4; ++i) designLabel(f.LblSortInfo, i, sd, white, MatchFont(12)).Move(0, 0, 120, 20);
    styleLabel(f.LblSortTime, ColorFromBgr(0xFF), MatchFont(13.5), true);
    f.ImgRefresh.setVisible(false);
    // The match strip is designed here too, and pic_matchinfo stays hidden after it.
    DesignMatchStrip(f);
    f.pic_matchinfo.setVisible(false);
}

namespace {

// Runs only on the first initMatchUI call and sets every control's place; loading rows 1 to 4
// raises ImgMatch's count above one, which is how the callers tell it has run. Panel positions are
// unscaled pixels, while the buttons on the table are multiplied by XScale and YScale.
void buildStage(Client& c, MainForm& f) {
    const double xs = c.st.shared.XScale, ys = c.st.shared.YScale;
    inode_pic& show = *f.ImgShowMatch;
    inode_pic& sort = *f.ImgShowSort;

    // 1, 2: panels hidden, close buttons in their corners.
    f.Pic_matchDetail.setVisible(false);
    // Both close buttons go to 592, 8, the top-right corner of their 620-pixel-wide panel.
    f.Pic_sortDetail.setVisible(false);
    f.ImgCloseList(0).Move(592, 8);
    f.ImgCloseList(1).Move(592, 8);

    // 3, 4: the buttons that open the panels.
    show.init();
    // The two buttons are initialised, given their pictures and caption, set to the normal Tag and
    // refreshed before being moved and hidden.
    show.setIState(0);
    show.setMouseOriPic(gif(c, 510));
    show.setMouseInPic(gif(c, 511));
    show.setICaption(QString::fromUtf8("澜屿麻将"));
    show.setIFontSize(12);
    show.setIColor(ColorFromBgr(0x32CCFF));
    show.Tag = "0";
    show.refresh();
    sort.init();
    sort.setIState(0);
    sort.setMouseOriPic(gif(c, 512));
    sort.setMouseInPic(gif(c, 513));
    sort.setICaption(" ");
    sort.Tag = "0";
    sort.refresh();

    // 5, 6: the match button, its opener 94 unscaled pixels to the right, and
    // the ranking button under it.
    show.Move(3 * xs, 225 * ys, 95 * xs, 36 * ys);
    f.ImgOpenMatchBtn.Move(show.Left() + 94, show.Top());
    // The ranking button sits 5 scaled pixels under the match button: with ys = 1 the match button
    // spans y 225 to 261 and the ranking button starts at 266.
    sort.Move(show.Left(), show.Top() + show.Height() + 5 * ys, 93 * xs, 29 * ys);
    show.setVisible(false);
    sort.setVisible(false);
    // The match button is raised last, so it ends above the ranking button where they meet.
    sort.raise();
    show.raise();

    // 7, 8: the panel's title and the two clocks.
    inode_pic& title = *f.ImgMatchListName;
    // The panel title button is placed at 5, 5 unscaled, since it lives on the match panel.
    title.Move(5, 5);
    title.init();
    title.setIState(0);
    title.setMouseOriPic(gif(c, 520));
    title.setICaption(QString::fromUtf8("澜屿麻将"));
    title.setIFontSize(12);
    title.setIColor(ColorFromBgr(0x32CCFF));
    title.Tag = "0";
    title.refresh();
    f.LblServerTime.Move(128, 16);
    f.LblServerTime.setCaption(QString());
    f.LblSortTime.Move(344, 16);
    f.LblSortTime.setCaption(QString());

    // 9: list row 0.
    Image& row0 = f.ImgMatch(0);
    // Row 0 is laid out first and the other rows and the result box copy its positions, so a
    // change to row 0 moves them all.
    Label& name0 = f.LblMathName(0);
    Label& start0 = f.LblMathStart(0);
    Label& left0 = f.LblMathLeft(0);
    Label& num0 = f.LblMathNum(0);
    row0.Move(15, 55);
    row0.setVisible(false);
    name0.AutoSize = false;
    name0.Alignment = 2;
    name0.Move(25, 60, 175, 25);
    // Start time goes 2 pixels right of the name (25 + 175 + 2 = 202) and is centred on the name's
    // 25-pixel height with integer division, using the start label's font-derived height.
    start0.Move(name0.Left() + name0.Width() + 2, name0.Top() + (name0.Height() - start0.Height()) / 2);
    left0.AutoSize = false;
    left0.Alignment = 2;
    // On a screen scaled below 1 vertically, the remaining-time line drops 2 extra pixels under
    // the name.
    left0.Move(name0.Left(), name0.Top() + name0.Height() + (ys < 1 ? 2 : 0), name0.Width());
    // The sign-up count uses the start time's column on the remaining-time line.
    num0.Move(start0.Left(), left0.Top());

    // 10: rows 1 to 4, 65 pixels apart, labels above the row picture.
    for (int i = 1; i <= 4; ++i) {
        // Load creates element i of each array, which is what makes a second buildStage run
        // unwanted and why initMatchUI checks Count first.
        Image& img = f.ImgMatch.Load(i);
        Label& name = f.LblMathName.Load(i);
        Label& start = f.LblMathStart.Load(i);
        Label& left = f.LblMathLeft.Load(i);
        Label& num = f.LblMathNum.Load(i);
        for (Item* it : std::initializer_list<Item*>{&img, &name, &start, &left, &num}) it->ZOrder(0);
        // Each row is 65 pixels under the previous one, so with row 0 at y 55 row 4's picture
        // starts at 315.
        img.Move(row0.Left(), f.ImgMatch(i - 1).Top() + 65);
        name.AutoSize = false;
        name.Alignment = 2;
        name.Move(name0.Left(), f.LblMathName(i - 1).Top() + 65, name0.Width(), name0.Height());
        start.Move(start0.Left(), f.LblMathStart(i - 1).Top() + 65);
        left.AutoSize = false;
        left.Alignment = 2;
        left.Move(left0.Left(), f.LblMathLeft(i - 1).Top() + 65, left0.Width());
        num.Move(num0.Left(), f.LblMathNum(i - 1).Top() + 65);
    }

    // 11 to 13: the detail's heading and its four lines; the value columns
    // start where the tips end in the design font.
    f.LblShowName.AutoSize = false;
    // The heading spans x 377 to 573, and the tips, the note and the prizes start from its left
    // edge.
    f.LblShowName.Alignment = 2;
    f.LblShowName.Move(377, 22, 196, 24);
    Label& tip0 = f.LblShowTip(0);
    tip0.setCaption(QString::fromUtf8("开赛时间："));
    tip0.Move(f.LblShowName.Left(), 53);
    f.LblShowInfo(0).Move(tip0.Left() + tip0.Width(), tip0.Top());
    // The empty first entry keeps indexes 1 to 3 matching the tip labels; element 0 already has
    // its caption.
    static const char* const tips[] = {"", "人数限制：", "比赛时长：", "报名费用："};
    for (int i = 1; i <= 3; ++i) {
        Label& tip = f.LblShowTip.Load(i);
        Label& info = f.LblShowInfo.Load(i);
        // Each tip line is 18 pixels under the previous one, giving tops 53, 71, 89 and 107.
        tip.Move(tip0.Left(), f.LblShowTip(i - 1).Top() + 18);
        tip.setCaption(QString::fromUtf8(tips[i]));
        info.Move(tip.Left() + tip.Width(), tip.Top());
    }
    // The colour and the 10-point Song font are applied only after all positions are taken, so the
    // value columns keep the widths the tips had in the design font.
    for (int k = 0; k <= 3; ++k)
        for (Label* l : {&f.LblShowTip(k), &f.LblShowInfo(k)}) {
            l->ForeColor = ColorFromBgr(0xB2CEF8);
            l->Font = MatchSongFont(10);
            l->Refresh();
        }

    // 14 to 18: the note, the prizes, the countdown and the sign-up images.
    Label& tip3 = f.LblShowTip(3);
    // The note is a fixed 78-pixel-high box that wraps its text; the prize lines are placed under
    // it by its top plus that height.
    f.LblNote.Font = MatchSongFont(10);
    f.LblNote.AutoSize = false;
    // On a small screen the note starts 3 pixels under the fourth tip line
    // (not over it), else 20 under it.
    f.LblNote.Move(f.LblShowName.Left() + 3, tip3.Top() + tip3.Height() + (ys < 1 ? 3 : 20),
                   f.LblShowName.Width(), 78);
    f.LblPrizeTip.setCaption(QString::fromUtf8("比赛奖励："));
    // The prize tip is 5 pixels under the note's box, and the first prize value goes 9 pixels
    // under it, with 2 more on a screen scaled below 1 vertically.
    f.LblPrizeTip.Move(f.LblShowName.Left(), f.LblNote.Top() + f.LblNote.Height() + 5);
    Label& prize0 = f.LblPrizeInfo(0);
    prize0.Font = MatchSongFont(10);
    prize0.ForeColor = ColorFromBgr(0xB2CEF8);
    prize0.AutoSize = true;
    prize0.setCaption(QString());
    prize0.Move(f.LblShowName.Left(), f.LblNote.Top() + f.LblNote.Height() + 9 + (ys < 1 ? 2 : 0));
    f.LblShowLeftTime.Font = MatchFont(18);
    f.LblShowLeftTime.Move(352, 326, 265, 29);
    f.ImgSign.Move(496, 360);
    f.ImgShowSign.Move(464, 16);

    // 19, 20: paging of the match list and of the ranking list.
    f.ImgUppage(0).Move(177, 372);
    // The list's page label lies between its up and down buttons at y 372, under the five rows.
    f.LblshowPage(0).Move(228, 376);
    f.ImgDownpage(0).Move(280, 372);
    f.ImgUppage(1).Move(310, 256);
    f.LblshowPage(1).Move(280, 282, 50, 45);
    // The ranking page label is set taller (50 x 45) and realigned, between its buttons at y 256
    // and y 310.
    f.LblshowPage(1).Alignment = 1;
    f.ImgDownpage(1).Move(310, 310);

    // 21: the ranking list box.
    ListBox& list = *f.ListSort;
    // Only the point size of the list's current font changes; the family is kept.
    QFont lf = list.font();
    lf.setPointSizeF(10);
    list.setFont(lf);
    list.setStyleSheet("QListWidget { color: #FFFFFF; background: rgb(26, 12, 0); }");
    list.Move(23, 68, 300, 320);

    // 22: the ranking texts.
    auto& si = f.LblSortInfo;
    // Each caption is set again after the label's settings change, the same step designLabel uses
    // to let an auto-sized label take its size.
    si(0).AutoSize = true;
    si(0).ForeColor = ColorFromBgr(0xFF);
    si(0).Move(486, 80);
    si(0).setCaption(si(0).Caption());
    si(1).AutoSize = true;
    si(1).ForeColor = ColorFromBgr(0xFF);
    si(1).Move(si(0).Left(), 130);
    si(1).setCaption(si(1).Caption());
    si(2).AutoSize = false;
    si(2).ForeColor = ColorFromBgr(0xFF);
    si(2).Alignment = 2;
    si(2).Move(si(0).Left(), 185, 58, 20);
    si(4).AutoSize = false;
    si(4).Font = MatchSongFont(10);
    si(4).ForeColor = ColorFromBgr(0x60C5FF);
    si(4).Alignment = 0;
    si(4).WordWrap = true;
    si(4).Move(356, 244, 241, 96);
    // si(3) takes a 240 x 45 box near the bottom of the ranking panel, under the wrapping text of
    // si(4).
    si(3).AutoSize = false;
    si(3).Alignment = 2;
    si(3).Move(355, 365, 240, 45);

    // 23, 24: the ranking panel's surface keeps its background; the refresh button.
    f.Pic_sortDetail.setPicture(f.Pic_sortDetail.Picture());
    f.ImgRefresh.Move(560, 368);

    // 25 to 28: the result box repeats a row's labels relative to its corner.
    PictureBox& box = *f.LMatchShow;
    // The box keeps its place and is only resized; fillLastRoundRow moves it over the row it
    // covers.
    box.Move(box.Left(), box.Top(), 324, 166);
    // Elements 0 to 2 copy the name, start and remaining-time labels of row 0, and 3 to 6 hold the
    // values beside the tips drawn on the box's background.
    for (int k = 1; k <= 6; ++k) f.LblInfoLMatch.Load(k);
    Label* const sources[] = {&name0, &start0, &left0};
    for (int k = 0; k <= 2; ++k) {
        const Label& src = *sources[k];
        Label& l = f.LblInfoLMatch(k);
        l.Alignment = src.Alignment;
        l.AutoSize = src.AutoSize;
        // Positions are taken relative to row 0's picture: the name at 25, 60 with the row at 15,
        // 55 gives 10, 5 inside the box.
        l.Move(src.Left() - row0.Left(), src.Top() - row0.Top(), src.Width(), src.Height());
        l.Font.setPointSizeF(src.Font.pointSizeF());
        l.ForeColor = src.ForeColor;
    }
    for (int k = 3; k <= 6; ++k) {
        Label& l = f.LblInfoLMatch(k);
        // Values start at x 96 on rows 60, 87, 114 and 141, just right of the background's tips,
        // which end at x 94.
        l.Move(96, 60 + (k - 3) * 27);
        l.ForeColor = ColorFromBgr(0x4E90D9);
        l.AutoSize = true;
        l.Font = MatchSongFont(14);
        l.setCaption(QString());
    }
}

// Runs on every initMatchUI call, after buildStage on the first, and returns the controls to their
// empty state: captions cleared, hover Tags back to "0", normal pictures reloaded and page labels
// showing "1/1".
void resetStage(Client& c, MainForm& f) {
    const double xs = c.st.shared.XScale, ys = c.st.shared.YScale;
    inode_pic& show = *f.ImgShowMatch;

    // 1: the match button and its opener back in place; the opener off.
    show.Move(3 * xs, 225 * ys);
    // The opener goes back beside the match button, 94 unscaled pixels to its right, but stays
    // hidden and disabled.
    f.ImgOpenMatchBtn.Move(show.Left() + 94, show.Top());
    f.ImgOpenMatchBtn.setVisible(false);
    f.ImgOpenMatchBtn.setEnabled(false);

    // 2: the result box.
    f.LMatchShow->setVisible(false);
    f.LblInfoLMatch.forEach([](Label& l) {
        l.setCaption(QString());
        l.setVisible(false);
    });

    // 3 to 8: paging and close buttons.
    for (Image* b : {&f.ImgUppage(1), &f.ImgDownpage(1)}) {
        // The ranking panel's page buttons are both hidden and disabled; the match list's own page
        // buttons are only disabled here.
        b->setEnabled(false);
        b->setVisible(false);
    }
    f.LblshowPage(1).setCaption(QString());
    f.LblshowPage(1).setVisible(false);
    f.ImgSign.setVisible(false);
    f.ImgShowSign.setVisible(false);
    f.ImgUppage(0).setEnabled(false);
    f.ImgDownpage(0).setEnabled(false);
    // Each page button's normal picture; the hover pictures loaded by PageButton_MouseMove are one
    // below each of these.
    const struct {
        Image* button;
        int picture;
    } pages[] = {{&f.ImgUppage(0), 537}, {&f.ImgDownpage(0), 540}, {&f.ImgUppage(1), 529}, {&f.ImgDownpage(1), 532}};
    for (const auto& p : pages) {
        p.button->Tag = "0";
        LoadResGif(c, p.picture, "GIF", *p.button);
    }
    f.LblshowPage(0).setCaption("1/1");
    f.LblshowPage(1).setCaption("1/1");
    for (int i = 0; i <= 1; ++i) {
        f.ImgCloseList(i).Tag = "0";
        // Resource 514 is the close buttons' normal picture; ImgCloseList_MouseMove loads 515 as
        // their hover picture.
        LoadResGif(c, 514, "GIF", f.ImgCloseList(i));
    }
    f.LblSortInfo(0).Tag.clear();
    f.ImgMatchListName->setVisible(true);

    // 11 to 14: the list rows and the detail, emptied.
    for (int i = 0; i <= 4; ++i) {
        // The name Tag held the match id and is cleared with the captions, so an emptied row
        // carries no match.
        f.LblMathName(i).Tag.clear();
        for (Label* l : {&f.LblMathName(i), &f.LblMathStart(i), &f.LblMathLeft(i), &f.LblMathNum(i)})
            l->setCaption(QString());
        LoadResGif(c, 522, "GIF", f.ImgMatch(i));
        // The row is set back to its designed 324 x 52 after its picture is reloaded, keeping its
        // place.
        f.ImgMatch(i).Move(f.ImgMatch(i).Left(), f.ImgMatch(i).Top(), 324, 52);
        f.ImgMatch(i).Tag = "0";
    }
    f.LblShowName.setCaption(QString());
    for (int k = 0; k <= 3; ++k) {
        f.LblShowTip(k).setVisible(false);
        f.LblShowInfo(k).setCaption(QString());
    }
    f.LblPrizeInfo.forEach([](Label& l) {
        l.setCaption(QString());
        l.setVisible(false);
    });
    f.LblPrizeTip.setVisible(false);
    f.LblNote.setCaption(QString());
    f.LblShowLeftTime.setCaption(QString());
    // This Tag holds the match list's current page number, which InitCurMatchShow sets and
    // MatchListPage reads; cleared, it names no page.
    f.Pic_matchDetail.Tag.clear();

    // 15 to 17: the ranking panel.
    f.ListSort->setVisible(false);
    // The ranking list is emptied and its Tag cleared along with the five ranking texts.
    f.ListSort->clear();
    f.ListSort->Tag.clear();
    for (int k = 0; k <= 4; ++k) f.LblSortInfo(k).setCaption(QString());
    f.ImgRefresh.Tag = "2";
    LoadResGif(c, 554, "GIF", f.ImgRefresh);
    f.ImgRefresh.setEnabled(false);
    f.ImgRefresh.setVisible(false);

    // 18: the ticker.
    moveWord& ticker = *f.moveWord1;
    ticker.setVisible(true);
    ticker.Move(156 * xs, 97 * ys, 728 * xs, 25 * ys);
    ticker.setVisible(true);
    // The ticker is placed in scaled units and gets a 10-point font when the horizontal scale is
    // below 1, else 12.
    ticker.setFontSize(xs < 1 ? 10 : 12);
}

}  // namespace

// Does nothing without a main window. While ImgMatch holds only its designed element 0, the stage
// is built and the panel wired once; every call then resets all the controls.
void initMatchUI(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->ImgMatch.Count() == 1) {
        buildStage(c, *f);
        WireMatchPanel(c);
    }
    resetStage(c, *f);
}

}  // namespace lanyu
