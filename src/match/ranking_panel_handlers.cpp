// The ranking panel's handlers: the ranking button opens and closes it, the
// refresh button asks for the ranking again, the page buttons turn its pages,
// the mouse drags it and Esc closes it.
#include <algorithm>
#include <cmath>

#include "client/client.h"
#include "controls/image_button.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/ranking.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// The panel's size when open, used to centre it over Pic1.
constexpr double kSortPanelW = 620, kSortPanelH = 400;

// The entry whose ranking the panel shows; 0 when none.
int16_t SortEntry(Client& c) {
    const int32_t id = SortMatchId(c);
    return id > 0 ? FindMatch(c, id) : 0;
}

// The time of a ranking request; never 0, which means none is pending.
int64_t RequestTime(Client& c) { return std::max<int64_t>(c.clock().now(), 1); }

void AskForRanking(Client& c, const MatchEntry& e) {
    MainForm* f = c.mainForm;
    c.st.match.SortReqTime = RequestTime(c);
    // Clears the stored current page held in the Tag while the new ranking is awaited.
    if (f && f->LblSortInfo.exists(0)) f->LblSortInfo(0).Tag.clear();
    Send79(c, e.CId);
}

void MovePanelBy(PictureBox& p, double dx, double dy) { p.Move(p.Left() + dx, p.Top() + dy, p.Width(), p.Height()); }

void RestoreButton(Client& c, Image& b, int picture) {
    // Tag "0" means the normal picture is already loaded, so repeated mouse moves do not reload
    // it.
    if (b.Tag == "0") return;
    b.Tag = "0";
    LoadResGif(c, picture, "GIF", b);
}

}  // namespace

void ImgShowSort_MouseUp(Client& c) {
    MainForm* f = c.mainForm;
    MatchState& m = c.st.match;
    if (!f || m.ShowSortBusy) return;
    // Busy until the panel has grown open; a press meanwhile is ignored.
    m.ShowSortBusy = true;
    // On every early return the guard's destructor clears ShowSortBusy. Once opening is set,
    // PopupPicture's completion callback clears it instead.
    struct Idle {
        MatchState& m;
        bool opening = false;
        ~Idle() {
            if (!opening) m.ShowSortBusy = false;
        }
    } idle{m};

    // A second press on the button closes an open panel.
    if (f->Pic_sortDetail.Visible()) {
        f->Pic_sortDetail.setVisible(false);
        return;
    }
    const int16_t i = SortEntry(c);
    if (i < 1) return;
    const MatchEntry& e = m.CurMatch(i);
    if (f->LblSortInfo.exists(4)) {
        // The rule text is used only when InfoIdx lies inside AllMatch.
        const QString rule = e.InfoIdx >= 1 && e.InfoIdx <= m.AllMatch.ubound() ? m.AllMatch(e.InfoIdx).MRule : QString();
        f->LblSortInfo(2).setCaption(SortInfoOf(e).behind);
        f->LblSortInfo(4).setCaption(QStringLiteral("比赛规则：") + rule);
    }
    // For a running round the ranking is requested unless a request is pending, and refresh shows
    // as waiting. Otherwise no request is made, refresh is hidden and the last ended round's start
    // is shown.
    if (e.RunState == 1) {
        if (m.SortReqTime == 0) AskForRanking(c, e);
        SetRefreshState(c, "2");
        f->ImgRefresh.setVisible(true);
        f->LblSortTime.setCaption(e.StratTime);
    } else {
        m.SortReqTime = 0;
        SetRefreshState(c, "2");
        f->ImgRefresh.setVisible(false);
        f->LblSortTime.setCaption(e.EndStratTime);
    }
    f->LblSortTime.setVisible(true);
    f->LblSortTime.ZOrder(0);
    if (f->LblSortInfo.exists(3)) {
        f->LblSortInfo(3).setCaption(QString());
        f->LblSortInfo(3).setVisible(false);
    }
    // The match detail panel is closed so the two panels do not overlap.
    if (f->Pic_matchDetail.Visible()) f->Pic_matchDetail.setVisible(false);

    const double left = (f->Pic1.width() - kSortPanelW) / 2, top = (f->Pic1.height() - kSortPanelH) / 2;
    // The panel grows from the ranking button's position, or from its centred spot when there is
    // no button.
    const double fromX = f->ImgShowSort ? f->ImgShowSort->Left() : left;
    const double fromY = f->ImgShowSort ? f->ImgShowSort->Top() : top;
    idle.opening = true;
    PopupPicture(c, f->Pic_sortDetail, kSortPanelW, kSortPanelH, left, top, fromX, fromY,
                 [&m] { m.ShowSortBusy = false; });
    // Page 1 is drawn at once from whatever rows are already stored.
    DrawSortFirstPage(c, e);
}

void ImgRefresh_Click(Client& c) {
    const int16_t i = SortEntry(c);
    if (i < 1) return;
    const MatchEntry& e = c.st.match.CurMatch(i);
    // Only a running round can be refreshed; waiting state "2" disables the button after the
    // request.
    if (e.RunState != 1) return;
    AskForRanking(c, e);
    SetRefreshState(c, "2");
}

void ImgRefresh_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || f->ImgRefresh.Tag == "1") return;
    f->ImgRefresh.Tag = "1";
    LoadResGif(c, 553, "GIF", f->ImgRefresh);
}

