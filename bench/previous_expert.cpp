#include "previous_expert.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace previous {
using namespace dakon;
namespace {

constexpr int kInfinity = std::numeric_limits<int>::max() / 2;
// Depth is counted in quarters of a move, so that a move that gives its
// mover another costs less than a whole one: a turn of several moves is
// looked through further than the depth alone would allow.
constexpr int kMove = 4;
constexpr int kExtraTurn = 2;
// The deepest the search goes, reached only near the end of a round.
constexpr int kDeepest = 60 * kMove;
// A table entry searched to the end of the round on every line: true at any depth.
constexpr int kSolved = std::numeric_limits<std::int16_t>::max();

enum class Bound : std::uint8_t { none, exact, lower, upper };

struct Entry {
  std::uint64_t key = 0;
  int value = 0;
  std::int16_t depth = 0;
  Bound bound = Bound::none;
  std::int8_t hole = 0;  // the best move found, tried first when the board comes again
};
// Slots for more boards than one decision searches below its leaves.
constexpr std::size_t kTableSize = 1 << 12;

std::uint64_t key_of(const Grid& g, int holes, int mover) {
  std::uint64_t h = static_cast<std::uint64_t>(mover);
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= holes + 1; ++k) h = h * 0x100000001b3ULL + static_cast<std::uint64_t>(g.at(side, k));
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 32;
  return h | 1;  // never 0, the key of an empty entry
}

struct Child {
  Grid grid;
  int mover;
  int hole;
  int order;  // the higher, the sooner it is tried
};

struct Children {
  std::array<Child, kGridIndices> move;
  std::array<int, kGridIndices> order;
  int count = 0;
  const Child& operator[](int i) const {
    return move[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
  }
};

bool over(const Grid& g, int holes) { return g.row_empty(1, holes) || g.row_empty(2, holes); }

// A board's value for `side` where the search stops, in quarters of a seed:
// once a row is empty, the final stores; before that, a seed in the store
// counts four times one still in a row, which may yet be captured or sown
// across. (Weighing capture threats and chances of an extra turn as well
// won no more matches than this.)
int estimate(const Grid& g, int holes, int side) {
  const int other = other_side(side);
  if (over(g, holes)) {
    const FinalStores f = final_stores(g, holes);
    return (side == 1 ? f.p1 - f.p2 : f.p2 - f.p1) * 4;
  }
  return (g.store(side, holes) - g.store(other, holes)) * 4 + g.row_total(side, holes) -
         g.row_total(other, holes);
}

struct Expert {
  const MoveRules& rules;
  long budget;
  std::vector<Entry> table = std::vector<Entry>(kTableSize);
  long nodes = 0;
  bool aborted = false;
  bool horizon = false;  // some line was cut by the depth rather than ended by the round

  bool visit() {
    if (nodes >= budget) aborted = true;
    if (aborted) return false;
    ++nodes;
    return true;
  }

  // The moves of `mover` but `skip`, those that gain most at once first.
  void children(const Grid& g, int mover, int skip, Children& out) const {
    const int n = rules.holes;
    out.count = 0;
    for (int k = 1; k <= n; ++k) {
      if (k == skip || g.at(mover, k) == 0) continue;
      Child& c = out.move[static_cast<std::size_t>(out.count)];
      c.grid = g;
      const MoveOutcome outcome = play_move(c.grid, rules, mover, k);
      c.mover = next_mover(c.grid, n, mover, outcome);
      c.hole = k;
      c.order = (c.grid.store(mover, n) - g.store(mover, n)) * 2 + (c.mover == mover);
      int i = out.count;
      for (; i > 0 && out[i - 1].order < c.order; --i)
        out.order[static_cast<std::size_t>(i)] = out.order[static_cast<std::size_t>(i - 1)];
      out.order[static_cast<std::size_t>(i)] = out.count++;
    }
  }

