#include "computer/expert_search.h"

#include <algorithm>

namespace dakon {

SearchOptions expert_options(long budget) {
  SearchOptions o;
  o.budget = std::max(1L, budget);
  o.depth = 1;
  o.spend_budget = true;
  o.deepest = 60;
  o.extra_turn = 2;
  o.table_bits = 18;
  o.gain_first = true;
  o.scout = true;
  o.reduce_late = true;
  // Moves are ordered well enough that beyond the first, with more than a
  // move to go, a shallower look decides most; the boards it saves buy a
  // deeper search, which wins more than it loses.
  o.late_after = 1;
  o.late_depth = 4;
  return o;
}

SearchResult expert_search(const Grid& grid, const MoveRules& rules, int side, long budget) {
  return run_search(grid, rules, side, expert_options(budget));
}

}  // namespace dakon
