// Command 20: a player sits at the table. The record goes to the player's
// screen side, the seat panel shows it, and once the four players of a table
// are there the seat winds are drawn and every seat gets a voice.
#include <QRandomGenerator>

#include "dispatch/dispatch.h"
#include "dispatch/frame_text.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "table/table.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// Name colours by VIP grade 0..6.
const QColor kVipColours[] = {QColor(128, 255, 255), QColor(112, 245, 137), QColor(2, 101, 237),
                              QColor(255, 255, 0),   QColor(235, 36, 36),   QColor(181, 46, 238),
                              QColor(255, 132, 0)};

// Bytes 234..237 form a little-endian unsigned value; bytes 2C 01 00 00 give 300. Anything above
// INT32_MAX faults, and callers treat 0 as no multiplier.
int32_t WealthOf(const Frame& msg) {
    const uint32_t v = static_cast<uint32_t>(at(msg, 234)) | static_cast<uint32_t>(at(msg, 235)) << 8 |
                       static_cast<uint32_t>(at(msg, 236)) << 16 | static_cast<uint32_t>(at(msg, 237)) << 24;
    if (v > static_cast<uint32_t>(INT32_MAX)) fault("wealth multiplier out of range");
    return static_cast<int32_t>(v);
}

void LoadFace(Client& c, Image& target, int index) {
    LoadResGif(c, c.st.net.FacePicIds(index).toInt(), "GIF", target);
}

QString PanelName(const PlayerDetail& d) { return "[" + d.title + "] " + d.username; }

}  // namespace

// Without a main form nothing changes. Three-digit values and above use 13 point and sit 3 scaled
// units lower: 100 gets 13 point, 99 gets 18 point.
void ShowWealth(Client& c, int32_t multiplier) {
    MainForm* f = c.mainForm;
    if (!f) return;
    f->lbwealth.setCaption(QString::number(multiplier));
    const double top = (610 - c.st.table.LayoutTop) * c.st.shared.YScale;
    if (multiplier >= 100) {
        f->lbwealth.Font.setPointSizeF(13);
        f->lbwealth.setTop(top + 3 * c.st.shared.YScale);
    } else {
        f->lbwealth.Font.setPointSizeF(18);
        f->lbwealth.setTop(top);
    }
    f->Imgwealth.setVisible(true);
    f->lbwealth.setVisible(true);
}

void HideWealth(Client& c) {
    if (MainForm* f = c.mainForm) {
        f->Imgwealth.setVisible(false);
        f->lbwealth.setVisible(false);
    }
}

bool OtherReadyMarksShown(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return false;
    for (int s = 1; s <= 3; ++s)
        if (!f->OK.exists(s) || !f->OK(s).Visible()) return false;
    return true;
}

// The table starts afresh for the players present.
void ResetTable(Client& c) {
    SetInit(c);
    InitDesk(c);
    OperInit2(c);
    // FillPanel tests this flag so that the arrival of the third other player resets the table
    // only once.
    c.st.net.TableReady = true;
}

void StartTableForReadySeats(Client& c) {
    LoadAnNiuPicture(c, 2, 6);
    c.st.shared.AnNiuOn(2) = true;
    ResetTable(c);
}