  // The value of a board for `mover`, who is to play it: exact when it lies
  // strictly between alpha and beta, else a bound on that side.
  int value(const Grid& g, int mover, int depth, int alpha, int beta) {
    if (!visit()) return 0;
    const int n = rules.holes;
    if (over(g, n)) return estimate(g, n, mover);
    if (depth <= 0) {
      horizon = true;
      return estimate(g, n, mover);
    }
    const std::uint64_t key = key_of(g, n, mover);
    Entry& entry = table[key & (kTableSize - 1)];
    int first = 0;
    if (entry.key == key) {
      first = entry.hole;
      const bool enough = entry.bound == Bound::exact ||
                          (entry.bound == Bound::lower && entry.value >= beta) ||
                          (entry.bound == Bound::upper && entry.value <= alpha);
      if (entry.depth >= depth && enough) {
        // A value that stopped at a depth still does.
        if (entry.depth != kSolved) horizon = true;
        return entry.value;
      }
    }
    const int alpha_in = alpha;
    const bool horizon_before = horizon;
    horizon = false;
    int best = -kInfinity, best_hole = 0;
    // Takes in one move's value; true when the rest cannot matter.
    const auto take = [&](const Grid& next, int who, int hole) {
      const int v = who == mover ? value(next, mover, depth - kExtraTurn, alpha, beta)
                                 : -value(next, who, depth - kMove, -beta, -alpha);
      if (v > best) {
        best = v;
        best_hole = hole;
      }
      alpha = std::max(alpha, v);
      return aborted || alpha >= beta;
    };
    if (depth <= kMove) {
      // A move that passes the turn leads to a board scored at once: to
      // order the moves first would cost as much as scoring them. The
      // table's move still goes first.
      for (int i = 0; i <= n; ++i) {
        const int k = i == 0 ? first : i;
        if (k == 0 || (i > 0 && k == first) || g.at(mover, k) == 0) continue;
        Grid next = g;
        const MoveOutcome outcome = play_move(next, rules, mover, k);
        if (take(next, next_mover(next, n, mover, outcome), k)) break;
      }
    } else {
      // The table's move first, alone: when it cuts the search off, the
      // other moves need not even be played.
      bool done = false;
      if (first != 0 && g.at(mover, first) > 0) {
        Grid next = g;
        const MoveOutcome outcome = play_move(next, rules, mover, first);
        done = take(next, next_mover(next, n, mover, outcome), first);
      } else {
        first = 0;
      }
      if (!done) {
        Children moves;
        children(g, mover, first, moves);
        for (int i = 0; i < moves.count; ++i) {
          const Child& c = moves[i];
          if (take(c.grid, c.mover, c.hole)) break;
        }
      }
    }
    if (aborted) return 0;
    const bool cut = horizon;
    horizon = horizon_before || cut;
    // The slot goes to the deeper search of the two.
    if (entry.key != key || entry.depth <= depth || cut == false) {
      entry.key = key;
      entry.value = best;
      entry.depth = static_cast<std::int16_t>(cut ? depth : kSolved);
      entry.bound = best >= beta ? Bound::lower : best <= alpha_in ? Bound::upper : Bound::exact;
      entry.hole = static_cast<std::int8_t>(best_hole);
    }
    return best;
  }

  // The value of a root move for the root's mover.
  int after(const Child& c, int root, int depth, int alpha, int beta) {
    return c.mover == root ? value(c.grid, root, depth - kExtraTurn, alpha, beta)
                           : -value(c.grid, c.mover, depth - kMove, -beta, -alpha);
  }

  // The best root move at `depth`, tried in their order; `at` is its place.
  // 0 when the budget ran out before the first was searched. Moves searched
  // before then still count: the first was the best of the depth before, and
  // a later one replaced it only by doing better at this depth.
  int pass(const Children& moves, int root, int depth, int& at) {
    int best_hole = 0, best = -kInfinity;
    for (int i = 0; i < moves.count; ++i) {
      const Child& c = moves[i];
      // Ties go to the lower hole: a lower hole than the best so far wins
      // with an equal value, so its window opens just below that value.
      const int alpha = best_hole == 0 ? -kInfinity : c.hole < best_hole ? best - 1 : best;
      const int v = after(c, root, depth, alpha, kInfinity);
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

SearchResult expert_search(const Grid& grid, const MoveRules& rules, int side, long budget) {
  Expert s{rules, std::max(1L, budget)};
  Children moves;
  s.children(grid, side, 0, moves);
  if (moves.count <= 1) return {moves.count == 1 ? moves[0].hole : 0, 0, 0};
  SearchResult result{moves[0].hole, 0, 0};
  for (int depth = kMove; depth <= kDeepest; depth += kMove) {
    s.horizon = false;
    int at = 0;
    const int found = s.pass(moves, side, depth, at);
    if (found != 0) result.hole = found;
    if (s.aborted) break;
    result.depth = depth / kMove;
    // Every line reached the end of the round: a deeper search sees no more.
    if (!s.horizon) break;
    const auto first = moves.order.begin();
    std::rotate(first, first + at, first + at + 1);
  }
  result.nodes = s.nodes;
  return result;
}

}  // namespace previous
