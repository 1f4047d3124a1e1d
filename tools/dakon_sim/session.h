// One headless run of the whole application: the platform, the app and the
// frame loop, as the game runs it but as fast as asked.
#pragma once

#include <memory>
#include <vector>

#include "app/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_shot.h"

namespace dakon::sim {

class Session {
 public:
  explicit Session(const HeadlessOptions& options);

  // Runs one frame; false (and nothing run) once the application has ended.
  bool frame(DrawList* out = nullptr);

  // Timing every frame's update, and its drawing when a renderer is given.
  struct Timing {
    std::vector<double> update_us, render_us;
    OffscreenRenderer* renderer = nullptr;
  };
  void time_frames(Timing* timing) { timing_ = timing; }

  App& app() { return *app_; }
  HeadlessPlatform& platform() { return platform_; }

 private:
  HeadlessPlatform platform_;
  std::unique_ptr<App> app_;
  Timing* timing_ = nullptr;
  DrawList drawn_;
};

}  // namespace dakon::sim
