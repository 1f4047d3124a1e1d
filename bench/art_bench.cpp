// The cost of the board's parametric art: each frame's SVG text is made the
// first time the frame is drawn, so the text of a heap, a store or a ring
// must come cheaply; and all of them once, as a whole match may need.
#include <benchmark/benchmark.h>

#include <string>

#include "match_screen/board_art.h"
#include "match_screen/images.h"

namespace dakon::match_screen {
namespace {

void BM_FullestHoleHeap(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hole_seeds_svg(kHeapFrames));
}
BENCHMARK(BM_FullestHoleHeap);

void BM_FullestStoreBand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store_seeds_svg(kStoreSeedFrames - 1));
}
BENCHMARK(BM_FullestStoreBand);

void BM_HandRing(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hand_ring_svg(0));
}
BENCHMARK(BM_HandRing);

// Every frame of every generator once.
void BM_AllFrames(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int f = 0; f < kHoleSeedFrames; ++f) bytes += hole_seeds_svg(f).size();
    for (int f = 0; f < kStoreSeedFrames; ++f) bytes += store_seeds_svg(f).size();
    for (int c = 0; c < kRingFrames; ++c)
      bytes += pick_ring_svg(c).size() + hand_ring_svg(c).size() + track_svg(c).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AllFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dakon::match_screen
