// The score and records windows' list box: lines, selection, scrolling a line
// at a time, and the clicks the records window follows.
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "dispatch/sheet_list.h"
#include "platform/fault.h"

namespace lanyu::test {
namespace {

class SheetListTest : public ::testing::Test {
protected:
    SheetListTest() {
        form.Move(0, 0, 300, 300);
        list.Move(10, 10, 120, 0);
        list.setFont(SongFont(9, false));
        // Room for exactly five lines inside the border.
        list.Move(10, 10, 120, 5 * (list.fontMetrics().height() + 1) + 2);
        list.show();
        list.Click = [this] { ++clicks; };
        list.DblClick = [this] { ++doubleClicks; };
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) list.AddItem(QString::number(i));
    }
    QPoint lineCentre(int visibleLine) const {
        const int h = list.fontMetrics().height() + 1;
        return QPoint(20, 1 + visibleLine * h + h / 2);
    }
    QScrollBar* bar() const { return list.findChild<QScrollBar*>(); }

    Form form{ScaleMode::Pixels};
    SheetList list{&form};
    int clicks = 0, doubleClicks = 0;
};

TEST_F(SheetListTest, ScrollsAWholeLineAtATimeWithinTheLines) {
    ASSERT_EQ(list.VisibleLines(), 5);
    fill(4);
    EXPECT_TRUE(bar() == nullptr || bar()->isHidden()) << "four lines fit: no scroll bar";
    list.setTopIndex(3);
    EXPECT_EQ(list.TopIndex(), 0) << "nothing to scroll while every line shows";

    fill(8);  // twelve lines, five show
    ASSERT_NE(bar(), nullptr);
    EXPECT_FALSE(bar()->isHidden());
    EXPECT_EQ(bar()->maximum(), 7);
    list.setTopIndex(4);
    EXPECT_EQ(list.TopIndex(), 4);
    list.setTopIndex(11);  // the last line: as far as the lines below allow
    EXPECT_EQ(list.TopIndex(), 7);
    list.setTopIndex(12);  // no such line: nothing moves
    EXPECT_EQ(list.TopIndex(), 7);
    bar()->setValue(2);
    EXPECT_EQ(list.TopIndex(), 2);

    // Selecting a line out of sight brings it into sight.
    list.setListIndex(9);
    EXPECT_EQ(list.ListIndex(), 9);
    EXPECT_EQ(list.TopIndex(), 5);
    list.setListIndex(0);
    EXPECT_EQ(list.TopIndex(), 0);
    list.setListIndex(40);
    EXPECT_EQ(list.ListIndex(), -1);

    // Fewer lines pull the top back; none at all hide the bar.
    list.setTopIndex(7);
    for (int i = 0; i < 6; ++i) list.RemoveItem(list.ListCount() - 1);
    EXPECT_EQ(list.TopIndex(), 1);
    list.Clear();
    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(bar()->isHidden());
}

TEST_F(SheetListTest, TheSelectionFollowsItsLineThroughInsertsAndRemovals) {
    fill(6);
    list.setListIndex(3);
    list.InsertItem("new", 1);
    EXPECT_EQ(list.ListIndex(), 4);
    EXPECT_EQ(list.List(4), "3");
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 3);
    list.RemoveItem(3);
    EXPECT_EQ(list.ListIndex(), -1) << "the selected line is gone";
    list.InsertItem("end", list.ListCount());
    EXPECT_EQ(list.List(list.ListCount() - 1), "end");
    list.setList(0, "first");
    EXPECT_EQ(list.List(0), "first");
}

TEST_F(SheetListTest, ALineThatDoesNotExistFaults) {
    fill(2);
    EXPECT_THROW(list.List(2), RuntimeFault);
    EXPECT_THROW(list.List(-1), RuntimeFault);
    EXPECT_THROW(list.setList(2, "x"), RuntimeFault);
    EXPECT_THROW(list.RemoveItem(2), RuntimeFault);
    EXPECT_THROW(list.InsertItem("x", 3), RuntimeFault);
    EXPECT_EQ(list.ListCount(), 2);
}

TEST_F(SheetListTest, AClickSelectsTheLineUnderItThenTellsTheWindow) {
    fill(12);
    list.setTopIndex(4);
    int selectedWhenTold = -2;
    list.Click = [&] {
        ++clicks;
        selectedWhenTold = list.ListIndex();
    };
    QTest::mouseClick(&list, Qt::LeftButton, {}, lineCentre(2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selectedWhenTold, 6);

    QTest::mouseDClick(&list, Qt::LeftButton, {}, lineCentre(0));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(list.ListIndex(), 4);

    // Below the last line: no line, nothing told.
    list.Clear();
    fill(2);
    const int clicksBefore = clicks;
    QTest::mouseClick(&list, Qt::LeftButton, {}, lineCentre(4));
    QTest::mouseDClick(&list, Qt::LeftButton, {}, lineCentre(4));
    EXPECT_EQ(clicks, clicksBefore);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(list.ListIndex(), -1);
}

}  // namespace
}  // namespace lanyu::test
