// The application: the record, the live screen and the frame. One frame is
// every controller's update in order, then (when asked) every draw; a screen
// switch, restart or end requested during the frame takes effect after it.
#pragma once

#include <memory>

#include "core/context.h"
#include "core/game_globals.h"
#include "engine/controller.h"
#include "engine/platform.h"

namespace dakon {

class App {
 public:
  // Sets the record's defaults and opens the start-up screen.
  explicit App(Platform& platform);

  // Runs one frame; draws it into `out` when given, before any switch.
  void frame(DrawList* out = nullptr);
  // Draws the live screen as it stands now.
  void draw(DrawList& out) const;

  // Discards the live screen and starts `id` at once (also dakon-sim's goto).
  void go_to(ScreenId id);

  bool ended() const { return ended_; }
  long frame_number() const { return frame_number_; }
  Screen& screen() { return *screen_; }
  const Screen& screen() const { return *screen_; }
  GameGlobals& globals() { return globals_; }
  Platform& platform() { return platform_; }

 private:
  void apply(const ScreenRequest& request);

  Platform& platform_;
  GameGlobals globals_;
  std::unique_ptr<Screen> screen_;
  long frame_number_ = 0;
  bool ended_ = false;
};

// Builds a screen with its controllers (screens.cpp).
std::unique_ptr<Screen> make_screen(ScreenId id, Context context);

}  // namespace dakon
