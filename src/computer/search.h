// The computer's search, one core for hard and expert: alpha-beta over
// whole moves of the rules engine, relays, captures and extra turns
// included, deepening within a budget of boards. Its work is bounded by
// boards looked at, never by time, so a board gives the same hole on every
// machine, the lowest of equal holes. The search can be run in slices: it
// keeps its whole progress in the object, so a caller may spread one
// decision over many frames and still get the hole a single run gives.
#pragma once

#include <memory>

#include "match/rules_engine.h"

namespace dakon {

// What hard and expert set apart in the one search.
struct SearchOptions {
  // Boards looked at in all, every depth counted; 0: no bound, `depth` only.
  // A depth the budget cuts short still counts for the moves it finished.
  long budget = 0;
  // Moves looked ahead. With a budget the search deepens from one move up;
  // past this depth it goes on only while the next depth is likely to fit
  // in what the budget has left, unless it is to spend the whole budget.
  int depth = 1;
  bool spend_budget = false;
  // The deepest it goes (at most 60), reached only near the end of a round.
  int deepest = 40;
  // What a move that gives its mover another costs of the depth, in
  // quarters of a move: below 4, a turn of several moves is looked through
  // further than the depth alone would allow.
  int extra_turn = 4;
  // A table of the boards met, 2^table_bits slots (0: none): a board met
  // again tries its best move first and is not searched twice at a depth.
  int table_bits = 0;
  // The order moves are tried in, after the table's move: those that gain
  // most at once first, an extra turn counted as a seed (hard) or only
  // between equal gains (expert).
  bool gain_first = false;
  // Each move after the first is only tested for beating the best so far,
  // and searched in full only when it does.
  bool scout = false;
  // With `late_depth` quarters of a move or more to go, a move tried late,
  // after `late_after` others, is looked at a move shallower first, and
  // again in full only when it turns out better than the best so far.
  bool reduce_late = false;
  int late_after = 3;
  int late_depth = 3 * 4;
};

// What a search chose, and what it took to.
struct SearchResult {
  int hole = 0;    // 0 only when the row is empty
  long nodes = 0;  // boards looked at; never more than the budget
  int depth = 0;   // the deepest depth searched for every move, in whole moves; 0 with a single move
};

// One decision's search, run at once or in slices.
class Search {
 public:
  Search();
  ~Search();
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  // Begins a decision for `side` on `grid`; whatever was under way is dropped.
  void start(const Grid& grid, const MoveRules& rules, int side, const SearchOptions& options);
  // Searches on for at most `boards` more boards; true once the decision is made.
  bool advance(long boards);
  bool done() const;
  // The decision; meaningful once done.
  SearchResult result() const;
  // Boards looked at so far.
  long nodes() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A whole decision in one go.
SearchResult run_search(const Grid& grid, const MoveRules& rules, int side, const SearchOptions& options);

// Hard's and medium's search: the core with a plain estimate, no table,
// whole moves for every move.
struct SearchLimits {
  int depth = 2;
  long node_budget = 0;
};
SearchResult search(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits);

// The best hole of `side` to play; 0 only when the row is empty.
int search_hole(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits);

}  // namespace dakon
