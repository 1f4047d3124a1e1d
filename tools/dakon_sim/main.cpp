// dakon-sim: runs the whole application on the headless platform, driven by
// a script, a recorded demo or one of the bulk modes, and prints JSON lines.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dakon_sim/bots.h"
#include "dakon_sim/help.h"
#include "dakon_sim/names.h"
#include "dakon_sim/replay.h"
#include "dakon_sim/script.h"
#include "dakon_sim/session.h"
#include "dakon_sim/stop.h"

namespace fs = std::filesystem;
using namespace dakon;
using namespace dakon::sim;

namespace {

// A fresh folder for one run's settings file, so that a run without
// --data-dir is always a first run. It goes when the run ends, also when the
// run is stopped by a signal.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the folder's real name over the six X in this buffer, so it must be a string
    // of our own that can be changed.
    std::string pattern = (fs::temp_directory_path() / "dakon-sim-XXXXXX").string();
    // path_ is set only when the folder was made. An empty path is the one sign of failure, which
    // main checks before it uses the folder.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the process.
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  // Not copyable: the folder has one owner, and a copy going out of scope would remove it while
  // the other still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Interrupt, hang-up and terminate, held back from the moment before the
// folder is made, are taken by a thread of their own, which may safely
// remove the folder before the process goes.
sigset_t stopping_signals() {
  // The blocking and the sigwait below both take their set from here and must agree, since sigwait
  // needs the signals it waits for to be blocked.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

// Must run before further threads are started: a new thread inherits the mask, and a thread with
// these signals unblocked could be given one and end the process by the default action. A signal
// that comes before sigwait is reached stays pending and is taken then.
void hold_stopping_signals() {
  const sigset_t signals = stopping_signals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// The run itself stops at its next frame and removes the folder there, so
// no save of that run can make the folder again behind the removal; a run
// that is waiting on its input is stopped by the watching thread instead.
void remove_on_signal(const fs::path& folder) {
  // Static, so that the handler below can name it without a capture and it outlives this call. It
  // is assigned on its own line because a static's initialiser would run on the first call only.
  static fs::path removed;
  removed = folder;
  on_stop_request([] {
    std::error_code error;
    fs::remove_all(removed, error);
  });
  const sigset_t signals = stopping_signals();
  // Captures by value, since the detached thread goes on after this function has returned.
  std::thread([signals, folder] {
    int received = 0;
    sigwait(&signals, &received);
    // The request comes first, and the run then has two seconds to end by itself. If the process
    // is still there after that, the folder is removed here.
    request_stop(received);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::error_code error;
    fs::remove_all(folder, error);
    // 128 plus the signal's number is the shell's way of telling a death by signal: 130 for SIGINT
    // (2), 143 for SIGTERM (15). _exit runs no destructors, so the TempFolder in main would not
    // clean up; that is why the removal stands before it.
    _exit(128 + received);
  }).detach();
}

// Reads WIDTHxHEIGHT, split at the first x. `out` is written only when both sides are good, so a
// false return leaves it as it was.
bool parse_display(const std::string& text, DisplaySize& out) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used_w = 0, used_h = 0;
    const int w = std::stoi(text.substr(0, x), &used_w);
    const int h = std::stoi(text.substr(x + 1), &used_h);
    // stoi stops at the first character it cannot use, so the counts show whether each side was
    // read whole. For 1280x752 the x is at 4, used_w is 4 and used_h is 8 - 4 - 1 = 3; 1280x752px
    // leaves used_h at 3 where 5 is wanted and is refused.
    if (used_w != x || used_h != text.size() - x - 1 || w <= 0 || h <= 0 || w > kMostDisplaySide ||
        h > kMostDisplaySide)
      return false;
    out = {w, h};
    return true;
  } catch (const std::exception&) {
    // stoi throws when a side has no number or one too large for an int; both count as a bad size.
    return false;
  }
}

// A whole number written in digits alone, within [low, high]: no sign, no
// rounding, no wrapping past the type's edge.
template <class T>
std::optional<T> parse_whole(const std::string& text, T low, T high) {
  T value{};
  // from_chars would take a minus sign for a signed type, so signs are turned away here, before it
  // runs.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for T comes back as an error, not as a wrapped value: for a 64-bit unsigned
  // T, 18446744073709551616 is refused.
  if (error != std::errc{} || ptr != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// The value below which the given share of the samples lie.
double percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // The nearest rank, with no blending of neighbours. For 100 samples and a share of 0.99 it is
  // 0.99 x 99 + 0.5 = 98.51, cut to index 98, the second largest; a share of 1 gives the last
  // index, the maximum.
  const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(at, samples.size() - 1)];
}

// A file to read, or nothing with the reason told.
std::unique_ptr<std::ifstream> open_input(const std::string& path, const char* what) {
  std::error_code error;
  // Asked first because on Unix a folder can often be opened for reading and fails only at the
  // first read, which would look like an empty file. A path that does not exist gives false here
  // and is reported by the open below.
  if (fs::is_directory(path, error)) {
    std::cerr << "the " << what << " '" << path << "' is a folder\n";
    return nullptr;
  }
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) {
    std::cerr << "cannot read the " << what << " '" << path << "'\n";
    return nullptr;
  }
  return in;
}

