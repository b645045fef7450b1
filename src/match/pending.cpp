// Least definitions of match procedures still being built; each goes when the
// real one lands.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_commands.h"

namespace lanyu {

// The seat panels show coins and level at an ordinary table, match score and
// rank in a match. Will also place the prize, match-information, score, rank,
// cash, level and match-time controls of the match layout.
void ShowMainFormByMatchType(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    const bool match = c.st.shared.G_MatchType > 1;
    for (int i = 0; i <= 3; ++i) {
        for (ControlArray<Label>* a : {&f->lbl_score, &f->lbl_sort})
            if (a->exists(i)) (*a)(i).setVisible(match);
        for (ControlArray<Label>* a : {&f->Cash, &f->Level})
            if (a->exists(i)) (*a)(i).setVisible(!match);
    }
    if (!match) {
        f->lbl_matchtime.setCaption(QString());
        f->lbl_matchtime.setVisible(false);
    }
}

// Will handle the match commands of the match list, the rounds, the ranking,
// the clock, the notices and the prizes.
void OnSignUpAnswer(Client&, const Frame&) {}
void OnSignUpRemoved(Client&, const Frame&) {}

}  // namespace lanyu
