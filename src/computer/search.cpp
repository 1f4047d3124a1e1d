#include "computer/search.h"

#include <algorithm>
#include <array>
#include <limits>

namespace dakon {
namespace {

constexpr int kInfinity = std::numeric_limits<int>::max() / 2;

struct Child {
  Grid grid;
  int mover = 0;
  int hole = 0;
  int gain = 0;  // the mover's store gain, to try the best-looking moves first
};

struct Searcher {
  const MoveRules& rules;
  int root_side;
  long limit;  // nodes allowed; past it the search gives up
  long nodes = 0;
  bool aborted = false;

  int settled(const Grid& g) const {
    // A round whose board has a row empty: the other row's seeds go to their owner.
    const FinalStores f = final_stores(g, rules.holes);
    return root_side == 1 ? f.p1 - f.p2 : f.p2 - f.p1;
  }
  int estimate(const Grid& g) const {
    const int n = rules.holes, other = other_side(root_side);
    return (g.store(root_side, n) - g.store(other, n)) * 4 + g.row_total(root_side, n) -
           g.row_total(other, n);
  }

  // The moves of `mover`, best-looking first; the order is fixed for a board.
  int children(const Grid& g, int mover, std::array<Child, kGridIndices>& out) const {
    const int n = rules.holes;
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      if (g.at(mover, k) == 0) continue;
      Child& c = out[static_cast<std::size_t>(count++)];
      c.grid = g;
      const MoveOutcome outcome = play_move(c.grid, rules, mover, k);
      c.mover = next_mover(c.grid, n, mover, outcome);
      c.hole = k;
      c.gain = c.grid.store(mover, n) - g.store(mover, n) + (c.mover == mover ? 1 : 0);
    }
    std::stable_sort(out.begin(), out.begin() + count,
                     [](const Child& a, const Child& b) { return a.gain > b.gain; });
    return count;
  }

  // The value of the board for the root side, `mover` to play.
  int value(const Grid& g, int mover, int depth, int alpha, int beta) {
    if (++nodes > limit && limit > 0) aborted = true;
    if (aborted) return 0;
    const int n = rules.holes;
    if (g.row_empty(1, n) || g.row_empty(2, n)) return settled(g) * 4;
    if (depth == 0) return estimate(g);
    std::array<Child, kGridIndices> moves;
    const int count = children(g, mover, moves);
    const bool maximize = mover == root_side;
    int best = maximize ? -kInfinity : kInfinity;
    for (int i = 0; i < count; ++i) {
      const int v = value(moves[static_cast<std::size_t>(i)].grid, moves[static_cast<std::size_t>(i)].mover,
                          depth - 1, alpha, beta);
      if (maximize) {
        best = std::max(best, v);
        alpha = std::max(alpha, v);
      } else {
        best = std::min(best, v);
        beta = std::min(beta, v);
      }
      if (alpha >= beta) break;
    }
    return best;
  }
};

// The best hole at one depth; 0 when the budget ran out first.
int best_at_depth(const Grid& grid, const MoveRules& rules, int side, int depth, long limit, long& nodes) {
  Searcher s{rules, side, limit};
  std::array<Child, kGridIndices> moves;
  const int count = s.children(grid, side, moves);
  int best_hole = 0, best = -kInfinity;
  for (int i = 0; i < count; ++i) {
    const Child& c = moves[static_cast<std::size_t>(i)];
    // Ties go to the lower hole, whatever order the moves are tried in. A
    // lower hole than the best so far wins with an equal value, so its
    // window opens just below that value: there its value is exact, not a
    // bound from a search cut short, which would only look as good.
    const int alpha = best_hole == 0 ? -kInfinity : c.hole < best_hole ? best - 1 : best;
    const int v = s.value(c.grid, c.mover, depth - 1, alpha, kInfinity);
    nodes = s.nodes;
    if (s.aborted) return 0;
    if (best_hole == 0 || v > best || (v == best && c.hole < best_hole)) {
      best = v;
      best_hole = c.hole;
    }
  }
  return best_hole;
}

}  // namespace

int search_hole(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits) {
  long nodes = 0;
  int hole = best_at_depth(grid, rules, side, std::max(1, limits.depth), 0, nodes);
  if (limits.node_budget <= 0) return hole;
  // Deeper while the budget lasts: the endgame, with few seeds left, is
  // searched far ahead for the same cost. A depth costs a few times the one
  // before, so one that would not fit is not begun.
  for (int depth = limits.depth + 1; depth <= 40 && nodes * 4 < limits.node_budget; ++depth) {
    const int deeper = best_at_depth(grid, rules, side, depth, limits.node_budget, nodes);
    if (deeper == 0) break;
    hole = deeper;
  }
  return hole;
}

}  // namespace dakon
