// The game itself, started on a virtual X display as on a desktop and closed
// with SIGTERM as a desktop closes it. In the sanitizer build its exit status
// includes the leak check, with system libraries' leaks suppressed.
#include <gtest/gtest.h>

#include "support/processes.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

// Slow unwinding reaches the system library that called into a driver unloaded before exit.
const std::string kLeakOptions =
    std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS + ":fast_unwind_on_malloc=0";

// Where the settings go by XDG_DATA_HOME: the folder it names when it is
// absolute; a relative one is ignored (the freedesktop rule), never a folder
// of the working folder.
TEST(GameBinary, KeepsItsSettingsWhereXdgSaysAndClosesWithStatusZeroOnSigterm) {
  const std::string xvfb = program_on_path("Xvfb");
  if (xvfb.empty())
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it); the game needs an X display";
  TempDir dir;
  VirtualDisplay screen(xvfb, dir.path());
  ASSERT_FALSE(screen.name().empty()) << "Xvfb did not start:\n" << screen.log();

  const fs::path home = dir.path() / "home", work = dir.path() / "work";
  const struct {
    const char* what;
    std::string data_home;
    fs::path settings;
  } cases[] = {
      {"absolute", (dir.path() / "data").string(), dir.path() / "data/dakon/dakon"},
      {"relative", "data", home / ".local/share/dakon/dakon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::remove_all(work);
    fs::create_directories(home);
    fs::create_directories(work);
    Child game(Spawn{.argv = {DAKON_GAME},
                     .set_env = {"DISPLAY=" + screen.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                 "HOME=" + home.string(), "XDG_DATA_HOME=" + c.data_home,
                                 "XDG_CACHE_HOME=" + (dir.path() / "cache").string(), kLeakOptions},
                     .cwd = work,
                     .out = dir.path() / "game.log"});
    ASSERT_TRUE(game.started());
    // The settings folder is made once the window and the audio are open.
    const auto until = Clock::now() + 60s;
    while (game.running() && !fs::exists(c.settings) && Clock::now() < until) {
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(game.running()) << "the game did not start:\n" << read_text(dir.path() / "game.log");
    std::this_thread::sleep_for(1s);  // a few frames drawn
    game.signal(SIGTERM);
    const std::optional<int> status = game.wait(60s);
    const std::string log = read_text(dir.path() / "game.log");
    ASSERT_TRUE(status) << "the game did not close on SIGTERM:\n" << log;
    ASSERT_TRUE(WIFEXITED(*status)) << "killed by signal " << WTERMSIG(*status) << ":\n" << log;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << log;
    EXPECT_TRUE(fs::is_directory(c.settings)) << log;
    EXPECT_TRUE(fs::is_empty(work)) << "the game wrote into its working folder";
  }
}

// What keeps the game from starting is said, with the status its manual
// page gives: no display (SDL would fall back to a driver that shows
// nothing, and the game would run unseen), or an argument it does not know.
TEST(GameBinary, SaysWhyItCannotStartAndEndsWithTheStatusOfItsManualPage) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;
  } cases[] = {
      {{}, 1, "dakon: no display"},
      {{"--help"}, 2, "dakon: not understood: --help"},
      {{"--record"}, 2, "usage: dakon [--record FILE]"},
      {{"--record", "demo", "extra"}, 2, "usage: dakon [--record FILE]"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::vector<std::string> argv{DAKON_GAME};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "no display");
    const Ran ran =
        run_program({.argv = argv,
                     .set_env = {"SDL_AUDIODRIVER=dummy", "HOME=" + dir.path().string(), kLeakOptions},
                     .unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME"}},
                    dir.path(), 20s);
    ASSERT_TRUE(ran.exit_status) << "the game was still running:\n" << ran.err;
    EXPECT_EQ(*ran.exit_status, c.status) << ran.err;
    EXPECT_NE(ran.err.find(c.said), std::string::npos) << ran.err;
  }
}

}  // namespace
}  // namespace dakon
