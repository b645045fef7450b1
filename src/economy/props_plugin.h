// The props plug-in's interface: a shared library in the program folder's
// plugin/tools/ that runs props games on top of the table. The client loads it
// by absolute path, asks its factory for one object and calls the members
// below; arguments passed by reference may be changed by the plug-in.
//
// A plug-in exports two C functions:
//   int          LanyuPropsInterfaceVersion();   // must return kPropsInterfaceVersion
//   PropsPlugin* LanyuCreatePropsPlugin();       // a new object, owned by the client
// It is built against the same Qt and compiler as the client.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

namespace lanyu {

inline constexpr int kPropsInterfaceVersion = 1;
inline constexpr char kPropsVersionSymbol[] = "LanyuPropsInterfaceVersion";
inline constexpr char kPropsFactorySymbol[] = "LanyuCreatePropsPlugin";

// Where the treasure chests lie and what they look like (main-window units).
struct ChestLayout {
    std::array<std::array<int32_t, 2>, 15> ChestPos{};     // left, top of chests 0..14
    std::array<int32_t, 2> ChestCentre{};                  // where opened chests gather
    std::array<std::array<int32_t, 2>, 4> PrizeDest{};     // per screen side: x, y
    std::array<int32_t, 2> ChestPromptPos{};               // centre x, top y of the prompt
    std::array<int16_t, 2> PropShowTiming{};               // show timer ms, show length in ticks
    QImage ChestPicture, PrizePicture;
    std::array<int32_t, 2> ChestSize{}, PrizeSize{};       // width, height
};

// One item of the plug-in's send buffer.
struct PropSendItem {
    QImage picture;
    QString text;
    std::vector<uint8_t> frame;        // kind 2: a whole 272-byte frame
    int16_t kind = -1;                 // 0 list text, 1 label, 2 frame, 3 avatar, 4 key, 5 card
    std::vector<int32_t> labelPos;     // kind 1: width, height, left, top
    std::array<int32_t, 5> labelStyle{};  // interval ms, ticks, font size, colour, alignment
};

// The props settlement of a hand, per screen side.
struct PropSettlement {
    std::array<QString, 4> ScoreText;                     // "|"-separated lines for the sheet
    std::array<double, 4> ScoreGold{};                    // gold won (+) or lost (-)
    std::array<std::array<QString, 4>, 2> ScoreLines{};   // [0] name column, [1] "|"-separated lines
};

class PropsPlugin {
public:
    virtual ~PropsPlugin() = default;

    // False: not loaded. scale is 1 at full size, 2 on the reduced layout.
    virtual bool Initdll(QString& account, QString& key, const QString& mode, QWidget* mainWindow,
                         const QString& name, int16_t& scale, int16_t& arg15) = 0;
    // Fills the layout; true when treasure chests are in use.
    virtual bool GetBaoInfo(ChestLayout& layout) = 0;
    virtual int32_t CheckSendBuff() = 0;
    virtual void GetSendBuff(PropSendItem& item) = 0;
    virtual void Rec_MSG(std::array<uint8_t, 272>& frame) = 0;
    // 1 when the hand's settlement is filled in.
    virtual int32_t GetScoreInfo(PropSettlement& settlement) = 0;
    virtual void InitShowEnd() = 0;
    virtual void InitShowNext(bool flag) = 0;
    virtual void ShowGif(int16_t which, bool on) = 0;
    // False: the host closes the plug-in.
    virtual bool SetUserinfo(QString& userName, QString& accountName, uint8_t seatBit, int16_t side, bool member,
                             uint8_t& sex, QString& title, QString& face) = 0;
    virtual void ClearUser(int16_t side) = 0;
    virtual void Ainit(const QString& file) = 0;
    // kind 1 sound switch, 2 seat taken or freed (side given), 3 connection up or down.
    virtual void rec_state(int16_t kind, bool on, int16_t* side) = 0;
    virtual void SetKeyDown(int16_t key) = 0;
    virtual void setbankstate(int16_t state) = 0;
    virtual void FixBuffPos() = 0;
    virtual void UpdataMyProp(bool flag) = 0;
    virtual void InitExit(int16_t& flag) = 0;
};

using PropsVersionFn = int (*)();
using PropsFactoryFn = PropsPlugin* (*)();

}  // namespace lanyu
