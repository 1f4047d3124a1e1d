#include "computer/thinking.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "computer/computer_turn.h"
#include "match/match_format.h"

namespace dakon::computer {
namespace {

constexpr int kComputer = 2;
// Decisions searched ahead along the computer's own extra turns, at most
// (the longest turns of an opening run to twenty moves), and kept.
constexpr std::size_t kAhead = 24;
constexpr std::size_t kDecisionsKept = 64;
// Boards searched between two looks at the clock, or (on the thread) at
// what is wanted next.
constexpr long kTimedStep = 2000;
// A frame's time at 60 a second.
constexpr std::chrono::microseconds kFramePeriod{16'667};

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

// Once a round is played out (both rows empty, nothing in hand) its stores
// are final, and so is the next: the board of the next round of a pair or
// a set, while the round's end is shown; the replay's opening, once a
// match is over and the game has noted who begins it.
bool next_opening(const PlaySystem& play, Grid& next, MoveRules& rules) {
  const int n = play.n;
  if (play.hand.play_inhand != 0 || !play.play_hole.row_empty(1, n) || !play.play_hole.row_empty(2, n))
    return false;
  const AfterRound a = after_round(play.format, n, play.play_hole.store(1, n), play.play_hole.store(2, n));
  if (!a.decided) {
    if (a.next.opener != kComputer) return false;
    next = a.grid;
    rules.out = a.next.out;
    return !over(next, n);
  }
  // The loser begins the replay: the record names who once the match's result has shown.
  const PlayerStatus s = play.player_status;
  if ((s != PlayerStatus::over && s != PlayerStatus::end) || play.ctx.globals.player != kComputer)
    return false;
  next = opening_grid(n);
  rules.out = {};
  return true;
}

}  // namespace

bool foresee(const PlaySystem& play, Grid& next, MoveRules& rules) {
  if (!play.against_computer()) return false;
  const int n = play.n;
  rules = rules_of(play);
  if (next_opening(play, next, rules)) return true;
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

bool foresee(const PlaySystem& play, Grid& next) {
  MoveRules rules;
  return foresee(play, next, rules);
}

bool Thinking::Board::operator==(const Board& o) const {
  return grid == o.grid && rules.holes == o.rules.holes && rules.mikul == o.rules.mikul &&
         rules.out == o.rules.out && side == o.side && budget == o.budget;
}

std::vector<Thinking::Decided>& Thinking::kept() {
  // Never destroyed: a screen may end after the program's statics.
  static auto* decisions = new std::vector<Decided>;
  return *decisions;
}

std::mutex& Thinking::kept_mutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

Thinking::Thinking() {
  const std::lock_guard<std::mutex> lock(kept_mutex());
  decided_.swap(kept());
}

Thinking::~Thinking() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  if (worker_.joinable()) worker_.join();
  const std::lock_guard<std::mutex> lock(kept_mutex());
  kept().swap(decided_);
}

const Thinking::Decided* Thinking::decided(const Board& board) const {
  for (const Decided& d : decided_)
    if (d.board == board) return &d;
  return nullptr;
}

bool Thinking::undecided(Board from, Board& next) const {
  for (std::size_t ahead = 0;; ++ahead) {
    const Decided* d = decided(from);
    if (!d) {
      next = from;
      return true;
    }
    if (ahead == kAhead || !again_after(from.grid, from.rules, from.side, d->hole)) return false;
  }
}

void Thinking::record(const Board& board) {
  if (decided(board)) return;
  if (decided_.size() == kDecisionsKept) decided_.erase(decided_.begin());
  decided_.push_back({board, search_.result().hole, search_.nodes()});
}

bool Thinking::knows(const Grid& grid, const MoveRules& rules, int side) {
  const std::lock_guard<std::mutex> lock(mutex_);
  return decided({grid, rules, side, budget}) != nullptr;
}

// The frames' own search.

void Thinking::begin(const Board& board) {
  search_.start(board.grid, board.rules, board.side, expert_options(board.budget));
  live_ = true;
  searched_ = board;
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

void Thinking::think_here(const PlaySystem& play, bool foreseen, const Board& next) {
  const auto aim = [this](const Board& from) {
    Board target;
    if (!undecided(from, target)) {
      live_ = false;  // nothing further to search ahead
      return;
    }
    if (!live_ || !(searched_ == target)) begin(target);
  };
  if (foreseen) aim(next);
  // The match's pace tells the frames left only for the board of the very next choice.
  const bool next_choice = foreseen && live_ && searched_ == next;
  long left = next_choice ? slice(play) : boards_per_frame;
  long microseconds = slice_microseconds;
  if (next_choice && microseconds > 0 && frames_to_choice(play) > 0)
    microseconds = std::max(microseconds, near_slice_microseconds);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::microseconds(microseconds);
  while (live_ && left > 0) {
    if (!search_.done()) {
      const long before = search_.nodes();
      // In steps small enough to end near the slice's time.
      search_.advance(microseconds > 0 ? std::min(left, kTimedStep) : left);
      left -= search_.nodes() - before;
      if (microseconds > 0 && Clock::now() >= until) break;
      if (!search_.done()) continue;
    }
    record(searched_);
    // The board after the move now decided, if the computer moves again there.
    aim(Board(searched_));
  }
}

// The thread's search.

bool Thinking::threaded() const { return (kThinkingThread && thread) || worker_.joinable(); }

void Thinking::want(const Board& board) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (wanted_version_ > 0 && wanted_ == board) return;
    wanted_ = board;
    ++wanted_version_;
  }
  if constexpr (kThinkingThread)
    if (!worker_.joinable()) worker_ = std::thread(&Thinking::run, this);
  work_.notify_one();
}

void Thinking::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || wanted_version_ != idle_version_; });
    if (stop_) return;
    Board target;
    if (!undecided(wanted_, target)) {
      // Everything along what is wanted is decided, until something else is.
      idle_version_ = wanted_version_;
      live_ = false;
      decided_now_.notify_all();
      continue;
    }
    const bool fresh = !live_ || !(searched_ == target);
    if (fresh) {
      searched_ = target;
      searched_nodes_ = 0;
      live_ = true;
    }
    // Only this thread touches the search; the frames look at what it publishes.
    lock.unlock();
    if (fresh) search_.start(target.grid, target.rules, target.side, expert_options(target.budget));
    search_.advance(kTimedStep);
    lock.lock();
    searched_nodes_ = search_.nodes();
    if (search_.done()) {
      record(target);
      live_ = false;
      decided_now_.notify_all();
    }
  }
}