void TurnSortPage(Client& c, bool next) {
    MainForm* f = c.mainForm;
    if (!f || !f->LblSortInfo.exists(0) || !f->LblshowPage.exists(1)) return;
    const int16_t i = SortEntry(c);
    if (i < 1) return;
    // The current page comes from LblSortInfo(0)'s Tag and the page count from LblshowPage(1)'s
    // Tag, as ShowSortPaging stored them.
    const double cur = LeadingNumber(f->LblSortInfo(0).Tag);
    int16_t first = 0;
    if (next) {
        if (cur >= LeadingNumber(f->LblshowPage(1).Tag)) return;
        // Page cur starts at (cur-1)*10+1, so the next one starts at cur*10+1. Example: cur 2
        // gives 21. DrawSortList corrects any start that is no page start.
        first = static_cast<int16_t>(std::clamp(cur * 10 + 1, -32768.0, 32767.0));
    } else {
        if (cur <= 1) return;
        // Example: cur 3 gives (3-2)*10+1 = 11, the start of page 2.
        first = static_cast<int16_t>(std::clamp((cur - 2) * 10 + 1, -32768.0, 32767.0));
    }
    QString curPage, pageCount, pageLabel;
    const bool multiple =
        DrawSortList(c, f->Pic_sortDetail, c.st.match.CurMatch(i).SortList, curPage, pageCount, pageLabel, first);
    ShowSortPaging(c, multiple, curPage, pageCount, pageLabel);
}

void SortPageButton_MouseMove(Client& c, Image& button, int hoverPicture) {
    if (button.Tag == "1") return;
    button.Tag = "1";
    LoadResGif(c, hoverPicture, "GIF", button);
}

void Pic_sortDetail_MouseDown(Client& c, int button, double x, double y) {
    MainForm* f = c.mainForm;
    if (!f || button != 1) return;
    // Tag "1" marks a drag begun with the left button (1); the press point is remembered.
    f->Pic_sortDetail.Tag = "1";
    c.st.match.SortDragX = x;
    c.st.match.SortDragY = y;
}

void Pic_sortDetail_MouseMove(Client& c, int button, double x, double y) {
    MainForm* f = c.mainForm;
    if (!f) return;
    MatchState& m = c.st.match;
    if (button == 1 && f->Pic_sortDetail.Tag == "1") {
        const double dx = x - m.SortDragX, dy = y - m.SortDragY;
        // Moves under 5 on both axes are ignored. SortDragX and SortDragY are not updated, so each
        // move shifts the panel by the offset from the press point.
        if (std::abs(dx) < 5 && std::abs(dy) < 5) return;
        MovePanelBy(f->Pic_sortDetail, dx, dy);
        f->Pic_sortDetail.QWidget::update();
    }
    // Any move over the panel puts the close, page and refresh buttons back to their normal
    // pictures. Page and refresh buttons change only while visible and enabled.
    if (f->ImgCloseList.exists(0)) RestoreButton(c, f->ImgCloseList(0), 514);
    if (f->ImgUppage.exists(1) && f->ImgUppage(1).Enabled() && f->ImgUppage(1).Visible())
        RestoreButton(c, f->ImgUppage(1), 529);
    if (f->ImgDownpage.exists(1) && f->ImgDownpage(1).Enabled() && f->ImgDownpage(1).Visible())
        RestoreButton(c, f->ImgDownpage(1), 532);
    if (f->ImgRefresh.Visible() && f->ImgRefresh.Enabled()) RestoreButton(c, f->ImgRefresh, 552);
}

void Pic_sortDetail_MouseUp(Client& c, int button, double x, double y) {
    MainForm* f = c.mainForm;
    if (!f || button != 1) return;
    f->Pic_sortDetail.Tag.clear();
    // The release ends the drag and applies the final offset without the 5-pixel threshold.
    MovePanelBy(f->Pic_sortDetail, x - c.st.match.SortDragX, y - c.st.match.SortDragY);
}

void WireRankingPanel(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    // Each handler keeps a reference to c, so the Client must outlive the form's controls.
    if (f->ImgShowSort) f->ImgShowSort->MouseUp = [&c](int, int, double, double) { ImgShowSort_MouseUp(c); };
    f->ImgRefresh.Click = [&c] { ImgRefresh_Click(c); };
    f->ImgRefresh.MouseMove = [&c](int, int, double, double) { ImgRefresh_MouseMove(c); };
    if (f->ImgUppage.exists(1)) {
        Image& up = f->ImgUppage(1);
        up.Click = [&c] { TurnSortPage(c, false); };
        up.MouseMove = [&c, &up](int, int, double, double) { SortPageButton_MouseMove(c, up, 530); };
    }
    if (f->ImgDownpage.exists(1)) {
        Image& down = f->ImgDownpage(1);
        down.Click = [&c] { TurnSortPage(c, true); };
        down.MouseMove = [&c, &down](int, int, double, double) { SortPageButton_MouseMove(c, down, 533); };
    }
    PictureBox& p = f->Pic_sortDetail;
    p.MouseDown = [&c](int b, int, double x, double y) { Pic_sortDetail_MouseDown(c, b, x, y); };
    p.MouseMove = [&c](int b, int, double x, double y) { Pic_sortDetail_MouseMove(c, b, x, y); };
    p.MouseUp = [&c](int b, int, double x, double y) { Pic_sortDetail_MouseUp(c, b, x, y); };
    // Tracking makes MouseMove fire with no button held, which the button restoring above needs.
    p.setMouseTracking(true);
    WatchEscape(p);
}

}  // namespace lanyu
