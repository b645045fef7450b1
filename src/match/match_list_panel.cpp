// The match list on the left of the match panel: five rows a page, the
// result box over a finished round, the page buttons, the close buttons and
// the opener arrow beside the match button.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "match/match.h"
#include "match/match_list_panel.h"
#include "match/ranking.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

const QString& gameName() {
    static const QString name = QString::fromUtf8("澜屿麻将");
    return name;
}

// Empties the list side and the detail side.
void resetPanel(Client& c, MainForm& f) {
    // Leaves the list's page buttons hidden and disabled with their normal pictures;
    // InitCurMatchShow shows them again only when there is more than one page.
    for (Image* b : {&f.ImgUppage(0), &f.ImgDownpage(0)}) b->setVisible(false);
    f.LblshowPage(0).setVisible(false);
    f.LblshowPage(0).setCaption("1/1");
    f.ImgUppage(0).setEnabled(false);
    f.ImgDownpage(0).setEnabled(false);
    f.ImgUppage(0).Tag = "0";
    f.ImgDownpage(0).Tag = "0";
    LoadResGif(c, 537, "GIF", f.ImgUppage(0));
    LoadResGif(c, 540, "GIF", f.ImgDownpage(0));
    f.LMatchShow->setVisible(false);
    f.LblInfoLMatch.forEach([](Label& l) {
        l.setCaption(QString());
        l.setVisible(false);
    });
    for (int i = 0; i <= 4; ++i) {
        f.LblMathName(i).Tag.clear();
        for (Label* l : {&f.LblMathName(i), &f.LblMathStart(i), &f.LblMathLeft(i), &f.LblMathNum(i)})
            l->setCaption(QString());
        f.LblMathStart(i).Tag.clear();
        LoadResGif(c, 522, "GIF", f.ImgMatch(i));
        f.ImgMatch(i).Tag = "0";
        f.ImgMatch(i).setVisible(false);
    }
    f.ImgShowSign.setVisible(false);
    f.ImgSign.setVisible(false);
    f.LblShowName.setCaption(QString());
    for (int k = 0; k <= 3; ++k) f.LblShowInfo(k).setCaption(QString());
    f.LblPrizeInfo.forEach([](Label& l) { l.setCaption(QString()); });
    f.LblNote.setCaption(QString());
    f.LblShowLeftTime.setCaption(QString());
    f.LblShowLeftTime.setVisible(false);
}

// Fills row i from display entry k. The name Tag carries the match id and the start Tag carries k,
// which MatchListPage reads back from row 0. The countdown and the sign-up count appear only while
// RowState is at least 1 and RunState is 0 or 1; otherwise both lines are empty.
void fillCurrentRow(Client& c, MainForm& f, int i, int k) {
    const MatchEntry& e = c.st.match.CurMatchShow(k);
    const MatchInfo& info = c.st.match.AllMatch(e.InfoIdx);
    f.LblMathName(i).Tag = QString::number(info.MId);
    f.LblMathName(i).setCaption(gameName() + info.MName);
    f.LblMathStart(i).setCaption(QString::fromUtf8("今天") + e.StratTime);
    f.LblMathStart(i).Tag = QString::number(k);
    QString left, num;
    if (e.RowState >= 1 && (e.RunState == 0 || e.RunState == 1)) {
        left = QString::fromUtf8(e.RunState == 0 ? "距离开赛时间：" : "距离结束时间：") + TimeNumToStr(e.RowState, false);
        num = QString::number(e.CSignNum) + QString::fromUtf8("人已报名");
    }
    f.LblMathLeft(i).setCaption(left);
    f.LblMathNum(i).setCaption(num);
    for (Label* l : {&f.LblMathName(i), &f.LblMathStart(i), &f.LblMathLeft(i), &f.LblMathNum(i)}) {
        l->setVisible(true);
        l->ZOrder(0);
    }
}

