// The detail side of the match panel: one match's facts, its prizes and the
// sign-up button or the player's status; and the panel as a whole: opened
// and closed by the match button, dragged with the mouse.
#include <cmath>

#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_layout.h"
#include "match/match_list_panel.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

void writePrizeLine(MainForm& f, int j, const QString& caption) {
    auto& lines = f.LblPrizeInfo;
    if (!lines.exists(j)) {
        Label& made = lines.Load(j);
        const Label& before = lines(j - 1);
        made.Move(lines(0).Left(), before.Top() + before.Height() + 2);
    }
    lines(j).setCaption(caption);
    lines(j).setVisible(true);
}

}  // namespace

// Clears every detail field first, so an index out of range, an unknown match definition or an
// ended entry leaves the panel blank.
void ShowMatchDetail(Client& c, int16_t k) {
    MainForm* fp = c.mainForm;
    if (!fp || !fp->ImgShowMatch) return;
    MainForm& f = *fp;
    MatchState& m = c.st.match;
    // A single loaded row picture means the panel's control arrays have not been built yet.
    if (f.ImgMatch.Count() == 1) initMatchUI(c);

    f.ImgShowSign.setVisible(false);
    f.ImgSign.setVisible(false);
    f.ImgSign.setEnabled(true);
    f.LblShowName.setCaption(QString());
    for (int i = 0; i <= 3; ++i) f.LblShowInfo(i).setCaption(QString());
    f.LblPrizeInfo.forEach([](Label& l) { l.setCaption(QString()); });
    f.LblNote.setCaption(QString());
    f.LblShowName.Tag.clear();
    f.LblShowLeftTime.setCaption(QString());
    f.LblShowLeftTime.setVisible(false);

    if (k < 1 || k > m.CurMatchShowNum) return;
    const MatchEntry& e = m.CurMatchShow(k);
    if (e.InfoIdx < 1 || e.InfoIdx > m.AllMatchNum || e.CLastFlg) return;
    const MatchInfo& info = m.AllMatch(e.InfoIdx);

    // The show index is kept in the name label's Tag; ImgSign_Click reads it to know which match
    // to sign up for.
    f.LblShowName.Tag = QString::number(k);
    f.LblShowName.setCaption(QString::fromUtf8("澜屿麻将") + info.MName);
    f.LblShowInfo(0).setCaption(e.StratTime);
    f.LblShowInfo(1).setCaption(QString::number(info.MUserMin) + "-" + QString::number(info.MUserMax));
    f.LblShowInfo(2).setCaption(e.CStrDuration);
    f.LblShowInfo(3).setCaption(info.MFeeText);
    f.LblNote.setCaption(info.MDes);
    f.LblNote.setVisible(true);
    f.LblNote.ZOrder(0);
    for (int i = 0; i <= 3; ++i)
        for (Label* l : {&f.LblShowTip(i), &f.LblShowInfo(i)}) {
            l->ZOrder(0);
            l->setVisible(true);
        }

    // Signed up shows the status picture 526. Not signed up and not started shows the sign-up
    // button, with Tag "0" for its normal picture. Not signed up while running shows 542. Any
    // other state shows neither.
    if (e.CPstate == 1) {
        LoadResGif(c, 526, "GIF", f.ImgShowSign);
        f.ImgShowSign.setVisible(true);
    } else if (e.CPstate == 0 && e.RunState == 0) {
        LoadResGif(c, 527, "GIF", f.ImgSign);
        f.ImgSign.Tag = "0";
        f.ImgSign.setVisible(true);
    } else if (e.CPstate == 0 && e.RunState == 1) {
        LoadResGif(c, 542, "GIF", f.ImgShowSign);
        f.ImgShowSign.setVisible(true);
    }

    // The entry's own prize rows come first and stop at the first empty place. Only if none were
    // written are the match definition's default rows used.
    for (int j = 0; j < e.CPrize.rowCount(); ++j) {
        if (e.CPrize.cell(0, j).isEmpty()) break;
        writePrizeLine(f, j, e.CPrize.cell(0, j) + ": " + e.CPrize.cell(1, j));
    }
    if (f.LblPrizeInfo(0).Caption().isEmpty()) {
        for (int j = 0; j < info.MPrizeTab.rowCount(); ++j)
            writePrizeLine(f, j, info.MPrizeTab.cell(0, j) + ": " + info.MPrizeTab.cell(1, j));
    }

    // The same label later serves listCountdowns as the countdown; here it holds the room name in
    // 13 point.
    Label& room = f.LblShowLeftTime;
    room.ForeColor = ColorFromBgr(0xB2CEF8);
    room.Font.setPointSizeF(13);
    room.setCaption(info.MRoom);
    room.setVisible(true);
}

