// A desktop on a virtual display for the tests that start the game's own
// window: Xvfb, a window manager and the X tools a person's desktop has.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/processes.h"

namespace dakon {

// A desktop on a virtual display: Xvfb with a window manager, which is what
// minimises a window and makes it fullscreen, and the X tools that press the
// keys, click and read the windows' properties, as a person's desktop would.
class Desktop {
 public:
  static constexpr int kWidth = 1600, kHeight = 1000;

  explicit Desktop(const std::filesystem::path& dir) : dir_(dir) {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"}) {
      if (program_on_path(tool).empty()) missing_ += std::string(" ") + tool;
    }
    if (!missing_.empty()) return;
    std::filesystem::create_directories(dir / "screen");
    std::filesystem::create_directories(dir / "wm");
    screen_.emplace(program_on_path("Xvfb"), dir / "screen",
                    std::to_string(kWidth) + "x" + std::to_string(kHeight));
    if (screen_->name().empty()) return;
    // The manager's own settings, not the user's.
    wm_.emplace(Spawn{.argv = {program_on_path("openbox"), "--sm-disable"},
                      .set_env = {"DISPLAY=" + display(), "HOME=" + (dir / "wm").string(),
                                  "XDG_CONFIG_HOME=" + (dir / "wm").string()},
                      .out = dir / "wm.log"});
    for (const auto until = Clock::now() + 30s; Clock::now() < until; std::this_thread::sleep_for(50ms)) {
      if (tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos) {
        managed_ = true;
        break;
      }
    }
  }

  // What is not installed (scripts/setup.sh installs it all); empty when all is.
  const std::string& missing() const { return missing_; }
  bool ready() const { return missing_.empty() && managed_; }
  std::string display() const { return screen_ ? screen_->name() : ""; }
  std::string log() const { return (screen_ ? screen_->log() : "") + read_text(dir_ / "wm.log"); }
  std::optional<ScreenPicture> picture() const { return screen_->picture(); }

  // An X tool's output.
  std::string tool(const std::vector<std::string>& args) const {
    Spawn spawn{.argv = args, .set_env = {"DISPLAY=" + display()}};
    spawn.argv[0] = program_on_path(args[0]);
    return run_program(spawn, dir_, 30s).out;
  }

 private:
  std::filesystem::path dir_;
  std::string missing_;
  std::optional<VirtualDisplay> screen_;
  std::optional<Child> wm_;
  bool managed_ = false;
};

template <class Condition>
bool wait_until(Condition condition, Clock::duration limit) {
  for (const auto until = Clock::now() + limit; Clock::now() < until; std::this_thread::sleep_for(100ms)) {
    if (condition()) return true;
  }
  return condition();
}

}  // namespace dakon