namespace {

// The seat name is compared as Latin-1 text; the first match fills the side's score and rank
// labels, and no match leaves them untouched.
void ShowMatchLabels(Client& c, int side) {
    const QString name = QString::fromLatin1(c.st.shared.custom(side).name);
    for (int i = 0; i <= 3; ++i) {
        const MatchName& m = c.st.match.MatchNames(i);
        if (m.username != name) continue;
        if (MainForm* f = c.mainForm) {
            f->lbl_score(side).setCaption(QString::number(m.match_score));
            f->lbl_sort(side).setCaption(QString::number(m.match_sort));
        }
        return;
    }
}

// The own seat's record: the plug-in learns of it again and the multiplier
// is kept; the panel stays as the earlier own record left it.
void OwnSeatUpdate(Client& c) {
    auto& sh = c.st.shared;
    const PlayerDetail& d = sh.Detail(0);
    // The plug-in is told only when it exists and the player has gold. The face is hidden even if
    // the call fails, but a failure sets the state to -1, and OnSeated then shows every face
    // again.
    if (PropPluginExists(c) && d.gold > 0) {
        if (!PropPlugin_SetUserinfo(c, d.username, QString::fromLatin1(sh.custom(0).name), sh.custom(0).seat, 0,
                                    d.member_level != 0, d.sex, d.title, d.face)) {
            ExitProp(c, 0);
            c.st.economy.Prop_GameDllState = -1;
        }
        if (MainForm* f = c.mainForm) {
            f->Tou(0).setVisible(false);
            f->Tou(0).setEnabled(false);
        }
    }
    auto& dp = c.st.dispatch;
    // A zero multiplier hides the wealth display but leaves the old SeatMoney(0) in place.
    dp.beishu = WealthOf(sh.Msg);
    if (dp.beishu != 0) {
        dp.SeatMoney(0) = dp.beishu;
        ShowWealth(c, MinPositive(c));
    } else {
        HideWealth(c);
    }
}

void FillPanel(Client& c, int side, const QByteArray& seatName) {
    auto& sh = c.st.shared;
    auto& dp = c.st.dispatch;
    auto& e = c.st.economy;
    const Frame& msg = sh.Msg;
    MainForm* f = c.mainForm;

    sh.custom(side).name = seatName;
    // Byte 208 equal to 1 shows this side's ready mark and raises it above sibling controls.
    if (at(msg, 208) == 1 && f) {
        f->OK(side).setVisible(true);
        f->OK(side).ZOrder(0);
    }
    PlayerDetail& d = sh.Detail(side);
    GetDetailInfo(d, msg);
    ShowMatchLabels(c, side);

    // Any combination other than byte 255 zero with the switch at 1 sets the plug-in state to -1,
    // which at the end of OnSeated makes every face visible.
    if (at(msg, 255) == 0 && c.st.mw.Prop_swicth == 1) {
        if (e.Prop_GameDllState == 0) InitQuillet(c);
    } else {
        e.Prop_GameDllState = -1;
    }
    if (PropPluginExists(c) && d.gold > 0) {
        // A record with seat code 0 falls back to the bit derived from the side number.
        const uint8_t seatBit = sh.custom(side).seat != 0 ? sh.custom(side).seat : BitOfSeat(static_cast<uint8_t>(side));
        if (!PropPlugin_SetUserinfo(c, d.username, QString::fromLatin1(sh.custom(side).name), seatBit,
                                    static_cast<int16_t>(side), d.member_level != 0, d.sex, d.title, d.face)) {
            ExitProp(c, 0);
            e.Prop_GameDllState = -1;
        }
        if (f) {
            f->Tou(side).setVisible(false);
            f->Tou(side).setEnabled(false);
        }
        PropPlugin_rec_state(c, 2, true, static_cast<int16_t>(side));
    }

    // A record that arrives after a hand has been dealt, while the other three ready marks show,
    // starts the table afresh.
    if (dp.HandDealt > 0 && OtherReadyMarksShown(c)) StartTableForReadySeats(c);

    const int face = FaceIndex(d.face);
    SetScoreFaceTag(c, side, face);
    if (f) {
        LoadFace(c, f->Tou(side), face);
        f->Nid(side).setCaption(PanelName(d));
        // A VIP grade outside 0..6 keeps whatever colour the label already had.
        if (d.vip >= 0 && d.vip <= 6) f->Nid(side).ForeColor = kVipColours[d.vip];
    }
    auto& n = c.st.net;
    if (d.vip >= 1 && d.vip <= 6) {
        // Grades 1..6 pick picture 716 + 4 × grade, for example 728 for grade 3; the animation
        // restarts at frame 1 with zero ticks.
        ShowVipBadge(c, side, 716 + 4 * d.vip);
        n.VipAniTicks(side) = 0;
        n.VipAniFrame(side) = 1;
        n.VipAniOn = true;
    } else {
        HideVipBadge(c, side);
        n.VipAniTicks(side) = 0;
    }
    if (f) {
        f->Cash(side).setCaption(NumberText(d.gold) + QStringLiteral("金币"));
        f->Level(side).setCaption(d.level_name);
    }
    ShowSeatInRecordWindows(c, side, d.username, face);
    dp.HeroList(side) = NamePair{d.username, QString::number(face)};

    // The third other player triggers one reset and the start notice; TableReady keeps later
    // records from repeating it.
    if (dp.OtherPlayers == 3 && !n.TableReady) {
        ResetTable(c);
        SysmsgClear(c, 0);
        SysmsgAdd(c, 0, QStringLiteral("游戏将在15秒内开始"));
    }

    dp.beishu = WealthOf(msg);
    // Byte 238 controls lbfont(0) by itself; lbfont(1) and lbfont(2) follow a nonzero multiplier
    // and are never hidden here.
    if (f) f->lbfont(0).setVisible(at(msg, 238) != 0);
    if (dp.beishu != 0) {
        if (f) {
            f->lbfont(1).setVisible(true);
            f->lbfont(2).setVisible(true);
        }
        dp.SeatMoney(side) = dp.beishu;
        ShowWealth(c, MinPositive(c));
    } else {
        HideWealth(c);
    }
}

// Each seat draws one of four voice sets, the sets of a sex all different.
void AssignVoices(Client& c) {
    auto& dp = c.st.dispatch;
    // Both tables are cleared on every call, so voices are drawn afresh each time a table
    // completes.
    dp.MaleVoiceTaken.fill(false);
    dp.FemaleVoiceTaken.fill(false);
    QRandomGenerator rng(static_cast<quint32>(c.clock().now()));
    static const char* const kSets[] = {"10", "20", "30", "40"};
    for (int i = 0; i <= 3; ++i) {
        PlayerDetail& d = c.st.shared.Detail(i);
        // Sex 0 draws from the female table and sex 1 from the male one. Any other value keeps its
        // old pack and set yet still gets variant 3.
        if (d.sex == 0 || d.sex == 1) {
            auto& taken = d.sex == 0 ? dp.FemaleVoiceTaken : dp.MaleVoiceTaken;
            // A taken draw falls to the lowest free set. With four seats a sex has at most three
            // earlier picks, so a free set always exists; draws 2 then 2 give 2 then 0.
            int j = static_cast<int>(rng.bounded(4));
            if (taken(j))
                for (int k = 0; k <= 3; ++k)
                    if (!taken(k)) {
                        j = k;
                        break;
                    }
            taken(j) = true;
            d.voice_pack = QStringLiteral("27");
            d.voice_set = QString::fromLatin1(kSets[j]);
        }
        d.voice_variant = d.sex == 0 ? 2 : 3;
    }
}

void CompleteTable(Client& c) {
    auto& dp = c.st.dispatch;
    dp.SeatInfoPending = false;
    // SeatMsgCount jumps past 4 and SeatInfoPending is cleared, so OnSeated cannot complete the
    // table a second time.
    dp.SeatMsgCount = 5;
    ShowMatchLabels(c, 0);
    ShowWindDraw(c, SeatOfBit(c.st.shared.custom(0).seat));
    ShowZhiNan(c);
    c.st.shared.AnNiuOn(5) = false;
    c.st.shared.AnNiuOn(6) = false;
    AssignVoices(c);
}

// The side a record belongs to; -1 for the own seat's record.
int SideOfRecord(Client& c, uint8_t s) {
    auto& sh = c.st.shared;
    auto& dp = c.st.dispatch;
    // Code 15 maps to side 0 and turns AnNiuOn(2) off.
    if (s == 15) {
        sh.AnNiuOn(2) = false;
        return 0;
    }
    if (s == 1 || s == 2 || s == 4 || s == 8) {
        if (s == sh.custom(0).seat) return -1;
        // The side is the own seat index minus the other's, modulo 4; SeatOfBit results 1 and 3
        // give (1 + 4 - 3) % 4 = 2.
        return (SeatOfBit(sh.custom(0).seat) + 4 - SeatOfBit(s)) % 4;
    }
    // Any other nonzero code that is not a single bit lands on side 0.
    if (s != 0) return 0;
    // A seatless newcomer takes side 1 if nobody else is seated, otherwise the first side among
    // 1..3 with an empty name. Side 0 is used if all three are named, and side 1 if there is no
    // main form.
    int side = 1;
    if (dp.OtherPlayers > 0) {
        side = 0;
        MainForm* f = c.mainForm;
        for (int k = 1; k <= 3; ++k)
            if (!f || f->Nid(k).Caption().isEmpty()) {
                side = k;
                break;
            }
    }
    dp.OtherPlayers += 1;
    // When the third other player arrives before any hand is dealt, the main form is restored and
    // activated and the lobby is minimized.
    if (dp.OtherPlayers == 3 && dp.HandDealt == 0) {
        if (MainForm* f = c.mainForm) f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
        MinimizeLobbyWindow(c);
        if (MainForm* f = c.mainForm) f->activateWindow();
    }
    return side;
}

}  // namespace

