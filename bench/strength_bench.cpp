// The ladder of levels from the balanced positions of bench/balanced_N.txt:
// each level against the one below it, and the expert against the expert
// as it was, every position played from both seats with the rules engine
// (dakon-ladder plays any pair, the reference player too). The counters are
// the upper level's wins, draws and losses, and its mean lead in seeds.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <thread>

#include "ladder.h"

namespace dakon {
namespace {

struct Pair {
  const char* upper;
  const char* lower;
};
constexpr Pair kPairs[] = {
    {"medium", "easy"}, {"hard", "medium"}, {"expert", "hard"}, {"expert", "previous"}};

void BM_Ladder(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Pair& pair = kPairs[state.range(1)];
  std::ifstream in(std::string(DAKON_BENCH_DIR) + "/balanced_" + std::to_string(n) + ".txt");
  const auto positions = ladder::read_positions(in, n);
  ladder::Tally t;
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
  for (auto _ : state) t = ladder::play(positions, n, pair.upper, pair.lower, threads);
  state.SetLabel(std::string(pair.upper) + " against " + pair.lower);
  const int matches = t.wins + t.draws + t.losses;
  state.counters["wins"] = t.wins;
  state.counters["draws"] = t.draws;
  state.counters["losses"] = t.losses;
  state.counters["lead"] = static_cast<double>(t.lead) / matches;
  state.counters["rule_mismatches"] = static_cast<double>(t.mismatches);
}
BENCHMARK(BM_Ladder)
    ->ArgsProduct({{5, 6, 7, 9}, {0, 1, 2, 3}})
    ->ArgNames({"holes", "pair"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace dakon
