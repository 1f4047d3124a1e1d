// The cost of the match's rules: one frame of play_system on a mid-game
// board, and one whole move of the rules engine.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/play_room.h"
#include "match/rules_engine.h"
#include "platform/headless/headless_game.h"

namespace dakon {
namespace {

// A mid-game board: some seeds moved, a hand in the middle of its sowing.
void mid_game(PlaySystem& play) {
  const int n = play.holes();
  for (int k = 1; k <= n; ++k) {
    play.play_hole.at(1, k) = (k * 3) % (n + 2);
    play.play_hole.at(2, k) = (k * 5) % (n + 3);
  }
  play.play_step = 2;
  play.hand.play_inhand = 4;
  pick_up(play.hand, n, 1, 2, 4);
}

void BM_MatchFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  HeadlessGame game(HeadlessOptions{std::filesystem::temp_directory_path(), {1280, 752}, 1});
  game.platform().set_recording(false);
  game.app().globals().play_hole_rule = n;
  game.app().globals().player = 1;
  game.go_to(ScreenId::play_room);
  PlaySystem& play = dynamic_cast<PlayRoom&>(game.app().screen()).play();
  mid_game(play);
  for (auto _ : state) {
    game.step();
    benchmark::DoNotOptimize(play.play_hole);
  }
}
BENCHMARK(BM_MatchFrame)->Arg(5)->Arg(6)->Arg(7)->Arg(9);

void BM_EngineMove(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Grid opening = opening_grid(n);
  int k = 0;
  for (auto _ : state) {
    Grid g = opening;
    benchmark::DoNotOptimize(play_move(g, {n, true}, 1, k % n + 1));
    ++k;
  }
}
BENCHMARK(BM_EngineMove)->Arg(5)->Arg(6)->Arg(7)->Arg(9);

}  // namespace
}  // namespace dakon
