// The main window: its frame, the table picture Pic1 and every control that
// lies on them, as the client's procedures name them.
//
// The window itself works in twips and carries only its frame (skin, icon,
// caption, caption buttons, drag strip) and the two table pictures. Pic1 works
// in pixels of the 1024 x 768 design frame, scaled by XScale and YScale; the
// table controls lie on it. Elements of control arrays that the layout creates
// at run time are Load()ed by it; only the designed elements exist here.
#pragma once

#include <QListWidget>
#include <QLineEdit>
#include <array>
#include <memory>

#include "controls/ani_gif.h"
#include "controls/image_button.h"
#include "controls/ticker.h"
#include "controls/sprite_sheet.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/web_view.h"

namespace lanyu {

class Client;
class RuleForm;
class VosSetForm;
class InformationForm;
class ExitForm;
class OtherExitForm;

// A list box: plain text lines.
using ListBox = Windowed<QListWidget>;
// A one-line text box.
using TextBox = Windowed<QLineEdit>;

class MainForm : public Form {
public:
    explicit MainForm(Client& c);
    ~MainForm() override;

    Client& client() { return c_; }

    // ---- the window's frame (twips) ----
    Image Skin{this};                 // frame picture, never shown
    Image ImgIcon{this};
    ControlArray<Image> ImgClose;     // 0 the button; 1 normal, 2 hover, 3 pressed
    ControlArray<Image> ImgMin;
    Label LbMove{this};               // the drag strip
    Label lcaption{this};

    // ---- the two table pictures ----
    PictureBox Pic2{this, ScaleMode::Pixels};   // the small-screen table picture
    PictureBox Pic1{this, ScaleMode::Pixels};   // the table area

    // ---- tiles, claims, dice (in Pic1) ----
    ControlArray<Image> MJ_Image;     // 0..135 tile slots
    ControlArray<Image> Operation;    // 0..6 claim buttons
    ControlArray<Image> Chi;          // 0..5
    ControlArray<Image> Gang;         // 0..4
    ControlArray<Image> FGang;        // 0..20
    ControlArray<Image> SZ_Image;     // 0..15 dice pictures
    ControlArray<Image> imgsezi;      // 0..1 small dice
    ControlArray<Image> imgTing;      // 0..3 ting marks
    Image QoRen{&Pic1}, QR_Image{&Pic1};
    Image Img_bg{&Pic1};
    Image Picture_ani1{&Pic1}, Picture_ani2{&Pic1}, Picture_ani3{&Pic1};  // the start countdown's 3, 2, 1                     // behind the bao-change animation
    std::unique_ptr<ucAniGIF> bombPlayer;    // the bao announcements; made on first use
    std::array<std::unique_ptr<ucAniGIF>, 4> ucAni_BBQS;  // emoticon players by seat-record index
    Image ZhiNan{&Pic1};
    Image Time_Img{&Pic1};
    Label Number{&Pic1};
    Image Host{&Pic1};
    Label Zhuang{&Pic1};

    // ---- seat panels (in Pic1) ----
    ControlArray<Image> Tou;          // avatars by screen side
    ControlArray<Image> img_vip;
    ControlArray<Label> Nid, Cash, Level, lbl_score, lbl_sort;
    ControlArray<Image> OK;           // ready marks
    ControlArray<Image> Speak;        // speech bubbles of the action display
    Image Words{&Pic1};

    // ---- table buttons and side buttons (in Pic1) ----
    ControlArray<Image> AnNiu;        // 0..8
    Image Bank{&Pic1};
    Label Location{&Pic1};
    Image imgLocation{&Pic1};
    Image imgword1{&Pic1}, imgword2{&Pic1};
    Image ImgJadeExch{&Pic1}, ImgJadeTask{&Pic1};
    Image img_vipshow{&Pic1}, img_buyvip{&Pic1}, img_vipclose{&Pic1};
    Image bt_prizesort{&Pic1};
    ControlArray<Image> ImgProp;      // 0 template, 1.. loaded by the props plug-in
    Label LbProp{&Pic1};

    // ---- multipliers and status texts (in Pic1) ----
    Image imgBeishu{&Pic1};
    Label lblDifen{&Pic1};
    Image Imgwealth{&Pic1};
    Label lbwealth{&Pic1};
    ControlArray<Label> lbfont;       // 0..2
    ControlArray<Label> lbl_matchinfo;  // 0..2
    Label lbl_matchtime{&Pic1};

    // ---- match panel buttons (in Pic1) ----
    Image ImgOpenMatchBtn{&Pic1};

    // ---- seat-shuffle banner and advertisement (in Pic1) ----
    Image ImgShuffle{&Pic1};
    Label LblShuffle{&Pic1};
    Image Bird{&Pic1};

    // ---- windowed controls (in Pic1; always above the pictures) ----
    ControlArray<ListBox> Sysmsg;     // 0..1 system messages
    Label Lbchat{&Pic1};
    TextBox Chat{&Pic1};
    WebView WebBrowser1{&Pic1};
    WebView WebBrowser2{&Pic1};
    PictureBox Pic_buy{&Pic1, ScaleMode::Twips};
    PictureBox Pic_chipinfo{&Pic1, ScaleMode::Twips};
    PictureBox Pic_prizesort{&Pic1, ScaleMode::Pixels};
    PictureBox Pic_matchDetail{&Pic1, ScaleMode::Pixels};
    PictureBox Pic_sortDetail{&Pic1, ScaleMode::Pixels};

