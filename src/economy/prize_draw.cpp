// The prize draw (the won amount rolls in over the prize banner, settles and
// stays five seconds) and the prize pool (a new amount rolls into the twelve
// pool labels place by place from the right); both are stepped by the pump
// and paced by the clock. Also the request and the notices of command 95.
#include <QRandomGenerator>
#include <QStringList>

#include "client/client.h"
#include "dispatch/dispatch.h"
#include "economy/award_controls.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

// Eleven APNG_prizenum places, indices 0..10; the draw fills them leftward from index 10.
constexpr int kPrizePlaces = 11;
constexpr int kPoolPlaces = 12;

// A missing field calls fault with its index instead of giving an empty text.
QString Field(const QStringList& fields, int i) {
    if (i >= fields.size()) fault("draw result without field " + std::to_string(i));
    return fields.at(i);
}

// A minus sign or a decimal point shows as the 0 frame.
int DigitOf(QChar ch) { return ch.isDigit() ? ch.digitValue() : 0; }

// Clamps v to what fits in places characters. For 11 places, top = 99999999999 and bottom =
// -(9999999999.9 - 0.9) = -9999999999, eleven characters with its sign; a longer text from a
// fraction is cut on the right.
QString ClampedText(double v, int places) {
    double top = 1;
    for (int i = 0; i < places; ++i) top *= 10;
    top -= 1;
    const double bottom = -(top / 10.0 - 0.9);  // a minus sign takes a place
    if (v > top) v = top;
    if (v < bottom) v = bottom;
    QString s = NumberText(v);
    if (s.size() > places) s = s.left(places);  // a long fraction
    return s;
}

APNG* Place(Client& c, int k) {
    MainForm* f = c.mainForm;
    if (!f || k < 0 || k >= static_cast<int>(f->APNG_prizenum.size())) return nullptr;
    return f->APNG_prizenum[static_cast<size_t>(k)].get();
}

}  // namespace

QString PrizeText(double won) { return ClampedText(won, kPrizePlaces); }
QString PoolText(double pool) { return ClampedText(pool, kPoolPlaces); }

bool PrizeBannerHidden(Client& c) {
    MainForm* f = c.mainForm;
    return !f || !f->APNG_prize || f->APNG_prize->isHidden();
}

// Starts the banner only when it is hidden, so repeated calls from state 0 do not restart its
// animation.
void ShowPrizeBannerAtOnce(Client& c) {
    if (!PrizeBannerHidden(c)) return;
    MainForm* f = c.mainForm;
    if (!f || !f->APNG_prize) return;
    f->APNG_prize->setVisible(true);
    f->APNG_prize->raise();
    f->APNG_prize->Start(-1, 200);
}

// State 0 and time 0 make the next PrizeNumAniStep begin the roll from the start.
void StartPrizeDraw(Client& c) {
    auto& b = c.st.economy.bets;
    b.RefreshMyPrizeTime = 0;
    b.ReMyPrizeWeiState = 0;
    c.st.economy.AwardAniOn = 1;
    MainForm* f = c.mainForm;
    if (!f || !f->APNG_prize) return;
    f->APNG_prize->setVisible(true);
    f->APNG_prize->raise();
    f->APNG_prize->Start(-1, 200);
}

void ClearPrizeDisplay(Client& c) {
    if (MainForm* f = c.mainForm) {
        for (auto& a : f->APNG_prizenum) {
            a->Pause();
            if (!a->isHidden()) a->setVisible(false);
        }
        if (f->APNG_prize) {
            f->APNG_prize->Pause();
            f->APNG_prize->setVisible(false);
        }
    }
    c.st.economy.AwardAniOn = 0;
}

void WritePrizeAmount(Client& c) {
    const QString s = PrizeText(c.st.economy.bets.PrizeWon);
    MainForm* f = c.mainForm;
    if (!f) return;
    for (auto& a : f->APNG_prizenum) {
        a->Pause();
        if (!a->isHidden()) a->setVisible(false);
    }
    // Digits are right-aligned: the last character goes to the last place, so "12345" over 11
    // places fills places 6..10.
    const int u = static_cast<int>(f->APNG_prizenum.size()) - 1;
    for (int i = 0; i < s.size(); ++i) {
        APNG* a = Place(c, u - i);
        if (!a) break;
        a->Pause(DigitOf(s.at(s.size() - 1 - i)));
        a->setVisible(true);
        a->raise();
    }
}

void ShowWaitingScoreSheet(Client& c, bool centreOnTable) {
    ShowScoreSheet(c, centreOnTable);
    c.st.economy.JadeFinishAniOn = false;
}

