// The idle table and the walls of a hand. A tile slot's number is its place
// in the wall: side s owns slots 34s .. 34s + 33 as 17 stacks of two (upper
// tile even, lower tile odd), and the numbers run once around the table so
// that slot 135 lies next to slot 0.
#include <QImage>

#include "chat/chat.h"
#include "mainwindow/main_form.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"
#include "shared/sound.h"

namespace lanyu {

namespace {

struct TileSize { int w, h; };
// Table tiles of the four sides, on the design frame.
constexpr TileSize kTableTile[4] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
// Tiles standing in the hands.
constexpr TileSize kHandTile[4] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};

// Where each seat's rows start, on the design frame.
struct SeatOrigin { int handLeft, handTop, discardLeft, discardTop; };
constexpr SeatOrigin kSeatOrigin[4] = {
    {40, 574, 358, 438}, {150, 180, 287, 238}, {780, 122, 635, 238}, {942, 530, 758, 438}};

// Stack 0 of each wall and how far its lower tile lies below the upper one.
struct WallStart { int left, top, lowerOffset; };
constexpr WallStart kWallStart[4] = {{809, 476, 22}, {164, 476, 20}, {236, 192, 16}, {748, 192, 20}};

// The face-down tile of each side's picture block.
int wallPicture(int side) { return 8 + 36 * side; }

void hideHandControls(Client& c, MainForm& f) {
    for (int i = 0; i <= 135; ++i) f.MJ_Image(i).setVisible(false);
    f.Time_Img.setVisible(false);
    f.Number.setVisible(false);
    for (int i = 0; i <= 6; ++i) f.Operation(i).setVisible(false);
    f.ZhiNan.setVisible(false);
    f.Host.setVisible(false);
    f.Zhuang.setVisible(false);
    for (int i = 0; i <= 2; ++i) f.Speak(i).setVisible(false);
    f.Words.setVisible(false);
    for (int i = 0; i <= 5; ++i) f.Chi(i).setVisible(false);
    for (int i = 0; i <= 4; ++i) f.Gang(i).setVisible(false);
    for (int i = 0; i <= 20; ++i) f.FGang(i).setVisible(false);
    HideTalk(c);
}

// Places the 136 slots in their walls. The positions chain from the previous
// stack's slot, as the z-order steps below rely on the same order of work.
void layWalls(Client& c, MainForm& f) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const TableState& t = c.st.table;
    auto slot = [&](int i) -> Image& { return f.MJ_Image(i); };

    for (int s = 0; s <= 3; ++s)
        for (int j = 0; j <= 33; ++j) {
            slot(34 * s + j).setWidth(t.TileW(s));
            slot(34 * s + j).setHeight(t.TileH(s));
        }

    for (int s = 0; s <= 3; ++s) {
        const WallStart& w = kWallStart[s];
        Image& upper = slot(34 * s);
        Image& lower = slot(34 * s + 1);
        upper.setTop(w.top * Y);
        upper.setLeft(w.left * X);
        if (s == 3) upper.ZOrder(0);
        lower.setTop(upper.Top() + w.lowerOffset * Y);
        lower.setLeft(upper.Left());
    }

    for (int k = 1; k <= 16; ++k) {
        for (int s = 0; s <= 3; ++s) {
            const Image& p = slot(34 * s + 2 * k - 2);
            Image& upper = slot(34 * s + 2 * k);
            Image& lower = slot(34 * s + 2 * k + 1);
            switch (s) {
            case 0:
                upper.setTop(p.Top());
                upper.setLeft(p.Left() - p.Width());
                break;
            case 1:
                upper.setTop(p.Top() - 15 * Y);
                upper.setLeft(p.Left() + 4 * X);
                break;
            case 2:
                upper.setTop(p.Top());
                upper.setLeft(p.Left() + p.Width());
                break;
            case 3:
                upper.setTop(p.Top() + 15 * Y);
                upper.setLeft(p.Left() + 4 * X);
                break;
            }
            lower.setTop(upper.Top() + kWallStart[s].lowerOffset * Y);
            lower.setLeft(upper.Left());
            // Walls seen from the front show their upper tiles over the lower
            // ones; the side walls overlap stack over stack.
            if (s == 0 || s == 2) {
                upper.ZOrder(0);
                lower.ZOrder(1);
            } else if (s == 3) {
                lower.ZOrder(0);
                upper.ZOrder(0);
            }
        }
    }

    slot(0).ZOrder(0);
    slot(2).ZOrder(0);
    for (int k = 0; k <= 16; ++k) {
        slot(67 - 2 * k).ZOrder(0);
        slot(66 - 2 * k).ZOrder(0);
    }
    slot(69).ZOrder(1);
    slot(71).ZOrder(1);
}

void setSeatOrigins(Client& c) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    for (int s = 0; s <= 3; ++s) {
        PlayerRec& r = c.st.shared.custom(s);
        r.HandLeft = Nearest(kSeatOrigin[s].handLeft * X);
        r.HandTop = Nearest(kSeatOrigin[s].handTop * Y);
    }
    for (int s = 0; s <= 3; ++s) {
        PlayerRec& r = c.st.shared.custom(s);
        r.DiscardLeft = Nearest(kSeatOrigin[s].discardLeft * X);
        r.DiscardTop = Nearest(kSeatOrigin[s].discardTop * Y);
        r.DiscardRowLeft = r.DiscardLeft;
        r.DiscardRowTop = r.DiscardTop;
    }
}

