// Least definitions of match procedures still being built; each goes when the
// real one lands.
#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "match/match_commands.h"

namespace lanyu {

// Will handle the match commands of the match list, the rounds, the ranking,
// the clock, the notices and the prizes.

}  // namespace lanyu
