// Other programs run from the tests (the game itself, the installed game,
// Xvfb, the validators): started without a shell (no quoting, no word
// splitting), with their own working folder and environment, their output in
// files; and a virtual X display whose screen can be read back.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace dakon {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program's path on $PATH; empty when it is not installed.
inline std::string program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (!dirs.substr(start, end - start).empty() && ::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
    start = end + 1;
  }
  return "";
}

struct Spawn {
  std::vector<std::string> argv;       // argv[0] is the program's path
  std::vector<std::string> set_env;    // NAME=value, in place of the parent's
  std::vector<std::string> unset_env;  // names the child does not get
  std::filesystem::path cwd;           // empty: the test's own
  std::filesystem::path out, err;      // err empty: into out
  int keep_fd = -1;                    // stays open in the child
};

// A child process; killed and reaped if it is still running when this goes.
class Child {
 public:
  explicit Child(const Spawn& spawn) {
    std::vector<std::string> environment = spawn.set_env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool dropped = false;
      for (const std::string& own : spawn.set_env) dropped = dropped || own.rfind(name + "=", 0) == 0;
      for (const std::string& gone : spawn.unset_env) dropped = dropped || gone == name;
      if (!dropped) environment.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : spawn.argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, spawn.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (spawn.err.empty()) {
      posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
      posix_spawn_file_actions_addopen(&actions, 2, spawn.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (!spawn.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, spawn.cwd.c_str());
    // The kept descriptor is made to survive exec; it is meant for this child only.
    if (spawn.keep_fd >= 0) ::fcntl(spawn.keep_fd, F_SETFD, 0);
    if (spawn.argv.empty() || posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
      pid_ = -1;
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

struct Ran {
  std::optional<int> exit_status;  // none: not started, killed, or still running at the limit
  std::string out, err;            // err is empty when it went into out
};

// Runs a program to its end, its output written into `scratch`.
inline Ran run_program(Spawn spawn, const std::filesystem::path& scratch, Clock::duration limit = 120s) {
  static int runs = 0;
  const std::string stem = "run" + std::to_string(++runs);
  spawn.out = scratch / (stem + ".out");
  if (spawn.err.empty()) spawn.err = scratch / (stem + ".err");
  Ran ran;
  {
    Child child(spawn);
    const std::optional<int> raw = child.started() ? child.wait(limit) : std::nullopt;
    if (raw && WIFEXITED(*raw)) ran.exit_status = WEXITSTATUS(*raw);
  }
  ran.out = read_text(spawn.out);
  ran.err = read_text(spawn.err);
  return ran;
}

// The picture on a screen: rows of 0xRRGGBB pixels.
struct ScreenPicture {
  std::size_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(std::size_t x, std::size_t y) const { return pixels[y * width + x]; }
};

// An Xvfb server on a display of its own choosing, its screen kept in a file
// (-fbdir) that a test reads back as the picture on the screen.
class VirtualDisplay {
 public:
  VirtualDisplay(const std::string& xvfb, const std::filesystem::path& dir,
                 const std::string& size = "1280x800")
      : dir_(dir) {
    int display_pipe[2];
    if (::pipe2(display_pipe, O_CLOEXEC) != 0) return;
    server_.emplace(Spawn{.argv = {xvfb, "-displayfd", std::to_string(display_pipe[1]), "-nolisten", "tcp",
                                   "-fbdir", dir.string(), "-screen", "0", size + "x24"},
                          .out = dir / "xvfb.log",
                          .keep_fd = display_pipe[1]});
    ::close(display_pipe[1]);
    std::string number;
    for (pollfd ready{display_pipe[0], POLLIN, 0}; server_->started() && ::poll(&ready, 1, 30000) > 0;) {
      char c = 0;
      if (::read(display_pipe[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(display_pipe[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (!server_) return;
    server_->signal(SIGTERM);
    server_->wait(10s);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& name() const { return name_; }
  std::string log() const { return read_text(dir_ / "xvfb.log"); }

  // The picture on the screen now; none when the screen file cannot be
  // read. The file is an XWD dump: a header of big-endian 32-bit fields, a
  // colour map, then rows of 32-bit pixels.
  std::optional<ScreenPicture> picture() const {
    const std::string dump = read_text(dir_ / "Xvfb_screen0");
    const auto field = [&](std::size_t index) -> std::uint32_t {
      const auto* p = reinterpret_cast<const unsigned char*>(dump.data()) + index * 4;
      return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    if (dump.size() < 100 || field(1) != 7 || field(11) != 32) return std::nullopt;
    const std::size_t header = field(0), colour_map = std::size_t{field(19)} * 12;
    ScreenPicture picture{field(4), field(5), {}};
    const std::size_t row = field(12);
    if (dump.size() < header + colour_map + row * picture.height) return std::nullopt;
    picture.pixels.reserve(picture.width * picture.height);
    for (std::size_t y = 0; y < picture.height; ++y) {
      const char* pixels = dump.data() + header + colour_map + y * row;
      for (std::size_t x = 0; x < picture.width; ++x) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, pixels + x * 4, 4);
        picture.pixels.push_back(pixel & 0xFFFFFF);
      }
    }
    return picture;
  }

  // How many colours the screen shows now: 1 for a bare screen, hundreds for
  // drawn artwork; none when the screen file cannot be read.
  std::optional<std::size_t> colours_on_screen() const {
    const std::optional<ScreenPicture> shown = picture();
    if (!shown) return std::nullopt;
    return std::set<std::uint32_t>(shown->pixels.begin(), shown->pixels.end()).size();
  }

 private:
  std::filesystem::path dir_;
  std::optional<Child> server_;
  std::string name_;
};

}  // namespace dakon
