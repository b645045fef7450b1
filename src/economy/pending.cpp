// Stand-ins until the economy and the props plug-in host are built.
#include "economy/economy.h"
#include "client/client.h"

namespace lanyu {


}  // namespace lanyu
