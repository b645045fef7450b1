/*
 * Paints a bordered list of text lines in BGR-coded colours, adding a vertical scroll bar only
 * when there are more lines than fit. Its state is the lines, the highlighted line current_ (-1
 * for none), the first shown line top_ and the line under a left-button press. Edits keep current_
 * on the same text and clamp top_ to maxTop. A click is reported only when the press and release
 * hit the same line, and a double click selects before calling DblClick. The file also holds
 * helpers for colour packing, the UI font and centring a form over the main window's table
 * picture.
 */
#include "dispatch/sheet_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "mainwindow/design_pictures.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"
#include "client/client.h"

namespace lanyu {

namespace {

constexpr int kFrame = 1;  // the box's border, in pixels

}  // namespace

SheetList::SheetList(Surface* container) : Windowed<QWidget>(container) {
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetList::AddItem(const QString& text) {
    lines_.append(text);
    updateScrollBar();
    update();
}

void SheetList::InsertItem(const QString& text, int index) {
    // An index equal to the count appends; anything outside 0..count faults.
    if (index < 0 || index > ListCount()) fault("list line out of range: " + std::to_string(index));
    lines_.insert(index, text);
    // With current 3, inserting at 2 moves it to 4 so the same text stays highlighted; top_ is
    // left alone.
    if (current_ >= index) ++current_;
    updateScrollBar();
    update();
}

void SheetList::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) fault("list line out of range: " + std::to_string(index));
    lines_.removeAt(index);
    // Removing the highlighted line clears the selection, and top_ is pulled back because the list
    // shrank.
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
    top_ = std::min(top_, maxTop());
    updateScrollBar();
    update();
}

void SheetList::Clear() {
    lines_.clear();
    current_ = -1;
    top_ = 0;
    pressed_ = -1;
    updateScrollBar();
    update();
}

QString SheetList::List(int j) const {
    if (j < 0 || j >= ListCount()) fault("list line out of range: " + std::to_string(j));
    return lines_[j];
}

void SheetList::setList(int j, const QString& text) {
    if (j < 0 || j >= ListCount()) fault("list line out of range: " + std::to_string(j));
    lines_[j] = text;
    // The count is unchanged, so the scroll bar needs no refit.
    update();
}

void SheetList::setListIndex(int i) {
    // An out-of-range index clears the selection without faulting. The view scrolls only as far as
    // needed: with top 0 and 5 visible lines, selecting 7 makes top 3.
    current_ = i >= 0 && i < ListCount() ? i : -1;
    if (current_ >= 0) {
        if (current_ < top_)
            scrollTo(current_);
        else if (current_ >= top_ + VisibleLines())
            scrollTo(current_ - VisibleLines() + 1);
    }
    update();
}

void SheetList::setTopIndex(int i) {
    // Out-of-range requests are ignored; scrollTo still clamps, so a late line cannot leave blank
    // space below it.
    if (i < 0 || i >= ListCount()) return;
    scrollTo(i);
}

void SheetList::setForeColor(int32_t bbggrr) {
    foreColor_ = bbggrr;
    update();
}

void SheetList::setBackColor(int32_t bbggrr) {
    backColor_ = bbggrr;
    update();
}

// One pixel of spacing per line, and never less than 1, so VisibleLines and lineAt never divide by
// zero.
int SheetList::lineHeight() const { return std::max(1, fontMetrics().height() + 1); }

// A 100-pixel-high box with 13-pixel lines shows 98 / 13 = 7 lines; even a tiny box counts 1.
int SheetList::VisibleLines() const { return std::max(1, (height() - 2 * kFrame) / lineHeight()); }

// Ten lines with 7 visible allow a top of at most 3.
int SheetList::maxTop() const { return std::max(0, ListCount() - VisibleLines()); }

int SheetList::lineAt(int y) const {
    // The border and the area below the last line both give -1.
    if (y < kFrame) return -1;
    const int line = top_ + (y - kFrame) / lineHeight();
    return line < ListCount() ? line : -1;
}

void SheetList::scrollTo(int top) {
    top_ = std::clamp(top, 0, maxTop());
    if (bar_) bar_->setValue(top_);
    update();
}

