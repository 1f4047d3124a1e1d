// The game itself, started on a virtual X display as on a desktop and closed
// with SIGTERM as a desktop closes it. In the sanitizer build its exit status
// includes the leak check, with system libraries' leaks suppressed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace dakon {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A child process with stdout and stderr in a file; killed and reaped if it
// is still running when this goes.
class Child {
 public:
  // `env` entries replace the parent's of the same name. `keep_fd` stays open in the child.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::filesystem::path& output, int keep_fd = -1) {
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const std::string& own : env) replaced = replaced || own.rfind(name + "=", 0) == 0;
      if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The kept descriptor is made to survive exec; it is meant for this child only.
    if (keep_fd >= 0) ::fcntl(keep_fd, F_SETFD, 0);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (running()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() {
    if (pid_ <= 0 || status_) return false;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) status_ = raw;
    return !status_;
  }
  void signal(int number) {
    if (running()) ::kill(pid_, number);
  }
  // The raw wait status once it has ended within `limit`; none if it has not.
  std::optional<int> wait(Clock::duration limit) {
    const auto until = Clock::now() + limit;
    while (running() && Clock::now() < until) std::this_thread::sleep_for(20ms);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

TEST(GameBinary, ClosesWithStatusZeroOnSigterm) {
  const std::string xvfb = program_on_path("Xvfb");
  if (xvfb.empty())
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it); the game needs an X display";
  TempDir dir;

  // Xvfb picks a free display itself and writes its number to the pipe.
  int display_pipe[2];
  ASSERT_EQ(::pipe2(display_pipe, O_CLOEXEC), 0);
  Child server({xvfb, "-displayfd", std::to_string(display_pipe[1]), "-nolisten", "tcp", "-screen", "0",
                "1280x800x24"},
               {}, dir.path() / "xvfb.log", display_pipe[1]);
  ::close(display_pipe[1]);
  ASSERT_TRUE(server.started());
  std::string display;
  for (pollfd ready{display_pipe[0], POLLIN, 0}; ::poll(&ready, 1, 30000) > 0;) {
    char c = 0;
    if (::read(display_pipe[0], &c, 1) != 1 || c == '\n') break;
    display += c;
  }
  ::close(display_pipe[0]);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start:\n" << read_all(dir.path() / "xvfb.log");

  const auto data = dir.path() / "data";
  Child game(
      {DAKON_GAME},
      {"DISPLAY=:" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
       "XDG_DATA_HOME=" + data.string(), "XDG_CACHE_HOME=" + (dir.path() / "cache").string(),
       // Slow unwinding reaches the system library that called into a driver unloaded before exit.
       std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS + ":fast_unwind_on_malloc=0"},
      dir.path() / "game.log");
  ASSERT_TRUE(game.started());
  // The settings folder is made once the window and the audio are open.
  const auto until = Clock::now() + 60s;
  while (game.running() && !std::filesystem::exists(data / "dakon") && Clock::now() < until) {
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(game.running()) << "the game did not start:\n" << read_all(dir.path() / "game.log");
  std::this_thread::sleep_for(1s);  // a few frames drawn
  game.signal(SIGTERM);
  const std::optional<int> status = game.wait(60s);
  const std::string log = read_all(dir.path() / "game.log");
  ASSERT_TRUE(status) << "the game did not close on SIGTERM:\n" << log;
  ASSERT_TRUE(WIFEXITED(*status)) << "killed by signal " << WTERMSIG(*status) << ":\n" << log;
  EXPECT_EQ(WEXITSTATUS(*status), 0) << log;
  server.signal(SIGTERM);
  server.wait(10s);
}

}  // namespace
}  // namespace dakon
