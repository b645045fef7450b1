// The link to the lobby program that started the client: the lobby window is
// found by its title before every use; the client posts it numbered messages,
// restores or minimises it, and takes the lobby's own messages in subwndproc.
#pragma once

#include <QString>
#include <cstdint>

namespace lanyu {

class Client;

// Messages of the lobby link.
constexpr uint32_t kLobbyConnect = 0x16;    // lobby: connect (again); client: connecting
constexpr uint32_t kLobbyLogin = 0x303;     // lobby: leave unless busy; client: logged in
constexpr uint32_t kLobbyIdle = 0x400;      // lobby: leave; client: no hand / left
constexpr uint32_t kLobbyPlaying = 0x465;   // lobby: hand being played?; client: yes
constexpr uint32_t kLobbyBusy = 0x466;      // client: a connection is being opened
constexpr uint32_t kLobbyNewHand = 0x467;   // client: the wall of a new hand is built

// Whether a window bears LobbyTitle now (never when the title is blank).
bool FindLobbyWindow(Client& c);
// The same over the link kept to the lobby, cheap enough to ask on every
// tick; true when the title is blank (no lobby to lose).
bool LobbyWindowStays(Client& c);
// Gives the lobby window back; the client ends at once when there is none.
// Does nothing when LobbyTitle is blank.
void RestoreLobbyWindow(Client& c);
// The same with minimising.
void MinimizeLobbyWindow(Client& c);
// Posts msg to the lobby window, if there is one.
void PostToLobby(Client& c, uint32_t msg);

// The main window's message procedure: the lobby's four messages are handled
// here (result 0), every other message goes to OldWndProc.
int32_t subwndproc(Client& c, int32_t hwnd, uint32_t msg, int32_t wParam, int32_t lParam);

// The last step of start-up: the main window, titled ownTitle, starts taking
// the lobby's messages through subwndproc. False when the title is blank or
// another live window holds it.
bool InstallSubwndproc(Client& c, const QString& ownTitle);
// Unloading the main window: no more lobby messages.
void RemoveSubwndproc(Client& c);

}  // namespace lanyu
