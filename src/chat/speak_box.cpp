// Speech bubbles over the seats. One window per screen side, made when the
// side's first phrase arrives and reused for every later one.
#include "chat/speak_box.h"

#include <QRegion>
#include <algorithm>

#include "chat/chat.h"
#include "chat/chat_pictures.h"
#include "chat/chat_state.h"
#include "mainwindow/main_form.h"
#include "client/client.h"

namespace lanyu {

namespace {

QFont bubbleFont() {
    QFont f;
    f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(10.5);
    return f;
}

// Packs red in the low byte, then green, then blue, dropping alpha: the key colour 255, 0, 255
// gives 0xFF00FF, never below 1.
int64_t rgbOf(QRgb p) { return int64_t(qRed(p)) | int64_t(qGreen(p)) << 8 | int64_t(qBlue(p)) << 16; }

}  // namespace

// Shown without activation, so a bubble does not take the keyboard from the chat box; the fade
// timer runs on the client clock every kFadeTickMs and calls tmrFadeIn_Timer.
SpeakBoxForm::SpeakBoxForm(Client& c) : Form(ScaleMode::Twips), tmrFadeIn(c.clock(), kFadeTickMs), c_(c) {
    setCaption("speakbox");
    setBorderless(true);
    setWindowFlag(Qt::Tool, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    labPhrase.BackStyle = 0;
    labPhrase.WordWrap = true;
    labPhrase.Font = bubbleFont();
    labPhrase.ForeColor = QColor(80, 30, 0);
    labPhrase.Move(0, 0, 2100, 750);
    tmrFadeIn.setHandler([this] { tmrFadeIn_Timer(); });
}

bool MakeSpeakBox(Client& c, SpeakBoxForm& frm, int seat, int64_t& transColor) {
    // Refuses sides outside 0 to 3 and any side that already owns a window, so each side is shaped
    // once.
    if (seat < 0 || seat > 3 || c.st.chat.SpeakBoxes[size_t(seat)]) return false;
    frm.setProperty("Tag", "speak" + QString::number(seat));
    const QImage pic = chatpics::speakBox(seat);
    frm.setSurfacePicture(pic);
    frm.hide();
    frm.Move(frm.Left(), frm.Top(), pic.width() * kTwipsPerPixel, pic.height() * kTwipsPerPixel);
    const int lastRow = pic.height() - 1, lastCol = pic.width() - 1;
    // A transColor below 1 takes pixel (0, 0), which speakBox fills with the key colour; the value
    // found is handed back to the caller.
    if (transColor < 1) transColor = rgbOf(pic.pixel(0, 0));
    // One rectangle per horizontal run of pixels that are not the key colour.
    QRegion region;
    // Each run of non-key pixels on a row becomes a rectangle one pixel high, and a run that
    // reaches the last column is closed there: the row key, B, B, key, B gives x 1 width 2 and x 4
    // width 1.
    for (int y = 0; y <= lastRow; ++y) {
        int start = -1;
        for (int x = 0; x <= lastCol; ++x) {
            const bool key = rgbOf(pic.pixel(x, y)) == transColor;
            if (start < 0 && !key) start = x;
            if (start >= 0 && key) {
                region += QRect(start, y, x - start, 1);
                start = -1;
            }
            if (start >= 0 && x == lastCol) {
                region += QRect(start, y, lastCol - start + 1, 1);
                start = -1;
            }
        }
    }
    frm.setMask(region);
    return true;
}

// Rejects a null widget or an alpha outside 0 to 255; sets opacity alpha / 255 and records the
// value on speech bubbles.
bool SetTranslucent(QWidget* w, int alpha) {
    if (!w || alpha < 0 || alpha > 255) return false;
    w->setWindowOpacity(alpha / 255.0);
    if (auto* box = dynamic_cast<SpeakBoxForm*>(w)) box->appliedAlpha = alpha;
    return true;
}

void SetTopMost(QWidget* w, bool top) {
    if (!w) return;
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, top);
    // Changing a window flag hides the window; put it back as it was.
    if (shown) w->show();
}

// Makes and stores a side's bubble only the first time: when MakeSpeakBox refuses, the new window
// is destroyed unstored and nothing moves. ChatState owns the window before b is used.
void ShowSpeakBox(Client& c, int seat) {
    auto frm = std::make_unique<SpeakBoxForm>(c);
    int64_t key = 0;
    if (!MakeSpeakBox(c, *frm, seat, key)) return;
    SpeakBoxForm& b = *frm;
    c.st.chat.SpeakBoxes[size_t(seat)] = std::move(frm);
    b.labPhrase.setCaption("  ");
    const double X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const double mainLeft = c.mainForm ? c.mainForm->Left() : 0;
    const double mainTop = c.mainForm ? c.mainForm->Top() : 0;
    // The window starts just outside the screen.
    struct Place { double left, top, labLeft, labTop; };
    // Sides 0 and 1 start left of x 0 and sides 2 and 3 above y 0; the label offsets are design
    // twips scaled by X and Y.
    const Place places[] = {{-b.Width(), mainTop + 8550 * Y, 260, 180},
                            {-b.Width(), mainTop + 3000 * Y, 570, 350},
                            {mainLeft + 6150 * X, -b.Height(), 450, 620},
                            {mainLeft + 11400 * X, -b.Height(), 270, 470}};
    const Place& p = places[seat];
    b.Move(p.left, p.top);
    b.labPhrase.Move(p.labLeft * X, p.labTop * Y);
    // MakeSpeakBox hid the window, so SetTopMost does not show it again; the show call after it
    // displays the bubble.
    SetTopMost(&b, true);
    b.show();
}

SpeakBoxForm* SpeakBoxOf(Client& c, int side) {
    if (side < 0 || side > 3) return nullptr;
    return c.st.chat.SpeakBoxes[size_t(side)].get();
}

// Moves the bubble to its side's place relative to the main window, then pulls the left edge in so
// the right edge stays within the main window. Stores the fade values and restarts the count at 0.
void SpeakBoxForm::showMe(int seat, const QString& phrase, int alpha, int inStep, int outStep, int hold) {
    const double X = c_.st.shared.XScale, Y = c_.st.shared.YScale;
    const double mainLeft = c_.mainForm ? c_.mainForm->Left() : 0;
    const double mainTop = c_.mainForm ? c_.mainForm->Top() : 0;
    switch (seat) {
    case 0: Move(mainLeft + 1500 * X, mainTop + 8550 * Y); break;
    case 1: Move(mainLeft + 1050 * X, mainTop + 3000 * Y); break;
    case 2: Move(mainLeft + 6150 * X, mainTop + 1050 * Y); break;
    case 3: Move(mainLeft + 11400 * X, mainTop + 3000 * Y); break;
    default: break;
    }
    // On the small screen the right bubble would reach past the window's edge.
    if (c_.mainForm && seat >= 0 && seat <= 3)
        Move(std::min(Left(), c_.mainForm->Left() + c_.mainForm->Width() - Width()), Top());
    FadeAlpha = int16_t(alpha);
    FadeInStep = int16_t(inStep);
    FadeOutStep = int16_t(outStep);
    FadeHold = int16_t(hold);
    BoxSide = int16_t(seat);
    labPhrase.setCaption(phrase);
    tmrFadeIn.setEnabled(true);
    FadeCount = 0;
}

// FadeCount grows by FadeInStep each tick and is the opacity while below FadeAlpha. Past FadeAlpha
// + FadeHold, FadeAlpha drops by FadeOutStep each tick. With 210, 8, 4 and 2000, the count first
// passes 2210 at tick 277 (2216); alpha then falls 206, 202 and so on to 2, and to -2 at tick 329,
// which SetTranslucent rejects.
void SpeakBoxForm::tmrFadeIn_Timer() {
    FadeCount = int16_t(FadeCount + FadeInStep);
    if (FadeCount < FadeAlpha) SetTranslucent(this, FadeCount);
    if (FadeCount > FadeAlpha + FadeHold) {
        FadeAlpha = int16_t(FadeAlpha - FadeOutStep);
        SetTranslucent(this, FadeAlpha);
        if (FadeAlpha < 2) {
            tmrFadeIn.setEnabled(false);
            labPhrase.setCaption("");
            // The faded bubble is parked at x -2 widths for sides 0 and 1, or y -2 heights for the
            // others; the window stays alive for reuse.
            if (BoxSide == 0 || BoxSide == 1)
                Move(-2 * Width(), Top());
            else
                Move(Left(), -2 * Height());
        }
    }
}

// Stops only a speech bubble's fade timer; any other widget is ignored.
void StopSpeakBoxFade(Client&, QWidget* speakBox) {
    if (auto* b = dynamic_cast<SpeakBoxForm*>(speakBox)) b->tmrFadeIn.setEnabled(false);
}

}  // namespace lanyu
