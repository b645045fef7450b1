// The server frames of one whole hand at a full table, in the order the game
// server sends them: the login reply, the four seats, the deal, draws,
// discards, offers to the client, a chi, a peng, a concealed kong, an egg, a
// kong on a discard, an added kong, a ting, the win and the scores. The
// client's own discards are written as the server echoes them. For seed
// inputs and benchmarks that want a realistic stream without a live client.
#pragma once

#include <QByteArray>
#include <vector>

#include "fake_game_server.h"

namespace lanyu::test {

// The client sits at seat bit 1 and is the dealer; its account is "me".
std::vector<WireFrame> SampleHandFrames();
// The frames up to and including the deal and the first draws: a table
// mid-hand before anyone has discarded.
std::vector<WireFrame> SampleHandOpening();

}  // namespace lanyu::test
