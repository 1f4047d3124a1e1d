// The computer's decision time at each level: one choice on the opening
// board, where the search has the most to look at, and choices on a fixed
// set of random mid-game boards, with the mean and the 99th percentile of a
// decision, since each one has to fit in one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "computer/expert_search.h"
#include "computer/move_choice.h"
#include "computer/search.h"

namespace dakon {
namespace {

const std::vector<std::int64_t> kLevels{static_cast<int>(Difficulty::medium),
                                        static_cast<int>(Difficulty::hard),
                                        static_cast<int>(Difficulty::expert)};

// One decision of a level where it searches: expert's own search, or the
// search with the level's limits.
SearchResult decide(Difficulty level, const Grid& grid, const MoveRules& rules, int mover) {
  if (level == Difficulty::expert) return expert_search(grid, rules, mover);
  return search(grid, rules, mover, search_limits(level));
}

void BM_SearchDecision(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto level = static_cast<Difficulty>(state.range(1));
  const Grid opening = opening_grid(n);
  for (auto _ : state) benchmark::DoNotOptimize(decide(level, opening, {n, true}, 2).hole);
}
BENCHMARK(BM_SearchDecision)->ArgsProduct({{5, 6, 7, 9}, kLevels})->Unit(benchmark::kMicrosecond);

struct Decision {
  Grid grid;
  MoveRules rules;
  int mover = 1;
};

// The same boards on every run: random moves from the opening, 4 to 3N of
// them, with either side to move and mikul on or off; rounds already over
// are skipped.
std::vector<Decision> mid_game_boards(int n, int count) {
  std::mt19937 random(static_cast<unsigned>(n));
  std::vector<Decision> boards;
  while (static_cast<int>(boards.size()) < count) {
    Decision d{opening_grid(n), {n, random() % 2 == 1}, 1 + static_cast<int>(random() % 2)};
    const int moves = 4 + static_cast<int>(random() % static_cast<unsigned>(3 * n - 3));
    bool over = false;
    for (int m = 0; m < moves && !over; ++m) {
      int holes[kGridIndices], choices = 0;
      for (int k = 1; k <= n; ++k)
        if (d.grid.at(d.mover, k) > 0) holes[choices++] = k;
      const int hole = holes[random() % static_cast<unsigned>(choices)];
      const MoveOutcome outcome = play_move(d.grid, d.rules, d.mover, hole);
      d.mover = next_mover(d.grid, n, d.mover, outcome);
      over = d.grid.row_empty(1, n) || d.grid.row_empty(2, n);
    }
    if (!over) boards.push_back(d);
  }
  return boards;
}

// One iteration decides on every board of the set, each timed on its own;
// the counters give a decision's mean and 99th-percentile time, and the
// depth and boards it searched on average.
void BM_SearchDecisionMidGame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto level = static_cast<Difficulty>(state.range(1));
  const std::vector<Decision> boards = mid_game_boards(n, 200);
  std::vector<double> micros;
  double depths = 0, nodes = 0;
  for (auto _ : state) {
    for (const Decision& d : boards) {
      const auto start = std::chrono::steady_clock::now();
      const SearchResult result = decide(level, d.grid, d.rules, d.mover);
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      benchmark::DoNotOptimize(result);
      depths += result.depth;
      nodes += static_cast<double>(result.nodes);
    }
  }
  const auto decisions = static_cast<double>(micros.size());
  std::sort(micros.begin(), micros.end());
  double total = 0;
  for (double us : micros) total += us;
  state.counters["mean_us"] = total / decisions;
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["depth"] = depths / decisions;
  state.counters["nodes"] = nodes / decisions;
}
BENCHMARK(BM_SearchDecisionMidGame)
    ->ArgsProduct({{5, 6, 7, 9}, kLevels})
    ->ArgNames({"holes", "level"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dakon
