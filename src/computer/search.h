// The computer's search where its reading has no rule to offer (boards of
// 5, 6 and 9 holes, or a scan that met only empty holes): alpha-beta over
// whole moves of the rules engine, relays, captures and extra turns
// included, scored by the difference of the stores. Its work is bounded by
// boards looked at, never by time, so a board gives the same hole on every
// machine.
#pragma once

#include "match/rules_engine.h"

namespace dakon {

struct SearchLimits {
  // Moves looked ahead (an extra turn is a move too). With a budget, the
  // search deepens from one move up and begins a depth beyond this one only
  // when it is likely to fit in what the budget has left.
  int depth = 2;
  // Boards looked at in all, every depth counted; 0: no bound, `depth` only.
  // A depth the budget cuts short still counts for the moves it finished.
  long node_budget = 0;
};

// What a search chose, and what it took to.
struct SearchResult {
  int hole = 0;    // 0 only when the row is empty
  long nodes = 0;  // boards looked at; never more than the budget
  int depth = 0;   // the deepest depth searched for every move; 0 with a single move
};
SearchResult search(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits);

// The best hole of `side` to play; 0 only when the row is empty. The same
// board always gives the same hole: ties go to the lowest hole.
int search_hole(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits);

}  // namespace dakon
