// The expert as it was before its search was shared with hard's and given a
// hundred times the boards: a fixed opponent to measure the present one
// against. Kept as it was played, quirks and all (its keys were all odd, so
// it filled only half of its table).
#pragma once

#include "computer/search.h"

namespace previous {

dakon::SearchResult expert_search(const dakon::Grid& grid, const dakon::MoveRules& rules, int side,
                                  long budget = 5000);

}  // namespace previous
