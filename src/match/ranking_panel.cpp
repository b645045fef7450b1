// The ranking panel's controls as the place, score and ranking commands
// change them, and the drawing of a ranking page onto the panel.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/ranking.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"
#include "controls/ticker.h"
#include "controls/image_button.h"

namespace lanyu {

bool DrawSortList(Client& c, PictureBox& pic, const std::vector<SortRow>& list, QString& curPage,
                  QString& pageCount, QString& pageLabel, int16_t& firstRow) {
    MatchState& m = c.st.match;
    // SortDrawnKey is the cacheKey of the last image drawn here. A picture with any other key is a
    // new background and becomes SortBack, so pages are never drawn over an earlier page.
    if (pic.Picture().isNull() || pic.Picture().cacheKey() != m.SortDrawnKey) m.SortBack = pic.Picture();
    const long long upper = static_cast<long long>(list.size()) - 1;
    const SortPage page = SortPageOf(upper, firstRow);
    QImage drawn;
    // An empty ranking shows only the background and leaves the out-parameters unchanged.
    if (!page.drawn) {
        drawn = m.SortBack;
    } else {
        // The corrected start is written back for the caller's next page turn.
        firstRow = page.firstRow;
        curPage = page.curPage;
        pageCount = page.pageCount;
        pageLabel = page.pageLabel;
        // The size is kept at least 1x1 so that a fresh image is never null.
        drawn = DrawSortPage(m.SortBack, QSize(std::max(1, pic.width()), std::max(1, pic.height())), list,
                             firstRow, m);
    }
    pic.setPicture(drawn);
    m.SortDrawnKey = pic.Picture().cacheKey();
    pic.QWidget::update();
    return page.multiple;
}

namespace {

// Null when the control array lacks that index; callers skip missing labels.
Label* SortInfoLabel(MainForm& f, int i) { return f.LblSortInfo.exists(i) ? &f.LblSortInfo(i) : nullptr; }

// The panel's page cleared down to its own picture.
void ClearSortPanel(Client& c, MainForm& f) {
    // A list holding only the unused slot 0 has highest place 0, so only the background is put
    // back.
    const std::vector<SortRow> none(1);
    QString cur, count, label;
    int16_t first = 1;
    DrawSortList(c, f.Pic_sortDetail, none, cur, count, label, first);
}

}  // namespace

void SetSortMatch(Client& c, int32_t matchId) {
    // The id is kept as text in ListSort's Tag; without a form or ListSort nothing is stored.
    if (MainForm* f = c.mainForm)
        if (f->ListSort) f->ListSort->Tag = QString::number(matchId);
}

int32_t SortMatchId(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || !f->ListSort) return 0;
    const double v = LeadingNumber(f->ListSort->Tag);
    // A Tag reading below 1 or above the int32_t range yields 0, meaning no match.
    return v >= 1 && v <= 2147483647.0 ? static_cast<int32_t>(v) : 0;
}

void ShowSortButton(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || !f->ImgShowSort) return;
    f->ImgShowSort->setVisible(true);
    f->ImgShowSort->setEnabled(true);
    f->ImgShowSort->raise();
}

bool SortButtonVisible(Client& c) {
    MainForm* f = c.mainForm;
    return f && f->ImgShowSort && !f->ImgShowSort->isHidden();
}

void HideSortButtonAndPanel(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->ImgShowSort) {
        f->ImgShowSort->setVisible(false);
        f->ImgShowSort->setEnabled(false);
    }
    if (f->Pic_sortDetail.Visible()) f->Pic_sortDetail.setVisible(false);
}

void HideRefreshButton(Client& c) {
    if (MainForm* f = c.mainForm) {
        f->ImgRefresh.setVisible(false);
        f->ImgRefresh.setEnabled(false);
    }
}

void SetRefreshState(Client& c, const QString& tag) {
    MainForm* f = c.mainForm;
    if (!f) return;
    Image& b = f->ImgRefresh;
    b.Tag = tag;
    // Tag "0" loads picture 552 and "1" loads 553; any other tag loads 554. Only "2" disables the
    // button.
    LoadResGif(c, tag == "0" ? 552 : tag == "1" ? 553 : 554, "GIF", b);
    b.setEnabled(tag != "2");
}

