// Sounds the pump plays.
#pragma once

namespace lanyu {

class Client;

void PlayCountdownWarning(Client& c);

}  // namespace lanyu
