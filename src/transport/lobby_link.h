// The link to the lobby program that started the client.
#pragma once

#include <cstdint>

namespace lanyu {

class Client;

// Gives the lobby window back; ends the client when there is no lobby window
// (does nothing with a blank lobby title).
void RestoreLobbyWindow(Client& c);
// Posts msg to the lobby window; nothing when there is none.
void PostToLobby(Client& c, int32_t msg);
// Whether a lobby window bearing the lobby title can be found now.
bool LobbyWindowExists(Client& c);

}  // namespace lanyu
