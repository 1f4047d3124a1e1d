// The application: the record, the live screen and the frame stepper. One
// step is one frame: the platform gathers the input, the live screen runs
// its steps, the frame is drawn and shown (where a renderer shows frames),
// and a screen switch, restart or end requested during the frame takes
// effect. The keys of play reach the screen through the focus, which makes
// their presses the pointer's over what they press. The desktop loop, dakon-sim, the tests and the benchmarks
// all run the game through step().
#pragma once

#include <memory>

#include "core/game_globals.h"
#include "engine/platform.h"
#include "engine/screen.h"
#include "shell/focus_system.h"

namespace dakon {

class App {
 public:
  // Sets the record's defaults and opens the start-up screen.
  explicit App(Platform& platform);

  // Runs one frame; nothing once the application has ended.
  void step();
  // Draws the live screen as it stands now.
  void draw(DrawList& out) const;

  // Discards the live screen and starts `id` at once (also dakon-sim's goto).
  void go_to(ScreenId id);

  bool ended() const { return ended_; }
  // How many screens have started, the first one included.
  long screens_started() const { return screens_started_; }
  long frame_number() const { return frame_number_; }
  Screen& screen() { return *screen_; }
  const Screen& screen() const { return *screen_; }
  GameGlobals& globals() { return globals_; }
  // The platform as the screens see it: its input is the frame the focus made.
  Platform& platform() { return platform_; }
  const FocusSystem& focus() const { return focus_; }

 private:
  // The input the screens read: the platform's, with the keys' presses made the pointer's.
  class FocusedInput : public Input {
   public:
    FocusedInput(Input& inner, const FocusSystem& focus) : inner_(inner), focus_(focus) {}
    void begin_frame() override { inner_.begin_frame(); }
    const InputFrame& input() const override { return focus_.input(); }
    void end_frame() override { inner_.end_frame(); }
    bool closed() const override { return inner_.closed(); }

   private:
    Input& inner_;
    const FocusSystem& focus_;
  };

  void apply(const ScreenRequest& request);
  // The match screen with the match the game was closed in, when one is kept.
  bool resume_saved_match();

  Platform& outer_;
  FocusSystem focus_;
  FocusedInput focused_input_;
  Platform platform_;
  GameGlobals globals_;
  std::unique_ptr<Screen> screen_;
  DrawList frame_;
  long frame_number_ = 0;
  long screens_started_ = 1;
  bool ended_ = false;
};

// Builds a screen with its elements and state, as it stands when it starts.
std::unique_ptr<Screen> make_screen(ScreenId id, GameGlobals& globals, Platform& platform);

}  // namespace dakon