void ShowSortInfo(Client& c, const MatchEntry& e) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const SortInfoTexts t = SortInfoOf(e);
    const QString* texts[3] = {&t.place, &t.score, &t.behind};
    for (int i = 0; i <= 2; ++i) {
        Label* l = SortInfoLabel(*f, i);
        if (!l) continue;
        l->setCaption(*texts[i]);
        l->setVisible(true);
    }
}

void FillEmptyPrizeLine(Client& c) {
    MainForm* f = c.mainForm;
    if (f && f->LblInfoLMatch.exists(4) && f->LblInfoLMatch(4).Caption().isEmpty())
        f->LblInfoLMatch(4).setCaption(QStringLiteral("无"));
}

void ShowSortPaging(Client& c, bool multiple, const QString& curPage, const QString& pageCount,
                    const QString& pageLabel) {
    MainForm* f = c.mainForm;
    // All three index-1 controls must exist, otherwise nothing changes.
    if (!f || !f->ImgUppage.exists(1) || !f->ImgDownpage.exists(1) || !f->LblshowPage.exists(1)) return;
    for (Image* b : {&f->ImgUppage(1), &f->ImgDownpage(1)}) {
        b->setVisible(multiple);
        b->setEnabled(multiple);
        if (multiple) b->ZOrder(0);
    }
    f->LblshowPage(1).setVisible(multiple);
    if (!multiple) return;
    // The current page goes into LblSortInfo(0)'s Tag and the page count into LblshowPage(1)'s
    // Tag; TurnSortPage reads both back. With one page the Tags keep their old values.
    if (Label* l = SortInfoLabel(*f, 0)) l->Tag = curPage;
    f->LblshowPage(1).Tag = pageCount;
    f->LblshowPage(1).setCaption(pageLabel);
}

void DrawSortFirstPage(Client& c, const MatchEntry& e) {
    MainForm* f = c.mainForm;
    if (!f) return;
    QString cur, count, label;
    int16_t first = 1;
    const bool multiple = DrawSortList(c, f->Pic_sortDetail, e.SortList, cur, count, label, first);
    ShowSortPaging(c, multiple, cur, count, label);
}

void RankingRowsArrived(Client& c, const MatchEntry& e, int first) {
    MainForm* f = c.mainForm;
    if (!f || !f->Pic_sortDetail.Visible()) return;
    // Rows starting at place 10 or earlier fall on page 1, which is redrawn. Later rows only
    // update the page count, keeping the shown page. Example: page 1 shown and rows arriving up to
    // place 36 give "1/4".
    if (first <= 10) {
        DrawSortFirstPage(c, e);
    } else if (f->LblshowPage.exists(1)) {
        const SortPage page = SortPageOf(static_cast<long long>(e.SortList.size()) - 1, 1);
        f->LblshowPage(1).Tag = page.pageCount;
        const QString shown = SortInfoLabel(*f, 0) ? SortInfoLabel(*f, 0)->Tag : QString();
        f->LblshowPage(1).setCaption(shown + "/" + page.pageCount);
    }
    ShowSortInfo(c, e);
}

void RoundStartedUnderPanel(Client& c, const MatchEntry& e) {
    MainForm* f = c.mainForm;
    if (!f || !f->Pic_sortDetail.Visible()) return;
    SetRefreshState(c, "0");
    f->ImgRefresh.setVisible(true);
    // A cleared request time lets the next opening of the panel ask for the ranking.
    c.st.match.SortReqTime = 0;
    ClearSortPanel(c, *f);
    f->LblSortTime.setCaption(e.StratTime);
    f->LblSortTime.setVisible(true);
    f->LblSortTime.ZOrder(0);
    f->Pic_sortDetail.setVisible(false);
}

void HideSortTimeLeft(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || !f->Pic_sortDetail.Visible()) return;
    if (Label* l = SortInfoLabel(*f, 3); l && l->Visible()) l->setVisible(false);
}

void MatchTicker(Client& c, const QString& text, uint32_t color) {
    MainForm* f = c.mainForm;
    if (!f || !f->moveWord1) return;
    // A colour of 0 uses the ticker's Add without a colour.
    if (color > 0) f->moveWord1->Add(text, color);
    else f->moveWord1->Add(text);
}

}  // namespace lanyu
