// Stand-ins until the economy and the props plug-in host are built.
#include "economy/economy.h"
#include "client/client.h"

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
// Will queue the goods frame through the match sender.
void Send93(Client&, uint8_t, int32_t, int32_t) {}

}  // namespace lanyu
