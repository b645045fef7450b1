// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "client/records.h"
#include "economy/bet_prize_state.h"

namespace lanyu {

// ---- props plug-in host, prop show, winners list, goods pictures ----

class PropHost;      // the loaded plug-in library and its object (props_plugin_host.cpp)
class PropFlights;   // pictures flying across the table (prop_effects.cpp)
class FrmGoods;      // the goods shop window
class ExchangeForm;  // the jade-exchange window
class GoodsPicDownloader;

// One prize winner of the winners list.
struct PrizeRec {
    int32_t ID = 0;  // 0 marks an empty slot; larger is newer
    QString WinnerName;
    int32_t WinTime = 0;  // seconds since 1970-01-01 00:00 UTC
    QString InfoText;
    int16_t Value16 = 0;
    int32_t Value32 = 0;
    uint8_t ItemCount = 0;
    std::vector<int32_t> ItemIds{0}, ItemAmounts{0};  // 0 .. ItemCount; entry 0 carries no goods
    uint8_t PrizeClass = 255;                         // 255 an ordinary win
};

// One goods picture to fetch.
struct GoodsPicRecord {
    int32_t GoodsId = 0;
    QString Url;
    QString PicName;
    QString PicExt;
    bool Done = false;
    int16_t Index = 0;  // in the queue: the goods-table index; in CurGoodsPic: the queue position
};

struct PropsShowState {
    std::shared_ptr<PropHost> PropPlugin;  // created once, released when the main window unloads
    std::shared_ptr<PropFlights> Flights;
    BoundedArray<QString, 0, 3> PropScoreText;
    QImage PropItemPicture;  // received with an item, not shown
    std::function<void(const QString&, int)> TalkSink;  // the system-message window's list
    // The label and the prop show.
    bool PropLabelOn = false;
    int16_t PropLabelTick = 0, PropLabelTicks = 0;
    bool PropShowOn = false;
    int16_t PropShowTick = 0, PropShowTicks = 0;
    BoundedArray<int16_t, 0, 3> Prop_BaoChs;
    BoundedArray<QString, 0, 3> PropSeatNames;
    BoundedArray<float, 0, 3> PropScoreStep;
    BoundedArray<double, 0, 3> PropScoreShown;
    int16_t PropNameWidth = 0, PropDigits = 0;
};

struct WinnersState {
    BoundedArray<PrizeRec, 0, 9> prizesorts;
    BoundedArray<PrizeRec, 0, 3> BigPrizes;
    int16_t BigPrizeCount = 0;
    bool PrizeSortFirst = true;
    int16_t PrizeRowHeight = 20, PrizeTopY = 60, PrizeColX0 = 60;
    BoundedArray<int16_t, 0, 5> PrizeColWidth{{120, 130, 105, 140, 120, 90}};
    QImage PrizeSortBack;  // the panel's own picture, under the drawn rows
};

struct GoodsPicState_ {
    std::vector<GoodsPicRecord> GoodsPicQueue{GoodsPicRecord{}};  // entry 0 unused
    int16_t GoodsPicCount = 0;
    GoodsPicRecord CurGoodsPic;
    int32_t GoodsPicState = 0;  // 0 idle, -1 downloading, > 0 the goods id just stored
    std::shared_ptr<GoodsPicDownloader> Inetdownpic;
};

struct Economy2State {
    PropsShowState props;
    WinnersState winners;
    GoodsPicState_ pics;
    std::shared_ptr<FrmGoods> goodsForm;
    std::shared_ptr<ExchangeForm> exchangeForm;
};

struct EconomyState {
    Economy2State e2;  // props host, winners list, goods shop and pictures
    int16_t Prop_GameDllState = 0;  // -1 unavailable, 0 not loaded, 1 loaded, 2 with chests
    bool PropReady = false;
    bool PropMsg46 = false;
    bool PropShowStarted = false;
    bool UsePropResult = false;
    bool PropExitPending = false;  // a leave waits for the props plug-in's result
    int16_t ResultPhase = 0;       // 0 none, 1 waiting for the plug-in's scores, 2 shown
    bool ResultPending = false;
    BoundedArray<double, 0, 3> PropScoreGold;
    std::array<std::array<QString, 4>, 2> PropScoreLines{};  // (0 To 1, 0 To 3)
    int32_t prizeNeedUpdate = 0;
    int16_t AwardAniOn = 0, JadeAniStep = 0, PrizeAniOn = 0;
    bool JadeFinishAniOn = false, AwardReadyPending = false;
    bool InGameBuy = false, WealthShown = false;
    int32_t g_buy_smoke_num = 0;
    bool OrderPending = false;      // a cigarette order placed during the hand waits for its end
    QString GoodsPicPath;           // folder of the goods pictures
    QString GoodsCatalogPath;       // the goods catalogue iteminfo.xml

    // ---- bets, prizes, jade tasks and awards ----
    BetPrizeState bets;
};

}  // namespace lanyu
