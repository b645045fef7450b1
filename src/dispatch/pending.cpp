// Stand-ins for the procedures of the dispatcher that are not built yet; each
// will be replaced by its handler.
#include "dispatch/dispatch.h"

namespace lanyu {}  // namespace lanyu
