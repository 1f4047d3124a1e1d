// One headless run of the whole application, stepped as the game steps it
// but as fast as asked, with its frames timed when a run measures them.
#pragma once

#include <memory>
#include <vector>

#include "platform/headless/headless_game.h"
#include "platform/sdl/sdl_shot.h"

namespace dakon::sim {

class Session {
 public:
  explicit Session(const HeadlessOptions& options) : game_(options) {}

  // Runs one frame; false (and nothing run) once the application has ended.
  bool frame();

  // Timing every frame's update, and its drawing when a renderer is given.
  struct Timing {
    std::vector<double> update_us, render_us;
    std::vector<ScreenId> screens;  // the screen each frame ran on
    OffscreenRenderer* renderer = nullptr;
  };
  void time_frames(Timing* timing) { timing_ = timing; }

  // The renderer of this run's shots, at the display's size (made when first asked;
  // a run whose display changed since gets a new one).
  OffscreenRenderer& shots();

  App& app() { return game_.app(); }
  HeadlessPlatform& platform() { return game_.platform(); }
  HeadlessGame& game() { return game_; }

 private:
  HeadlessGame game_;
  Timing* timing_ = nullptr;
  DrawList drawn_;
  std::unique_ptr<OffscreenRenderer> shots_;
  DisplaySize shots_size_;
};

}  // namespace dakon::sim
