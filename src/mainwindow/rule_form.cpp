#include "mainwindow/rule_form.h"

#include <QFile>
#include <QFileInfo>
#include <QWindow>
#include <algorithm>

#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/gbk.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {
// The rules file is plain text; anything larger than this is not a rules text.
constexpr qint64 kMaxRuleBytes = 1024 * 1024;
}  // namespace

RuleForm::RuleForm(Client& c) : Form(ScaleMode::Twips), c_(c) {
    setObjectName("rule");
    setCaption("规则");
    setBorderless(true);
    setMouseTracking(true);
    const QImage back = design::ruleBackground();
    setSurfacePicture(back);
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);

    Label2.BackStyle = 0;
    Label2.WordWrap = true;
    Label2.ForeColor = QColor(250, 236, 200);
    QFont font;
    font.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    font.setPointSizeF(9);
    Label2.Font = font;
    Label2.Move(240, 840, 4635, 6900);

    Image_close.setPicture(design::ruleClose());
    Image_close.Move(4650, 160, 315, 315);

    MouseDown = [this](int button, int, double, double) { Form_MouseDown(button); };
    MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
    Image_close.MouseMove = [this](int, int, double, double) { Image_close_MouseMove(); };
    Image_close.Click = [this] { hide(); };
    Form_Load();
}

void RuleForm::Form_Load() {
    // Every step on its own: a failing one leaves the rest to run.
    setWindowStateCode(0);
    if (MainForm* m = c_.mainForm)
        Move(m->Left() + (m->Width() - Width()) / 2, m->Top() + (m->Height() - Height()) / 2);
    Image_close.Tag = "0";

    QFile file(c_.folders().programFile("\\rule.ini"));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return;
    // What the file holds, up to the cap: reading the cap itself would
    // allocate all of it for a file of a few lines.
    const QByteArray bytes = file.read(std::clamp<qint64>(file.size(), 0, kMaxRuleBytes));
    if (file.error() != QFileDevice::NoError) return;
    Label2.setCaption(fromGbk(bytes));
}

void RuleForm::Form_MouseDown(int button) {
    if (button != kLeftButton) return;
    if (QWindow* w = windowHandle()) w->startSystemMove();
}

void RuleForm::Form_MouseMove() {
    if (Image_close.Tag != "1") return;
    Image_close.Tag = "0";
    LoadResGif(c_, 428, "GIF", Image_close);
}

void RuleForm::Image_close_MouseMove() {
    if (Image_close.Tag != "0") return;
    Image_close.Tag = "1";
    LoadResGif(c_, 429, "GIF", Image_close);
}

RuleForm& RuleWindow(Client& c) {
    MainForm& f = *c.mainForm;
    if (!f.rule) f.rule = std::make_unique<RuleForm>(c);
    return *f.rule;
}

}  // namespace lanyu
