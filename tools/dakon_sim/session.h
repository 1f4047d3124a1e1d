// One headless run of the whole application, stepped as the game steps it
// but as fast as asked, with its frames timed when a run measures them.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "dakon_sim/event_log.h"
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
  // The events since the previous call, as the elements of a dump's array.
  void write_events(std::ostream& out);

  // Called after every frame that ran, whatever drives the run.
  void after_each_frame(std::function<void(App&)> watch) { watch_ = std::move(watch); }

  // The renderer of this run's shots, at the display's size (made when first asked;
  // a run whose display changed since gets a new one).
  OffscreenRenderer& shots();

  App& app() { return game_.app(); }
  HeadlessPlatform& platform() { return game_.platform(); }
  HeadlessGame& game() { return game_; }

 private:
  bool timed_frame();

  HeadlessGame game_;
  EventLog events_;
  Timing* timing_ = nullptr;
  std::function<void(App&)> watch_;
  DrawList drawn_;
  std::unique_ptr<OffscreenRenderer> shots_;
  DisplaySize shots_size_;
};

}  // namespace dakon::sim
