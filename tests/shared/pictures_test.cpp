// The embedded pictures, the id tables and the tile pictures of the slots.
#include <QFile>
#include <QTextStream>

#include "controls/gif_codec.h"
#include "mainwindow/main_form.h"
#include "support/client_fixture.h"
#include "shared/pictures.h"

namespace lanyu::test {
namespace {

// Fills the id tables before each test, since the tables are read straight from the client state.
class PicturesTest : public ClientTest {
protected:
    PicturesTest() { InitPicIds(c); }
};

TEST_F(PicturesTest, TableButtonsFollowTheLayoutScaleExactly) {
    struct Case { float scale; std::vector<int> first4; int last; };
    // Only a scale of exactly 1.0 keeps buttons 101 to 120. Both 0.78125 and 1.0001 switch the
    // third button onward to the 381 to 398 set, while the first two stay at 101 and 102.
    for (Case k : {Case{1.0f, {101, 102, 103, 104}, 120}, Case{0.78125f, {101, 102, 381, 382}, 398},
                   Case{1.0001f, {101, 102, 381, 382}, 398}}) {
        c.st.shared.XScale = k.scale;
        // The tables are filled when InitPicIds runs, so it has to run again after XScale changes.
        InitPicIds(c);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.st.net.PicIdTable1(i).toInt(), k.first4[i]) << k.scale;
        EXPECT_EQ(c.st.net.PicIdTable1(19).toInt(), k.last);
    }
}

TEST_F(PicturesTest, IdTables) {
    const auto& n = c.st.net;
    struct Case { QString got; int want; const char* what; };
    const Case cases[] = {
        {n.MJPicNames(0), 201, "first tile"},        {n.MJPicNames(179), 380, "九筒 of the hand"},
        {n.OperationPics(17), 158, "report error"},  {n.OperationPics(18), 159, "ting"},
        {n.OperationPics(20), 1500, "missing ting"}, {n.OperationPics(21), 138, "wind egg"},
        {n.PicIdTable3(0), 161, "die 1"},            {n.PicIdTable3(15), 176, "tumbling"},
        {n.PicIdTable5(0)(0), 800, "left 吃"},        {n.PicIdTable5(2)(8), 828, "right 听"},
        {n.FacePicIds(9), 200, "portrait 9"},        {n.FacePicIds(10), 401, "portrait 10"},
        {n.DialogButtonPics(11), 841, "dialect"},    {n.PicIdTable8(3), 129, "compass"},
        {n.OperationPics(0), 141, "dim 吃"},          {n.OperationPics(19), 160, "lit ting"},
        {n.OperationPics(23), 140, "red wind egg"},  {n.PicIdTable3(5), 166, "die 6"},
        {n.PicIdTable3(6), 167, "first tumble"},     {n.PicIdTable5(1)(0), 810, "top 吃"},
        {n.FacePicIds(0), 191, "portrait 0"},        {n.FacePicIds(19), 410, "portrait 19"},
        {n.DialogButtonPics(0), 830, "OK"},          {n.PicIdTable8(0), 126, "compass seat 0"},
    };
    // The tables hold ids as text, so each wanted id is compared as its decimal string.
    for (const Case& k : cases) EXPECT_EQ(k.got, QString::number(k.want)) << k.what;
}

// Tile pictures map to resource ids by adding 201: picture 166 is resource 367, 36 is 237, and 179
// is 380, the last one. A result of -1 marks a code or block that has no picture, such as block 5
// or honour 0x18.
TEST(TileNumbers, CodesToPictures) {
    struct Case { int code, block, picture; };
    const Case cases[] = {
        {0x45, 4, 166},  // 五万 in the own hand: resource 367
        {0x11, 1, 36},   // 东 discarded by the left player: resource 237
        {0x89, 4, 179},  // 九筒, the last tile picture
        {0x17, 0, 6},    // 白
        {0x21, 2, 81},
        {0x18, 0, -1},   // honours stop at 7
        {0x4A, 0, -1},   {0x40, 0, -1}, {0x30, 0, -1}, {0x05, 0, -1}, {0x45, 5, -1},
    };
    for (const Case& k : cases) EXPECT_EQ(TilePictureNumber(k.code, k.block), k.picture) << std::hex << k.code;
}

TEST_F(PicturesTest, EveryPictureOfTheSetLoadsAtItsSize) {
    // Rows with fewer than 8 columns, or starting with '#', are skipped. Column 0 is the id, and
    // columns 1 and 2 give the expected width and height.
    QFile tsv(QStringLiteral(LANYU_SOURCE_DIR) + "/resources/pictures.tsv");
    ASSERT_TRUE(tsv.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&tsv);
    int count = 0;
    while (!in.atEnd()) {
        const QStringList col = in.readLine().split('\t');
        if (col.size() < 8 || col[0].startsWith('#')) continue;
        const int id = col[0].toInt();
        const QImage img = GetResGif(c, id, "GIF");
        ASSERT_FALSE(img.isNull()) << id;
        EXPECT_EQ(img.size(), QSize(col[1].toInt(), col[2].toInt())) << id;
        const QByteArray bytes = LoadResData(id, "GIF");
        // Ids 701 to 705 are stored as PNG data; every other picture must be GIF89a.
        EXPECT_TRUE(bytes.startsWith(id >= 701 && id <= 705 ? "\x89PNG" : "GIF89a")) << id;
        ++count;
    }
    // Every listed picture must be counted, so adding or removing one means changing 553.
    EXPECT_EQ(count, 553);
}

TEST_F(PicturesTest, AbsentIdsAndWrongTypesLoadNothing) {
    // Ids with no picture load as a null image and empty bytes. This includes 1500, the id
    // OperationPics(20) holds.
    for (int id : {100, 668, 744, 996, 1500, 0, -1, 101000}) {
        EXPECT_TRUE(GetResGif(c, id, "gif").isNull()) << id;
        EXPECT_TRUE(LoadResData(id, "GIF").isEmpty()) << id;
    }
    // GetResGif matches the type without regard to case. LoadResData finds nothing under another
    // type or under a type that looks like a path.
    EXPECT_FALSE(GetResGif(c, 101, "gif").isNull()) << "resource types ignore case";
    EXPECT_TRUE(LoadResData(101, "PNG").isEmpty());
    EXPECT_TRUE(LoadResData(101, "../GIF").isEmpty());
}

// LoadResGif and LoadResGif2 return 1 on success and 0 on failure, and a failed load leaves the
// control's current picture in place.
TEST_F(PicturesTest, FailedLoadKeepsThePicture) {
    MainForm form(c);
    Image& button = form.Operation(0);
    ASSERT_EQ(LoadResGif(c, 159, "GIF", button), 1);
    const QImage before = button.Picture();
    EXPECT_EQ(LoadResGif(c, c.st.net.OperationPics(20).toInt(), "GIF", button), 0);
    EXPECT_EQ(LoadResGif2(c, 668, "GIF", button), 0);
    EXPECT_EQ(button.Picture(), before);
    QByteArray animated;
    // The callback form hands over the raw bytes, so an animated picture keeps all its frames; 638
    // has 6.
    EXPECT_EQ(LoadResGif(c, 638, "GIF", [&](const QImage&, const QByteArray& b) { animated = b; }), 1);
    EXPECT_EQ(gif::decode(animated).frames.size(), 6u) << "animated controls get every frame";
}

TEST_F(PicturesTest, SlotShowsTheTilePicture) {
    MainForm form(c);
    // Loads slots 1 and 2 so that slots 0 to 2 exist.
    for (int i = 1; i <= 2; ++i) form.MJ_Image.Load(i);
    struct Case { int slot, picture, id; };
    for (Case k : {Case{0, 7, 208}, Case{1, 151, 352}, Case{2, 166, 367}, Case{0, 179, 380}}) {
        // Each slot is hidden first, so the check below shows that SetMJPicture itself makes the
        // slot visible.
        form.MJ_Image(k.slot).setVisible(false);
        SetMJPicture(c, k.slot, k.picture);
        EXPECT_EQ(form.MJ_Image(k.slot).Picture(), GetResGif(c, k.id, "GIF")) << k.picture;
        EXPECT_TRUE(form.MJ_Image(k.slot).Visible());
    }
    form.MJ_Image(1).setVisible(true);
    // Picture 180 is one past the last tile picture, so this throws, and the slot is not visible
    // afterwards. Slot 136 also throws.
    EXPECT_THROW(SetMJPicture(c, 1, 180), RuntimeFault);
    EXPECT_FALSE(form.MJ_Image(1).Visible()) << "left hidden";
    EXPECT_THROW(SetMJPicture(c, 136, 0), RuntimeFault);
}

}  // namespace
}  // namespace lanyu::test