int FaceIndex(const QString& face) {
    // A letter and one or two digits; anything else shows the first face.
    int index = 0;
    const bool digits1 = face.size() == 2 && face[1].isDigit();
    const bool digits2 = face.size() == 3 && face[1].isDigit() && face[2].isDigit();
    // "m3" gives 2 and "w12" gives 11 + 10 = 21. "m15" gives 14, which is out of range and becomes
    // 0. The 'w' offset applies after that fallback, so "w0" and "wx" both give 10.
    if (digits1) index = face[1].digitValue() - 1;
    if (digits2) index = face[1].digitValue() * 10 + face[2].digitValue() - 1;
    if (index >= 10 || index < 0) index = 0;
    if (face.startsWith('w')) index += 10;
    return index;
}

void OnSeated(Client& c) {
    auto& sh = c.st.shared;
    auto& dp = c.st.dispatch;
    const Frame& msg = sh.Msg;
    // The seat code is the low four bits of byte 6.
    const uint8_t s = at(msg, 6) & 15;
    c.st.mw.OtherExitShown = false;

    // While watching, each record fills the first slot whose byte 3 is zero. Records before the
    // fourth stop here, and the fourth builds all panels before the normal path runs.
    if (c.st.mw.SideSee) {
        int j = -1;
        for (int k = 0; k <= 3 && j < 0; ++k)
            if (dp.SeatFrame(k)[3] == 0) j = k;
        // All four records are in; a later one has no seat to show.
        if (j < 0) return;
        dp.SeatFrame(j) = msg;
        if (j < 3) return;
        ShowPlayerInfo(c);
    }

    MainForm* f = c.mainForm;
    // Any shuffle display that is still running or showing is stopped and hidden, and both shuffle
    // flags are cleared.
    if (c.st.mw.ShuffleShown || (f && (f->TimerShuffle.enabled() || f->LblShuffle.Visible()))) {
        if (f) {
            f->TimerShuffle.setEnabled(false);
            f->LblShuffle.setVisible(false);
            f->ImgShuffle.setVisible(false);
        }
        c.st.mw.ShuffleShown = c.st.mw.ShuffleWait = false;
    }
    if (f) f->WebBrowser2.setVisible(false);

    const QByteArray seatName = FrameBytes(msg, 168, 183);
    // Counting only runs while seat info is pending; the fourth counted record completes the table
    // below.
    if (dp.SeatInfoPending) dp.SeatMsgCount += 1;

    const int side = SideOfRecord(c, s);
    if (side < 0)
        OwnSeatUpdate(c);
    else
        FillPanel(c, side, seatName);

    if (dp.SeatInfoPending && dp.SeatMsgCount == 4) CompleteTable(c);

    // A failed or disabled plug-in (state -1) makes all four faces visible again, undoing the
    // hiding done for the plug-in.
    if (c.st.economy.Prop_GameDllState == -1 && f)
        for (int k = 0; k <= 3; ++k) f->Tou(k).setVisible(true);
}

