// The emoticon picker: sending costs coins on the server's side, so it is
// refused below 1000 coins and held to one emoticon per 7 seconds.
#include "chat/biaoqing_form.h"

#include "chat/chat.h"
#include "chat/chat_pictures.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/pictures.h"
#include "transport/transport.h"

namespace lanyu {

namespace {
// Cell i sits in column i % 4 and row i / 4, in twips; for example, cell 5 is at left 1480, top
// 1900.
constexpr double kCellLeft[4] = {280, 1480, 2700, 3900};
constexpr double kCellTop[2] = {665, 1900};
// This is the least gap, measured on the client clock, between two emoticons sent by this seat.
constexpr int64_t kEmoticonGapMs = 7000;

// A button's Tag holds its hover state: "0" for normal and "1" for the hover picture.
int TagValue(const Image& i) { return int(LeadingNumber(i.Tag)); }
}  // namespace

// The window is sized to its background picture, converted from pixels to twips. Form_Load runs
// last, so the picker opens on page 1.
BiaoqingForm::BiaoqingForm(Client& c) : Form(ScaleMode::Twips), c_(c) {
    setObjectName("frmBiaoqing");
    setCaption("FormBQ");
    setBorderless(true);
    setWindowFlag(Qt::Tool, true);
    setMouseTracking(true);
    const QImage back = chatpics::biaoqingBackground();
    setSurfacePicture(back);
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);

    // Each cell reports its own index on a click. Moving the mouse over a cell restores the page
    // buttons in the same way as moving over the form.
    for (int i = 0; i < 8; ++i) {
        auto cell = std::make_unique<ucAniGIF>(this, c.clock());
        cell->Move(kCellLeft[i % 4], kCellTop[i / 4], 1055, 1080);
        cell->Click = [this, i] { ucAni_DBQ_Click(i); };
        cell->MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
        ucAni_DBQ[size_t(i)] = std::move(cell);
    }
    Img_dd.setPicture(chatpics::biaoqingTab());
    Img_dd.Stretch = true;
    Img_dd.Move(280, 330, 1200, 300);
    Cmd_Dpp.Move(3300, 330, 600, 300);
    Cmd_Dpp.Stretch = true;
    Lbl_Dcp.Move(3960, 360, 300, 270);
    Lbl_Dcp.Alignment = 2;
    Lbl_Dcp.ForeColor = QColor(250, 230, 180);
    QFont font;
    font.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    font.setPointSizeF(9);
    font.setBold(true);
    Lbl_Dcp.Font = font;
    Cmd_Dnp.Move(4320, 330, 600, 300);
    Cmd_Dnp.Stretch = true;

    // Clicks on a disabled page button are ignored.
    Cmd_Dnp.Click = [this] { if (Cmd_Dnp.Enabled()) Cmd_Dnp_Click(); };
    Cmd_Dpp.Click = [this] { if (Cmd_Dpp.Enabled()) Cmd_Dpp_Click(); };
    Img_dd.Click = [this] { Img_dd_Click(); };
    Cmd_Dpp.MouseMove = [this](int, int, double, double) { Cmd_Dpp_MouseMove(); };
    Cmd_Dnp.MouseMove = [this](int, int, double, double) { Cmd_Dnp_MouseMove(); };
    MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
    Form_Load();
}

// Page 1 shows resources 638..645. The previous button starts disabled because there is no earlier
// page.
void BiaoqingForm::Form_Load() {
    LoadResGif(c_, 672, "GIF", Cmd_Dpp);
    Cmd_Dpp.Tag = "0";
    LoadResGif(c_, 673, "GIF", Cmd_Dnp);
    Cmd_Dnp.Tag = "0";
    FillCells(638, 8);
    c_.st.chat.BqPage(0) = 1;
    Lbl_Dcp.setCaption("1");
    Cmd_Dpp.setEnabled(false);
}

// Every cell is emptied first, so the six cells that page 3 leaves unfilled show nothing.
void BiaoqingForm::EmptyCells() {
    for (auto& cell : ucAni_DBQ) cell->setAnimatedGIF(QByteArray());
}

// Resource ids run on from firstId: page 1 uses 638..645, page 2 uses 646..653, and page 3 uses
// 654..655.
void BiaoqingForm::FillCells(int firstId, int count) {
    for (int i = 0; i < count; ++i) ucAni_DBQ[size_t(i)]->LoadAnimatedGIF_Array(LoadResData(firstId + i, "GIF"));
}

// The page's number and buttons; the cells are filled by the caller.
void BiaoqingForm::SetPage(int page) {
    // SetPage does not touch the buttons' Tag hover state. At an end page, the blocked button gets
    // picture 672 or 676; otherwise the buttons get 669 or 673.
    c_.st.chat.BqPage(0) = int16_t(page);
    Lbl_Dcp.setCaption(QString::number(page));
    Cmd_Dpp.setEnabled(page > 1);
    Cmd_Dnp.setEnabled(page < 3);
    LoadResGif(c_, page == 1 ? 672 : 669, "GIF", Cmd_Dpp);
    LoadResGif(c_, page == 3 ? 676 : 673, "GIF", Cmd_Dnp);
}

