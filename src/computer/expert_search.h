// The expert level's search: alpha-beta over whole moves of the rules engine
// on every board size, deepening within a budget of boards as large as
// hard's. It keeps a table of the boards it has met, so that a board met
// again tries its best move first and one searched deep enough is not
// searched twice; it counts a move that gives its mover another as half a
// move, so that a turn of several moves is seen through; and it spends the
// whole budget, a depth cut short still counting for the moves it finished.
// Bounded by boards looked at, never by time: a board gives the same hole on
// every machine, the lowest of equal holes.
#pragma once

#include "computer/search.h"

namespace dakon {

// The boards the expert looks at for one decision, every depth counted.
inline constexpr long kExpertBudget = 5000;

// `depth` of the result counts whole moves.
SearchResult expert_search(const Grid& grid, const MoveRules& rules, int side, long budget = kExpertBudget);

}  // namespace dakon
