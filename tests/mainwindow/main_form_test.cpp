#include "mainwindow/main_form.h"

#include "support/client_fixture.h"

using namespace lanyu;

namespace {
class MainFormTest : public test::ClientTest {};
}  // namespace

TEST_F(MainFormTest, BuildsOffscreenAndRegistersWithTheClient) {
    {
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
