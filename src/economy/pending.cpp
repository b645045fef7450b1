// Least definitions of economy procedures still being built; each goes when
// the real one lands.
#include "economy/economy.h"

namespace lanyu {

void HideJadeTask(Client&) {}  // will hide Pic_Jadetask and empty the award list

}  // namespace lanyu
