// State of the cigarette bet and purchase, the prize draw and pool, and the
// jade tasks with their award sequence; part of EconomyState.
//
// The pump's flags of this area stay in EconomyState where the pump reads
// them: AwardAniOn (the draw steps), JadeAniStep (the jade award is on
// screen), JadeFinishAniOn (the score sheet waits for the awards),
// AwardReadyPending (a skip runs towards the ready record) and PrizeAniOn (a
// new pool amount rolls in). InGameBuy, g_buy_smoke_num and OrderPending (an
// in-game cigarette order waits for the end of the hand's play) live there too.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace lanyu {

// One level of jadetask.xml.
struct JadeLevel {
    uint8_t level = 0;
    int32_t color = 0;
    uint8_t mutiple = 0;
};

// One task of jadetask.xml; prizeFirst and prizeSecond hold prizeCount entries.
struct JadeTask {
    int32_t id = 0;
    QString des, des2;
    std::vector<int32_t> prizeFirst, prizeSecond;
    int16_t prizeCount = 0;
};

struct BetPrizeState {
    // ---- bet box ----
    int32_t MaxChip = 0;          // the room's bet limit; 0 until worked out
    bool SkipChipApply = false;   // the next automatic bet application is skipped once

    // ---- jade tasks: element 0 of each table stays empty ----
    std::vector<JadeLevel> JadeLevels = std::vector<JadeLevel>(1);
    std::vector<JadeTask> JadeTasks = std::vector<JadeTask>(1);

    // ---- award sequence (clock readings in ms) ----
    QString JadeAmountText;        // jade amount of the last draw result
    int64_t JadeFinishStart = 0;   // when the jade award started
    bool JadeFinishActive = false; // the jade award runs its normal course
    int64_t JadeAniTick = 0;       // when the hand's result filled the score sheet
    int64_t AwardStepTime = 0;     // the last skip step

    // ---- prize draw ----
    double PrizeWon = 0;           // amount won, 0 when none
    bool PrizeAniRunning = false;  // a won amount is to be shown or is being shown
    uint8_t ReMyPrizeWeiState = 0; // 0, 1, 5, 10 or 11
    int64_t RefreshMyPrizeTime = 0;

    // ---- prize pool ----
    double PoolValue = 0;
    uint8_t RePoolWei = 0;         // places settled, from the right
    uint8_t RePoolWeiState = 0;    // step of the place now rolling, 0 to 10
    int64_t RefreshPoolTime = 0;
};

}  // namespace lanyu