void Thinking::think(const PlaySystem& play) {
  if (play.ctx.globals.play_difficulty != Difficulty::expert) return;
  Board next;
  const bool foreseen = foresee(play, next.grid, next.rules);
  next.side = kComputer;
  next.budget = budget;
  if (!threaded()) {
    think_here(play, foreseen, next);
    return;
  }
  if (foreseen) want(next);
  // A frame that comes sooner after the one before than the display would
  // show it (a run paced by nothing but its own work) lends the thread up
  // to a slice's time, so that the search keeps the pace frames give it in play.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point now = Clock::now();
  const auto since = now - last_frame_;
  last_frame_ = now;
  const auto lent =
      std::min<Clock::duration>(std::chrono::microseconds(slice_microseconds), kFramePeriod - since);
  if (slice_microseconds <= 0 || lent <= Clock::duration::zero() || !worker_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  decided_now_.wait_for(lock, lent, [this] { return idle_version_ == wanted_version_; });
}

int Thinking::decide(const Grid& grid, const MoveRules& rules, int side) {
  const Board board{grid, rules, side, budget};
  boards_at_choice_ = 0;
  if (threaded()) {
    want(board);
    std::unique_lock<std::mutex> lock(mutex_);
    if (const Decided* d = decided(board)) return d->hole;
    const long before = live_ && searched_ == board ? searched_nodes_ : 0;
    decided_now_.wait(lock, [&] { return decided(board) != nullptr; });
    const Decided* d = decided(board);
    boards_at_choice_ = d->nodes - before;
    return d->hole;
  }
  if (const Decided* d = decided(board)) return d->hole;
  if (!live_ || !(searched_ == board)) begin(board);
  const long before = search_.nodes();
  search_.advance(std::numeric_limits<long>::max());
  boards_at_choice_ = search_.nodes() - before;
  record(board);
  return search_.result().hole;
}

}  // namespace dakon::computer
