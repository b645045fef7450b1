// Showing and hiding the Score window and the records window for the main
// window's buttons, hot keys and the award steps.
#include "client/client.h"
#include "dispatch/dispatch.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"
#include "mainwindow/main_form.h"

namespace lanyu {

namespace {

// Centred over an area of the screen (twips), then shown in front.
void showOver(Form& f, double left, double top, double width, double height) {
    f.Move(left + (width - f.Width()) / 2, top + (height - f.Height()) / 2);
    f.show();
    f.QWidget::raise();
}

}  // namespace

bool ScoreWindowShown(Client& c) { return ScoreWindowLoaded(c) && ScoreWindow(c).isVisible(); }

void HideScoreWindow(Client& c) {
    if (ScoreWindowLoaded(c)) ScoreWindow(c).hide();
}

void ShowScoreWindowOver(Client& c, double left, double top, double width, double height) {
    showOver(ScoreWindow(c), left, top, width, height);
}

void HideRecordAndScoreWindows(Client& c) {
    HideHeroWindow(c);
    HideScoreWindow(c);
}

bool HeroWindowShown(Client& c) { return RecordsWindowLoaded(c) && RecordsWindow(c).isVisible(); }

void HideHeroWindow(Client& c) {
    if (RecordsWindowLoaded(c)) RecordsWindow(c).hide();
}

void ShowHeroWindowOver(Client& c, double left, double top, double width, double height) {
    showOver(RecordsWindow(c), left, top, width, height);
}

void ShowScoreSheet(Client& c, bool centreOnTable) {
    ScoreForm& f = ScoreWindow(c);
    if (centreOnTable && c.mainForm) {
        const MainForm& m = *c.mainForm;
        showOver(f, m.Pic1.Left() + m.Left(), m.Pic1.Top() + m.Top(), m.Pic1.Width(), m.Pic1.Height());
        return;
    }
    f.show();
    f.QWidget::raise();
}

}  // namespace lanyu
