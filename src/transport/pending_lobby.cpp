// Stand-ins until the lobby link is built; each will be replaced by the real one.
#include "transport/lobby_link.h"

namespace lanyu {

// Will look the lobby window up by its title and restore it, ending the client
// when there is none.
void RestoreLobbyWindow(Client&) {}

// Will post msg to the lobby window found by its title.
void PostToLobby(Client&, int32_t) {}

// Will look the lobby window up by its title.
bool LobbyWindowExists(Client&) { return true; }

}  // namespace lanyu