// The row's start label Tag holds the show index. Both it and the entry's definition index are
// checked before the detail is drawn.
void LblMathStart_Click(Client& c, int index) {
    MainForm& f = *c.mainForm;
    const MatchState& m = c.st.match;
    const auto k = static_cast<int16_t>(ToInt16(LeadingNumber(f.LblMathStart(index).Tag)));
    if (k < 1 || k > m.CurMatchShowNum) return;
    const int16_t info = m.CurMatchShow(k).InfoIdx;
    if (info < 1 || info > m.AllMatchNum) return;
    ShowMatchDetail(c, k);
}

// The button is disabled until it is shown again, so a second click cannot send a second command
// 72. A disabled button is also skipped when the panel's mouse-move restores pictures.
void ImgSign_Click(Client& c) {
    MainForm& f = *c.mainForm;
    const MatchState& m = c.st.match;
    const auto k = static_cast<int16_t>(ToInt16(LeadingNumber(f.LblShowName.Tag)));
    if (k < 1 || k > m.CurMatchShowNum) return;
    f.ImgSign.setEnabled(false);
    Send72(c, m.CurMatchShow(k).CId);
    LoadResGif(c, 544, "GIF", f.ImgSign);
    f.ImgSign.Tag = "2";
}

// Tag "1" marks the hover picture as shown, so moving over the button does not reload it each
// time.
void ImgSign_MouseMove(Client& c) {
    MainForm& f = *c.mainForm;
    if (f.ImgSign.Tag == "1") return;
    LoadResGif(c, 528, "GIF", f.ImgSign);
    f.ImgSign.Tag = "1";
}

// Toggles the detail panel. Opening closes the ranking panel, fills page and detail, and grows the
// panel from the match button's position.
void ImgShowMatch_MouseUp(Client& c) {
    MatchState& m = c.st.match;
    MainForm& f = *c.mainForm;
    // Clicks while the panel grows are ignored; the flag lasts exactly as
    // long as the opening.
    if (m.ShowMatchBusy) return;
    m.ShowMatchBusy = true;
    if (f.Pic_matchDetail.Visible()) {
        f.Pic_matchDetail.setVisible(false);
        m.ShowMatchBusy = false;
        return;
    }
    f.Pic_sortDetail.setVisible(false);
    const double fromX = f.ImgShowMatch->Left(), fromY = f.ImgShowMatch->Top();
    // Centres the 620 × 400 panel in Pic1, whose size is converted from twips to pixels.
    const double left = (f.Pic1.Width() / kTwipsPerPixel - 620) / 2;  // Pic1 is placed in twips
    const double top = (f.Pic1.Height() / kTwipsPerPixel - 400) / 2;
    auto page = static_cast<int16_t>(ToInt16(LeadingNumber(f.Pic_matchDetail.Tag)));
    InitCurMatchShow(c, page);
    ShowMatchDetail(c, static_cast<int16_t>(ToInt16(LeadingNumber(f.LblMathStart(0).Tag))));
    // The busy flag is cleared when the opening finishes, which ends the time clicks are ignored.
    PopupPicture(c, f.Pic_matchDetail, 620, 400, left, top, fromX, fromY, [&m] { m.ShowMatchBusy = false; });
}

// ImgShowSign's Tag "1" serves as the drag flag; the press point is kept so moves can be measured
// from it.
void Pic_matchDetail_MouseDown(Client& c, int button, double x, double y) {
    if (button != kLeftButton) return;
    c.mainForm->ImgShowSign.Tag = "1";
    c.st.match.PanelDragX = static_cast<float>(x);
    c.st.match.PanelDragY = static_cast<float>(y);
}

