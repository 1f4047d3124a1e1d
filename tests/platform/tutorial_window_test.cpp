// The guided match played in the game's own window on a virtual X display,
// as a newcomer would: the how-to screen's button, then taps on the board's
// cells in the order the seeds go round (so that once in step every tap
// sows), until the game-over panel's quit takes the game back to the title
// menu. The recorded demo of the session replays to that same menu.
//
// The game folds what arrives within one frame into that frame's input, so
// taps are paced by the frames the game logs, not by the clock: a slow or
// busy machine makes the test longer, never different.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/headless/json.h"
#include "support/processes.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

// Window places on a 1280×752 window, which shows the canvas as it is: the
// how-to button, the tutorial button, the cells of a 5-hole board in the
// order of player 1's circuit, and the game-over panel's quit. Should the
// match be paused (a window that loses the focus pauses it), the pause
// panel's resume is tapped each round too: on the board it is the bare
// middle between the rows, and the quit tapped lies between the pause
// panel's replay and quit, so that neither is pressed by a round.
constexpr const char* kHowTo[] = {"640", "526"};
constexpr const char* kTutorial[] = {"640", "608"};
constexpr const char* kCircuit[][2] = {{"350", "488"}, {"495", "526"},  {"640", "544"}, {"785", "526"},
                                       {"930", "488"}, {"1075", "376"}, {"928", "259"}, {"787", "221"},
                                       {"640", "203"}, {"493", "221"},  {"352", "259"}};
constexpr const char* kQuit[] = {"790", "396"};
constexpr const char* kResume[] = {"415", "396"};

// The game's frame log read as it grows: how many frames have run, and
// whether a screen has been seen.
class FrameLog {
 public:
  explicit FrameLog(fs::path path) : path_(std::move(path)) {}

  long frames() {
    read_on();
    return frames_;
  }
  bool seen(const std::string& screen) {
    read_on();
    return screens_.find("\"" + screen + "\"") != std::string::npos;
  }
  // Waits until `n` more frames have run than when it was called, or the time is up.
  bool wait_frames(long n, Clock::duration limit) {
    const long until_frame = frames() + n;
    for (const auto until = Clock::now() + limit; Clock::now() < until;) {
      if (frames() >= until_frame) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

 private:
  void read_on() {
    if (!in_.is_open()) in_.open(path_);
    if (!in_.is_open()) return;
    in_.clear();
    std::string line;
    while (std::getline(in_, line)) {
      if (in_.eof()) {  // a line the game is still writing: read again whole next time
        in_.clear();
        in_.seekg(-static_cast<std::streamoff>(line.size()), std::ios::cur);
        break;
      }
      ++frames_;
      const auto screen = line.find("\"screen\":");
      if (screen != std::string::npos) {
        const std::string name = line.substr(screen + 9, line.find(',', screen) - screen - 9);
        if (screens_.find(name) == std::string::npos) screens_ += name;
      }
    }
  }

  fs::path path_;
  std::ifstream in_;
  long frames_ = 0;
  std::string screens_;
};

TEST(TutorialWindow, IsPlayedToItsEndInTheGamesWindowAndLeftToTheMenu) {
  const std::string xvfb = program_on_path("Xvfb"), xdotool = program_on_path("xdotool");
  if (xvfb.empty() || xdotool.empty())
    GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup.sh installs them)";
  TempDir dir;
  VirtualDisplay screen(xvfb, dir.path(), "1280x752");
  ASSERT_FALSE(screen.name().empty()) << screen.log();

  // A later run in English: the title menu comes without the language question.
  const fs::path data = dir.path() / "data", settings = data / "dakon/dakon/zomar_data.ini";
  fs::create_directories(settings.parent_path());
  std::ofstream(settings) << "[setting]\nlanguage = 0\nbgm = 1\nsfx = 1\n";
  const fs::path demo = dir.path() / "tutorial.dem", frame_log = dir.path() / "frames.log";
  Child game(Spawn{.argv = {DAKON_GAME, "--record", demo.string(), "--frame-log", frame_log.string()},
                   .set_env = {"DISPLAY=" + screen.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                               "HOME=" + dir.path().string(), "XDG_DATA_HOME=" + data.string(),
                               std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS +
                                   ":fast_unwind_on_malloc=0"},
                   .out = dir.path() / "game.log"});
  ASSERT_TRUE(game.started());
  FrameLog frames(frame_log);
  // A click, then the frames the game needs to take it in (a press and a release may share one).
  const auto click = [&](const char* const at[2], long frames_after) {
    run_program(Spawn{.argv = {xdotool, "mousemove", at[0], at[1], "click", "1"},
                      .set_env = {"DISPLAY=" + screen.name()}},
                dir.path(), 60s);
    return frames.wait_frames(frames_after, 120s);
  };
  const auto failed = [&](const std::string& what) {
    return what + "\n" + read_text(dir.path() / "game.log");
  };

  // The splash, then the title menu's slides: seven seconds of frames.
  for (const auto until = Clock::now() + 180s; Clock::now() < until && game.running();) {
    if (frames.seen("menu_start") && frames.frames() >= 420) break;
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(frames.seen("menu_start")) << failed("no title menu");
  ASSERT_TRUE(click(kHowTo, 120)) << failed("the game stopped running frames");
  ASSERT_TRUE(click(kTutorial, 300)) << failed("the game stopped running frames");
  ASSERT_TRUE(frames.seen("play_room")) << failed("the tutorial's match did not start");

  // One round of taps at a time; the quit answers only once the game-over panel shows,
  // and leaving through it saves the settings, which the file first read shows.
  bool left = false;
  const auto limit = DAKON_SANITIZED ? 1500s : 500s;
  for (const auto until = Clock::now() + limit; Clock::now() < until && game.running() && !left;) {
    // The focus set on the window itself: with no window manager it would follow the pointer.
    run_program(Spawn{.argv = {xdotool, "search", "--class", "dakon", "windowfocus"},
                      .set_env = {"DISPLAY=" + screen.name()}},
                dir.path(), 60s);
    click(kResume, 2);
    for (const auto& cell : kCircuit) click(cell, 2);
    click(kQuit, 2);
    left = read_text(settings).find("[game_setup]") != std::string::npos;
  }
  ASSERT_TRUE(left) << failed("the tutorial did not reach its game-over panel after " +
                              std::to_string(frames.frames()) + " frames:");
  frames.wait_frames(120, 60s);
  game.signal(SIGTERM);
  const std::optional<int> status = game.wait(60s);
  ASSERT_TRUE(status && WIFEXITED(*status)) << read_text(dir.path() / "game.log");
  EXPECT_EQ(WEXITSTATUS(*status), 0) << read_text(dir.path() / "game.log");

  // The lesson earned nothing, and the player's own mikul is what was kept.
  const std::string kept = read_text(settings);
  EXPECT_NE(kept.find("shell = 0"), std::string::npos) << kept;
  EXPECT_NE(kept.find("mikul = off"), std::string::npos) << kept;
  const Ran replay = run_program(Spawn{.argv = {DAKON_SIM, "--replay", demo.string()}}, dir.path(), 120s);
  ASSERT_EQ(replay.exit_status, 0) << replay.err;
  const Json last = Json::parse(replay.out);
  EXPECT_EQ(last["screen"], "menu_start");
  EXPECT_EQ(last["globals"]["tutorial"], 0);
  EXPECT_EQ(last["globals"]["play_shell"], 0);
}

}  // namespace
}  // namespace dakon
