// Whole matches in the game's own window on a desktop, played with the
// keyboard alone, from the title menu to the game-over panel: every input
// is an `xdotool key`. What the game shows is read back by replaying the
// session it records as it goes (the focus and the match's fields), so
// the keys are chosen as a player who sees the screen would choose them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/headless/json.h"
#include "support/desktop.h"
#include "support/processes.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

const std::string kLeakOptions =
    std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS + ":fast_unwind_on_malloc=0";

std::string text(const Json& j, std::string_view key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
long number(const Json& j, std::string_view key) {
  return j.contains(key) && j[key].is_number() ? j[key].get<long>() : -1;
}

struct Played {
  bool over = false;
  long frames = 0;
  double seconds = 0;
  int p1 = 0, p2 = 0;
  long keys = 0;
};

class KeyboardPlayer {
 public:
  KeyboardPlayer(const Desktop& desktop, const fs::path& dir, bool against_computer)
      : desktop_(desktop), dir_(dir), computer_(against_computer) {}

  Played play(Clock::duration limit) {
    const fs::path data = dir_ / "data", folder = data / "dakon/dakon";
    fs::create_directories(folder);
    // A later run, in English: the title menu comes without the language question.
    std::ofstream(folder / "zomar_data.ini") << "[setting]\nlanguage = 0\nbgm = 0\nsfx = 0\n";
    Child game(
        Spawn{.argv = {DAKON_GAME, "--record", demo().string(), "--frame-log", frame_log().string()},
              .set_env = {"DISPLAY=" + desktop_.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                          "HOME=" + dir_.string(), "XDG_DATA_HOME=" + data.string(), kLeakOptions},
              .out = dir_ / "game.log"});
    std::string window;
    wait_until(
        [&] {
          std::istringstream found(desktop_.tool({"xdotool", "search", "--class", "dakon"}));
          return static_cast<bool>(found >> window);
        },
        60s);
    Played played;
    if (window.empty()) return played;
    desktop_.tool({"xdotool", "windowactivate", "--sync", window});
    const auto started = Clock::now();
    wait_until([&] { return read_text(frame_log()).find("menu_start") != std::string::npos; }, 60s);
    while (Clock::now() < started + limit) {
      // A key of play that presses nothing on any screen of a board below
      // nine holes: the recorded session is written up to it.
      key("9");
      wait_frames(2);
      const Json seen = replay();
      if (seen.is_null()) continue;
      if (text(seen, "screen") == "play_room" && text(seen["play"], "player_status") == "end") {
        if (text(seen, "focus") == "but_replay") {
          played.over = true;
          played.frames = number(seen, "frame");
          played.p1 = static_cast<int>(number(seen["play"], "p1_score"));
          played.p2 = static_cast<int>(number(seen["play"], "p2_score"));
          break;
        }
        wait_frames(10);
        continue;
      }
      next(seen);
    }
    played.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    played.keys = keys_;
    game.signal(SIGTERM);
    game.wait(60s);
    return played;
  }

 private:
  fs::path demo() const { return dir_ / "session.dem"; }
  fs::path frame_log() const { return dir_ / "frames.log"; }

  void key(const std::string& name) {
    desktop_.tool({"xdotool", "key", name});
    ++keys_;
  }
  long frames_run() const {
    const std::string lines = read_text(frame_log());
    return std::count(lines.begin(), lines.end(), '\n');
  }
  void wait_frames(long n) const {
    const long from = frames_run();
    wait_until([&] { return frames_run() >= from + n; }, 60s);
  }
  Json replay() const {
    const Ran ran = run_program({.argv = {DAKON_SIM, "--replay", demo().string()}}, dir_);
    if (ran.exit_status != 0) return Json();
    try {
      return Json::parse(ran.out);
    } catch (const std::exception&) {
      return Json();
    }
  }

  // Where the focus is not yet on what is wanted, the arrows are tried in
  // turn, as a player looking for it would.
  void look_for() { key(kArrows[arrow_++ % 4]); }

  // One step of play by what the screen shows.
  void next(const Json& seen) {
    const std::string focus = text(seen, "focus");
    if (text(seen, "screen") == "menu_start") {
      const std::string phase = text(seen["globals"], "menu_phase");
      const auto want = [&](bool on_it) {
        on_it ? key("Return") : look_for();
        // The menu's buttons slide into place before the next key.
        wait_frames(on_it ? 90 : 4);
      };
      if (phase == "start" || (phase == "main" && focus.empty())) {
        want(true);
      } else if (phase == "main") {
        want(focus == "but_play");
      } else if (phase == "rival") {
        want(focus == (computer_ ? "but_main_1p" : "but_main_2p"));
      } else if (phase == "difficult") {
        want(focus == "but_medium");
      } else if (phase == "play_hole") {
        want(focus == "but_hole_5");
      } else if (phase == "ready_play") {
        want(focus == "but_startplay");
      } else {
        wait_frames(20);
      }
      return;
    }
    if (text(seen, "screen") != "play_room") return wait_frames(20);
    const Json& play = seen["play"];
    if (number(play, "play_pause") == 1) {
      focus == "but_resume" ? key("Return") : look_for();
      return wait_frames(30);
    }
    const std::string status = text(play, "player_status");
    if (status == "pingsut") {
      // The hand game, or a two-player match's own panel to begin.
      if (focus.starts_with("but_suit_") || focus.starts_with("panel:")) {
        key("Return");
      } else {
        look_for();
      }
      return wait_frames(60);
    }
    const long mover = number(play, "player");
    const bool person = mover == 1 || (mover == 2 && !computer_);
    if (status != "play" || !person) return wait_frames(20);
    if (number(play, "play_step") == 1) {
      // A hole of the mover's own row with seeds, by its digit.
      const Json& row = play["hole"][static_cast<std::size_t>(mover - 1)];
      const long holes = number(seen["globals"], "play_hole_rule");
      for (long i = 0; i < holes; ++i) {
        const long k = static_cast<long>(choice_++ % holes) + 1;
        if (row[static_cast<std::size_t>(k - 1)].get<long>() > 0) {
          key(std::to_string(k));
          break;
        }
      }
      return wait_frames(10);
    }
    if (number(play, "play_step") == 2 && (focus.starts_with("hole:") || focus.starts_with("store:"))) {
      // Enter for each seed of the hand, the focus on each next cell in turn.
      const long seeds = number(play, "play_inhand");
      for (long i = 0; i < std::max(seeds, 1L); ++i) {
        key("Return");
        wait_frames(3);
      }
      return;
    }
    wait_frames(10);
  }

  static constexpr const char* kArrows[] = {"Up", "Right", "Down", "Left"};
  const Desktop& desktop_;
  fs::path dir_;
  bool computer_;
  long keys_ = 0;
  unsigned arrow_ = 0, choice_ = 0;
};

void play_a_match(bool against_computer) {
  // A whole match takes most of ten minutes at the game's own pace, and
  // more than the tests' time under the sanitizers, whose game and replays
  // run several times slower; there the window's other tests stand for it.
  if (DAKON_SANITIZED) GTEST_SKIP() << "whole matches in real time are for the normal build";
  TempDir dir;
  Desktop desktop(dir.path());
  if (!desktop.missing().empty())
    GTEST_SKIP() << "not installed:" << desktop.missing() << " (scripts/setup.sh installs them)";
  ASSERT_TRUE(desktop.ready()) << desktop.log();
  KeyboardPlayer player(desktop, dir.path(), against_computer);
  const Played played = player.play(560s);
  EXPECT_TRUE(played.over) << "no game-over panel after " << played.seconds << " s and " << played.keys
                           << " keys\n"
                           << read_text(dir.path() / "game.log");
  std::cout << (against_computer ? "against the computer" : "two players") << ": " << played.p1 << " to "
            << played.p2 << " in " << played.frames << " frames, " << played.keys << " keys, "
            << played.seconds << " s\n";
}

// Each runs for most of ten minutes, close to the suite's limit for one
// test, so they are run on their own when the keys or the window change:
//   build/bin/dakon_tests --gtest_also_run_disabled_tests --gtest_filter='GameWindowKeys.*'
TEST(GameWindowKeys, DISABLED_AMatchAgainstTheComputerIsPlayedWithKeysAlone) { play_a_match(true); }
TEST(GameWindowKeys, DISABLED_ATwoPlayerMatchIsPlayedWithKeysAlone) { play_a_match(false); }

}  // namespace
}  // namespace dakon
