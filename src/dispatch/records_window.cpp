/*
 * Builds and drives the records window as a borderless tool form, sized in twips over the shared
 * records background. A hand-number list Num stands beside four Grade lists, with name and face
 * headings above them, totals below and a two-picture close button. Clicking any list copies its
 * selected line and scroll position to the other four, so each line reads across as one hand. A
 * double-click on any list loads that hand's score sheet with LoadScoreSheet and shows the Score
 * window centred over the table. RecordsWindow creates the form lazily in c.st.dispatch.HeroWin,
 * RecordsWindowLoaded tests for it without creating it, and pressing on the form starts a system
 * move.
 */
#include "dispatch/records_window.h"

#include <QScrollBar>
#include <QWindow>

#include "dispatch/dispatch.h"
#include "dispatch/record_pictures.h"
#include "dispatch/score_window.h"
#include "platform/number_rules.h"
#include "client/client.h"

namespace lanyu {

namespace {

constexpr int32_t kListBack = 0x0051799E;
constexpr int32_t kHeadColour = 0x0080FFFF;
constexpr int32_t kTotalColour = 0x000000FF;

// Sets the geometry, BGR colour, Song font and BackStyle 0, and returns the label so a caption can
// be chained.
Label& place(Label& l, double left, double top, double width, double height, int32_t colour, double points,
             bool bold) {
    l.Move(left, top, width, height);
    l.ForeColor = ColorFromBgr(static_cast<uint32_t>(colour));
    l.Font = SongFont(points, bold);
    l.BackStyle = 0;
    return l;
}

}  // namespace

HeroForm::HeroForm(Client& c) : Form(ScaleMode::Twips), c_(c) {
    setObjectName("Hero");
    setCaption(QStringLiteral("英雄榜"));
    setBorderless(true);
    setWindowFlag(Qt::Tool, true);
    setMouseTracking(true);
    // The background is drawn when the window is first shown.
    setSurfacePictureLater(records_design::recordsBackground);
    const QSize back = records_design::kRecordsBackgroundSize;
    // The background's pixel size is converted to twips for the form.
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);

    // Num and every Grade list share a top of 1440 and a height of 4650, so their lines stand
    // level.
    Num.Move(195, 1440, 1800, 4650);
    Num.setBackColor(kListBack);
    Num.setFont(SongFont(10.5, true));
    Num.Click = [this] { Num_Click(); };
    Num.DblClick = [this] { Num_DblClick(); };

    const double gradeLeft[4] = {2100, 4035, 5985, 7995};
    const double gradeWidth[4] = {1815, 1815, 1905, 1800};
    const double idLeft[4] = {2130, 4050, 6015, 8025};
    const double touLeft[4] = {2760, 4680, 6630, 8595};
    const double sumLeft[4] = {2160, 4080, 6000, 8040};
    for (int i = 0; i <= 3; ++i) {
        auto grade = std::make_unique<SheetList>(this);
        grade->Move(gradeLeft[i], 1440, gradeWidth[i], 4650);
        grade->setBackColor(kListBack);
        grade->setFont(SongFont(10.5, true));
        grade->Click = [this, i] { Grade_Click(i); };
        grade->DblClick = [this, i] { Grade_DblClick(i); };
        grade->show();
        Grade.add(i, std::move(grade));

        auto name = std::make_unique<Label>(this);
        place(*name, idLeft[i], 1080, i == 3 ? 1650 : 1770, 210, kHeadColour, 10.5, true);
        name->Alignment = 2;
        name->setCaption(QStringLiteral("玩家%1").arg(i));
        ID.add(i, std::move(name));

        auto face = std::make_unique<Image>(this);
        face->Stretch = true;
        face->Move(touLeft[i], 555, 480, 480);
        Tou.add(i, std::move(face));

        auto sum = std::make_unique<Label>(this);
        place(*sum, sumLeft[i], 6480, 1695, 375, kTotalColour, 12, true);
        sum->Alignment = 2;
        sumScore.add(i, std::move(sum));
    }
    place(Label1, 720, 480, 570, 210, kHeadColour, 10.5, true).setCaption(QStringLiteral("局 数"));
    place(Label2, 480, 6120, 1455, 375, kTotalColour, 12, true).setCaption(QStringLiteral("输赢总分："));
    place(Label3, 240, 720, 1455, 180, 0x00FF0000, 9, false).setCaption(QStringLiteral("点击查看详细战绩"));
    // Blue on the dark board would not read; the hint keeps its design colour
    // on a light strip of its own.
    Label3.BackStyle = 1;
    Label3.BackColor = QColor(236, 222, 190);
    // Image1(0) holds the lit picture and starts hidden, while Image1(1) holds the plain one and
    // starts shown; the pointer over a button shows 0, and over the form it shows 1 again.
    for (int i = 0; i <= 1; ++i) {
        auto close = std::make_unique<Image>(this);
        close->setPicture(records_design::closeButton(i == 0));
        close->Move(9510, 150, 270, 270);
        close->setVisible(i == 1);
        close->MouseMove = [this, i](int, int, double, double) { Image1_MouseMove(i); };
        close->Click = [this, i] { Image1_Click(i); };
        Image1.add(i, std::move(close));
    }
    MouseDown = [this](int button, int, double, double) { Form_MouseDown(button); };
    MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
    Form_Load();
}

// Each Grade list that has lines scrolls to its last line, bringing the latest hand into view.
void HeroForm::Form_Load() {
    setWindowStateCode(0);
    CentreOverTable(c_, *this);
    Grade.forEach([](SheetList& g) {
        if (g.ListCount() > 0) g.setTopIndex(g.ListCount() - 1);
    });
}

void HeroForm::Form_MouseDown(int) {
    if (QWindow* w = windowHandle()) w->startSystemMove();
}

void HeroForm::Form_MouseMove() {
    if (!Image1(0).Visible()) return;
    Image1(0).setVisible(false);
    Image1(1).setVisible(true);
}

void HeroForm::Image1_MouseMove(int) {
    if (!Image1(1).Visible()) return;
    Image1(0).setVisible(true);
    Image1(1).setVisible(false);
}

void HeroForm::Image1_Click(int) { hide(); }

void HeroForm::Num_Click() {
    for (int i = 0; i <= 3; ++i) {
        Grade(i).setListIndex(Num.ListIndex());
        Grade(i).setTopIndex(Num.TopIndex());
    }
}

// The clicked list's line and scroll position are copied to Num and to the three other lists.
void HeroForm::Grade_Click(int Index) {
    SheetList& from = Grade(Index);
    const int line = from.ListIndex(), top = from.TopIndex();
    Num.setListIndex(line);
    Num.setTopIndex(top);
    for (int i = 0; i <= 3; ++i) {
        if (i == Index) continue;
        Grade(i).setListIndex(line);
        Grade(i).setTopIndex(top);
    }
}

void HeroForm::ShowHand(int listIndex) {
    LoadScoreSheet(c_, static_cast<int16_t>(listIndex + 1));
    ScoreForm& score = ScoreWindow(c_);
    CentreOverTable(c_, score);
    score.show();
}

void HeroForm::Num_DblClick() { ShowHand(Num.ListIndex()); }

void HeroForm::Grade_DblClick(int Index) { ShowHand(Grade(Index).ListIndex()); }

HeroForm& RecordsWindow(Client& c) {
    auto& w = c.st.dispatch.HeroWin;
    // Built on the first call and kept in HeroWin.
    if (!w) w = std::make_shared<HeroForm>(c);
    return *w;
}

bool RecordsWindowLoaded(Client& c) { return c.st.dispatch.HeroWin != nullptr; }

}  // namespace lanyu
