// The speech bubble of one screen side: a borderless window cut to the shape
// of its bubble picture, kept on top, that fades in, stays and fades out.
#pragma once

#include "platform/clock.h"
#include "platform/forms.h"

namespace lanyu {

class Client;

// The fade timer's period. The bubble was designed for a 1 ms timer that the
// system ran at its tick of about 15.6 ms; 16 ms keeps its length (5.3 s).
constexpr int kFadeTickMs = 16;

class SpeakBoxForm : public Form {
public:
    explicit SpeakBoxForm(Client& c);

    Label labPhrase{this};
    Timer tmrFadeIn;

    void showMe(int seat, const QString& phrase, int alpha, int inStep, int outStep, int hold);
    void tmrFadeIn_Timer();

    int16_t FadeCount = 0, FadeAlpha = 0, FadeInStep = 0, FadeOutStep = 0, FadeHold = 0, BoxSide = 0;
    int appliedAlpha = -1;  // the opacity last applied, -1 none

private:
    Client& c_;
};

// Shapes the new window for a side: false, doing nothing, when that side
// already has a bubble. A transColor below 1 takes the colour of pixel (0, 0).
bool MakeSpeakBox(Client& c, SpeakBoxForm& frm, int seat, int64_t& transColor);

}  // namespace lanyu
