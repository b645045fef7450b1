// The main window's controls of the props host, the VIP pop-up, the winners
// list, the jade exchange and the goods shop get their handlers here.
#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"

namespace lanyu {

void WireEconomyWindows(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    f->TimerProp.setHandler([&c] { TimerProp_Timer(c); });
    if (f->ImgProp.exists(0)) f->ImgProp(0).Click = [&c] { ImgProp_Click(c, 0); };
    f->Bank.Click = [&c] { Bank_Click(c); };
    f->ImgJadeExch.MouseUp = [&c](int, int, double, double) { ImgJadeExch_MouseUp(c); };
    f->img_vip.forEach([&c](Image& badge) {
        const auto index = static_cast<int16_t>(badge.Index);
        badge.Click = [&c, index] { img_vip_Click(c, index); };
    });
    f->img_vipclose.Click = [&c] { img_vipclose_Click(c); };
    f->img_vipclose.MouseMove = [&c](int, int, double, double) { img_vipclose_MouseMove(c); };
    f->img_buyvip.Click = [&c] { img_buyvip_Click(c); };
    f->img_buyvip.MouseUp = [&c](int, int, double, double) { img_buyvip_MouseUp(c); };
    f->img_buyvip.MouseMove = [&c](int, int, double, double) { img_buyvip_MouseMove(c); };
    f->img_vipshow.MouseMove = [&c](int, int, double, double) { img_vipshow_MouseMove(c); };
    f->bt_prizesort.Click = [&c] { bt_prizesort_Click(c); };
    f->bt_prizesort.MouseMove = [&c](int, int, double, double) { bt_prizesort_MouseMove(c); };
}

}  // namespace lanyu
