// Stand-ins until the economy and the props plug-in host are built.
#include "economy/economy.h"
#include "client/client.h"
#include "match/match.h"

namespace lanyu {

// Will hide Pic_Jadetask and empty the list of pending jade awards.
void HideJadeTask(Client&) {}

// Will step the prize number animation.
void PrizeNumAniStep(Client&) {}
// Will end the jade task animation.
void EndJadeFinishAni(Client&) {}
// Will end the prize animation.
void EndPrizeAni(Client&) {}
// Will step the award animations and send the ready record when they end.
void AwardAniStep(Client&) {}
// Will refresh the prize pool display.
void RefreshPrizePool(Client&) {}
// Will put the saved bet into the bet box and send it.
void ApplyChipBet(Client&, bool) {}
// Will lay the bet and prize controls out.
void InitPrizeChipUI(Client&) {}
// Will reset and reload the jade tasks.
void InitJadeTask(Client&) {}
namespace {
void PutLong(Frame& f, int at, int32_t v) {
    for (int k = 0; k < 4; ++k) f[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}
}  // namespace

void Send93(Client& c, uint8_t op, int32_t a, int32_t b) {
    Frame f{};
    f[3] = 93;
    f[16] = op;
    PutLong(f, 17, a);
    PutLong(f, 21, b);
    SendMatchMsg(c, f);
}
void Send95(Client& c) {
    if (c.st.shared.G_MatchType >= 2) return;
    Frame f{};
    f[3] = 95;
    SendMatchMsg(c, f);
}
int32_t GetMyGoodsNum(Client& c, int32_t id) {
    const auto& goods = c.st.match.MyGoods;
    for (size_t i = 1; i < goods.size(); ++i)
        if (goods[i].GoodsId == id) return goods[i].GoodsNum;
    return 0;
}
// Will read the bet saved in userinfo.ini.
int16_t LoadUserChip(Client&) { return 1; }

}  // namespace lanyu
