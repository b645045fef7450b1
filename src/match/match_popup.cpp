// How the match panels open, and the table area laid out by the table's mode.
#include <QObject>
#include <QPainter>

#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_layout.h"
#include "platform/number_rules.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// One opening animation; a child of the panel it grows, so it goes with it.
class PopupRun : public QObject {
public:
    PopupRun(Client& c, PictureBox& panel, double w, double h, double left, double top, double fromX, double fromY,
             std::function<void()> done)
        : QObject(&panel), panel_(panel), timer_(c.clock(), kPopupStepMs), w_(w), h_(h), left_(left), top_(top),
          fromX_(fromX), fromY_(fromY), stepX_((left - fromX) / kPopupSteps), stepY_((top - fromY) / kPopupSteps),
          done_(std::move(done)) {
        setObjectName("PopupRun");
        timer_.setHandler([this] { step(); });
        timer_.setEnabled(true);
    }
    // Ends a run that another opening replaces; its done is not called.
    void cancel() {
        timer_.setEnabled(false);
        done_ = {};
    }

private:
    void step() {
        if (panel_.isHidden()) {
            // Closed while it grew: the opening ends there.
            finish();
            return;
        }
        const double factor = (k_ + 1) / double(kPopupSteps);
        panel_.Move(panel_.Left(), panel_.Top(), factor * w_, factor * h_);
        if (factor >= 1)
            panel_.Move(left_, top_);
        else
            panel_.Move(fromX_ + (k_ + 1) * stepX_, fromY_ + (k_ + 1) * stepY_);
        panel_.setVisible(true);
        panel_.QWidget::update();
        if (++k_ < kPopupSteps) return;
        finish();
    }
    void finish() {
        timer_.setEnabled(false);
        std::function<void()> done = std::move(done_);
        setObjectName(QString());
        deleteLater();
        if (done) done();
    }

    PictureBox& panel_;
    Timer timer_;
    const double w_, h_, left_, top_, fromX_, fromY_, stepX_, stepY_;
    std::function<void()> done_;
    int k_ = 0;
};

QImage matchStripBackground(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 16, 4, 220));
    p.setPen(QPen(QColor(214, 170, 80), 1.5));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 6, 6);
    return img;
}

}  // namespace

void PopupPicture(Client& c, PictureBox& panel, double w, double h, double left, double top, double fromX,
                  double fromY, std::function<void()> done) {
    for (QObject* child : panel.findChildren<QObject*>("PopupRun", Qt::FindDirectChildrenOnly)) {
        if (auto* old = dynamic_cast<PopupRun*>(child)) {
            old->cancel();
            old->setObjectName(QString());
            old->deleteLater();
        }
    }
    panel.setVisible(false);
    panel.ZOrder(0);
    panel.Move(fromX, fromY, 0.1 * w, 0.1 * h);
    // Shown small at once, so a click that opens it sees it open.
    panel.setVisible(true);
    new PopupRun(c, panel, w, h, left, top, fromX, fromY, std::move(done));
}

void DesignMatchStrip(MainForm& f) {
    if (f.pic_matchinfo.objectName() == "pic_matchinfo") return;
    f.pic_matchinfo.setObjectName("pic_matchinfo");
    f.pic_matchinfo.setPicture(matchStripBackground(526, 34));
    f.pic_matchinfo.Move(0, 0, 526, 34);
    static const char* const tips[] = {"剩余时间", "参赛人数", "桌号"};
    for (int i = 0; i <= 2; ++i) {
        const QString caption = f.lbl_matchinfo.exists(i) ? f.lbl_matchinfo(i).Caption() : QString();
        if (f.lbl_matchinfo.exists(i)) f.lbl_matchinfo.Unload(i);
        auto l = std::make_unique<Label>(&f.pic_matchinfo);
        l->BackStyle = 0;
        l->ForeColor = ColorFromBgr(0x32CCFF);
        l->Font = MatchSongFont(11);
        l->ToolTipText = QString::fromUtf8(tips[i]);
        l->Move(20 + 170 * i, 8, 150, 20);
        l->setCaption(caption);
        f.lbl_matchinfo.add(i, std::move(l));
    }
}

void ShowMainFormByMatchType(Client& c) {
    MainForm* fp = c.mainForm;
    if (!fp) return;
    MainForm& f = *fp;
    const bool match = c.st.shared.G_MatchType > 1;
    f.Pic_prize.setVisible(!match);
    if (match) {
        // Scaled like the rest of the table, so the strip stays on a small
        // screen and clear of the buttons beside it.
        const double xs = c.st.shared.XScale, ys = c.st.shared.YScale;
        f.pic_matchinfo.setPicture(matchStripBackground(int(526 * xs), int(34 * ys)));
        f.pic_matchinfo.Move(105 * xs, 654 * ys, 526 * xs, 34 * ys);
        for (int i = 0; i <= 2; ++i)
            if (f.lbl_matchinfo.exists(i)) f.lbl_matchinfo(i).Move((20 + 170 * i) * xs, (34 * ys - 20) / 2, 150 * xs, 20);
        f.pic_matchinfo.ZOrder(0);
        // The match score and place stand where the coins and the level stood.
        for (int i = 0; i <= 3; ++i) {
            if (f.lbl_score.exists(i) && f.Cash.exists(i)) f.lbl_score(i).Move(f.Cash(i).Left(), f.Cash(i).Top());
            if (f.lbl_sort.exists(i) && f.Level.exists(i)) f.lbl_sort(i).Move(f.Level(i).Left(), f.Level(i).Top());
        }
    }
    f.pic_matchinfo.setVisible(match);
    for (int i = 0; i <= 3; ++i) {
        for (ControlArray<Label>* a : {&f.lbl_score, &f.lbl_sort})
            if (a->exists(i)) (*a)(i).setVisible(match);
        for (ControlArray<Label>* a : {&f.Cash, &f.Level})
            if (a->exists(i)) (*a)(i).setVisible(!match);
    }
    if (!match) {
        f.lbl_matchtime.setCaption(QString());
        f.lbl_matchtime.setVisible(false);
    }
}

}  // namespace lanyu