// Covers row i with the result box. When EndStratTime differs from LStratTime, LStratTime is shown
// and both the place and the reward read "未参赛" (did not take part); otherwise they show the
// player's place and its prize.
void fillLastRoundRow(Client& c, MainForm& f, int i, int k) {
    const MatchEntry& e = c.st.match.CurMatchShow(k);
    const MatchInfo& info = c.st.match.AllMatch(e.InfoIdx);
    PictureBox& box = *f.LMatchShow;
    box.Move(f.ImgMatch(i).Left(), f.ImgMatch(i).Top());
    auto& l = f.LblInfoLMatch;
    l(0).Tag = QString::number(info.MId);
    l(0).setCaption(gameName() + info.MName);
    l(1).setCaption(QString::fromUtf8("今天") + e.EndStratTime);
    l(1).Tag = QString::number(k);
    l(2).setCaption(QString::fromUtf8("已结束"));
    if (e.EndStratTime != e.LStratTime) {
        l(1).setCaption(QString::fromUtf8("今天") + e.LStratTime);
        l(3).setCaption(QString::fromUtf8("未参赛"));
        l(4).setCaption(QString::fromUtf8("未参赛"));
    } else {
        l(3).setCaption(QString::fromUtf8("第") + QString::number(e.MyPlace) + QString::fromUtf8("名"));
        l(4).setCaption(PlaceReward(e.EndPrize, e.MyPlace));
    }
    l(5).setCaption(e.LChampName);
    l(6).setCaption(e.LChampPrize);
    for (int j = 0; j <= 6; ++j) {
        l(j).setVisible(true);
        l(j).ZOrder(0);
    }
    box.setVisible(true);
    box.ZOrder(0);
}

}  // namespace

// A place with no prize reads "无" (none).
QString PlaceReward(const PrizeTable& prizes, int place) {
    return PlacePrize(prizes, place, QString::fromUtf8("无"));
}

// Returns false, showing nothing, when there are no matches or no main window with its match
// button; otherwise it fills the rows of the page requested. page is updated in place to the page
// actually shown.
bool InitCurMatchShow(Client& c, int16_t& page) {
    MatchState& m = c.st.match;
    MainForm* fp = c.mainForm;
    if (m.CurMatchNum == 0 || !fp || !fp->ImgShowMatch) return false;
    MainForm& f = *fp;
    // A list that comes before any configuration was laid out: the panel's
    // rows are made first.
    if (f.ImgMatch.Count() == 1) initMatchUI(c);

    // Every entry still without its configuration gets it, whichever place
    // it has in the list. One the configuration does not name is marked so
    // and left out of the list; it is looked up again on the next pass.
    bool configured = false;
    for (int i = 1; i <= m.CurMatchNum; ++i) {
        if (m.CurMatch(i).InfoIdx > 0) continue;
        const int16_t idx = FindMatchInfo(c, m.CurMatch(i).CId);
        MatchEntry& e = m.CurMatch(i);
        if (idx < 1) {
            // configured is set on an entry's first failed lookup, while InfoIdx is still 0, but
            // not on later ones, so a repeated failure alone does not rerun splitMatchInfo.
            configured = configured || e.InfoIdx == 0;
            e.InfoIdx = kNotConfigured;
            continue;
        }
        e.InfoIdx = idx;
        configured = true;
        f.ImgShowMatch->setICaption(gameName());
        f.ImgShowMatch->refresh();
        f.ImgMatchListName->setICaption(m.AllMatch(idx).MName);
        f.ImgMatchListName->refresh();
        // The entry's prize rows are sized to the prize table's row count; GetMatchPrizeText is
        // asked for the texts.
        e.EndPrize.rows.assign(static_cast<size_t>(m.AllMatch(idx).MPrizeTab.rowCount()), {});
        GetMatchPrizeText(c, e.CId, 0, QString());
    }
    if (configured) splitMatchInfo(c);

    resetPanel(c, f);
    if (m.CurMatchShowNum == 0) {
        f.Pic_matchDetail.Tag.clear();
        return false;
    }
    // Steps back until the first entry of the page exists: with 7 entries and page 3, first is 11,
    // so page becomes 2 with first 6; page 1 always stops.
    if (page < 1) page = 1;
    int first = 0;
    for (;;) {
        first = (page - 1) * kMatchRowsPerPage + 1;
        if (first <= m.CurMatchShowNum) break;
        if (page < 2) {
            page = 1;
            first = 1;
            break;
        }
        --page;
    }
    f.Pic_matchDetail.Tag = QString::number(page);

    // The loop ends once k reaches the last entry, so a last page holding entries 6 and 7 fills
    // rows 0 and 1 and leaves the others as resetPanel hid them.
    for (int i = 0; i <= 4; ++i) {
        const int k = first + i;
        f.ImgMatch(i).setVisible(true);
        if (m.CurMatchShow(k).CLastFlg)
            fillLastRoundRow(c, f, i, k);
        else
            fillCurrentRow(c, f, i, k);
        if (k >= m.CurMatchShowNum) break;
    }

    // Ceiling division: 7 entries at five a page give 1 + 1 = 2 pages.
    const int pages = m.CurMatchShowNum / kMatchRowsPerPage + (m.CurMatchShowNum % kMatchRowsPerPage != 0 ? 1 : 0);
    f.LblshowPage(0).Tag = QString::number(pages);
    const bool paged = pages > 1;
    for (Image* b : {&f.ImgUppage(0), &f.ImgDownpage(0)}) {
        b->setVisible(paged);
        b->setEnabled(paged);
    }
    if (paged) {
        f.ImgUppage(0).Tag = "0";
        f.ImgDownpage(0).Tag = "0";
        LoadResGif(c, 535, "GIF", f.ImgUppage(0));
        LoadResGif(c, 538, "GIF", f.ImgDownpage(0));
    }
    f.LblshowPage(0).setVisible(paged);
    f.LblshowPage(0).setCaption(QString::number(page) + "/" + QString::number(pages));
    return true;
}