// The reason is printed here, so a caller that gets nothing back only has to return its exit
// status.
std::optional<Demo> load_demo(std::istream& in, const std::string& path) {
  std::string error;
  auto demo = read_demo(in, error);
  if (!demo) std::cerr << "the demo '" << path << "' cannot be read: " << error << '\n';
  return demo;
}

// One line per frame: its number, the screen it ran on, and its times.
bool write_frame_log(const std::string& path, const Session::Timing& timing) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < timing.update_us.size(); ++i) {
    Json line = Json::object();
    line["frame"] = i;
    line["screen"] = i < timing.screens.size() ? std::string(to_name(timing.screens[i])) : "";
    line["update_us"] = timing.update_us[i];
    // A frame without a drawing time gets no render_us at all, so a missing time cannot be taken
    // for a time of zero.
    if (i < timing.render_us.size()) line["render_us"] = timing.render_us[i];
    out << line.dump() << '\n';
  }
  return static_cast<bool>(out);
}

// Runs a demo or a script with every frame timed and prints one line of medians, 99th percentiles
// and maxima. `options` is a copy because a demo replaces it.
int run_timedemo(HeadlessOptions options, const std::string& path, bool render,
                 const std::string& frame_log) {
  const auto in = open_input(path, "script or demo");
  if (!in) return kExitScriptError;
  std::optional<Demo> demo;
  if (looks_like_demo(*in)) {
    demo = load_demo(*in, path);
    if (!demo) return kExitScriptError;
    // Only the data folder is handed over from the command line; its seed and display are not
    // passed on. This has to come before the session and the renderer are made, as both are built
    // from these options.
    options = demo_options(*demo, options.data_dir);
  }
  Session session(options);
  session.platform().set_recording(false);
  Session::Timing timing;
  std::unique_ptr<OffscreenRenderer> renderer;
  if (render) {
    // Drawn as the window draws: pictures made ahead, the frame's picture kept.
    renderer = std::make_unique<OffscreenRenderer>(options.display, nullptr, Rasters::ahead);
    timing.renderer = renderer.get();
  }
  // The session fills `timing` through this pointer, so it is set before the first frame runs and
  // `timing` must stay alive until the last.
  session.time_frames(&timing);
  if (demo) {
    play_demo(session, *demo);
  } else {
    std::ostringstream dumps;  // a timed run prints only its summary
    // A script that fails ends the run here with its own status, and no summary is printed.
    if (const int status = run_script(session, *in, dumps, std::cerr); status != kExitOk) return status;
  }
  Json out = Json::object();
  out["frames"] = timing.update_us.size();
  out["update_us_median"] = percentile(timing.update_us, 0.5);
  out["update_us_p99"] = percentile(timing.update_us, 0.99);
  out["render_us_median"] = percentile(timing.render_us, 0.5);
  out["render_us_p99"] = percentile(timing.render_us, 0.99);
  out["update_us_max"] = percentile(timing.update_us, 1);
  out["render_us_max"] = percentile(timing.render_us, 1);
  std::cout << out.dump() << '\n';
  // Written after the summary, so a log that cannot be written changes the exit status but does
  // not lose the figures.
  if (!frame_log.empty() && !write_frame_log(frame_log, timing)) {
    std::cerr << "cannot write the frame log '" << frame_log << "'\n";
    return kExitScriptError;
  }
  return kExitOk;
}