// Each call moves at most one state. State 0 shows frames running at 100 ms; after 1 s they run at
// 50 ms (state 5); 2 s later (state 10) each place stops on its real digit; 5 s after that (state
// 11) everything is cleared, so a draw lasts about 8 s.
void PrizeNumAniStep(Client& c) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    if (!b.PrizeAniRunning) {
        e.AwardAniOn = 0;
        return;
    }
    const QString s = PrizeText(b.PrizeWon);
    const int L = static_cast<int>(s.size());
    const int64_t now = c.clock().now();
    switch (b.ReMyPrizeWeiState) {
    case 0:
        ShowPrizeBannerAtOnce(c);
        for (int i = 0; i < L; ++i) {
            APNG* a = Place(c, 10 - i);
            if (!a) continue;
            if (a->isHidden()) {
                // bounded(9) gives 0..8, so a place newly shown starts on a random frame.
                a->Pause(static_cast<int>(QRandomGenerator::global()->bounded(9)));
                a->setVisible(true);
                a->raise();
            }
            a->Start(-1, 100);
        }
        b.ReMyPrizeWeiState = 1;
        b.RefreshMyPrizeTime = now;
        break;
    case 1:
        if (now - b.RefreshMyPrizeTime > 1000) {
            for (int i = 0; i < L; ++i)
                if (APNG* a = Place(c, 10 - i)) a->Start(-1, 50);
            b.ReMyPrizeWeiState = 5;
            b.RefreshMyPrizeTime = now;
        }
        break;
    case 5:
        if (now - b.RefreshMyPrizeTime > 2000) {
            b.ReMyPrizeWeiState = 10;
            b.RefreshMyPrizeTime = now;
        }
        break;
    case 10:
        for (int i = 0; i < L; ++i)
            if (APNG* a = Place(c, 10 - i)) a->Pause(DigitOf(s.at(L - 1 - i)));
        b.RefreshMyPrizeTime = now;
        b.ReMyPrizeWeiState = 11;
        break;
    case 11:
        if (now - b.RefreshMyPrizeTime > 5000) {
            ClearPrizeDisplay(c);
            b.PrizeAniRunning = false;
            // When the jade finish is still on, the score sheet comes up now that the draw is
            // done.
            if (e.JadeFinishAniOn) ShowWaitingScoreSheet(c, true);
        }
        break;
    default:
        break;
    }
}

// Without an animation, the whole amount goes straight into the labels, right-aligned at label 11.
// With one, RePoolWei counts the places already settled from the right and RePoolWeiState is the
// digit 0..9 shown in the unsettled ones; at state 10 the next place takes its real digit. States
// 0..4 wait over 200 ms and states 5..9 over 100 ms, so each place takes about 1.5 s.
void RefreshPrizePool(Client& c) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    MainForm* f = c.mainForm;
    const QString s = PoolText(b.PoolValue);
    const int L = static_cast<int>(s.size());
    auto label = [f](int i) -> Label* { return f && f->Lb_prize.exists(i) ? &f->Lb_prize(i) : nullptr; };
    auto put = [&](int i, const QString& text) {
        if (Label* l = label(i)) {
            l->setCaption(text);
            l->setVisible(true);
            l->Refresh();
        }
    };

    if (e.PrizeAniOn == 0) {
        for (int i = 0; i <= 11; ++i)
            if (Label* l = label(i)) {
                l->setCaption("");
                l->setVisible(false);
            }
        for (int i = 0; i < L; ++i) put(11 - i, s.at(L - 1 - i));
        return;
    }
    // On the first place only labels 0..9 are emptied; labels 10 and 11 keep their text.
    if (b.RePoolWei == 0)
        for (int i = 0; i <= 9; ++i)
            if (Label* l = label(i)) {
                l->setCaption("");
                l->setVisible(false);
            }
    // Ends when every character is settled: with L = 5 it stops once RePoolWei reaches 5.
    if (L <= b.RePoolWei) {
        e.PrizeAniOn = 0;
        return;
    }
    if (b.RePoolWeiState >= 10) {
        put(11 - b.RePoolWei, s.at(L - 1 - b.RePoolWei));
        b.RePoolWei += 1;
        b.RePoolWeiState = 0;
        return;
    }
    const int64_t now = c.clock().now();
    const int64_t waited = now - b.RefreshPoolTime;
    if ((b.RePoolWeiState < 5 && waited > 200) || (b.RePoolWeiState >= 5 && waited > 100)) {
        for (int j = b.RePoolWei; j < L; ++j) put(11 - j, QString::number(b.RePoolWeiState));
        b.RePoolWeiState += 1;
        b.RefreshPoolTime = now;
    }
}

// Rolls only when there was a positive amount and the new one differs; a first notice or a repeat
// writes the amount at once. RefreshPoolTime 0 lets the first roll step go without waiting.
void PrizePoolNotice(Client& c, double amount) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    if (b.PoolValue > 0 && b.PoolValue != amount) {
        b.PoolValue = amount;
        b.RefreshPoolTime = 0;
        b.RePoolWei = 0;
        b.RePoolWeiState = 0;
        e.PrizeAniOn = 1;
    } else {
        e.PrizeAniOn = 0;
        b.PoolValue = amount;
        RefreshPrizePool(c);
    }
}

void DrawResultNotice(Client& c, const QString& text) {
    auto& b = c.st.economy.bets;
    const QStringList fields = text.split(';');
    const double won = NumberFromText(Field(fields, 1));
    // Wins under 1000 count as nothing: "x;800;y;5" gives PrizeWon 0 but still shows the jade
    // finish for 5.
    b.PrizeWon = won < 1000 ? 0 : won;
    b.JadeAmountText = Field(fields, 3);
    if (NumberFromText(b.JadeAmountText) > 0) ShowJadeFinish(c);
    if (b.PrizeWon > 0) b.PrizeAniRunning = true;
}

void Send95(Client& c) {
    // Match types above 1 send nothing; the frame is all zero except byte 3, the command.
    if (c.st.shared.G_MatchType > 1) return;
    Frame f{};
    f[3] = 95;
    SendMatchMsg(c, f);
}

}  // namespace lanyu
