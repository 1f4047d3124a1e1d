// dakon-sim: runs the whole application on the headless platform, driven by
// a script (or by one of the bulk modes), and prints JSON lines.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "dakon_sim/bots.h"
#include "dakon_sim/script.h"
#include "dakon_sim/session.h"

namespace fs = std::filesystem;
using namespace dakon;
using namespace dakon::sim;

namespace {

// A fresh folder for one run's settings file, removed when the run ends, so
// that a run without --data-dir is always a first run.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "dakon-sim-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

bool parse_display(const std::string& text, DisplaySize& out) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used_w = 0, used_h = 0;
    const int w = std::stoi(text.substr(0, x), &used_w);
    const int h = std::stoi(text.substr(x + 1), &used_h);
    if (used_w != x || used_h != text.size() - x - 1 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
      return false;
    out = {w, h};
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The value below which the given share of the samples lie.
double percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(at, samples.size() - 1)];
}

int run_timedemo(const HeadlessOptions& options, const std::string& path, bool render) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read the script '" << path << "'\n";
    return kExitScriptError;
  }
  Session session(options);
  session.platform().set_recording(false);
  Session::Timing timing;
  std::unique_ptr<OffscreenRenderer> renderer;
  if (render) {
    renderer = std::make_unique<OffscreenRenderer>(options.display);
    timing.renderer = renderer.get();
  }
  session.time_frames(&timing);
  std::ostringstream dumps;  // a timed run prints only its summary
  if (const int status = run_script(session, in, dumps, std::cerr); status != kExitOk) return status;
  Json out = Json::object();
  out["frames"] = timing.update_us.size();
  out["update_us_median"] = percentile(timing.update_us, 0.5);
  out["update_us_p99"] = percentile(timing.update_us, 0.99);
  out["render_us_median"] = percentile(timing.render_us, 0.5);
  out["render_us_p99"] = percentile(timing.render_us, 0.99);
  std::cout << out.dump() << '\n';
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"dakon-sim: the game on the headless platform"};
  std::string data_dir, display = "1280x752", script;
  std::uint64_t seed = 1;
  long selfplay = 0, monkey = 0;
  int holes = 7;
  std::string p1 = "random", p2 = "random", timedemo;
  bool render = false;
  cli.add_option("--data-dir", data_dir, "private storage folder (default: a new empty one)");
  cli.add_option("--display", display, "display size WIDTHxHEIGHT");
  cli.add_option("--seed", seed, "seed of the random source");
  cli.add_option("--selfplay", selfplay, "play N whole matches");
  cli.add_option("--holes", holes, "board size for --selfplay");
  cli.add_option("--p1", p1, "player 1 bot for --selfplay");
  cli.add_option("--p2", p2, "player 2 for --selfplay");
  cli.add_option("--monkey", monkey, "random input for N frames");
  cli.add_option("--timedemo", timedemo, "time every frame of a script");
  cli.add_flag("--render", render, "with --timedemo: also draw every frame");
  cli.add_option("SCRIPT", script, "script file, or - for standard input");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << '\n';
    return kExitScriptError;
  }

  HeadlessOptions options;
  options.seed = seed;
  if (!parse_display(display, options.display)) {
    std::cerr << "--display wants WIDTHxHEIGHT, not '" << display << "'\n";
    return kExitScriptError;
  }
  TempFolder temp;
  if (!data_dir.empty()) {
    options.data_dir = data_dir;
  } else if (!temp.path().empty()) {
    options.data_dir = temp.path();
  } else {
    std::cerr << "could not make a temporary data folder\n";
    return kExitScriptError;
  }

  if (selfplay > 0) {
    try {
      std::cout << run_selfplay({selfplay, holes, p1, p2, options}).dump() << '\n';
      return kExitOk;
    } catch (const std::invalid_argument& e) {
      std::cerr << e.what() << '\n';
      return kExitScriptError;
    }
  }
  if (monkey > 0) {
    std::cout << run_monkey({monkey, options}).dump() << '\n';
    return kExitOk;
  }
  if (!timedemo.empty()) return run_timedemo(options, timedemo, render);

  Session session(options);
  if (script.empty()) {
    session.frame();
    return kExitOk;
  }
  if (script == "-") return run_script(session, std::cin, std::cout, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "cannot read the script '" << script << "'\n";
    return kExitScriptError;
  }
  return run_script(session, in, std::cout, std::cerr);
}