void SheetList::updateScrollBar() {
    // Once created, the bar is only hidden, never destroyed; as a child of the list, it goes away
    // with the list.
    const bool needed = ListCount() > VisibleLines();
    if (!needed) {
        if (bar_) bar_->hide();
        return;
    }
    if (!bar_) {
        bar_ = new QScrollBar(Qt::Vertical, this);
        bar_->setFocusPolicy(Qt::NoFocus);
        // Dragging the bar writes top_ directly; the bar's range already keeps the value within
        // 0..maxTop.
        QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
            top_ = v;
            update();
        });
    }
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
    bar_->setGeometry(width() - kFrame - w, kFrame, w, std::max(0, height() - 2 * kFrame));
    bar_->setRange(0, maxTop());
    bar_->setPageStep(VisibleLines());
    bar_->setSingleStep(1);
    bar_->setValue(top_);
    bar_->show();
}

void SheetList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = ColorFromBgr(static_cast<uint32_t>(backColor_));
    const QColor fore = ColorFromBgr(static_cast<uint32_t>(foreColor_));
    p.fillRect(rect(), back);
    p.setFont(font());
    const int lh = lineHeight();
    // Text stops short of the scroll bar while the bar is shown.
    const int textRight = width() - kFrame - (bar_ && !bar_->isHidden() ? bar_->width() : 0);
    const QPalette& pal = palette();
    // Drawing starts at top_ and runs until the lines or the height run out, so a partly visible
    // last line is still drawn. The highlight uses palette colours instead of foreColor_.
    for (int line = top_, y = kFrame; line < ListCount() && y < height() - kFrame; ++line, y += lh) {
        const QRect r(kFrame, y, textRight - kFrame, lh);
        if (line == current_) {
            p.fillRect(r, pal.color(QPalette::Highlight));
            p.setPen(pal.color(QPalette::HighlightedText));
        } else {
            p.setPen(fore);
        }
        // A long line is cut at the edge; lists never wrap.
        p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines_[line]);
    }
    // The black one-pixel border is drawn last, over any text.
    p.setPen(QColor(0, 0, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SheetList::mousePressEvent(QMouseEvent* e) {
    // Only the left button selects, and it does so at once on press.
    pressed_ = e->button() == Qt::LeftButton ? lineAt(int(e->position().y())) : -1;
    if (pressed_ >= 0) setListIndex(pressed_);
}

void SheetList::mouseReleaseEvent(QMouseEvent* e) {
    const int line = e->button() == Qt::LeftButton ? lineAt(int(e->position().y())) : -1;
    const bool click = line >= 0 && line == pressed_;
    pressed_ = -1;
    if (click && Click) Click();
}

void SheetList::mouseDoubleClickEvent(QMouseEvent* e) {
    const int line = e->button() == Qt::LeftButton ? lineAt(int(e->position().y())) : -1;
    if (line < 0) return;
    setListIndex(line);
    if (DblClick) DblClick();
}

void SheetList::wheelEvent(QWheelEvent* e) {
    // One step is a 120-unit notch and scrolls three lines; scrolling up moves top_ up, and deltas
    // below one notch are dropped.
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0) scrollTo(top_ - 3 * steps);
    e->accept();
}

void SheetList::resizeEvent(QResizeEvent*) {
    // A new height changes VisibleLines, so top_ is clamped again and the bar refitted.
    top_ = std::min(top_, maxTop());
    updateScrollBar();
}

void SheetList::changeEvent(QEvent* e) {
    // A font change alters lineHeight and with it every derived count.
    if (e->type() == QEvent::FontChange) {
        top_ = std::min(top_, maxTop());
        updateScrollBar();
        update();
    }
    QWidget::changeEvent(e);
}

// Packs as 0x00BBGGRR, the inverse of ColorFromBgr; pure red (255, 0, 0) gives 0xFF.
int32_t ColorValue(const QColor& c) { return c.red() | c.green() << 8 | c.blue() << 16; }

QFont SongFont(double points, bool bold) { return design::uiFont(points, bold); }

// Centres the form on Pic1 in screen terms by adding the main form's own position; without a main
// form the form is not moved.
void CentreOverTable(Client& c, Form& form) {
    MainForm* m = c.mainForm;
    if (!m) return;
    const PictureBox& pic = m->Pic1;
    form.Move((pic.Width() - form.Width()) / 2 + pic.Left() + m->Left(),
              (pic.Height() - form.Height()) / 2 + pic.Top() + m->Top());
}

}  // namespace lanyu
