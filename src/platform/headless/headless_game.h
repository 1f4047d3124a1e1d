// The whole game on the headless platform: the application and the platform
// it runs on, stepped a frame at a time as fast as asked. dakon-sim, the
// test fixtures and the benchmarks all run the game through this.
#pragma once

#include "app/app.h"
#include "platform/headless/headless_platform.h"

namespace dakon {

class HeadlessGame {
 public:
  explicit HeadlessGame(const HeadlessOptions& options)
      : platform_(options), app_((platform_.set_frame(0), platform_.platform())) {}

  // One frame, its events stamped with its number; false (and nothing run)
  // once the application has ended.
  bool step() {
    if (app_.ended()) return false;
    platform_.set_frame(app_.frame_number());
    app_.step();
    return true;
  }
  // Discards the live screen and starts `id`; what it asks of the platform
  // as it starts belongs to the coming frame.
  void go_to(ScreenId id) {
    platform_.set_frame(app_.frame_number());
    app_.go_to(id);
  }

  App& app() { return app_; }
  HeadlessPlatform& platform() { return platform_; }

 private:
  HeadlessPlatform platform_;
  App app_;
};

}  // namespace dakon
