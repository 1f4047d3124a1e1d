// The game itself, started on a virtual X display as on a desktop and closed
// with SIGTERM as a desktop closes it. In the sanitizer build its exit status
// includes the leak check, with system libraries' leaks suppressed.
#include <gtest/gtest.h>

#include "support/processes.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

TEST(GameBinary, ClosesWithStatusZeroOnSigterm) {
  const std::string xvfb = program_on_path("Xvfb");
  if (xvfb.empty())
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it); the game needs an X display";
  TempDir dir;

  VirtualDisplay screen(xvfb, dir.path());
  ASSERT_FALSE(screen.name().empty()) << "Xvfb did not start:\n" << screen.log();

  const auto data = dir.path() / "data";
  Child game(Spawn{
      .argv = {DAKON_GAME},
      .set_env = {"DISPLAY=" + screen.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                  "XDG_DATA_HOME=" + data.string(), "XDG_CACHE_HOME=" + (dir.path() / "cache").string(),
                  // Slow unwinding reaches the system library that called into a driver unloaded before exit.
                  std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS +
                      ":fast_unwind_on_malloc=0"},
      .out = dir.path() / "game.log"});
  ASSERT_TRUE(game.started());
  // The settings folder is made once the window and the audio are open.
  const auto until = Clock::now() + 60s;
  while (game.running() && !std::filesystem::exists(data / "dakon") && Clock::now() < until) {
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
}

}  // namespace
}  // namespace dakon
