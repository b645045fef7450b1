// The clock phases that end every pump tick: blink, turn and continue
// countdowns, link watch, action word, props plug-in pump, emoticons, VIP badges.
#pragma once

namespace lanyu {

class Client;

void PumpClockPhases(Client& c);

}  // namespace lanyu
