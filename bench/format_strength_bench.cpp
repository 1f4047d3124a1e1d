// The expert against itself in each format, from boards a few random moves
// into a first round (mikul on, as the expert plays), each board played
// twice, once with each player to move first. A pair's second round starts
// from the first round's board turned round, the other player to move: each
// side gets the same start once. A set (of at most 5 rounds) goes on from
// its refills, the loser of a round beginning the next. The counters give
// the results from the side of the round-one opener, and a set's rounds and
// holes out of play. Three threads: the machine is shared.
#include <benchmark/benchmark.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "computer/expert_search.h"
#include "match/match_format.h"
#include "match/rules_engine.h"

namespace dakon {
namespace {

FinalStores play_round(Grid g, int mover, const MoveRules& rules) {
  const int n = rules.holes;
  while (!g.row_empty(1, n) && !g.row_empty(2, n)) {
    const MoveOutcome outcome = play_move(g, rules, mover, expert_search(g, rules, mover).hole);
    mover = next_mover(g, n, mover, outcome);
  }
  return final_stores(g, n);
}

Grid turned(const Grid& g, int n) {
  Grid t;
  for (int k = 1; k <= store_index(n); ++k) {
    t.at(1, k) = g.at(2, k);
    t.at(2, k) = g.at(1, k);
  }
  return t;
}

struct Result {
  int lead = 0;  // the first opener's lead in the match's score
  int rounds = 0, burnt = 0;
};

Result play_match(MatchFormat format, const Grid& start, int opener, int n) {
  Result r;
  FormatState f;
  f.format = format;
  f.set_length = 5;
  f.opener = opener;
  Grid g = start;
  for (;;) {
    const MoveRules rules{n, true, f.out};
    const FinalStores s = play_round(g, f.opener, rules);
    ++r.rounds;
    const AfterRound a = after_round(f, n, s.p1, s.p2);
    if (a.decided) {
      r.lead = opener == 1 ? a.total1 - a.total2 : a.total2 - a.total1;
      return r;
    }
    f = a.next;
    g = format == MatchFormat::pair ? turned(start, n) : a.grid;
    r.burnt += f.out.count(1, n) + f.out.count(2, n);
  }
}

void BM_ExpertAgainstItselfByFormat(benchmark::State& state) {
  const auto format = static_cast<MatchFormat>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const int boards = static_cast<int>(state.range(2));
  const MoveRules rules{n, true};
  std::atomic<long> won{0}, drawn{0}, played{0}, rounds{0}, burnt{0};
  for (auto _ : state) {
    std::atomic<int> next{0};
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
        for (int first = 1; first <= 2; ++first) {
          const Result r = play_match(format, g, first, n);
          won += r.lead > 0;
          drawn += r.lead == 0;
          rounds += r.rounds;
          burnt += r.burnt;
          ++played;
        }
      }
    };
    std::vector<std::thread> threads(3);
    for (auto& t : threads) t = std::thread(work);
    for (auto& t : threads) t.join();
  }
  const auto all = static_cast<double>(played);
  state.counters["matches"] = all;
  state.counters["opener_wins"] = static_cast<double>(won);
  state.counters["draws"] = static_cast<double>(drawn);
  state.counters["opener_losses"] = all - static_cast<double>(won) - static_cast<double>(drawn);
  state.counters["rounds"] = static_cast<double>(rounds) / all;
  state.counters["burnt"] = static_cast<double>(burnt) / all;
}
BENCHMARK(BM_ExpertAgainstItselfByFormat)
    ->ArgsProduct({{0, 1, 2}, {5, 6, 7, 9}, {1000}})
    ->ArgNames({"format", "holes", "boards"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace dakon
