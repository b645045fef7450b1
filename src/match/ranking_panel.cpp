// The ranking panel's controls as the place, score and ranking commands
// change them, and the drawing of a ranking page onto the panel.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/ranking.h"

namespace lanyu {

bool DrawSortList(Client& c, PictureBox& pic, const std::vector<SortRow>& list, QString& curPage,
                  QString& pageCount, QString& pageLabel, int16_t& firstRow) {
    MatchState& m = c.st.match;
    if (pic.Picture().isNull() || pic.Picture().cacheKey() != m.SortDrawnKey) m.SortBack = pic.Picture();
    const long long upper = static_cast<long long>(list.size()) - 1;
    const SortPage page = SortPageOf(upper, firstRow);
    QImage drawn;
    if (!page.drawn) {
        drawn = m.SortBack;
    } else {
        firstRow = page.firstRow;
        curPage = page.curPage;
        pageCount = page.pageCount;
        pageLabel = page.pageLabel;
        drawn = DrawSortPage(m.SortBack, QSize(std::max(1, pic.width()), std::max(1, pic.height())), list,
                             firstRow, m);
    }
    pic.setPicture(drawn);
    m.SortDrawnKey = pic.Picture().cacheKey();
    pic.QWidget::update();
    return page.multiple;
}

// Until the panel's labels are laid out, the commands change only the tables.
void SetSortMatch(Client&, int32_t) {}
void ShowSortButton(Client&) {}
bool SortButtonVisible(Client&) { return false; }
void HideSortButtonAndPanel(Client& c) {
    if (MainForm* f = c.mainForm)
        if (f->Pic_sortDetail.Visible()) f->Pic_sortDetail.setVisible(false);
}
void RoundStartedUnderPanel(Client&, const MatchEntry&) {}
void HideSortTimeLeft(Client&) {}
void HideRefreshButton(Client& c) {
    if (MainForm* f = c.mainForm) {
        f->ImgRefresh.setVisible(false);
        f->ImgRefresh.setEnabled(false);
    }
}
void ShowSortInfo(Client&, const MatchEntry&) {}
void FillEmptyPrizeLine(Client&) {}
void RankingRowsArrived(Client&, const MatchEntry&, int) {}
void ShowSortPaging(Client&, bool, const QString&, const QString&, const QString&) {}

}  // namespace lanyu
