// The treasure-chest choice before the prop show: the local player picks one
// of five chests (or the client picks one when the countdown runs out); the
// other sides' chests are picked at random. The countdown itself runs in the
// network pump's props step.
#include <QRandomGenerator>
#include <cmath>

#include "client/client.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "economy/props_plugin.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

bool HasEntry(Client& c, int side) {
    const auto& lines = c.st.economy.PropScoreLines;
    return !lines[0][side].isEmpty() || !lines[1][side].isEmpty();
}

// Lays out chest group g (pictures 5g to 5g + 4) at the plug-in's places.
void LayOutGroup(Client& c, MainForm& f, int g, bool enabled) {
    const ChestLayout& L = PropChestLayout(c);
    for (int j = 5 * g; j <= 5 * g + 4; ++j) {
        if (j > f.ImgProp.UBound()) break;
        Image& img = f.ImgProp(j);  // a picture never loaded faults, as the layout did
        img.Stretch = true;
        img.Move(L.ChestPos[j][0], L.ChestPos[j][1], L.ChestSize[0], L.ChestSize[1]);
        img.setPicture(L.ChestPicture);
        img.setVisible(true);
        img.setEnabled(enabled);
        img.ZOrder(0);
    }
}

int16_t RandomChest(int group) {
    const double r = QRandomGenerator::global()->generateDouble() * 4;
    return static_cast<int16_t>(5 * group + std::nearbyint(r));
}

}  // namespace

void PlayBaoXiang(Client& c) {
    auto& e = c.st.economy;
    auto& props = e.e2.props;
    MainForm* f = c.mainForm;
    try {
        if (f) f->LbProp.setCaption(QString());
        props.Prop_BaoChs.fill(-1);
        int first = -1;
        for (int s = 0; s <= 3 && first < 0; ++s)
            if (HasEntry(c, s)) first = s;
        if (first < 0) {
            ShowResult(c);
            if (e.Prop_GameDllState > 0) PropPlugin_InitShowNext(c, false);
            return;
        }
        QString text;
        if (first == 0) {
            if (f && e.Prop_GameDllState == 2) LayOutGroup(c, *f, 0, true);
            text = QStringLiteral("请选择一个宝箱打开");
        } else {
            int g = 0;
            for (int side = 1; side <= 3; ++side) {
                if (!HasEntry(c, side)) continue;
                if (f) LayOutGroup(c, *f, g, false);
                props.Prop_BaoChs(side) = RandomChest(g);
                g += 1;
            }
            text = QStringLiteral("请等待其他玩家打开宝箱");
        }
        if (f) {
            const ChestLayout& L = PropChestLayout(c);
            Label& lb = f->LbProp;
            const int width = GetByteLen(text) * 14;
            lb.Alignment = 2;
            lb.Move(L.ChestPromptPos[0] - width / 2.0, L.ChestPromptPos[1], width, 50);
            lb.setCaption(text + QStringLiteral("\r\n5"));
            lb.ForeColor = ColorFromBgr(0xFF);
            lb.setVisible(true);
            lb.ZOrder(0);
        }
        props.PropLabelOn = false;
        c.st.net.ChestOpen = true;
        c.st.net.ChestTicks = 0;
        c.st.net.ChestSeconds = 5;
    } catch (const RuntimeFault&) {
        // The layout ends where it failed; the countdown does not start.
    }
}

void ImgProp_Click(Client& c, int16_t index) {
    auto& e = c.st.economy;
    if (e.Prop_GameDllState != 2) {
        // Props were refused while chests showed: the chests go away.
        if (MainForm* f = c.mainForm) {
            for (int i = f->ImgProp.UBound(); i >= 1; --i) f->ImgProp(i).setVisible(false);
            f->ImgProp(0).setVisible(false);
        }
        return;
    }
    if (e.PropShowStarted) return;
    e.PropShowStarted = true;
    StartPropShow(c, index);
}

}  // namespace lanyu