// Any move over the panel first restores the normal pictures of row, sign, page and close buttons
// that were showing a hover picture.
void Pic_matchDetail_MouseMove(Client& c, int button, double x, double y) {
    MainForm& f = *c.mainForm;
    MatchState& m = c.st.match;
    f.ImgMatchListName->MouseOut();
    for (int i = 0; i <= 4; ++i) {
        Image& row = f.ImgMatch(i);
        if (LeadingNumber(row.Tag) == 0) continue;
        row.Tag = "0";
        LoadResGif(c, 522, "GIF", row);
    }
    if (f.ImgSign.Tag != "0" && f.ImgSign.Visible() && f.ImgSign.Enabled()) {
        f.ImgSign.Tag = "0";
        LoadResGif(c, 527, "GIF", f.ImgSign);
    }
    const struct {
        Image* button;
        int picture;
    } pages[] = {{&f.ImgUppage(0), 535}, {&f.ImgDownpage(0), 538}};
    for (const auto& p : pages) {
        if (!p.button->Enabled() || !p.button->Visible() || p.button->Tag == "0") continue;
        p.button->Tag = "0";
        LoadResGif(c, p.picture, "GIF", *p.button);
    }
    if (f.ImgCloseList(1).Tag != "0") {
        f.ImgCloseList(1).Tag = "0";
        LoadResGif(c, 514, "GIF", f.ImgCloseList(1));
    }
    if (f.ImgShowSign.Tag != "1" || button != kLeftButton) return;
    const double dx = x - m.PanelDragX, dy = y - m.PanelDragY;
    // Moves under 5 pixels on both axes are ignored. The offset is taken from the press point and
    // applied to the panel, which keeps that point under the pointer.
    if (std::abs(dx) < 5 && std::abs(dy) < 5) return;
    f.Pic_matchDetail.Move(f.Pic_matchDetail.Left() + dx, f.Pic_matchDetail.Top() + dy);
}

// Ends the drag by clearing the flag, then applies the last offset.
void Pic_matchDetail_MouseUp(Client& c, int button, double x, double y) {
    if (button != kLeftButton) return;
    MainForm& f = *c.mainForm;
    f.ImgShowSign.Tag.clear();
    f.Pic_matchDetail.Move(f.Pic_matchDetail.Left() + (x - c.st.match.PanelDragX),
                           f.Pic_matchDetail.Top() + (y - c.st.match.PanelDragY));
}

void Pic_matchDetail_KeyDown(Client& c, int16_t KeyCode, int16_t) {
    if (MainForm* f = c.mainForm) PanelKeyDown(f->Pic_matchDetail, KeyCode);
}

// Rows 0 to 4 that exist route the picture and all four labels to the same click. The handlers
// hold the Client by reference, so it must outlive the form.
void WireMatchPanel(Client& c) {
    MainForm& f = *c.mainForm;
    for (int i = 0; i <= 4; ++i) {
        if (!f.ImgMatch.exists(i)) continue;
        const auto row = [&c, i] { LblMathStart_Click(c, i); };
        f.ImgMatch(i).Click = row;
        f.ImgMatch(i).MouseMove = [&c, i](int, int, double, double) { ImgMatch_MouseMove(c, i); };
        for (Label* l : {&f.LblMathName(i), &f.LblMathStart(i), &f.LblMathLeft(i), &f.LblMathNum(i)}) l->Click = row;
    }
    for (int i = 0; i <= 1; ++i) {
        f.ImgCloseList(i).Click = [&c, i] { ImgCloseList_Click(c, i); };
        f.ImgCloseList(i).MouseMove = [&c, i](int, int, double, double) { ImgCloseList_MouseMove(c, i); };
    }
    // The ranking list's page buttons are wired with the ranking panel.
    f.ImgUppage(0).MouseMove = [&c](int, int, double, double) { PageButton_MouseMove(c, false, 0); };
    f.ImgDownpage(0).MouseMove = [&c](int, int, double, double) { PageButton_MouseMove(c, true, 0); };
    f.ImgUppage(0).Click = [&c] { MatchListPage(c, false); };
    f.ImgDownpage(0).Click = [&c] { MatchListPage(c, true); };
    f.ImgSign.Click = [&c] { ImgSign_Click(c); };
    f.ImgSign.MouseMove = [&c](int, int, double, double) { ImgSign_MouseMove(c); };
    f.ImgOpenMatchBtn.MouseUp = [&c](int, int, double, double) { ImgOpenMatchBtn_MouseUp(c); };
    f.ImgOpenMatchBtn.MouseMove = [&c](int, int, double, double) { ImgOpenMatchBtn_MouseMove(c); };
    f.ImgShowMatch->MouseUp = [&c](int, int, double, double) { ImgShowMatch_MouseUp(c); };
    f.Pic_matchDetail.MouseDown = [&c](int b, int, double x, double y) { Pic_matchDetail_MouseDown(c, b, x, y); };
    f.Pic_matchDetail.MouseMove = [&c](int b, int, double x, double y) { Pic_matchDetail_MouseMove(c, b, x, y); };
    f.Pic_matchDetail.MouseUp = [&c](int b, int, double x, double y) { Pic_matchDetail_MouseUp(c, b, x, y); };
    WatchEscape(f.Pic_matchDetail, [&c](int16_t keyCode) { Pic_matchDetail_KeyDown(c, keyCode, 0); });
}

}  // namespace lanyu
