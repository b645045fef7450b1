// The awards after a hand: the jade award (five seconds), then the prize
// draw, then the score sheet; or, after a press of the start/continue
// button, the same steps settled 2000 ms apart and the ready record last.
// Every step is polled by the pump and compares clock readings; nothing waits.
#include "client/client.h"
#include "economy/award_controls.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

int DigitOf(QChar ch) { return ch.isDigit() ? ch.digitValue() : 0; }

int JadeUpper(MainForm* f) { return f ? static_cast<int>(f->APNG_JadeNum.size()) - 1 : -1; }

APNG& JadeDigit(MainForm& f, int i) { return *at(f.APNG_JadeNum, i); }

// Right-aligned: the last character lands in the highest control.
void WriteJadeAmount(MainForm& f, const QString& s) {
    const int u = JadeUpper(&f);
    for (int i = 0; i < s.size() && u - i >= 0; ++i) {
        APNG& a = JadeDigit(f, u - i);
        a.Pause(DigitOf(s.at(s.size() - 1 - i)));
        a.setVisible(true);
        a.raise();
    }
}

// The amount frame's gap (picture 705, x 130 to 280) holds eight 22-pixel
// digits at the 16-pixel step of a long amount, x 140 to 274. A longer amount
// keeps that span with narrower digits, so that every digit of it shows.
constexpr int kJadeDigitPlaces = 8;
constexpr double kJadeDigitW = 22, kJadeDigitH = 29, kLongStep = 16;

// The share of a digit's full size at which an amount of n characters is drawn.
double JadeDigitScale(int n) {
    if (n <= kJadeDigitPlaces) return 1.0;
    return ((kJadeDigitPlaces - 1) * kLongStep + kJadeDigitW) / ((n - 1) * kLongStep + kJadeDigitW);
}

void PauseAndHideJadeDigits(MainForm& f, int upTo) {
    for (int i = 0; i <= upTo && i <= JadeUpper(&f); ++i) {
        JadeDigit(f, i).Pause();
        JadeDigit(f, i).setVisible(false);
    }
}

double JadeDigitLeft(Client& c, double K, int n, int i) {
    const float xs = c.st.shared.XScale;
    switch (n) {
    case 1: return K + 190 * xs;
    case 2: return K + (180 + 20 * i) * xs;
    case 3: return K + (170 + 20 * i) * xs;
    case 4: return K + (160 + 20 * i) * xs;
    default: return K + (140 + kLongStep * JadeDigitScale(n) * i) * xs;
    }
}

void SendReadyRecord(Client& c) {
    CmdRec r;
    r.cmd = 16;
    r.kind = 0;
    r.seat = c.st.shared.custom(0).seat;
    r.extra = 0;
    r.value(3) = 1;
    SendCmd(c, r);
}

}  // namespace

void CloseJadeAward(Client& c) {
    if (MainForm* f = c.mainForm) {
        for (APNG* a : {f->APNG_Jadefinish.get(), f->APNG_JadeKuang.get()}) {
            a->Pause();
            a->setVisible(false);
        }
        PauseAndHideJadeDigits(*f, JadeUpper(f));
    }
    c.st.economy.JadeAniStep = 0;
    HideJadeTask(c);
}

