// The match's past turns, for taking a turn back: the match as it stood
// when each person's turn began. Against the computer only the player's
// own turns are kept, so a take-back undoes the computer's reply with the
// player's turn before it; between two players every turn is kept.
#pragma once

#include <cstddef>
#include <vector>

#include "match/match_state.h"
#include "match/play_system.h"

namespace dakon::match {

class History {
 public:
  // The turns a match keeps: far more than a player takes back, and a
  // bound on what a long match holds.
  static constexpr std::size_t kMost = 256;

  // Before the frame's moves: a person's turn that has just begun is kept.
  void begin_frame(const PlaySystem& play);
  // After the moves of the frame and before the hand-over: a turn that has
  // ended is closed, so the next one is kept even when it is the same player's.
  void after_moves(const PlaySystem& play);

  // Whether a take-back may be made now: a turn is being chosen (no seed in
  // hand, nothing landing, no hand-over under way) and one was kept before it.
  bool can_take_back(const PlaySystem& play) const;
  // The match goes back to the start of the turn being played, when it has
  // gone on since; at a turn's very start, to the start of the turn kept
  // before it. The computer's pace is the player's choice and stays.
  // False, and nothing changed, when there is nothing to take back.
  bool take_back(PlaySystem& play);

  std::size_t size() const { return starts_.size(); }

 private:
  // The kept turn a take-back now goes to, or nothing.
  const MatchState* target(const PlaySystem& play) const;

  std::vector<MatchState> starts_;
  int open_ = 0;  // the player whose turn's start is the last kept, while that turn goes on
};

}  // namespace dakon::match
