// The guided match played in the game's own window on a virtual X display,
// as a newcomer would: the how-to screen's button, then taps on the board's
// cells in the order the seeds go round (so that once in step every tap
// sows), until the game-over panel's quit takes the game back to the title
// menu. The recorded demo of the session replays to that same menu.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/json.h"
#include "support/processes.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

// Window places on a 1280×752 window, which shows the canvas as it is: the
// how-to button, the tutorial button, the cells of a 5-hole board in the
// order of player 1's circuit, and the game-over panel's quit.
constexpr const char* kHowTo[] = {"640", "526"};
constexpr const char* kTutorial[] = {"640", "608"};
constexpr const char* kCircuit[][2] = {{"350", "488"}, {"495", "526"},  {"640", "544"}, {"785", "526"},
                                       {"930", "488"}, {"1075", "376"}, {"928", "259"}, {"787", "221"},
                                       {"640", "203"}, {"493", "221"},  {"352", "259"}};
constexpr const char* kQuit[] = {"760", "396"};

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
  const fs::path demo = dir.path() / "tutorial.dem";
  Child game(Spawn{.argv = {DAKON_GAME, "--record", demo.string()},
                   .set_env = {"DISPLAY=" + screen.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                               "HOME=" + dir.path().string(), "XDG_DATA_HOME=" + data.string(),
                               std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS +
                                   ":fast_unwind_on_malloc=0"},
                   .out = dir.path() / "game.log"});
  ASSERT_TRUE(game.started());
  const auto x = [&](std::vector<std::string> args) {
    args.insert(args.begin(), xdotool);
    run_program(Spawn{.argv = args, .set_env = {"DISPLAY=" + screen.name()}}, dir.path(), 60s);
  };
  // The splash, then the title menu's slides.
  std::this_thread::sleep_for(7s);
  x({"mousemove", kHowTo[0], kHowTo[1], "click", "1", "sleep", "2", "mousemove", kTutorial[0], kTutorial[1],
     "click", "1", "sleep", "5"});

  // One round of taps a call; the quit answers only once the game-over panel shows,
  // and leaving through it saves the settings, which the file first read shows.
  std::vector<std::string> round;
  for (const auto& cell : kCircuit) {
    for (const std::string word : {"mousemove", cell[0], cell[1], "click", "1", "sleep", "0.03"})
      round.push_back(word);
  }
  for (const std::string word : {"mousemove", kQuit[0], kQuit[1], "click", "1"}) round.push_back(word);
  bool left = false;
  for (const auto until = Clock::now() + 400s; Clock::now() < until && game.running() && !left;) {
    x(round);
    left = read_text(settings).find("[game_setup]") != std::string::npos;
  }
  ASSERT_TRUE(left) << "the tutorial did not reach its game-over panel:\n"
                    << read_text(dir.path() / "game.log");
  std::this_thread::sleep_for(2s);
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
