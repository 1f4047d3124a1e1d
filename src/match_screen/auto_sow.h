// Sowing that plays itself for a person who chose it: once a hole is taken
// up, the seeds go one by one on the computer's pace (the speed button's),
// relays included, so that a turn is one tap per choice. A tap on the board
// hurries the rest of it as it does the computer's (hurry.h).
#pragma once

#include <optional>

#include "match/command.h"
#include "match/play_system.h"

namespace dakon {

struct AutoSow {
  // The pace's countdown, as the computer's: a seed when it reaches 0, then
  // 2 again; every 3 frames it falls by the speed mode's step.
  double wait = 2;
  long frames = 0;
};

namespace match_screen {

// Whether the person's seeds sow themselves in this match.
bool auto_sows(const PlaySystem& play);

// The command of the frame's seed, when a person's hand has one due.
std::optional<Command> auto_seed(AutoSow& sow, const PlaySystem& play, bool hurried);

}  // namespace match_screen
}  // namespace dakon