int run_replay(const HeadlessOptions& options, const std::string& path) {
  const auto in = open_input(path, "demo");
  if (!in) return kExitScriptError;
  const auto demo = load_demo(*in, path);
  if (!demo) return kExitScriptError;
  Session session(demo_options(*demo, options.data_dir));
  play_demo(session, *demo);
  print_dump(session, std::cout);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"dakon-sim: the game on the headless platform"};
  std::string data_dir, display = "1280x752", script;
  // Kept as text and read by parse_whole after the parsing, so that its strict rules and messages
  // hold for these three numbers.
  std::string seed_text = "1", selfplay_text, monkey_text;
  int holes = 7;
  std::string p1 = "random", p2 = "random", timedemo, replay, frame_log;
  bool render = false;
  cli.add_option("--data-dir", data_dir, "private storage folder (default: a new empty one)")
      ->type_name("DIR");
  cli.add_option("--display", display, "display size WIDTHxHEIGHT, 1 to 16384 pixels each (default 1280x752)")
      ->type_name("WxH");
  cli.add_option("--seed", seed_text, "seed of the random source, 0 to 18446744073709551615 (default 1)")
      ->type_name("N");
  auto* selfplay_option =
      cli.add_option("--selfplay", selfplay_text, "play N whole matches, N from 1 to 9223372036854775807")
          ->type_name("N");
  cli.add_option("--holes", holes, "board size for --selfplay");
  cli.add_option("--p1", p1, "player 1 bot for --selfplay: random, greedy, easy, medium, hard or expert");
  cli.add_option(
      "--p2", p2,
      "player 2 for --selfplay: a level (easy, medium, hard, expert) as the computer, or the bot random "
      "or greedy in a two-player match");
  int speed = 0;
  cli.add_option("--speed", speed, "the computer's speed mode (0, 1 or 2) for --selfplay")
      ->check(CLI::Range(0, 2));
  bool check_state = false;
  cli.add_flag("--check-state", check_state,
               "with --selfplay: after every frame write the match to its text and read it back, playing on "
               "from what was read; a match that does not come back the same is a violation");
  auto* monkey_option =
      cli.add_option("--monkey", monkey_text, "random input for N frames, N from 1 to 9223372036854775807")
          ->type_name("N");
  cli.add_option("--timedemo", timedemo, "time every frame of a script or a recorded demo");
  cli.add_flag("--render", render, "with --timedemo: also draw every frame");
  cli.add_option("--frame-log", frame_log,
                 "with --timedemo: write one line per frame with its times to FILE");
  cli.add_option("--replay", replay, "replay a demo recorded by the game; print the last frame's dump");
  cli.add_option("SCRIPT", script, "script file (commands below), or - for standard input")->type_name("");
  // Given as a function, so the scratch folder and the game that lists the screens are made only
  // when the help is wanted.
  cli.footer([] {
    TempFolder scratch;
    return script_help(scratch.path());
  });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << '\n';
    return kExitScriptError;
  }
  constexpr long kMostCount = std::numeric_limits<long>::max();
  const auto seed = parse_whole<std::uint64_t>(seed_text, 0, std::numeric_limits<std::uint64_t>::max());
  if (!seed) {
    std::cerr << "--seed wants a whole number from 0 to " << std::numeric_limits<std::uint64_t>::max()
              << ", not '" << seed_text << "'\n";
    return kExitScriptError;
  }
  // Zero stands for a mode that was not asked for. It cannot clash with a given count, as
  // parse_whole refuses anything below 1.
  long selfplay = 0, monkey = 0;
  if (selfplay_option->count() > 0) {
    const auto n = parse_whole<long>(selfplay_text, 1, kMostCount);
    if (!n) {
      std::cerr << "--selfplay wants a number of matches from 1 to " << kMostCount << ", not '"
                << selfplay_text << "'\n";
      return kExitScriptError;
    }
    selfplay = *n;
  }
  if (monkey_option->count() > 0) {
    const auto n = parse_whole<long>(monkey_text, 1, kMostCount);
    if (!n) {
      std::cerr << "--monkey wants a number of frames from 1 to " << kMostCount << ", not '" << monkey_text
                << "'\n";
      return kExitScriptError;
    }
    monkey = *n;
  }

  HeadlessOptions options;
  options.seed = *seed;
  if (!parse_display(display, options.display)) {
    std::cerr << "--display wants WIDTHxHEIGHT, not '" << display << "'\n";
    return kExitScriptError;
  }
  // Declared before any Session in main, so it is destroyed after it: the folder goes once the
  // session has ended. With --data-dir it stays empty, and the player's own folder is not removed.
  std::optional<TempFolder> temp;
  if (!data_dir.empty()) {
    options.data_dir = data_dir;
  } else {
    hold_stopping_signals();
    temp.emplace();
    if (temp->path().empty()) {
      std::cerr << "could not make a temporary data folder\n";
      return kExitScriptError;
    }
    remove_on_signal(temp->path());
    options.data_dir = temp->path();
  }

  // The modes are tried in a fixed order: self-play, monkey, timed demo, replay, then script. The
  // first one asked for runs and the others are ignored.
  if (selfplay > 0) {
    try {
      // The values fill SelfplayOptions by position, so they must follow the order of its members.
      std::cout << run_selfplay({selfplay, holes, p1, p2, speed, check_state, options}).dump() << '\n';
      return kExitOk;
    } catch (const std::invalid_argument& e) {
      std::cerr << e.what() << '\n';
      return kExitScriptError;
    }
  }
  if (monkey > 0) {
    // The empty braces leave `watch` unset, so nothing is called after the frames.
    std::cout << run_monkey({monkey, options, {}}).dump() << '\n';
    return kExitOk;
  }
  if (!timedemo.empty()) return run_timedemo(options, timedemo, render, frame_log);
  if (!replay.empty()) return run_replay(options, replay);

  Session session(options);
  // With no mode and no script, one frame is run as a bare start of the game, and nothing is
  // printed by this branch.
  if (script.empty()) {
    session.frame();
    return kExitOk;
  }
  if (script == "-") return run_script(session, std::cin, std::cout, std::cerr);
  const auto in = open_input(script, "script");
  if (!in) return kExitScriptError;
  return run_script(session, *in, std::cout, std::cerr);
}
