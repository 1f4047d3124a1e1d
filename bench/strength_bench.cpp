// The expert's search against hard's off the opening. From the opening the
// first mover's long first turn decides a match between the two, so here
// they meet on boards a few random moves into a round, mikul on as both
// play it: each board twice, each side once the expert's, with the rules
// engine alone. The counters give the expert's score (a draw is half a
// win) and its mean lead in seeds at the end. The same boards on every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "computer/expert_search.h"
#include "computer/move_choice.h"

namespace dakon {
namespace {

// Player 1's lead at the end of the round, the expert playing `expert_side`.
int play_out(Grid g, int mover, const MoveRules& rules, int expert_side) {
  const int n = rules.holes;
  while (!g.row_empty(1, n) && !g.row_empty(2, n)) {
    const int hole = mover == expert_side ? expert_search(g, rules, mover).hole
                                          : search_hole(g, rules, mover, search_limits(Difficulty::hard));
    const MoveOutcome outcome = play_move(g, rules, mover, hole);
    mover = next_mover(g, n, mover, outcome);
  }
  const FinalStores f = final_stores(g, n);
  return f.p1 - f.p2;
}

void BM_ExpertAgainstHardOffTheOpening(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int boards = static_cast<int>(state.range(1));
  const MoveRules rules{n, true};
  long wins = 0, draws = 0, matches = 0, lead = 0;
  for (auto _ : state) {
    std::atomic<int> next{0};
    std::atomic<long> won{0}, drawn{0}, played{0}, seeds{0};
    auto work = [&] {
      for (int i = next++; i < boards; i = next++) {
        std::mt19937 random(static_cast<unsigned>(1000 + i));
        Grid g = opening_grid(n);
        int mover = 1 + i % 2;
        bool over = false;
        for (int m = 0; m < 4 && !over; ++m) {
          int holes[kGridIndices], count = 0;
          for (int k = 1; k <= n; ++k)
            if (g.at(mover, k) > 0) holes[count++] = k;
          const MoveOutcome outcome =
              play_move(g, rules, mover, holes[random() % static_cast<unsigned>(count)]);
          mover = next_mover(g, n, mover, outcome);
          over = g.row_empty(1, n) || g.row_empty(2, n);
        }
        if (over) continue;
        for (int expert = 1; expert <= 2; ++expert) {
          const int p1_lead = play_out(g, mover, rules, expert);
          const int expert_lead = expert == 1 ? p1_lead : -p1_lead;
          won += expert_lead > 0;
          drawn += expert_lead == 0;
          seeds += expert_lead;
          ++played;
        }
      }
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& t : threads) t = std::thread(work);
    for (auto& t : threads) t.join();
    wins = won, draws = drawn, matches = played, lead = seeds;
  }
  const auto all = static_cast<double>(matches);
  state.counters["matches"] = all;
  state.counters["score"] = (static_cast<double>(wins) + 0.5 * static_cast<double>(draws)) / all;
  state.counters["lead"] = static_cast<double>(lead) / all;
}
BENCHMARK(BM_ExpertAgainstHardOffTheOpening)
    ->ArgsProduct({{5, 6, 7, 9}, {2000}})
    ->ArgNames({"holes", "boards"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace dakon