// Page 1 goes to page 2 with eight cells, and page 2 goes to page 3 with two.
void BiaoqingForm::Cmd_Dnp_Click() {
    EmptyCells();
    const int page = c_.st.chat.BqPage(0);
    if (page == 1) {
        FillCells(646, 8);
        SetPage(2);
    } else if (page == 2) {
        FillCells(654, 2);
        SetPage(3);
    } else {
        SetPage(3);
    }
}

// This mirrors the next button: page 3 goes back to page 2, and page 2 goes back to page 1, each
// refilled with eight cells.
void BiaoqingForm::Cmd_Dpp_Click() {
    EmptyCells();
    const int page = c_.st.chat.BqPage(0);
    if (page == 3) {
        FillCells(646, 8);
        SetPage(2);
    } else if (page == 2) {
        FillCells(638, 8);
        SetPage(1);
    } else {
        SetPage(1);
    }
}

void BiaoqingForm::Img_dd_Click() { Img_dd.setEnabled(false); }

// Only the first move over an enabled button loads hover picture 671 and sets Tag to "1". Later
// moves return early, so the picture is not reloaded on every move.
void BiaoqingForm::Cmd_Dpp_MouseMove() {
    if (!Cmd_Dpp.Enabled() || TagValue(Cmd_Dpp) != 0) return;
    Cmd_Dpp.Tag = "1";
    LoadResGif(c_, 671, "GIF", Cmd_Dpp);
}

void BiaoqingForm::Cmd_Dnp_MouseMove() {
    if (!Cmd_Dnp.Enabled() || TagValue(Cmd_Dnp) != 0) return;
    Cmd_Dnp.Tag = "1";
    LoadResGif(c_, 675, "GIF", Cmd_Dnp);
}

// Moving onto the form or onto a cell puts back the normal pictures, 673 and 669, for any button
// still marked as hovered.
void BiaoqingForm::Form_MouseMove() {
    if (Cmd_Dnp.Enabled() && TagValue(Cmd_Dnp) == 1) {
        Cmd_Dnp.Tag = "0";
        LoadResGif(c_, 673, "GIF", Cmd_Dnp);
    }
    if (Cmd_Dpp.Enabled() && TagValue(Cmd_Dpp) == 1) {
        Cmd_Dpp.Tag = "0";
        LoadResGif(c_, 669, "GIF", Cmd_Dpp);
    }
}

// Checks run in this order: coins, then the 7 s gap, then the emoticon number. The time is stored
// before the number check, so a click that is refused for its number still starts the gap.
void BiaoqingForm::ucAni_DBQ_Click(int Index) {
    auto& sh = c_.st.shared;
    auto& n = c_.st.net;
    auto& ch = c_.st.chat;
    if (sh.Detail(0).gold < 1000) {
        AddSysMsg(c_, QStringLiteral("您的金币低于1000，不能发送表情!"));
        return;
    }
    // The monotonic clock: a tick count that wraps would hold emoticons back.
    const int64_t now = c_.clock().now();
    // A stored time of 0 means nothing has been sent yet, so the first click always passes the gap
    // check.
    if (n.DBQ_click_time > 0 && now - n.DBQ_click_time < kEmoticonGapMs) return;
    n.DBQ_click_time = now;
    CmdRec r;
    r.cmd = 19;
    r.seat = sh.custom(0).seat;
    r.value(0) = 3;
    // Page 3 with Index 1 gives (3-1)*8+1+1 = 18. Page 3 cells 2..7 would give 19..23, and these
    // are rejected.
    const int number = (ch.BqPage(0) - 1) * 8 + Index + 1;
    if (number < 1 || number > 18) return;
    r.value(3) = int16_t(number);
    // The command carries a single zero character instead of typed text.
    n.ChatText = QString(QChar(0));
    // While a private line is open, the emoticon goes only to PrivateSeat. The prefix is then
    // cleared, so the next message goes to everyone.
    if (!ch.PrivatePrefix.isEmpty()) r.value(1) = ch.PrivateSeat;
    ch.PrivatePrefix.clear();
    PlaceEmoticonPlayers(c_);
    // The emoticon plays on this seat's own player, player 0, before the command is sent.
    PlayEmoticon(c_, 0, number);
    SendCmd(c_, r);
    hide();
}

// The picker is created on first use, kept in the chat state, and reused by every later call.
BiaoqingForm& frmBiaoqing(Client& c) {
    auto& ch = c.st.chat;
    if (!ch.frmBiaoqing) ch.frmBiaoqing = std::make_unique<BiaoqingForm>(c);
    return *ch.frmBiaoqing;
}

// Does nothing if the picker was never created, and never creates it.
void HideBiaoqing(Client& c) {
    if (c.st.chat.frmBiaoqing) c.st.chat.frmBiaoqing->hide();
}

}  // namespace lanyu
