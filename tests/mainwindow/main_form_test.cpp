/*
 * Checks MainForm against the ClientTest fixture's client. Building a form registers it as
 * c.mainForm, and destroying it clears that. Its control arrays start with the elements and sizes
 * the tests expect. The second test draws the table at two scales and checks that changing a
 * seat-panel label's caption, or clearing the location caption, changes the pixels grabbed from
 * Pic1.
 */
#include "mainwindow/main_form.h"

#include "support/client_fixture.h"
#include "table/table.h"
#include "shared/pictures.h"

using namespace lanyu;

namespace {
class MainFormTest : public test::ClientTest {};
}  // namespace

TEST_F(MainFormTest, BuildsOffscreenAndRegistersWithTheClient) {
    {
        // The form lives only in this inner block, so the check after the block sees the
        // destructor's effect on c.mainForm.
        MainForm form(c);
        EXPECT_EQ(c.mainForm, &form);
        EXPECT_TRUE(form.MJ_Image.exists(0));
        EXPECT_FALSE(form.MJ_Image(0).Visible());
        EXPECT_EQ(form.MJ_Image(0).container(), &form.Pic1);
        EXPECT_EQ(form.FGang.Count(), 21u);
        EXPECT_EQ(form.Sysmsg.Count(), 2u);
        // Control arrays grow from their designed element, on the same surface.
        Image& t = form.MJ_Image.Load(135);
        EXPECT_EQ(t.container(), &form.Pic1);
        EXPECT_TRUE(t.Stretch);
    }
    EXPECT_EQ(c.mainForm, nullptr);
}

TEST_F(MainFormTest, SeatPanelCaptionsShowOnTheTable) {
    // Each scale builds a new form, so labels laid out at one scale are never reused at the other.
    for (float scale : {1.0f, 0.78125f}) {
        SCOPED_TRACE(scale);
        c.st.shared.XScale = c.st.shared.YScale = scale;
        MainForm form(c);
        // Picture ids, desk layout, show() and play-area layout run in this order before any
        // caption is drawn.
        InitPicIds(c);
        InitDeskLayout(c);
        form.show();
        InitPlayAreaLayout(c);
        struct Case { const char* what; ControlArray<Label>& labels; };
        const Case cases[] = {{"Nid", form.Nid}, {"Cash", form.Cash}, {"Level", form.Level}};
        for (const Case& k : cases) {
            for (int side = 0; side <= 3; ++side) {
                SCOPED_TRACE(testing::Message() << k.what << "(" << side << ")");
                Label& l = k.labels(side);
                l.setVisible(true);
                // A label counts as drawn on the table only if the grab of Pic1 differs after its
                // caption changes.
                const QImage before = form.Pic1.grab().toImage();
                l.setCaption("青竹客 1000");
                EXPECT_NE(form.Pic1.grab().toImage(), before);
            }
        }
        // The location caption is compared the other way round: clearing it must also change the
        // picture.
        form.Location.setCaption("东区");
        const QImage withPlace = form.Pic1.grab().toImage();
        form.Location.setCaption(QString());
        EXPECT_NE(form.Pic1.grab().toImage(), withPlace);
    }
}
