// The computer's decision time at each level: one choice on the opening
// board, where the search has the most to look at, and choices on a fixed
// set of random mid-game boards, with the median, the 99th percentile and
// the longest decision. Then whole expert matches frame by frame, as the
// game plays them: the frames its search is spread over, what is left to
// the frame of the choice, and the longest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "app/play_room.h"
#include "computer/expert_search.h"
#include "computer/move_choice.h"
#include "computer/search.h"
#include "platform/headless/headless_game.h"
#include "platform/sdl/sdl_shot.h"

namespace dakon {
namespace {

const std::vector<std::int64_t> kLevels{static_cast<int>(Difficulty::medium),
                                        static_cast<int>(Difficulty::hard),
                                        static_cast<int>(Difficulty::expert)};

// One decision of a level where it searches: expert's own search, or the
// search with the level's limits.
SearchResult decide(Difficulty level, const Grid& grid, const MoveRules& rules, int mover) {
  if (level == Difficulty::expert) return expert_search(grid, rules, mover);
  return search(grid, rules, mover, computer::search_limits(level));
}

void BM_SearchDecision(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto level = static_cast<Difficulty>(state.range(1));
  const Grid opening = opening_grid(n);
  for (auto _ : state) benchmark::DoNotOptimize(decide(level, opening, {n, true}, 2).hole);
}
BENCHMARK(BM_SearchDecision)->ArgsProduct({{5, 6, 7, 9}, kLevels})->Unit(benchmark::kMillisecond);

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

double at_share(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5))];
}

// One iteration decides on every board of the set, each timed on its own;
// the counters give a decision's median, 99th-percentile and longest time,
// and the depth and boards it searched on average.
void BM_SearchDecisionMidGame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto level = static_cast<Difficulty>(state.range(1));
  const std::vector<Decision> boards = mid_game_boards(n, 200);
  std::vector<double> ms;
  double depths = 0, nodes = 0;
  for (auto _ : state) {
    for (const Decision& d : boards) {
      const auto start = std::chrono::steady_clock::now();
      const SearchResult result = decide(level, d.grid, d.rules, d.mover);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      benchmark::DoNotOptimize(result);
      depths += result.depth;
      nodes += static_cast<double>(result.nodes);
    }
  }
  const auto decisions = static_cast<double>(ms.size());
  state.counters["p50_ms"] = at_share(ms, 0.5);
  state.counters["p99_ms"] = at_share(ms, 0.99);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["depth"] = depths / decisions;
  state.counters["nodes"] = nodes / decisions;
}
BENCHMARK(BM_SearchDecisionMidGame)
    ->ArgsProduct({{5, 6, 7, 9}, kLevels})
    ->ArgNames({"holes", "level"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Whole matches against the expert at one speed, the person tapping at
// random one hole or cell a frame, frame by frame through the frame
// stepper, each frame drawn with the software renderer at 1280x752. For
// every choice: the frames from the first on which its board was
// foreseen, and the boards its own frame still searched; for every frame,
// the time of its update (the choice frames apart) and of its drawing.
void BM_ExpertMatchFrames(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int mode = static_cast<int>(state.range(1));
  const auto folder = std::filesystem::temp_directory_path() / "dakon-bench-expert";
  std::filesystem::create_directories(folder);
  std::vector<double> frame_ms, choice_ms, ahead, render_ms;
  double boards_at_choice = 0, choices = 0;
  int match = 0;
  OffscreenRenderer renderer({1280, 752});
  DrawList drawn;
  for (auto _ : state) {
    HeadlessGame game(HeadlessOptions{folder, {1280, 752}, static_cast<std::uint64_t>(1 + match)});
    game.platform().set_recording(false);
    GameGlobals& g = game.app().globals();
    g.play_hole_rule = n;
    g.play_rival = Rival::AI;
    g.play_difficulty = Difficulty::expert;
    g.play_mikul_mode = Switch::on;
    g.player = 1 + match % 2;
    game.go_to(ScreenId::play_room);
    auto& room = dynamic_cast<PlayRoom&>(game.app().screen());
    PlaySystem& p = room.play();
    std::mt19937 random(static_cast<unsigned>(match++));
    std::map<std::array<int, 2 * kGridIndices>, long> first_seen;
    for (long frame = 0; frame < 200000 && p.player_status != PlayerStatus::end; ++frame) {
      const Element* tap = nullptr;
      if (p.player == 1 && p.play_step == 1) {
        std::vector<int> holes;
        for (int k = 1; k <= n; ++k)
          if (p.play_hole.at(1, k) > 0) holes.push_back(k);
        if (!holes.empty()) tap = &p.cell(1, holes[random() % holes.size()]);
      } else if (p.player == 1 && p.play_step == 2 && p.hand.play_inhand > 0) {
        tap = &p.cell(p.hand.play_line_detect, p.hand.play_pos_target);
      }
      if (tap) {
        const Point at = tap->center();
        game.platform().move(at.x, at.y);
        game.platform().press(Button::primary);
        game.platform().release(Button::primary);
      }
      const int step = p.ai.play_ai_step;
      const Grid before = p.play_hole;
      const auto start = std::chrono::steady_clock::now();
      game.step();
      const auto updated = std::chrono::steady_clock::now();
      game.app().draw(drawn);
      renderer.render(drawn, game.platform().current_view());
      const double ms = std::chrono::duration<double, std::milli>(updated - start).count();
      render_ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - updated).count());
      const bool chose = p.player == 2 && step == 1 && p.ai.play_ai_step != 1;
      if (chose) {
        // Every match starts at the slowest speed; the button is pressed after the first choice.
        p.ai.play_ai_speed_mode = mode;
        choice_ms.push_back(ms);
        boards_at_choice =
            std::max(boards_at_choice, static_cast<double>(room.thinking().boards_at_choice()));
        const auto seen = first_seen.find(before.cells);
        ahead.push_back(seen == first_seen.end() ? 0 : static_cast<double>(frame - seen->second));
        ++choices;
      } else {
        frame_ms.push_back(ms);
      }
      Grid next;
      if (p.player != 0 && computer::foresee(p, next)) first_seen.emplace(next.cells, frame);
    }
  }
  state.counters["choices"] = choices;
  state.counters["frames_ahead_min"] = *std::min_element(ahead.begin(), ahead.end());
  state.counters["frames_ahead_p50"] = at_share(ahead, 0.5);
  state.counters["boards_at_choice_max"] = boards_at_choice;
  state.counters["choice_frame_ms_max"] = *std::max_element(choice_ms.begin(), choice_ms.end());
  state.counters["update_ms_p99"] = at_share(frame_ms, 0.99);
  state.counters["update_ms_max"] = *std::max_element(frame_ms.begin(), frame_ms.end());
  state.counters["render_ms_p50"] = at_share(render_ms, 0.5);
  state.counters["render_ms_p99"] = at_share(render_ms, 0.99);
}
BENCHMARK(BM_ExpertMatchFrames)
    ->ArgsProduct({{5, 6, 7, 9}, {0, 2}})
    ->ArgNames({"holes", "mode"})
    ->Iterations(4)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dakon
