// The cost of the match's rules: one frame of play_system on a mid-game
// board, and one whole move of the rules engine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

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

// A whole two-player match of random taps, from the opening to the
// game-over panel, frame by frame through the frame stepper: the rules, the
// computer's reading (on every frame, whoever plays) and the saves.
void BM_WholeMatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto folder = std::filesystem::temp_directory_path() / "dakon-bench-match";
  std::filesystem::create_directories(folder);
  HeadlessGame game(HeadlessOptions{folder, {1280, 752}, 1});
  game.platform().set_recording(false);
  std::mt19937 random(5);
  long frames = 0;
  for (auto _ : state) {
    game.app().globals().play_hole_rule = n;
    game.app().globals().player = 1;
    game.go_to(ScreenId::play_room);
    PlaySystem& play = dynamic_cast<PlayRoom&>(game.app().screen()).play();
    while (play.player_status != PlayerStatus::end) {
      const Element* tap = nullptr;
      if (play.player_status == PlayerStatus::play && play.play_step == 1 && play.end_move == 0 &&
          play.player1_line_status == LineStatus::fill && play.player2_line_status == LineStatus::fill) {
        int k = 0;
        while (play.play_hole.at(play.player, k = 1 + static_cast<int>(random() % n)) == 0) {
        }
        tap = &play.cell(play.player, k);
      } else if (play.play_step == 2 && play.hand.play_inhand > 0) {
        tap = &play.cell(play.hand.play_line_detect, play.hand.play_pos_target);
      }
      if (tap) {
        const Point at = tap->center();
        game.platform().move(at.x, at.y);
        game.platform().press(Button::primary);
        game.platform().release(Button::primary);
      }
      game.step();
      ++frames;
    }
  }
  state.counters["frames_per_match"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_WholeMatch)->Arg(5)->Arg(6)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond);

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
