// The list boxes and close buttons of the Score and records windows: lines of
// plain text, a text colour kept as the original's &HBBGGRR Long, and the
// centring of both windows over the table.
#pragma once

#include <QListWidget>
#include <QString>
#include <cstdint>

#include "platform/forms.h"

namespace lanyu {

class Client;

class SheetList : public Windowed<QListWidget> {
public:
    explicit SheetList(Surface* container);
    void AddItem(const QString& text);
    // Inserts a line before line index (at the end when index is the count).
    void InsertItem(const QString& text, int index);
    void RemoveItem(int index);
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    // Line j; a line that does not exist faults.
    QString List(int j) const;
    // The selected line, -1 none.
    int ListIndex() const { return currentRow(); }
    void setListIndex(int i) { setCurrentRow(i); }
    // The first visible line.
    int TopIndex() const;
    void setTopIndex(int i);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t bbggrr);
    void setBackColor(int32_t bbggrr);

private:
    void applyColours();
    int32_t foreColor_ = 0;
    int32_t backColor_ = 0xFFFFFF;
};

// A colour as the Long the original keeps: &HBBGGRR.
int32_t ColorValue(const QColor& c);

// The font of both windows' texts.
QFont SongFont(double points, bool bold);

// Top and Left that centre a window of that size over the main window's table
// picture Pic1; the form's own position when there is no main window.
void CentreOverTable(Client& c, Form& form);

}  // namespace lanyu
