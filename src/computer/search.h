// The computer's search where its reading has no rule to offer (boards of
// 5, 6 and 9 holes, or a scan that met only empty holes): alpha-beta over
// whole moves of the rules engine, relays, captures and extra turns
// included, scored by the difference of the stores.
#pragma once

#include "match/rules_engine.h"

namespace dakon {

struct SearchLimits {
  int depth = 2;         // moves looked ahead (an extra turn is a move too)
  long node_budget = 0;  // 0: none; else deepen while the last depth stayed within it
};

// The best hole of `side` to play; 0 only when the row is empty. The same
// board always gives the same hole: ties go to the lowest hole.
int search_hole(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits);

}  // namespace dakon
