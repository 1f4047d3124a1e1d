// Everything the game needs from the machine, made from SDL: the window, the
// audio, the input from the window's events, the settings file in the user's
// private folder, the house banner, links, screens and the two random
// streams. main() owns one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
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

class SdlPlatform : Renderer, Input {
 public:
  // Needs SDL's video up; throws std::runtime_error when there is no window.
  // The random streams start from `seed`, which a recording keeps. The
  // settings live in `settings` (and the saved match in `match`), or by
  // default in SDL's per-user folder, where the window also keeps whether it
  // was left fullscreen. The window starts fullscreen when `fullscreen` asks
  // or it was left so.
  explicit SdlPlatform(std::uint64_t seed, std::unique_ptr<SettingsStore> settings = nullptr,
                       bool fullscreen = false, std::unique_ptr<MatchStore> match = nullptr);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform& platform() { return platform_; }

 private:
  // Renderer: the window's, with the house banner drawn over each frame;
  // nothing is drawn while the window cannot be seen.
  void set_view(const View& view) override { window_.set_view(view); }
  View view() const override { return window_.view(); }
  bool shows_frames() const override { return input_.visible(); }
  void present(const DrawList& frame) override;
  // Input: the window's events since the last frame.
  void begin_frame() override;
  const InputFrame& input() const override { return input_.input(); }
  void end_frame() override { input_.end_frame(); }
  bool closed() const override { return closed_; }

  // Where pointer positions land on the canvas, as the window stands now.
  void update_geometry();
  // F11 or Alt+Enter: into fullscreen or out of it, and the choice kept.
  void toggle_fullscreen();

  // TTF must be up before the window's drawer opens fonts and down only after it has closed them.
  struct TtfSession {
    TtfSession();
    ~TtfSession();
  };

  // The user's own folder for the game, when the settings are kept there; empty otherwise.
  std::filesystem::path folder_;
  TtfSession ttf_;
  SdlWindow window_;
  SdlAudio audio_;
  SdlInput input_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<MatchStore> match_;
  std::unique_ptr<SettingsStore> format_store_;  // the match format's file, beside the settings file
  HouseAdverts adverts_;
  SdlLinks links_;
  Screens screens_;
  SeededRandom random_;
  SeededRandom cosmetic_;
  DrawList banner_;
  bool closed_ = false;
  Platform platform_;
};

// A seed for a run that is not replayed, from the performance counter.
std::uint64_t fresh_seed();

}  // namespace dakon
