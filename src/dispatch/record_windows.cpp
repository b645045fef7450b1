// What the seating, the hand's first win, the table clearing and the return
// to idle do to the Score and records windows.
#include "dispatch/dispatch.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// An index outside 0..19 falls back to face 0; the stored id is converted with toInt to a picture
// resource.
int FacePicture(Client& c, int faceIndex) {
    if (faceIndex < 0 || faceIndex > 19) faceIndex = 0;
    return c.st.net.FacePicIds(faceIndex).toInt();
}

}  // namespace

// RecordsWindow creates the window when it is missing, so seating a side can load it.
void ShowSeatInRecordWindows(Client& c, int side, const QString& name, int faceIndex) {
    HeroForm& hero = RecordsWindow(c);
    hero.ID(side).setCaption(name);
    LoadResGif(c, FacePicture(c, faceIndex), "GIF", hero.Tou(side));
}

void ShowSeatInScoreWindow(Client& c, int side, const QString& name, int faceIndex) {
    ScoreForm& score = ScoreWindow(c);
    score.ID(side).setCaption(name);
    LoadResGif(c, FacePicture(c, faceIndex), "GIF", score.Tou(side));
}

void MarkWinnerOnScoreWindow(Client& c, int side) {
    // In BBGGRR order, kWinner is pure red and kOthers is pure green.
    constexpr uint32_t kOthers = 0x00FF00, kWinner = 0x0000FF;  // &HBBGGRR
    ScoreForm& score = ScoreWindow(c);
    for (int i = 0; i <= 3; ++i) score.ID(i).ForeColor = ColorFromBgr(i == side ? kWinner : kOthers);
    for (int i = 0; i <= 3; ++i) score.ID(i).Refresh();
}

void SetScoreFaceTag(Client& c, int side, int faceIndex) {
    ScoreWindow(c).Tou(side).Tag = QString::number(faceIndex);
}

void ShowRecordAndScoreWindows(Client& c) {
    HeroForm& hero = RecordsWindow(c);
    hero.show();
    hero.QWidget::raise();
    ScoreForm& score = ScoreWindow(c);
    score.show();
    score.QWidget::raise();
}

// Each window is cleared only if it is already loaded, because RecordsWindow would otherwise build
// the records window just to empty it; the Score window clears eight State lists.
void ClearRecordWindows(Client& c) {
    if (RecordsWindowLoaded(c)) {
        HeroForm& hero = RecordsWindow(c);
        hero.Num.Clear();
        for (int i = 0; i <= 3; ++i) {
            hero.Grade(i).Clear();
            hero.ID(i).setCaption(QString());
            hero.sumScore(i).setCaption(QString());
            hero.Tou(i).clearPicture();
        }
        hero.hide();
    }
    if (ScoreWindowLoaded(c)) {
        ScoreForm& score = ScoreWindow(c);
        for (int i = 0; i <= 7; ++i) score.State(i).Clear();
        for (int i = 0; i <= 3; ++i) {
            score.ID(i).setCaption(QString());
            score.Tou(i).clearPicture();
        }
        score.hide();
    }
}

// Dropping the pointers lets RecordsWindow build a fresh records window on its next call.
void UnloadRecordWindows(Client& c) {
    c.st.dispatch.ScoreWin.reset();
    c.st.dispatch.HeroWin.reset();
}

}  // namespace lanyu