    // ---- the economy strip: bet box, prize pool, purchase panel, awards ----
    PictureBox Pic_prize{&Pic1, ScaleMode::Twips};   // the prize strip
    TextBox Txt_chip{&Pic_prize};                     // the bet
    Image Img_add_bt{&Pic_prize}, Img_reduce_bt{&Pic_prize};
    Image Img_chip_bt{&Pic_prize};                    // apply the bet
    Image Img_buy_bt{&Pic_prize};                     // opens the purchase panel
    Image Img_yan{&Pic_prize};                        // the bet rules
    ControlArray<Label> Lb_prize;                     // 0..11 the prize pool, right-aligned
    Label Lb_mysmoke{&Pic_prize};                     // cigarettes owned
    TextBox Txt_buy_num{&Pic_buy};                    // the quantity to order
    Image Img_buy_add_bt{&Pic_buy}, Img_buy_reduce_bt{&Pic_buy};
    Image Img_buy_buy_bt{&Pic_buy}, Img_buy_close_bt{&Pic_buy};
    Label Lb_buy_all{&Pic_buy}, Lb_buy_my{&Pic_buy};
    ControlArray<Image> img_chzhi;                    // 1..2 payment pages
    Label lb_chipinfo{&Pic_chipinfo};
    PictureBox Pic_Jadetask{&Pic1, ScaleMode::Twips}; // placed, always hidden
    Label laJadetaskname{&Pic_Jadetask}, LbJadedesk{&Pic_Jadetask}, LbJadeprize{&Pic_Jadetask};
    // Sprite sheets of the prize draw and the jade award; made with the window.
    std::unique_ptr<APNG> APNG_prize, APNG_Jadefinish, APNG_JadeKuang;
    std::vector<std::unique_ptr<APNG>> APNG_prizenum;  // 0..10 once laid out
    std::vector<std::unique_ptr<APNG>> APNG_JadeNum;   // 0..n-1, one per character

    // ---- timers of the window ----
    Timer TimerShuffle;   // seat-shuffle banner text, 1000 ms, off
    Timer TimerProp;      // props label and score count-down, 50 ms, off
    Timer Timer_ani;      // three-image animation

    // ---- members of the window ----
    bool CaptionButtonsNormal = true;
    bool BankHover = false;

    // ---- floating windows of this subsystem, loaded on first use ----
    std::unique_ptr<RuleForm> rule;
    std::unique_ptr<VosSetForm> VosSet;
    std::unique_ptr<InformationForm> Information;
    std::unique_ptr<ExitForm> frmExit;            // the exit dialog
    std::unique_ptr<OtherExitForm> frmOtherExit;  // another player has left

    // ==== the match panels and the buttons that open them ====
    // Made by DesignMatchControls with the window; laid out by initMatchUI.
    std::unique_ptr<inode_pic> ImgShowMatch, ImgShowSort;   // in Pic1
    std::unique_ptr<moveWord> moveWord1;                    // in Pic1, the notice ticker
    // The match panel: the match list on the left, one match's detail on the right.
    std::unique_ptr<inode_pic> ImgMatchListName;
    std::unique_ptr<PictureBox> LMatchShow;                 // the result box over a row
    ControlArray<Label> LblInfoLMatch;                      // 0..6, in LMatchShow
    ControlArray<Image> ImgMatch;                           // 0..4 list rows
    ControlArray<Label> LblMathName, LblMathStart, LblMathLeft, LblMathNum;
    Label LblShowName{&Pic_matchDetail};
    ControlArray<Label> LblShowTip, LblShowInfo;            // 0..3
    Label LblNote{&Pic_matchDetail};
    Label LblPrizeTip{&Pic_matchDetail};
    ControlArray<Label> LblPrizeInfo;                       // 0.. prize rows
    Label LblShowLeftTime{&Pic_matchDetail};
    Image ImgSign{&Pic_matchDetail}, ImgShowSign{&Pic_matchDetail};
    Label LblServerTime{&Pic_matchDetail};
    // 0 in the ranking panel, 1 in the match panel (close); 0 the match list's
    // paging, 1 the ranking list's.
    ControlArray<Image> ImgCloseList, ImgUppage, ImgDownpage;
    ControlArray<Label> LblshowPage;
    // The ranking panel.
    std::unique_ptr<ListBox> ListSort;
    ControlArray<Label> LblSortInfo;                        // 0..4
    Image ImgRefresh{&Pic_sortDetail};
    Label LblSortTime{&Pic_sortDetail};
    // The match strip of a match table, holding lbl_matchinfo(0..2).
    PictureBox pic_matchinfo{&Pic1, ScaleMode::Pixels};
    // ==== end of the match panels ====

    // ==== controls added by the table layout ====

    // ==== end of controls added by the table layout ====

protected:
    // Minimising and restoring count as resizes, so the Resize handler runs for them too.
    void changeEvent(QEvent* e) override;

private:
    void buildFrame();
    void buildTable();
    void wireHandlers();

    Client& c_;
};

}  // namespace lanyu
