// Everything the game needs from the machine, made from SDL: the window, the
// audio, the input, the settings file in the user's private folder, the house
// banner, links, screens and the two random streams. main() owns one.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/draw_list.h"
#include "engine/platform.h"
#include "engine/seeded_random.h"
#include "platform/sdl/house_adverts.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_links.h"
#include "platform/sdl/sdl_window.h"

namespace dakon {

class SdlPlatform {
 public:
  // Needs SDL's video up; throws std::runtime_error when there is no window.
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform& platform() { return platform_; }

  // Before the frame's events: where the pointer lands on the canvas now.
  void begin_frame();
  // Each event of the frame, before the frame runs.
  void handle(const SDL_Event& event);
  // After the frame: its picture with the house banner over it, then the input's edges are spent.
  void end_frame(const DrawList& frame);

 private:
  // TTF must be up before the window's drawer opens fonts and down only after it has closed them.
  struct TtfSession {
    TtfSession();
    ~TtfSession();
  };

  TtfSession ttf_;
  SdlWindow window_;
  SdlAudio audio_;
  SdlInput input_;
  std::unique_ptr<SettingsStore> settings_;
  HouseAdverts adverts_;
  SdlLinks links_;
  Screens screens_;
  SeededRandom random_;
  SeededRandom cosmetic_;
  DrawList banner_;
  Platform platform_;
};

}  // namespace dakon
