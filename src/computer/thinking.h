// The expert's decisions made ahead, in time the match waits anyway. As
// soon as the board of its next choice is known (its turn has come, a move
// under way will end by handing it the turn or another move, the round's
// end panel shows the board of the next round it opens, the game-over
// panel the replay it opens), its search of that board begins, and once
// decided the board after its own move is searched next when that move
// earns another. On the desktop a thread of its own searches; in the
// browser, which has none, the frames search a slice each. The choice frame
// waits for (or searches) whatever is left of the budget, so a slow machine
// gets a longer choice frame, never another hole: the hole is always the
// one a single run of the whole budget names. What is searched ahead is a
// cache of boards, not a part of the match: a match set up anew at any
// point reaches the same choices.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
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
// While the match counts the frames down to the choice, a slice may take
// this long: the fewer frames are left, the less the choice frame should
// be left to search.
inline constexpr long kNearSliceMicroseconds = 10'000;

// Whether the search runs on a thread of its own: the browser's page has
// no threads.
#ifdef __EMSCRIPTEN__
inline constexpr bool kThinkingThread = false;
#else
inline constexpr bool kThinkingThread = true;
#endif

class Thinking {
 public:
  // What the latest match screen searched ahead is kept for the next one:
  // a replay the computer opens was searched on the game-over panel.
  Thinking();
  ~Thinking();
  Thinking(const Thinking&) = delete;
  Thinking& operator=(const Thinking&) = delete;

  // The budget of a decision (lowered only by tests that play many
  // matches) and the boards searched on a frame ahead of the choice.
  long budget = kExpertBudget;
  long boards_per_frame = kBoardsPerFrame;
  long slice_microseconds = kSliceMicroseconds;  // 0: no bound but the boards
  long near_slice_microseconds = kNearSliceMicroseconds;
  // Searching on a thread of its own rather than in slices of the frames
  // (where the build has threads); set before the first frame.
  bool thread = kThinkingThread;

  // Once a frame: the board of the next choice, when what is under way
  // fixes it, searched further (on the thread, or a slice on this frame);
  // once decided, the board after the computer's own move when that move
  // gives it another.
  void think(const PlaySystem& play);
  // The hole for `side` on `grid`, the search's over the whole budget;
  // what was not searched ahead is searched (or waited for) now.
  int decide(const Grid& grid, const MoveRules& rules, int side);

  // Whether the hole for `side` on `grid` is already decided.
  bool knows(const Grid& grid, const MoveRules& rules, int side);
  // What the latest decision left to its choice frame, in boards.
  long boards_at_choice() const { return boards_at_choice_; }

 private:
  struct Board {
    Grid grid;
    MoveRules rules;
    int side = 0;
    long budget = 0;
    bool operator==(const Board& o) const;
  };
  struct Decided {
    Board board;
    int hole;
    long nodes;
  };
  // Under mutex_ once the thread runs.
  const Decided* decided(const Board& board) const;
  // The first board not yet decided along the moves decided from `from`,
  // as long as each gives the side another; false when there is none.
  bool undecided(Board from, Board& next) const;
  void record(const Board& board);
  // What a match screen's thinking leaves to the next one, oldest first.
  static std::vector<Decided>& kept();
  static std::mutex& kept_mutex();

  // The frames' own search, without the thread.
  void begin(const Board& board);
  long slice(const PlaySystem& play) const;
  void think_here(const PlaySystem& play, bool foreseen, const Board& next);
  // The thread's.
  bool threaded() const;
  void want(const Board& board);
  void run();

  Search search_;
  bool live_ = false;  // the search holds `searched_`, done or not
  Board searched_;
  std::vector<Decided> decided_;  // the latest decisions, oldest first
  long boards_at_choice_ = 0;

  std::mutex mutex_;
  std::condition_variable work_;         // wakes the thread
  std::condition_variable decided_now_;  // wakes a frame that waits
  Board wanted_;
  long wanted_version_ = 0;  // counts the changes of `wanted_`
  long idle_version_ = 0;    // the version the thread found nothing left to search for
  long searched_nodes_ = 0;  // of `searched_`, as the thread last published them
  bool stop_ = false;
  std::chrono::steady_clock::time_point last_frame_{};  // when the latest frame began thinking
  std::thread worker_;
};

// The board on which `play`'s computer will next choose, when what is under
// way already decides it: its own turn, a move of either side whose end
// gives it the turn or another move, the hand game before the opening, the
// end of a round after which it opens the next, the end of a match whose
// replay it opens. Nothing while the person is still to choose, or when
// the round will end otherwise. `rules` are those the choice is made
// under (a set's next round may have holes out of play).
bool foresee(const PlaySystem& play, Grid& next, MoveRules& rules);
bool foresee(const PlaySystem& play, Grid& next);

}  // namespace dakon::computer
