// The computer's decision time: one choice at each level on the opening
// board, where the search has the most to look at.
#include <benchmark/benchmark.h>

#include "computer/move_choice.h"
#include "computer/search.h"

namespace dakon {
namespace {

void BM_SearchDecision(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto level = static_cast<Difficulty>(state.range(1));
  const Grid opening = opening_grid(n);
  for (auto _ : state) benchmark::DoNotOptimize(search_hole(opening, {n, true}, 2, search_limits(level)));
}
BENCHMARK(BM_SearchDecision)
    ->ArgsProduct({{5, 6, 7, 9}, {static_cast<int>(Difficulty::medium), static_cast<int>(Difficulty::hard)}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dakon
