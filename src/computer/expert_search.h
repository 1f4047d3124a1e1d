// The expert level's search: the one search core on every board size,
// with a table of the boards it has met, a move that gives its mover
// another counted as half a move, so that a turn of several moves is seen
// through, every move after the first that hands the turn over looked at a
// move shallower first, and a budget it spends to the last board, a depth
// cut short still counting for the moves it finished.
#pragma once

#include "computer/search.h"

namespace dakon {

// The boards the expert looks at for one decision, every depth counted.
inline constexpr long kExpertBudget = 1'000'000;

// The expert's options for a budget.
SearchOptions expert_options(long budget = kExpertBudget);

// A whole decision at once; `depth` of the result counts whole moves.
SearchResult expert_search(const Grid& grid, const MoveRules& rules, int side, long budget = kExpertBudget);

}  // namespace dakon
