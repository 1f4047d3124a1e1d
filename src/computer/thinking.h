// The expert's decisions spread over frames the match waits anyway. As
// soon as the board of its next choice is known (its turn has come, or a
// move under way will end by handing it the turn or another move), its
// search of that board runs a slice of boards a frame, and once decided the
// board after its own move is searched next when that move earns another.
// The choice frame searches whatever is left of the budget, so a slow
// machine gets a longer choice frame, never another hole: the hole is
// always the one a single run of the whole budget names, the slices decide
// when the work is done, not what it finds. What is searched ahead is a
// cache of boards, not a part of the match: a match set up anew at any
// point reaches the same choices.
#pragma once

#include <vector>

#include "computer/expert_search.h"
#include "match/play_system.h"

namespace dakon::computer {

// The boards searched on a frame ahead of the choice, about a quarter of a
// frame at 60 a second on the 9-hole board here. Where the pacing tells how
// many frames are left before the choice (the computer waiting to choose,
// or its own move under way to another), the rest of the budget is spread
// over them instead, when that is more.
inline constexpr long kBoardsPerFrame = 25'000;
// The most a frame's slice may take, in microseconds: boards differ in cost
// (those of a full opening board sow long relays) and machines in speed, so
// a slice also ends when its time is up. What it leaves is searched on the
// frames after, or on the choice frame, and never changes the hole.
inline constexpr long kSliceMicroseconds = 6000;

class Thinking {
 public:
  // The budget of a decision (lowered only by tests that play many
  // matches) and the boards searched on a frame ahead of the choice.
  long budget = kExpertBudget;
  long boards_per_frame = kBoardsPerFrame;
  long slice_microseconds = kSliceMicroseconds;  // 0: no bound but the boards

  // Once a frame: the board of the next choice, when the moves under way
  // fix it, searched a slice further; once decided, the board after the
  // computer's own move when that move gives it another.
  void think(const PlaySystem& play);
  // The hole for `side` on `grid`, the search's over the whole budget;
  // what the frames before did not search is searched now.
  int decide(const Grid& grid, const MoveRules& rules, int side);

  // What the latest decision left to its choice frame, in boards.
  long boards_at_choice() const { return boards_at_choice_; }

 private:
  struct Decided {
    Grid grid;
    MoveRules rules;
    int side;
    long budget;
    int hole;
  };
  const Decided* decided(const Grid& grid, const MoveRules& rules, int side) const;
  void record();
  // A search of this board from its start, on the whole budget.
  void begin(const Grid& grid, const MoveRules& rules, int side);
  bool searching(const Grid& grid, const MoveRules& rules, int side) const;
  // Searches `grid` for `side`, or the first board not yet decided along
  // the moves it has decided on there.
  void aim(Grid grid, const MoveRules& rules, int side);
  long slice(const PlaySystem& play) const;

  Search search_;
  bool live_ = false;  // the search holds `grid_`, done or not
  Grid grid_;
  MoveRules rules_;
  int side_ = 0;
  long started_budget_ = 0;
  std::vector<Decided> decided_;  // the latest decisions, oldest first
  long boards_at_choice_ = 0;
};

// The board on which `play`'s computer will next choose, when what is under
// way already decides it: its own turn, a move of either side whose end
// gives it the turn or another move, the hand game before the opening.
// Nothing while the person is still to choose, or when the round will end.
bool foresee(const PlaySystem& play, Grid& next);

}  // namespace dakon::computer
