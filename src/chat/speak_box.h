// The speech bubble of one screen side: a borderless window cut to the shape
// of its bubble picture, kept on top, that fades in, stays and fades out.
#pragma once

#include "platform/clock.h"
#include "platform/forms.h"

namespace lanyu {

class Client;

// The fade timer's period. A bubble lives a number of fade steps (with the
// chat's steps, 8 in, a hold of 2000 and 4 out, about 330), so the period sets
// how long it stays: 16 ms a step gives about 5.3 s, time to read a line.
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
