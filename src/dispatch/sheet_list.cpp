#include "dispatch/sheet_list.h"

#include <QScrollBar>

#include "mainwindow/main_form.h"
#include "platform/vb.h"
#include "client/client.h"

namespace lanyu {

SheetList::SheetList(Surface* container) : Windowed<QListWidget>(container) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);  // a long line is cut at the edge, as the original list cut it
    applyColours();
}

void SheetList::AddItem(const QString& text) { addItem(text); }

void SheetList::InsertItem(const QString& text, int index) {
    if (index < 0 || index > count()) fault("list line out of range: " + std::to_string(index));
    insertItem(index, text);
}

void SheetList::RemoveItem(int index) {
    if (index < 0 || index >= count()) fault("list line out of range: " + std::to_string(index));
    delete takeItem(index);
}

QString SheetList::List(int j) const {
    if (j < 0 || j >= count()) fault("list line out of range: " + std::to_string(j));
    return item(j)->text();
}

int SheetList::TopIndex() const {
    const QListWidgetItem* top = itemAt(QPoint(2, 2));
    return top ? row(top) : 0;
}

void SheetList::setTopIndex(int i) {
    if (i < 0 || i >= count()) return;
    scrollToItem(item(i), QAbstractItemView::PositionAtTop);
}

void SheetList::setForeColor(int32_t bbggrr) {
    foreColor_ = bbggrr;
    applyColours();
}

void SheetList::setBackColor(int32_t bbggrr) {
    backColor_ = bbggrr;
    applyColours();
}

void SheetList::applyColours() {
    QPalette p = palette();
    const QColor back = VBColor(static_cast<uint32_t>(backColor_));
    const QColor fore = VBColor(static_cast<uint32_t>(foreColor_));
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::WindowText, fore);
    setPalette(p);
    viewport()->setPalette(p);
}

int32_t ColorValue(const QColor& c) { return c.red() | c.green() << 8 | c.blue() << 16; }

QFont SongFont(double points, bool bold) {
    QFont f;
    f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void CentreOverTable(Client& c, Form& form) {
    MainForm* m = c.mainForm;
    if (!m) return;
    const PictureBox& pic = m->Pic1;
    form.Move((pic.Width() - form.Width()) / 2 + pic.Left() + m->Left(),
              (pic.Height() - form.Height()) / 2 + pic.Top() + m->Top());
}

}  // namespace lanyu
