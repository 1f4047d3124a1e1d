#include "computer/thinking.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "computer/computer_turn.h"

namespace dakon::computer {
namespace {

constexpr int kComputer = 2;
// Decisions searched ahead along the computer's own extra turns, at most
// (the longest turns of an opening run to twenty moves), and kept.
constexpr std::size_t kAhead = 24;
constexpr std::size_t kDecisionsKept = 64;
// Boards searched between two looks at the clock.
constexpr long kTimedStep = 2000;

bool over(const Grid& g, int n) { return g.row_empty(1, n) || g.row_empty(2, n); }

MoveRules rules_of(const PlaySystem& play) {
  return {play.n, play.ctx.globals.play_mikul_mode == Switch::on, play.format.out};
}

// The rest of `mover`'s move from the hand as it stands; true when the
// computer moves next on a board where the round goes on.
bool after_move(const PlaySystem& play, int mover, Grid& next) {
  const Hand& hand = play.hand;
  if (hand.play_pos_detect < 1 || hand.play_pos_detect > circuit_length(play.n) || hand.play_inhand < 0)
    return false;
  next = play.play_hole;
  const MoveOutcome outcome =
      finish_move(next, rules_of(play), mover, hand.play_pos_detect, hand.play_inhand);
  return next_mover(next, play.n, mover, outcome) == kComputer && !over(next, play.n);
}

// The board after `side` plays `hole`, when the same side moves again on it.
bool again_after(Grid& grid, const MoveRules& rules, int side, int hole) {
  if (hole < 1 || hole > rules.holes || grid.at(side, hole) == 0) return false;
  const MoveOutcome outcome = play_move(grid, rules, side, hole);
  return next_mover(grid, rules.holes, side, outcome) == side && !over(grid, rules.holes);
}

bool same(const MoveRules& a, const MoveRules& b) { return a.holes == b.holes && a.mikul == b.mikul; }

}  // namespace

bool foresee(const PlaySystem& play, Grid& next) {
  if (!play.against_computer()) return false;
  const int n = play.n;
  switch (play.player) {
    case 0:
      // The hand game: the computer may open on this board.
      next = play.play_hole;
      return !over(next, n);
    case kComputer:
      if (play.ai.play_ai_step == 1) {
        next = play.play_hole;
        return !over(next, n);
      }
      return play.ai.play_ai_step == 3 && after_move(play, kComputer, next);
    case 1:
      return (play.play_step == 2 || play.play_step == 3) && after_move(play, 1, next);
    default:
      return false;
  }
}

const Thinking::Decided* Thinking::decided(const Grid& grid, const MoveRules& rules, int side) const {
  for (const Decided& d : decided_)
    if (d.grid == grid && same(d.rules, rules) && d.side == side && d.budget == budget) return &d;
  return nullptr;
}

void Thinking::record() {
  if (decided(grid_, rules_, side_) || started_budget_ != budget) return;
  if (decided_.size() == kDecisionsKept) decided_.erase(decided_.begin());
  decided_.push_back({grid_, rules_, side_, started_budget_, search_.result().hole});
}

bool Thinking::searching(const Grid& grid, const MoveRules& rules, int side) const {
  return live_ && grid_ == grid && side_ == side && same(rules_, rules) && started_budget_ == budget;
}

void Thinking::aim(Grid grid, const MoveRules& rules, int side) {
  // Along the moves already decided, as long as each gives the side another.
  for (std::size_t ahead = 0;; ++ahead) {
    const Decided* d = decided(grid, rules, side);
    if (!d) break;
    if (ahead == kAhead || !again_after(grid, rules, side, d->hole)) {
      live_ = false;  // nothing further to search ahead
      return;
    }
  }
  if (!searching(grid, rules, side)) begin(grid, rules, side);
}

void Thinking::begin(const Grid& grid, const MoveRules& rules, int side) {
  search_.start(grid, rules, side, expert_options(budget));
  live_ = true;
  grid_ = grid;
  rules_ = rules;
  side_ = side;
  started_budget_ = budget;
}

namespace {

// Frames until the countdown, falling by the speed on each 3-frame tick,
// is at most `at`; the tick fires `tick_left` frames from now.
int frames_to(double countdown, double at, double speed, int tick_left) {
  if (countdown <= at) return 0;
  const int ticks = static_cast<int>(std::ceil((countdown - at) / speed - 1e-9));
  return tick_left + 3 * (ticks - 1);
}

// The fewest frames before the computer chooses on the board it is to
// choose on next; 0 when the match does not tell.
int frames_to_choice(const PlaySystem& play) {
  if (play.player != kComputer || play.play_pause != 0) return 0;
  const ComputerFields& f = play.ai;
  const double speed = speed_of_mode(f.play_ai_speed_mode);
  if (f.play_ai_step == 1) return frames_to(f.play_ai_step_time, 1, speed, play.tick3.left);
  if (f.play_ai_step != 3) return 0;
  // Its own move under way: the seeds still in hand, each on the
  // countdown, then the landing's wait on the 30-frame tick (relays on the
  // way only add to it).
  const int hand = play.hand.play_inhand;
  if (hand == 0) return play.step2_time > 1 ? play.tick30.left : 0;
  const int first = frames_to(f.play_ai_step_time, 0, speed, play.tick3.left);
  const int between = frames_to(2, 0, speed, 3);
  return first + (hand - 1) * between + 15;
}

}  // namespace

long Thinking::slice(const PlaySystem& play) const {
  // While the match tells how many frames are left before the choice, the
  // rest of the search is spread over them, so that no single frame takes
  // it all; otherwise a fixed slice.
  const long boards = boards_per_frame;
  if (!live_ || search_.done()) return boards;
  const long frames = frames_to_choice(play);
  if (frames <= 0) return boards;
  const long left = std::max(0L, budget - search_.nodes());
  return std::max(boards, (left + frames - 1) / frames);
}

void Thinking::think(const PlaySystem& play) {
  if (play.ctx.globals.play_difficulty != Difficulty::expert) return;
  Grid next;
  const bool foreseen = foresee(play, next);
  if (foreseen) aim(next, rules_of(play), kComputer);
  // The match's pace tells the frames left only for the board of the very next choice.
  long left = foreseen && searching(next, rules_of(play), kComputer) ? slice(play) : boards_per_frame;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::microseconds(slice_microseconds);
  while (live_ && left > 0) {
    if (!search_.done()) {
      const long before = search_.nodes();
      // In steps small enough to end near the slice's time.
      search_.advance(slice_microseconds > 0 ? std::min(left, kTimedStep) : left);
      left -= search_.nodes() - before;
      if (slice_microseconds > 0 && Clock::now() >= until) break;
      if (!search_.done()) continue;
    }
    record();
    // The board after the move now decided, if the computer moves again there.
    aim(grid_, rules_, side_);
  }
}

int Thinking::decide(const Grid& grid, const MoveRules& rules, int side) {
  boards_at_choice_ = 0;
  if (const Decided* d = decided(grid, rules, side)) return d->hole;
  if (!searching(grid, rules, side)) begin(grid, rules, side);
  const long before = search_.nodes();
  search_.advance(std::numeric_limits<long>::max());
  boards_at_choice_ = search_.nodes() - before;
  record();
  return search_.result().hole;
}

}  // namespace dakon::computer
