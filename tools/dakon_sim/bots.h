// The bulk modes of dakon-sim: self-play of whole matches by bots that tap
// like a player, and the monkey that taps anything anywhere. Both check the
// board's invariants on every frame.
#pragma once

#include <functional>
#include <string>

#include "app/app.h"
#include "platform/headless/headless_platform.h"

namespace dakon::sim {

struct SelfplayOptions {
  long matches = 1;
  int holes = 7;
  std::string p1 = "random";
  std::string p2 = "random";
  int speed = 0;  // the computer's speed mode at the start of every match
  // After every frame the match is written to its text and read back, the
  // match going on from what was read; one that does not come back the same is a violation.
  bool check_state = false;
  HeadlessOptions platform;
};

// Plays the matches; the summary as printed. Throws std::invalid_argument
// for a bot or size this build cannot play.
Json run_selfplay(const SelfplayOptions& options);

class Session;
// Plays the live match on to its game-over panel, the human sides tapping as
// the random bot does; false when the panel is not there within `most` frames.
bool play_to_end(Session& session, long most, std::uint64_t seed);

struct MonkeyOptions {
  long frames = 1000;
  HeadlessOptions platform;
  std::function<void(App&)> watch;  // called after every frame, when given
};

Json run_monkey(const MonkeyOptions& options);

}  // namespace dakon::sim