void hideTableMarks(Client& c, MainForm& f) {
    f.Bank.setVisible(true);
    f.Bank.ZOrder(0);
    f.lblDifen.setCaption("1");
    f.lblDifen.setVisible(false);
    f.imgsezi(0).setVisible(false);
    f.imgsezi(1).setVisible(false);
    f.imgBeishu.setVisible(false);
    f.LbProp.setVisible(false);
    for (int i = 0; i <= 2; ++i) f.lbfont(i).setVisible(false);
    // A room with a wealth multiplier keeps its figure on show between hands.
    if (c.st.dispatch.beishu == 0) {
        f.lbwealth.setCaption("1");
        f.lbwealth.setVisible(false);
        f.Imgwealth.setVisible(false);
    }
    for (int i = 0; i <= 3; ++i) f.imgTing(i).setVisible(false);
}

// Shows the walls face down, all four growing together one stack a step.
void showWalls(Client& c, MainForm& f) {
    // Only stack 0 is loaded from the resources; the other stacks share its pictures.
    const int firstStack[8][2] = {{1, 0}, {0, 0}, {35, 1}, {34, 1}, {69, 2}, {68, 2}, {102, 3}, {103, 3}};
    for (const auto& [slot, side] : firstStack) {
        SetMJPicture(c, slot, wallPicture(side));
        f.MJ_Image(slot).setVisible(true);
    }
    for (int k = 1; k <= 16; ++k) {
        const int order[8] = {1, 0, 35, 34, 69, 68, 102, 103};
        for (int from : order) {
            Image& to = f.MJ_Image(from + 2 * k);
            to.setPicture(f.MJ_Image(from).Picture());
            to.setVisible(true);
        }
        WaitTimer(c, 0.01f);
    }
}

void clearHandTables(Client& c) {
    TableState& t = c.st.table;
    for (auto& row : c.st.dispatch.result) row.fill(0);
    t.WallSlot.fill(0);
    t.BaoCount = 0;
    t.BaoSlots.fill(0);
    t.BaoList.fill(0);
    t.TingOn = false;
    t.g_firstTing = -1;
    t.g_bao = 0;
    t.BaoSlot = -1;
    t.BaoSlotFirst = -1;
    t.LastDiscardTile = 0;
}

void clearMeldTables(Client& c) {
    TableState& t = c.st.table;
    t.HiddenKongImg.fill(0);
    t.HiddenKongTile.fill(0);
    t.HiddenKongSeat.fill(0);
    t.HiddenKongCount = 0;
    t.MeldImgA.fill(0);
    t.MeldImgB.fill(0);
    t.MeldCount = 0;
    t.SingleDrawCount = 0;
}

}  // namespace

MainForm& RequireMainForm(Client& c) {
    if (!c.mainForm) fault("the table has no main window to lay out");
    return *c.mainForm;
}

void SetTableTileSize(Client& c, int side) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    const TileSize& t = kTableTile[checkIndex(side, 0, 3, "table tile side")];
    c.st.table.TileW(side) = Nearest(t.w * X);
    c.st.table.TileH(side) = Nearest(t.h * Y);
}

void SetTableTileSizes(Client& c) {
    for (int s = 0; s <= 3; ++s) SetTableTileSize(c, s);
}

void SetHandTileSizes(Client& c) {
    const float X = c.st.shared.XScale, Y = c.st.shared.YScale;
    for (int s = 0; s <= 3; ++s) {
        c.st.table.TileW(s) = Nearest(kHandTile[s].w * X);
        c.st.table.TileH(s) = Nearest(kHandTile[s].h * Y);
    }
}

int FaceIndex(int tileCode) {
    const int code = tileCode & 0xFF;
    return 9 * SeatOfBit(static_cast<uint8_t>(code >> 4)) + (code & 0xF) - 1;
}

int SideOfSeat(Client& c, uint8_t seatBit) {
    return Mod(SeatOfBit(c.st.shared.custom(0).seat) + 4 - SeatOfBit(seatBit), 4);
}

void InitDesk(Client& c) {
    MainForm* f = c.mainForm;
    if (f) hideHandControls(c, *f);
    SetTableTileSizes(c);
    if (f) layWalls(c, *f);
    setSeatOrigins(c);
    for (PlayerRec& r : c.st.shared.custom)
        for (MJEntry& e : r.mj) e.value = 0;
    if (f) HideHuifu(c);
    c.st.economy.PropExitPending = false;
    c.st.economy.ResultPhase = 0;
    c.st.economy.UsePropResult = false;
    if (f) hideTableMarks(c, *f);
}

void BuildWall(Client& c) {
    try {
        MainForm* f = c.mainForm;
        if (!f) fault("BuildWall without a main window");
        if (c.st.net.SoundOn) PlaySound(c, c.st.net.SoundFile(4), false);
        f->ImgProp.forEach([](Image& img) { img.setVisible(false); });
        showWalls(c, *f);
        clearHandTables(c);
        c.st.net.LobbyHwnd = FindLobbyWindow(c) ? 1 : 0;
        if (c.st.net.LobbyHwnd != 0) PostToLobby(c, kLobbyNewHand);
        clearMeldTables(c);
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string("BuildWall: ") + e.what(), kEndFailed);
    }
}

}  // namespace lanyu
