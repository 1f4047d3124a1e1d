#include "computer/search.h"

#include <algorithm>
#include <array>
#include <limits>

namespace dakon {
namespace {

constexpr int kInfinity = std::numeric_limits<int>::max() / 2;
// The deepest the search goes, reached only near the end of a round: on a
// fuller board the budget stops it long before.
constexpr int kDeepest = 40;
// About what a depth costs against the one before, its moves ordered by that one.
constexpr long kGrowth = 3;

struct Child {
  Grid grid;
  int mover;
  int hole;
  int gain;  // the mover's store gain, to try the best-looking moves first
};

// The moves of a board, and the order to try them in.
struct Children {
  std::array<Child, kGridIndices> move;
  std::array<int, kGridIndices> order;
  int count = 0;
  const Child& operator[](int i) const {
    return move[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
  }
};

struct Searcher {
  const MoveRules& rules;
  int root_side;
  long budget;  // nodes allowed for the whole decision; 0: none
  long nodes = 0;
  bool aborted = false;  // the budget ran out: the values since mean nothing
  bool horizon = false;  // some line was cut by the depth rather than ended by the round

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
  void children(const Grid& g, int mover, Children& out) const {
    const int n = rules.holes;
    out.count = 0;
    for (int k = 1; k <= n; ++k) {
      if (g.at(mover, k) == 0) continue;
      Child& c = out.move[static_cast<std::size_t>(out.count)];
      c.grid = g;
      const MoveOutcome outcome = play_move(c.grid, rules, mover, k);
      c.mover = next_mover(c.grid, n, mover, outcome);
      c.hole = k;
      c.gain = c.grid.store(mover, n) - g.store(mover, n) + (c.mover == mover ? 1 : 0);
      // Into place after every move that gains as much.
      int i = out.count;
      for (; i > 0 && out[i - 1].gain < c.gain; --i)
        out.order[static_cast<std::size_t>(i)] = out.order[static_cast<std::size_t>(i - 1)];
      out.order[static_cast<std::size_t>(i)] = out.count++;
    }
  }

  bool over(const Grid& g) const { return g.row_empty(1, rules.holes) || g.row_empty(2, rules.holes); }

  // Counts a board looked at; false once the budget is spent.
  bool visit() {
    if (budget > 0 && nodes >= budget) aborted = true;
    if (aborted) return false;
    ++nodes;
    return true;
  }

  // The value of a board where the search goes no further.
  int leaf(const Grid& g) {
    if (over(g)) return settled(g) * 4;
    horizon = true;
    return estimate(g);
  }

  // The value of the board for the root side, `mover` to play: exact when it
  // lies strictly between alpha and beta, else a bound on that side.
  int value(const Grid& g, int mover, int depth, int alpha, int beta) {
    if (!visit()) return 0;
    if (depth == 0 || over(g)) return leaf(g);
    const bool maximize = mover == root_side;
    int best = maximize ? -kInfinity : kInfinity;
    // Takes in one move's value; true when the rest cannot matter.
    const auto take = [&](int v) {
      if (maximize) {
        best = std::max(best, v);
        alpha = std::max(alpha, v);
      } else {
        best = std::min(best, v);
        beta = std::min(beta, v);
      }
      return alpha >= beta;
    };
    if (depth == 1) {
      // The boards one move on are scored as soon as they are played: to
      // order them first would cost as much as scoring them.
      for (int k = 1; k <= rules.holes; ++k) {
        if (g.at(mover, k) == 0) continue;
        if (!visit()) return 0;
        Grid next = g;
        play_move(next, rules, mover, k);
        if (take(leaf(next))) break;
      }
      return best;
    }
    Children moves;
    children(g, mover, moves);
    for (int i = 0; i < moves.count; ++i) {
      const Child& c = moves[i];
      const int v = value(c.grid, c.mover, depth - 1, alpha, beta);
      if (aborted) return 0;
      if (take(v)) break;
    }
    return best;
  }

  // The best root move at `depth`, the moves tried in their order; `at` is
  // its place in that order. 0 when the budget ran out before the first was
  // searched. Moves searched before the budget ran out still count: the
  // first of them was the best of the depth before, and a later one
  // replaced it only by doing better at this depth.
  int pass(const Children& moves, int depth, int& at) {
    int best_hole = 0, best = -kInfinity;
    for (int i = 0; i < moves.count; ++i) {
      const Child& c = moves[i];
      // Ties go to the lower hole, whatever order the moves are tried in. A
      // lower hole than the best so far wins with an equal value, so its
      // window opens just below that value: there its value is exact, not a
      // bound from a search cut short, which would only look as good.
      const int alpha = best_hole == 0 ? -kInfinity : c.hole < best_hole ? best - 1 : best;
      const int v = value(c.grid, c.mover, depth - 1, alpha, kInfinity);
      if (aborted) break;
      if (best_hole == 0 || v > best || (v == best && c.hole < best_hole)) {
        best = v;
        best_hole = c.hole;
        at = i;
      }
    }
    return best_hole;
  }
};

}  // namespace

SearchResult search(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits) {
  const long budget = std::max(0L, limits.node_budget);
  Searcher s{rules, side, budget};
  Children moves;
  s.children(grid, side, moves);
  if (moves.count <= 1) return {moves.count == 1 ? moves[0].hole : 0, 0, 0};
  int at = 0;
  if (budget == 0) {
    const int depth = std::max(1, limits.depth);
    const int hole = s.pass(moves, depth, at);
    return {hole, s.nodes, depth};
  }

  // Deeper and deeper within the one budget, each depth trying the best move
  // of the one before first. A depth beyond the one asked for is begun only
  // when it is likely to fit in what is left.
  SearchResult result{moves[0].hole, 0, 0};
  long last = 0;
  for (int depth = 1; depth <= kDeepest; ++depth) {
    if (depth > limits.depth && last * kGrowth > budget - s.nodes) break;
    const long before = s.nodes;
    s.horizon = false;
    at = 0;
    const int found = s.pass(moves, depth, at);
    if (found != 0) result.hole = found;
    if (s.aborted) break;
    result.depth = depth;
    // Every line reached the end of the round: a deeper search sees no more.
    if (!s.horizon) break;
    last = s.nodes - before;
    const auto first = moves.order.begin();
    std::rotate(first, first + at, first + at + 1);
  }
  result.nodes = s.nodes;
  return result;
}

int search_hole(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits) {
  return search(grid, rules, side, limits).hole;
}

}  // namespace dakon
