// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>
#include <array>

#include "client/records.h"

namespace lanyu {

struct EconomyState {
    int16_t Prop_GameDllState = 0;  // -1 unavailable, 0 not loaded, 1 loaded, 2 with chests
    bool PropReady = false;
    bool PropMsg46 = false;
    bool PropShowStarted = false;
    bool UsePropResult = false;
    bool PropExitPending = false;  // a leave waits for the props plug-in's result
    int16_t ResultPhase = 0;       // 0 none, 1 waiting for the plug-in's scores, 2 shown
    bool ResultPending = false;
    VBArray<double, 0, 3> PropScoreGold;
    std::array<std::array<QString, 4>, 2> PropScoreLines{};  // (0 To 1, 0 To 3)
    int32_t prizeNeedUpdate = 0;
    int16_t AwardAniOn = 0, JadeAniStep = 0, PrizeAniOn = 0;
    bool JadeFinishAniOn = false, AwardReadyPending = false;
    bool InGameBuy = false, WealthShown = false;
    int32_t g_buy_smoke_num = 0;
    bool OrderPending = false;      // a cigarette order placed during the hand waits for its end
    // ---- the props label and the prop score count-down (TimerProp) ----
    bool PropLabelOn = false;
    int16_t PropLabelTick = 0, PropLabelTicks = 0;
    bool PropCounting = false;
    int16_t PropStep = 0, PropSteps = 0;
    VBArray<int16_t, 0, 3> ChestPics{-1, -1, -1, -1};  // per side the prop icon used, -1 none
    QString GoodsPicPath;           // folder of the goods pictures
    QString GoodsCatalogPath;       // the goods catalogue iteminfo.xml
};

}  // namespace lanyu