// Tag 1 means the hover picture is already on the row, so repeated moves do not reload it.
void ImgMatch_MouseMove(Client& c, int index) {
    Image& row = c.mainForm->ImgMatch(index);
    if (LeadingNumber(row.Tag) == 1) return;
    row.Tag = "1";
    LoadResGif(c, 523, "GIF", row);
}

// Toggles the match button: a shown button is hidden and the opener slides to the left edge; a
// hidden one returns to the left edge and the opener goes 94 pixels to its right.
void ImgOpenMatchBtn_MouseUp(Client& c) {
    MainForm& f = *c.mainForm;
    inode_pic& show = *f.ImgShowMatch;
    const double left = 3 * c.st.shared.XScale;
    f.ImgOpenMatchBtn.Tag = "0";
    if (!show.isHidden()) {
        LoadResGif(c, 562, "GIF", f.ImgOpenMatchBtn);
        show.setVisible(false);
        f.ImgOpenMatchBtn.Move(left, f.ImgOpenMatchBtn.Top());
    } else {
        LoadResGif(c, 564, "GIF", f.ImgOpenMatchBtn);
        show.Move(left, show.Top());
        f.ImgOpenMatchBtn.Move(show.Left() + 94, f.ImgOpenMatchBtn.Top());
        show.setVisible(true);
    }
}

void ImgOpenMatchBtn_MouseMove(Client& c) {
    MainForm& f = *c.mainForm;
    if (f.ImgOpenMatchBtn.Tag == "1") return;
    f.ImgOpenMatchBtn.Tag = "1";
    // The hover picture depends on whether the match list is currently shown.
    LoadResGif(c, MatchListShown(c) ? 565 : 563, "GIF", f.ImgOpenMatchBtn);
}

void ImgCloseList_Click(Client& c, int index) {
    MainForm& f = *c.mainForm;
    if (index == 0) f.Pic_sortDetail.setVisible(false);
    if (index == 1) f.Pic_matchDetail.setVisible(false);
}

void ImgCloseList_MouseMove(Client& c, int index) {
    Image& b = c.mainForm->ImgCloseList(index);
    if (b.Tag == "1") return;
    b.Tag = "1";
    LoadResGif(c, 515, "GIF", b);
}

void MatchListPage(Client& c, bool next) {
    MainForm& f = *c.mainForm;
    const int page = static_cast<int>(LeadingNumber(f.Pic_matchDetail.Tag));
    const int pages = static_cast<int>(LeadingNumber(f.LblshowPage(0).Tag));
    // Paging past either end does nothing, using the page and the page count stored in the two
    // Tags.
    if (next ? page >= pages : page <= 1) return;
    int16_t wanted = static_cast<int16_t>(next ? page + 1 : page - 1);
    InitCurMatchShow(c, wanted);
    // After repaging, the detail shows the entry whose index is in row 0's start Tag, the first
    // entry of the new page.
    ShowMatchDetail(c, static_cast<int16_t>(LeadingNumber(f.LblMathStart(0).Tag)));
}

void PageButton_MouseMove(Client& c, bool next, int index) {
    MainForm& f = *c.mainForm;
    Image& b = next ? f.ImgDownpage(index) : f.ImgUppage(index);
    if (b.Tag == "1") return;
    b.Tag = "1";
    // For index 0 this gives 536 or 539, for index 1 530 or 533: each one below the normal
    // pictures resetStage loads.
    LoadResGif(c, (1 - index) * 6 + (next ? 533 : 530), "GIF", b);
}

}  // namespace lanyu
