// The list boxes and close buttons of the Score and records windows: lines of
// plain text, a text colour kept as a &HBBGGRR Long, and the
// centring of both windows over the table.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/forms.h"

class QScrollBar;

namespace lanyu {

class Client;

// A list box drawn by itself: a client builds a dozen of these when its first
// seats arrive, so it is kept light (no item model, no view; the scroll bar is
// made only once the lines no longer fit). It scrolls a whole line at a time.
class SheetList : public Windowed<QWidget> {
public:
    explicit SheetList(Surface* container);
    void AddItem(const QString& text);
    // Inserts a line before line index (at the end when index is the count).
    void InsertItem(const QString& text, int index);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return int(lines_.size()); }
    // Line j; a line that does not exist faults.
    QString List(int j) const;
    // Puts text in place of line j; a line that does not exist faults.
    void setList(int j, const QString& text);
    // The selected line, -1 none.
    int ListIndex() const { return current_; }
    // Selects line i and scrolls it into sight; out of range selects none.
    void setListIndex(int i);
    // The first visible line.
    int TopIndex() const { return top_; }
    // Scrolls line i to the top, as far as the lines below it allow.
    void setTopIndex(int i);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t bbggrr);
    void setBackColor(int32_t bbggrr);
    // How many whole lines the box shows at once.
    int VisibleLines() const;

    // A click on a line (after it is selected) and a double click on one.
    std::function<void()> Click, DblClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    int lineHeight() const;
    int lineAt(int y) const;
    int maxTop() const;
    void scrollTo(int top);
    // Shows, hides and places the scroll bar for the lines as they stand.
    void updateScrollBar();

    QStringList lines_;
    int current_ = -1;
    int top_ = 0;
    int pressed_ = -1;
    int32_t foreColor_ = 0;
    int32_t backColor_ = 0xFFFFFF;
    QScrollBar* bar_ = nullptr;
};

// A colour as the Long the sheet keeps: &HBBGGRR.
int32_t ColorValue(const QColor& c);

// The font of both windows' texts: the small windows' own.
QFont SongFont(double points, bool bold);

// Top and Left that centre a window of that size over the main window's table
// picture Pic1; the form's own position when there is no main window.
void CentreOverTable(Client& c, Form& form);

}  // namespace lanyu