void ShowJadeFinish(Client& c) {
    auto& b = c.st.economy.bets;
    if (MainForm* f = c.mainForm) {
        const float xs = c.st.shared.XScale, ys = c.st.shared.YScale;
        APNG& jade = *f->APNG_Jadefinish;
        APNG& frame = *f->APNG_JadeKuang;
        jade.Start(-1, 200);
        jade.setVisible(true);
        jade.raise();
        frame.setVisible(true);
        frame.raise();

        const QString& shown = b.JadeAmountText;
        const int n = static_cast<int>(shown.size());
        f->APNG_JadeNum.resize(1);
        const double K = frame.Left();
        const double top = frame.Top() + 30 * xs;
        const double k = JadeDigitScale(n);
        const double digitW = kJadeDigitW * k * xs, digitH = kJadeDigitH * k * ys;
        const double digitTop = top + (kJadeDigitH * ys - digitH) / 2;  // narrower digits sit mid-gap
        for (int i = 1; i <= n - 1; ++i) {
            auto a = std::make_unique<APNG>(&f->Pic1, c.clock());
            a->Resources = f->APNG_JadeNum.front()->Resources;
            a->setAttribute(Qt::WA_TransparentForMouseEvents);
            a->LoadAnimation(704, 0, 0, 1, 10);
            a->Pause();
            a->setVisible(false);
            a->Move(K + (134 + 18 * i) * xs, top, 22 * xs, 29 * ys);
            a->raise();
            f->APNG_JadeNum.push_back(std::move(a));
        }
        PauseAndHideJadeDigits(*f, n - 1);
        for (int i = 0; i < n; ++i) {
            APNG& a = JadeDigit(*f, i);
            a.Move(JadeDigitLeft(c, K, n, i), digitTop, digitW, digitH);
            a.raise();
        }
        PauseAndHideJadeDigits(*f, JadeUpper(f));
        WriteJadeAmount(*f, shown);
    }
    b.JadeFinishStart = c.clock().now();
    c.st.economy.JadeAniStep = 1;
    b.JadeFinishActive = true;
}

void EndJadeFinishAni(Client& c) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    if (c.clock().now() - b.JadeFinishStart < 5000) return;
    CloseJadeAward(c);
    if (b.PrizeAniRunning)
        StartPrizeDraw(c);
    else if (e.JadeFinishAniOn)
        ShowWaitingScoreSheet(c, false);
    b.JadeFinishActive = false;
}

void EndPrizeAni(Client& c) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    if (!e.JadeFinishAniOn || c.clock().now() - b.JadeAniTick <= 2000) return;
    if (PrizeBannerHidden(c) && b.PrizeAniRunning && !b.JadeFinishActive) {
        StartPrizeDraw(c);
        CloseJadeAward(c);
    } else if (!b.JadeFinishActive && !b.PrizeAniRunning && !e.AwardReadyPending) {
        ClearPrizeDisplay(c);
        ShowWaitingScoreSheet(c, false);
    }
}

void SkipAwardAni(Client& c) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    const int64_t t = c.clock().now();
    if (b.JadeFinishActive) {
        // A jade text longer than the digit controls is left as it shows;
        // the skip still goes on to the ready record.
        MainForm* f = c.mainForm;
        const int n = static_cast<int>(b.JadeAmountText.size());
        if (f && n - 1 <= JadeUpper(f)) {
            PauseAndHideJadeDigits(*f, JadeUpper(f));
            WriteJadeAmount(*f, b.JadeAmountText);
        }
        b.JadeFinishActive = false;
    } else if (b.PrizeAniRunning) {
        ShowPrizeBannerAtOnce(c);
        WritePrizeAmount(c);
        b.PrizeAniRunning = false;
    }
    e.AwardReadyPending = true;
    b.AwardStepTime = t;
}

void AwardAniStep(Client& c) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    const int64_t t = c.clock().now();
    if (t - b.AwardStepTime < 2000) return;
    if (b.PrizeAniRunning) {
        CloseJadeAward(c);
        ShowPrizeBannerAtOnce(c);
        WritePrizeAmount(c);
        b.PrizeAniRunning = false;
        b.AwardStepTime = t;
    } else if (e.JadeFinishAniOn) {
        ClearPrizeDisplay(c);
        ShowWaitingScoreSheet(c, false);
        b.AwardStepTime = t;
    } else {
        CloseJadeAward(c);
        ClearPrizeDisplay(c);
        e.AwardReadyPending = false;
        SendReadyRecord(c);
    }
}

}  // namespace lanyu
