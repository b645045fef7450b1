// Controls of the table that the pump and the dispatcher drive. Without a main
// window (clients built for transport tests) they do nothing.
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

void SysmsgClear(Client& c, int list) {
    // Only lists 0 and 1 exist, and checkIndex is given that range together with a name for the
    // index.
    if (MainForm* f = c.mainForm) f->Sysmsg(checkIndex(list, 0, 1, "message list")).clear();
}

void SysmsgAdd(Client& c, int list, const QString& text) {
    if (MainForm* f = c.mainForm) f->Sysmsg(checkIndex(list, 0, 1, "message list")).addItem(text);
}

bool TileVisible(Client& c, int slot) {
    MainForm* f = c.mainForm;
    // A slot with no tile image reads as not visible, so the array is never indexed out of range.
    return f && f->MJ_Image.exists(slot) && f->MJ_Image(slot).Visible();
}

void SetTileVisible(Client& c, int slot, bool visible) {
    if (MainForm* f = c.mainForm) f->MJ_Image(slot).setVisible(visible);
}

void LoadAnNiuPicture(Client& c, int k, int tableIndex) {
    MainForm* f = c.mainForm;
    // With no window or no such button, the picture stays as it was.
    if (!f || !f->AnNiu.exists(k)) return;
    // tableIndex is an entry of PicIdTable1. The text stored there is turned into the picture id.
    LoadResGif(c, c.st.net.PicIdTable1(tableIndex).toInt(), "GIF", f->AnNiu(k));
}

void ShowCountdownNumber(Client& c, int n, uint32_t colour) {
    MainForm* f = c.mainForm;
    if (!f) return;
    f->Number.setCaption(QString::number(n));
    // The colour arrives in BGR order and is converted before it is shown.
    f->Number.ForeColor = ColorFromBgr(colour);
    f->Number.setVisible(true);
    // The number and its background picture are shown together, and HideCountdown hides both.
    f->Time_Img.setVisible(true);
    f->Number.Refresh();
}

void HideCountdown(Client& c) {
    if (MainForm* f = c.mainForm) {
        f->Time_Img.setVisible(false);
        f->Number.setVisible(false);
    }
}

void HideActionWord(Client& c, int side) {
    MainForm* f = c.mainForm;
    if (!f) return;
    // Speak is per side and is checked first. The one Words control is hidden whichever side is
    // given.
    if (f->Speak.exists(side)) f->Speak(side).setVisible(false);
    f->Words.setVisible(false);
}

bool VipBadgeVisible(Client& c, int side) {
    MainForm* f = c.mainForm;
    return f && f->img_vip(side).Visible();
}

void ShowVipBadge(Client& c, int side, int pictureId) {
    MainForm* f = c.mainForm;
    if (!f) return;
    Image& badge = f->img_vip(side);
    LoadResGif(c, pictureId, "GIF", badge);
    badge.setVisible(true);
    // The badge is brought to the front so the table's other controls do not cover it.
    badge.ZOrder(0);
}

void HideVipBadge(Client& c, int side) {
    if (MainForm* f = c.mainForm) f->img_vip(side).setVisible(false);
}

void ShowPropLabelText(Client& c, const QString& text) {
    if (MainForm* f = c.mainForm) f->LbProp.setCaption(text);
}

void ShowAdvertisement(Client& c, const QString& url) {
    MainForm* f = c.mainForm;
    if (!f) return;
    f->WebBrowser1.Navigate(url);
    // The advertisement view is shown only after navigation has been asked for.
    f->WebBrowser1.setVisible(true);
}

}  // namespace lanyu
