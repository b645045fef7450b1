// Steps that both automatic players take.
#pragma once

#include <cstdint>

namespace lanyu {

class Client;
struct PlayerRec;

constexpr int16_t kActionPass = 1;
constexpr int16_t kActionHu = 0x80;

// (sum - 2) Mod 3 = 0: the hand holds a tile to discard.
bool OwnDiscardTurn(const PlayerRec& own);
// A command-7 answer of the local seat with the action in value(0).
void SendAnswer(Client& c, int16_t action);
// The command-2 discard of tile; the tile stays locked until the server's echo.
void SendAutoDiscard(Client& c, int16_t tile);
// Entries after p move one place left and their pictures follow at TileW(0).
void CloseOwnHandGap(Client& c, int p);
// TileW(0) and TileH(0) from design sizes.
void SetOwnTileSize(Client& c, int w, int h);

}  // namespace lanyu
