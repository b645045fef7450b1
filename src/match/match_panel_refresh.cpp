// What the match commands do to the match buttons and to the open match
// panel: the list rebuilt on its page and the right detail shown again.
#include "client/client.h"
#include "controls/image_button.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_panels.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// A tag whose leading number falls outside the int16 range gives 0, which the callers treat as
// page 0 or no row.
int16_t TagNumber(const QString& tag) {
    const double v = LeadingNumber(tag);
    return v >= -32768 && v <= 32767 ? static_cast<int16_t>(v) : 0;
}

// The panel is open and lists something.
bool PanelOpen(Client& c) {
    MainForm* f = c.mainForm;
    return f && f->Pic_matchDetail.Visible() && c.st.match.CurMatchShowNum > 0;
}

// The first row label's Tag carries the list row of the page's first entry; 0 when that label does
// not exist.
int16_t FirstRowOfPage(MainForm& f) { return f.LblMathStart.exists(0) ? TagNumber(f.LblMathStart(0).Tag) : 0; }

void RebuildPage(Client& c, MainForm& f) {
    // The panel's own Tag carries the current page number.
    int16_t page = TagNumber(f.Pic_matchDetail.Tag);
    InitCurMatchShow(c, page);
}

}  // namespace

void ShowMatchButtons(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->ImgShowMatch) {
        f->ImgShowMatch->setVisible(true);
        f->ImgShowMatch->setEnabled(true);
        f->ImgShowMatch->raise();
    }
    Image& opener = f->ImgOpenMatchBtn;
    opener.Tag = "0";
    opener.setVisible(true);
    opener.setEnabled(true);
    opener.ZOrder(0);
    LoadResGif(c, 564, "GIF", opener);
}

// The detail's title and start are read before the rebuild and searched for afterwards, skipping
// finished-round rows. The first row that matches ends the search: it is shown again only when its
// id is matchId, and otherwise the detail is left unchanged. The first row of the page is shown
// only when no row matches or no detail was showing.
void RefreshPanelKeepingDetail(Client& c, int32_t matchId) {
    if (!PanelOpen(c)) return;
    MainForm& f = *c.mainForm;
    MatchState& m = c.st.match;
    const QString name = f.LblShowName.Caption();
    const QString start = f.LblShowInfo.exists(0) ? f.LblShowInfo(0).Caption() : QString();
    RebuildPage(c, f);
    // A positive LblShowName Tag marks a shown detail.
    if (TagNumber(f.LblShowName.Tag) > 0 && !name.isEmpty() && !start.isEmpty()) {
        for (int k = 1; k <= m.CurMatchShowNum; ++k) {
            const MatchEntry& row = m.CurMatchShow(k);
            const QString title = row.InfoIdx >= 1 && row.InfoIdx <= m.AllMatch.ubound()
                                      ? QStringLiteral("澜屿麻将") + m.AllMatch(row.InfoIdx).MName
                                      : QString();
            if (title != name || row.StratTime != start || row.CLastFlg) continue;
            if (row.CId == matchId) ShowMatchDetail(c, k);
            return;
        }
    }
    ShowMatchDetail(c, FirstRowOfPage(f));
}

void RefreshPanelFirstDetail(Client& c, bool tagBefore) {
    if (!PanelOpen(c)) return;
    MainForm& f = *c.mainForm;
    int16_t row = FirstRowOfPage(f);
    RebuildPage(c, f);
    if (!tagBefore) row = FirstRowOfPage(f);
    // With tagBefore false, the row read after the rebuild is shown even when it is 0.
    if (row > 0 || !tagBefore) ShowMatchDetail(c, row);
}

void ShowFirstRowDetail(Client& c) {
    if (!PanelOpen(c)) return;
    ShowMatchDetail(c, FirstRowOfPage(*c.mainForm));
}

}  // namespace lanyu