void ShowPlayerInfo(Client& c) {
    auto& sh = c.st.shared;
    auto& dp = c.st.dispatch;
    BoundedArray<PlayerDetail, 0, 3> R;
    for (int k = 0; k <= 3; ++k) GetDetailInfo(R(k), dp.SeatFrame(k));
    int w = -1;
    // The watched player's frame is found by matching player_id against the detail already in side
    // 0.
    for (int k = 0; k <= 3 && w < 0; ++k)
        if (R(k).player_id == sh.Detail(0).player_id) w = k;
    // Without the watched player's record no side can be told; the panels
    // stay as they are.
    if (w < 0) return;

    sh.custom(0).seat = dp.SeatFrame(w)[6] & 15;
    sh.custom(0).name = FrameBytes(dp.SeatFrame(w), 168, 183);
    ShowZhiNan(c);
    sh.Detail(0) = R(w);
    const int o = sh.custom(0).seat;
    for (int k = 0; k <= 3; ++k) {
        const int s = dp.SeatFrame(k)[6] & 15;
        int side = -1;
        // Sides come from bit relations to the own code o. For o = 2, s = 4 gives side 3, s = 8
        // gives side 2 and s = 1 gives side 1. The own frame and non-bit codes match no side and
        // are skipped.
        if (s == o * 2 || (s == 1 && o == 8))
            side = 3;
        else if (o == s * 4 || s == o * 4)
            side = 2;
        else if (o == s * 2 || (s == 8 && o == 1))
            side = 1;
        if (side < 0) continue;
        sh.custom(side).seat = static_cast<uint8_t>(s);
        sh.custom(side).name = FrameBytes(dp.SeatFrame(k), 168, 183);
        sh.Detail(side) = R(k);
    }

    for (int i = 0; i <= 3; ++i) {
        // Only the first side holding the dealer bit is marked. For side 1 with dice 5 and 7, (1 +
        // 13 - 5) mod 4 = 1, then (17 + 12) × 2 = 58, so front is 58 and back is (58 + 134) mod
        // 136 = 56. With no dealer match the walls stay unchanged.
        if (sh.custom(i).seat != dp.DealerBit) continue;
        sh.custom(i).IsDealer = -1;
        auto& t = c.st.table;
        const int d0 = dp.DiceSums(0), d1 = dp.DiceSums(1);
        t.WallFront = static_cast<int16_t>(Mod((Mod(i + 13 - d0, 4) * 17 + d0 + d1) * 2, 136));
        t.WallBack = static_cast<int16_t>(Mod(t.WallFront + 134, 136));
        break;
    }

    MainForm* f = c.mainForm;
    // Every side is redrawn from the remapped details, in the main panels, the score window and
    // the record windows.
    for (int side = 0; side <= 3; ++side) {
        const PlayerDetail& d = sh.Detail(side);
        const int face = FaceIndex(d.face);
        if (f) {
            LoadFace(c, f->Tou(side), face);
            f->Nid(side).setCaption(PanelName(d));
            f->Cash(side).setCaption(NumberText(d.gold) + QStringLiteral("金币"));
            f->Level(side).setCaption(d.level_name);
        }
        ShowSeatInScoreWindow(c, side, d.username, face);
        ShowSeatInRecordWindows(c, side, d.username, face);
    }
}

}  // namespace lanyu
