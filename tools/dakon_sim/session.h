// One headless run of the whole application: the platform, the app and the
// frame loop, as the game runs it but as fast as asked.
#pragma once

#include <memory>

#include "app/app.h"
#include "app/headless/headless_platform.h"

namespace dakon::sim {

class Session {
 public:
  explicit Session(const HeadlessOptions& options);

  // Runs one frame; false (and nothing run) once the application has ended.
  bool frame(DrawList* out = nullptr);

  App& app() { return *app_; }
  HeadlessPlatform& platform() { return platform_; }

 private:
  HeadlessPlatform platform_;
  std::unique_ptr<App> app_;
};

}  // namespace dakon::sim
