// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>
#include <memory>

#include "client/records.h"

namespace lanyu {

class ScoreForm;
class HeroForm;

// A seat's nickname and face index (as text) for the score history.
struct NamePair {
    QString name;
    QString face;
};

struct DispatchState {
    int16_t OtherPlayers = 0;
    BoundedArray<int32_t, 0, 3> SeatMoney;
    int16_t juNum = 0;              // hands since the login
    bool ContinueArmed = true;
    int16_t LoggedIn = 0;
    int16_t HandDealt = 0;
    BoundedArray<double, 0, 3> SeatCoins;
    int16_t GoodsPicFlag = 0;
    bool PropReinitDue = false;
    QString GameAdUrl, GameAdUrl2;
    bool ShuffleFast = false;
    bool AniPlaying = false;
    int16_t ResultCount = 0;
    BoundedArray<BoundedArray<int32_t, 0, 21>, 0, 3> result;  // per-seat result fields of the hand
    BoundedArray<double, 0, 3> SeatScore;
    BoundedArray<BoundedArray<int16_t, 0, 17>, 1, 3> OtherRows;  // the other seats' tile rows (command 15)
    int16_t SeatMsgCount = 0;  // counter of the four-frame seat bursts
    int32_t beishu = 0;        // the room's wealth multiplier, 0 none
    int16_t DiceDouble = 0;    // the dice of this hand doubled the stake
    bool SeatInfoPending = false;
    bool FirstHand = false;    // no hand started yet

    // ---- turn play ----
    BoundedArray<BoundedArray<int16_t, 1, 9>, 0, 3> SeenTiles;  // (suit index, face): tiles seen on the table
    bool RoundFinished = false;   // false: a departure now counts as an escape
    bool TableWait = false;       // the pump's table-wait clock runs
    BoundedArray<int16_t, 0, 13> AllowedDiscards;  // tiles the automatic discard may take after a ting
    BoundedArray<Frame, 0, 3> SeatFrame;  // an onlooker's saved seat records; free while byte 3 is 0
    BoundedArray<NamePair, 0, 3> HeroList;
    BoundedArray<bool, 0, 3> MaleVoiceTaken, FemaleVoiceTaken;
    uint8_t DealerBit = 0;            // the dealer's seat bit (command 41)
    BoundedArray<int16_t, 0, 1> DiceSums;  // the two dice sums of the dealer set-up

    // ---- hand end ----
    QString ScoreText;         // the multiplier label's text at the start of the hand
    QString ResultText;        // the result text of the last command 17
    // The Score and records windows, made on first use.
    std::shared_ptr<ScoreForm> ScoreWin;
    std::shared_ptr<HeroForm> HeroWin;
};

}  // namespace lanyu
