/*
 * Builds the borderless tool-style score sheet window, sized to its background picture. Across the
 * top are four name labels and four face images. Below them sit four tall sheet columns with four
 * final-score lines, and a two-image close button whose pictures swap as the pointer moves on and
 * off it. The constructor wires the key, mouse and click handlers to the member functions and
 * centres the form over the main window's table picture. ScoreWindow creates the one instance
 * lazily in the client's dispatch state, and ScoreWindowLoaded only reports whether that has
 * happened.
 */
#include "dispatch/score_window.h"

#include <QWindow>

#include "chat/chat.h"
#include "dispatch/record_pictures.h"
#include "mainwindow/information_form.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/lobby_link.h"

namespace lanyu {

namespace {

constexpr int32_t kListBack = 0x0051799E;
constexpr int32_t kNameColour = 0x0080FFFF;
constexpr int32_t kFinalColour = 0x000000FF;
// Left edges in twips, indexed by side; a sheet column and the final-score line under it share the
// same entry through i % 4.
const double kColumnLeft[4] = {165, 2490, 4800, 7170};

}  // namespace

ScoreForm::ScoreForm(Client& c) : Form(ScaleMode::Twips), c_(c) {
    setObjectName("Score");
    setCaption(QStringLiteral("战绩板"));
    setBorderless(true);
    setWindowFlag(Qt::Tool, true);
    setMouseTracking(true);
    KeyPreview = true;
    // The background is drawn when the window is first shown.
    setSurfacePictureLater(records_design::scoreBackground);
    const QSize back = records_design::kScoreBackgroundSize;
    // The form uses twips, so the pixel size of the background is scaled to fill the window
    // exactly.
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);

    const double idLeft[4] = {150, 2520, 4800, 7200};
    const double touLeft[4] = {960, 3285, 5550, 7920};
    for (int i = 0; i <= 3; ++i) {
        auto name = std::make_unique<Label>(this);
        name->Move(idLeft[i], 1200, i == 3 ? 2085 : 2130, 210);
        name->setCaption(QStringLiteral("玩家%1").arg(i));
        name->ForeColor = ColorFromBgr(kNameColour);
        name->Alignment = 2;
        name->Font = SongFont(10.5, true);
        ID.add(i, std::move(name));

        auto face = std::make_unique<Image>(this);
        face->Stretch = true;
        face->Move(touLeft[i], 600, 570, 570);
        Tou.add(i, std::move(face));
    }
    // Indices 0..3 are tall columns at top 1605 and 4..7 are short final lines at top 6420; for
    // example, i = 5 takes kColumnLeft[1] = 2490 and sits under column 1.
    for (int i = 0; i <= 7; ++i) {
        auto list = std::make_unique<SheetList>(this);
        const bool final = i >= 4;
        const double width = (i % 4 == 3) ? 2145 : 2190;
        list->Move(kColumnLeft[i % 4], final ? 6420 : 1605, width, final ? 750 : 4530);
        list->setBackColor(kListBack);
        list->setFont(SongFont(final ? 12 : 9, final));
        // Only the final lines get the fixed text colour and the bold 12-point font.
        if (final) list->setForeColor(kFinalColour);
        list->show();
        State.add(i, std::move(list));
    }
    for (int i = 0; i <= 1; ++i) {
        auto close = std::make_unique<Image>(this);
        close->setPicture(records_design::closeButton(i == 0));
        close->Move(9000, 120, 270, 270);
        // Both images occupy the same square and only index 1 starts visible, so exactly one of
        // the pair is shown at a time.
        close->setVisible(i == 1);
        close->MouseMove = [this, i](int, int, double, double) { Image1_MouseMove(i); };
        close->Click = [this, i] { Image1_Click(i); };
        Image1.add(i, std::move(close));
    }
    KeyDown = [this](int& key, int shift) { Form_KeyDown(key, shift); };
    MouseDown = [this](int button, int, double, double) { Form_MouseDown(button); };
    MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
    // Centring happens only here at construction; later ScoreWindow calls return the form where it
    // was left.
    Form_Load();
}

void ScoreForm::Form_Load() { CentreOverTable(c_, *this); }

void ScoreForm::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode != kKeyF1) return;
    // Hides the whole game at once; each step on its own.
    setWindowStateCode(1);
    if (MainForm* m = c_.mainForm) {
        m->setWindowStateCode(1);
        // Empties the main form's Information pointer.
        m->Information.reset();
    }
    HideTalk(c_);
    HideHuifu(c_);
    MinimizeLobbyWindow(c_);
}

void ScoreForm::Form_MouseDown(int) {
    // A press with any button drags the window; windowHandle is null until the window exists
    // natively, and then nothing happens.
    if (QWindow* w = windowHandle()) w->startSystemMove();
}

void ScoreForm::Form_MouseMove() {
    // Pointer over the form but off the button: Image1(0) gives way to Image1(1); Image1_MouseMove
    // does the reverse when the pointer is on the button.
    if (!Image1(0).Visible()) return;
    Image1(0).setVisible(false);
    Image1(1).setVisible(true);
}

void ScoreForm::Image1_MouseMove(int) {
    if (!Image1(1).Visible()) return;
    Image1(0).setVisible(true);
    Image1(1).setVisible(false);
}

// Closing only hides; the instance and its lists stay loaded for the next ScoreWindow call.
void ScoreForm::Image1_Click(int) { hide(); }

ScoreForm& ScoreWindow(Client& c) {
    auto& w = c.st.dispatch.ScoreWin;
    // First call creates and stores the form; every later call returns the same object.
    if (!w) w = std::make_shared<ScoreForm>(c);
    return *w;
}

bool ScoreWindowLoaded(Client& c) { return c.st.dispatch.ScoreWin != nullptr; }

}  // namespace lanyu
