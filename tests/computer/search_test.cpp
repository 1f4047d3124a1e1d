#include "computer/search.h"

#include "computer/expert_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace dakon {
namespace {

// Plain minimax over whole moves, every move looked at: the value the search
// must agree with. Scored as the search scores: a round that is over by its
// final stores, a board at the depth by its stores and rows, each for `root`.
struct Minimax {
  MoveRules rules;
  int root;
  mutable bool horizon = false;  // some line stopped at the depth before the round's end
  mutable long boards = 0;       // boards looked at

  int score(const Grid& g) const {
    const int n = rules.holes, other = other_side(root);
    if (g.row_empty(1, n) || g.row_empty(2, n)) {
      const FinalStores f = final_stores(g, n);
      return (root == 1 ? f.p1 - f.p2 : f.p2 - f.p1) * 4;
    }
    return (g.store(root, n) - g.store(other, n)) * 4 + g.row_total(root, n) - g.row_total(other, n);
  }
  bool over(const Grid& g) const { return g.row_empty(1, rules.holes) || g.row_empty(2, rules.holes); }

  // The value of playing `hole` of `mover`, then `depth` more moves.
  int after(const Grid& g, int mover, int hole, int depth) const {
    Grid next = g;
    const MoveOutcome outcome = play_move(next, rules, mover, hole);
    return value(next, next_mover(next, rules.holes, mover, outcome), depth);
  }
  int value(const Grid& g, int mover, int depth) const {
    ++boards;
    if (over(g)) return score(g);
    if (depth == 0) {
      horizon = true;
      return score(g);
    }
    std::optional<int> best;
    for (int k = 1; k <= rules.holes; ++k) {
      if (g.at(mover, k) == 0) continue;
      const int v = after(g, mover, k, depth - 1);
      if (!best || (mover == root ? v > *best : v < *best)) best = v;
    }
    return *best;
  }
  // The best hole and its value, the lowest hole of equal values.
  std::pair<int, int> choice(const Grid& g, int mover, int depth) const {
    int best_hole = 0, best_value = 0;
    for (int k = 1; k <= rules.holes; ++k) {
      if (g.at(mover, k) == 0) continue;
      const int v = after(g, mover, k, depth - 1);
      if (best_hole == 0 || v > best_value) best_hole = k, best_value = v;
    }
    return {best_hole, best_value};
  }
};

// A board some random moves into a round that is not over yet, and who is to
// move on it; the moves stop early once the rows hold no more than `seeds`.
struct Position {
  Grid grid;
  int mover = 1;
};
std::optional<Position> random_position(std::mt19937& random, const MoveRules& rules, int moves,
                                        int seeds = 0) {
  const int n = rules.holes;
  Position p{opening_grid(n), 1 + static_cast<int>(random() % 2)};
  for (int m = 0; m <= moves; ++m) {
    if (p.grid.row_empty(1, n) || p.grid.row_empty(2, n)) return std::nullopt;
    if (m == moves || p.grid.row_total(1, n) + p.grid.row_total(2, n) <= seeds) break;
    int holes[kGridIndices], count = 0;
    for (int k = 1; k <= n; ++k)
      if (p.grid.at(p.mover, k) > 0) holes[count++] = k;
    const int hole = holes[random() % static_cast<unsigned>(count)];
    const MoveOutcome outcome = play_move(p.grid, rules, p.mover, hole);
    p.mover = next_mover(p.grid, n, p.mover, outcome);
  }
  return p;
}

TEST(Search, PicksTheHoleOfPlainMinimax) {
  // The search prunes; what it picks must still be minimax's best hole, the
  // lowest of equal values, whatever order it tried the moves in and
  // whatever bound a pruned move returned.
  std::mt19937 random(7);
  for (int n : {5, 6, 7, 9}) {
    for (bool mikul : {false, true}) {
      const MoveRules rules{n, mikul};
      for (int found = 0; found < 25;) {
        const auto p = random_position(random, rules, 2 + static_cast<int>(random() % (3 * n)));
        if (!p) continue;
        ++found;
        const Minimax minimax{rules, p->mover};
        for (int depth = 1; depth <= 4; ++depth) {
          const auto [best_hole, best] = minimax.choice(p->grid, p->mover, depth);
          const int hole = search_hole(p->grid, rules, p->mover, {depth, 0});
          ASSERT_GE(hole, 1);
          EXPECT_EQ(hole, best_hole) << n << " holes, mikul " << mikul << ", depth " << depth << ", side "
                                     << p->mover << ": value "
                                     << minimax.after(p->grid, p->mover, hole, depth - 1) << " against "
                                     << best;
        }
      }
    }
  }
}

TEST(Search, WithBudgetToSparePlaysAnEndgameOutToTheEnd) {
  // Deepening stops once no line meets the depth any more: what it picks
  // then is the best hole of the round played out, however far beyond the
  // depth asked for that lies.
  std::mt19937 random(11);
  for (int n : {5, 6, 7, 9}) {
    for (bool mikul : {false, true}) {
      const MoveRules rules{n, mikul};
      int found = 0;
      for (int tries = 0; tries < 30 && found < 4; ++tries) {
        const auto p = random_position(random, rules, 400, 6);
        if (!p) continue;
        // Played out by deepening minimax until no line is cut; endgames
        // whose seeds go round too long to play out are left aside.
        const Minimax minimax{rules, p->mover};
        std::pair<int, int> best;
        int depth = 0;
        do {
          minimax.horizon = false;
          best = minimax.choice(p->grid, p->mover, ++depth);
        } while (minimax.horizon && minimax.boards < 20000);
        if (minimax.horizon || depth < 4) continue;
        ++found;
        const int hole = search_hole(p->grid, rules, p->mover, {2, 1'000'000});
        EXPECT_EQ(hole, best.first) << n << " holes, mikul " << mikul << ", side " << p->mover << ", over in "
                                    << depth << ": value "
                                    << minimax.after(p->grid, p->mover, hole, depth - 1) << " against "
                                    << best.second;
      }
      EXPECT_EQ(found, 4) << n << " holes, mikul " << mikul;
    }
  }
}

TEST(Search, TheBudgetBoundsEveryDepth) {
  // Every depth counts against the budget, the depth asked for too, however
  // deep; a search cut short, even before it finished a single move, still
  // names a hole with seeds, and the same hole each time.
  std::mt19937 random(5);
  for (int n : {5, 6, 7, 9}) {
    const MoveRules rules{n, n % 2 == 1};
    std::vector<Position> boards{{opening_grid(n), 2}};
    while (boards.size() < 4)
      if (const auto p = random_position(random, rules, 3 + static_cast<int>(random() % 8)))
        boards.push_back(*p);
    for (const Position& p : boards) {
      for (const SearchLimits limits : {SearchLimits{4, 1}, {4, 3}, {4, 20}, {4, 500}, {40, 5000}}) {
        const SearchResult result = search(p.grid, rules, p.mover, limits);
        const std::string where = std::to_string(n) + " holes, depth " + std::to_string(limits.depth) +
                                  ", budget " + std::to_string(limits.node_budget);
        EXPECT_LE(result.nodes, limits.node_budget) << where;
        ASSERT_TRUE(result.hole >= 1 && result.hole <= n) << where;
        EXPECT_GT(p.grid.at(p.mover, result.hole), 0) << where;
        EXPECT_EQ(search_hole(p.grid, rules, p.mover, limits), result.hole) << where;
      }
    }
  }
}

// ---- The expert's search ---------------------------------------------------

// Endgames that plain minimax plays out to the end within `boards`, with the
// value of each side's best hole.
struct Endgame {
  Position position;
  MoveRules rules;
  std::pair<int, int> best;
};
std::vector<Endgame> solved_endgames(std::mt19937& random, const MoveRules& rules, int count, long boards) {
  std::vector<Endgame> out;
  for (int tries = 0; tries < 40 * count && static_cast<int>(out.size()) < count; ++tries) {
    const auto p = random_position(random, rules, 400, 6);
    if (!p) continue;
    const Minimax minimax{rules, p->mover};
    std::pair<int, int> best;
    int depth = 0;
    do {
      minimax.horizon = false;
      best = minimax.choice(p->grid, p->mover, ++depth);
    } while (minimax.horizon && minimax.boards < boards);
    if (!minimax.horizon && depth >= 4) out.push_back({*p, rules, best});
  }
  return out;
}

TEST(ExpertSearch, PlaysAnEndgameOutToTheLowestBestHole) {
  // With the budget to see every line to the round's end, the table, the
  // half-counted extra turns and the cut-short depths change nothing: the
  // hole is minimax's best, the lowest of equal values.
  std::mt19937 random(23);
  for (int n : {5, 6, 7, 9}) {
    for (bool mikul : {false, true}) {
      const auto endgames = solved_endgames(random, {n, mikul}, 15, 20000);
      EXPECT_EQ(endgames.size(), 15u) << n << " holes, mikul " << mikul;
      for (const Endgame& e : endgames) {
        const SearchResult result = expert_search(e.position.grid, e.rules, e.position.mover, 2'000'000);
        const Minimax minimax{e.rules, e.position.mover};
        EXPECT_EQ(result.hole, e.best.first)
            << n << " holes, mikul " << mikul << ", side " << e.position.mover << ": value "
            << minimax.after(e.position.grid, e.position.mover, result.hole, 60) << " against "
            << e.best.second;
        EXPECT_LT(result.nodes, 2'000'000);  // it stopped because it had seen everything
      }
    }
  }
}

TEST(ExpertSearch, OfEqualHolesTakesTheLowestThoughAHigherGainsMoreAtOnce) {
  // Player 1 to move, mikul off; both holes lead to the same end of the
  // round, and the higher one is tried first, since it gains more at once.
  struct Case {
    int n;
    std::vector<int> side1, side2;  // the holes, then the store
    int lower, higher;
  };
  const Case cases[] = {
      {5, {0, 0, 1, 2, 0, 4}, {1, 0, 1, 0, 0, 0}, 3, 4},
      {7, {0, 2, 2, 0, 1, 2, 0, 7}, {0, 0, 0, 0, 0, 0, 1, 5}, 2, 6},
  };
  for (const Case& c : cases) {
    Grid g;
    for (int k = 1; k <= c.n + 1; ++k) {
      g.at(1, k) = c.side1[static_cast<std::size_t>(k - 1)];
      g.at(2, k) = c.side2[static_cast<std::size_t>(k - 1)];
    }
    const MoveRules rules{c.n, false};
    const Minimax minimax{rules, 1};
    ASSERT_EQ(minimax.after(g, 1, c.lower, 40), minimax.after(g, 1, c.higher, 40)) << c.n;
    ASSERT_EQ(minimax.choice(g, 1, 41).first, c.lower) << c.n;
    EXPECT_EQ(expert_search(g, rules, 1).hole, c.lower) << c.n;
  }
}

TEST(ExpertSearch, StaysInItsBudgetAndNamesTheSameHoleEachTime) {
  std::mt19937 random(29);
  for (int n : {5, 6, 7, 9}) {
    const MoveRules rules{n, true};
    std::vector<Position> boards{{opening_grid(n), 1}};
    while (boards.size() < 5)
      if (const auto p = random_position(random, rules, 3 + static_cast<int>(random() % (2 * n))))
        boards.push_back(*p);
    for (const Position& p : boards) {
      for (long budget : {1L, 7L, 60L, 800L, 20'000L}) {
        const std::string where = std::to_string(n) + " holes, budget " + std::to_string(budget);
        const SearchResult result = expert_search(p.grid, rules, p.mover, budget);
        EXPECT_LE(result.nodes, budget) << where;
        ASSERT_TRUE(result.hole >= 1 && result.hole <= n) << where;
        EXPECT_GT(p.grid.at(p.mover, result.hole), 0) << where;
        EXPECT_EQ(expert_search(p.grid, rules, p.mover, budget).hole, result.hole) << where;
      }
    }
  }
}

TEST(SearchCore, InSlicesOrAtOnceTheSameDecisionWhateverCameBefore) {
  // However the boards of a decision are spread over calls, and whatever
  // the same object searched before (its table is reused), the hole, the
  // boards and the depth are those of one run by a fresh search: with
  // hard's options and with every one the core has.
  SearchOptions all;
  all.budget = 30'000;
  all.spend_budget = true;
  all.deepest = 60;
  all.extra_turn = 2;
  all.table_bits = 14;
  all.gain_first = all.scout = all.reduce_late = true;
  const SearchOptions hard{5000, 4};
  std::mt19937 random(31);
  Search reused;
  for (int n : {5, 6, 7, 9}) {
    const MoveRules rules{n, true};
    std::vector<Position> boards{{opening_grid(n), 2}};
    while (boards.size() < 4)
      if (const auto p = random_position(random, rules, 2 + static_cast<int>(random() % (3 * n))))
        boards.push_back(*p);
    for (const Position& p : boards) {
      for (const SearchOptions& options : {all, hard}) {
        const std::string where = std::to_string(n) + " holes, budget " + std::to_string(options.budget);
        const SearchResult once = run_search(p.grid, rules, p.mover, options);
        reused.start(p.grid, rules, p.mover, options);
        // Slices of a fifth of the decision's boards at most.
        const auto most = static_cast<unsigned>(std::max(1L, once.nodes / 5));
        int calls = 0;
        while (!reused.advance(1 + static_cast<long>(random() % most))) ++calls;
        if (once.nodes > 1) {
          EXPECT_GE(calls, 4) << where;
        }
        EXPECT_TRUE(reused.done()) << where;
        const SearchResult sliced = reused.result();
        EXPECT_EQ(sliced.hole, once.hole) << where;
        EXPECT_EQ(sliced.nodes, once.nodes) << where;
        EXPECT_EQ(sliced.depth, once.depth) << where;
      }
    }
  }
}

}  // namespace
}  // namespace dakon
