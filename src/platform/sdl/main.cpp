// The game: one window, sixty frames a second, until the player leaves.
//
// `dakon --record FILE` also records the session as a demo (the seed, the
// display, the settings file as it was and every frame's input), which
// dakon-sim replays frame for frame. `--frame-log FILE` writes one line per
// frame: its screen, the time it took and when it ended since start-up, to
// measure what a player feels. `--fullscreen` starts in fullscreen, as F11
// and Alt+Enter go there and the window remembers. Any other argument is
// refused.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>

#include "app/app.h"
#include "core/choices_file.h"
#include "engine/demo.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// The frame loop: nothing blocks but the wait for the next frame's time.
void run(dakon::Platform& platform, std::ofstream* frame_log) {
  dakon::App app(platform);
  dakon::FrameClock clock(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
  const double ticks_per_us = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  while (!app.ended()) {
    const std::uint64_t started = SDL_GetPerformanceCounter();
    const dakon::ScreenId screen = app.screen().id();
    app.step();
    if (frame_log) {
      *frame_log << "{\"frame\":" << app.frame_number() - 1 << ",\"screen\":\"" << dakon::to_name(screen)
                 << "\",\"us\":" << static_cast<double>(SDL_GetPerformanceCounter() - started) / ticks_per_us
                 << ",\"ms_since_start\":" << SDL_GetTicks64() << "}\n";
      // Each line as it is written: a player's taps are sent by what it says.
      frame_log->flush();
    }
    clock.wait();
  }
}

// The freedesktop rule: a relative XDG_DATA_HOME is to be ignored. SDL would
// take it as it stands and keep the settings in the working folder.
void ignore_relative_data_home() {
#ifndef _WIN32
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home && home[0] != '/') ::unsetenv("XDG_DATA_HOME");
#endif
}

// SDL falls back to drivers that show nothing when there is no display; the
// game would then run unseen until it is killed. Asked for by name, they are
// the player's choice.
bool shows_nothing(const char* driver) {
  if (!driver) return true;
  for (const char* unseen : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(driver, unseen) != 0) continue;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || !std::strstr(asked, unseen);
  }
  return false;
}

// Names the game to the desktop before SDL starts: mixers and the lists of
// what keeps the screen awake show the name, and the window's class (X11)
// or app id (Wayland) is the one its desktop entry gives, which is how a
// dock finds the entry's icon and name. A class the user set stays theirs.
void name_the_game() {
  SDL_SetHint(SDL_HINT_APP_NAME, "Dakon");
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "dakon", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "dakon", 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* record = nullptr;
  const char* frame_log_path = nullptr;
  bool fullscreen = false;
  for (int i = 1; i < argc; ++i) {
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (value && std::strcmp(argv[i], "--record") == 0) {
      record = value;
      ++i;
    } else if (value && std::strcmp(argv[i], "--frame-log") == 0) {
      frame_log_path = value;
      ++i;
    } else if (std::strcmp(argv[i], "--fullscreen") == 0) {
      fullscreen = true;
    } else {
      std::fprintf(
          stderr,
          "dakon: not understood: %s\nusage: dakon [--record FILE] [--frame-log FILE] [--fullscreen]\n",
          argv[i]);
      return 2;
    }
  }
  std::ofstream frame_log;
  if (frame_log_path) {
    frame_log.open(frame_log_path, std::ios::trunc);
    if (!frame_log) {
      SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: cannot write the frame log %s", frame_log_path);
      return 2;
    }
  }
  std::ofstream* log = frame_log_path ? &frame_log : nullptr;
  ignore_relative_data_home();
  // The Android back button comes to the game as a key instead of closing it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  name_the_game();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: SDL could not start: %s", SDL_GetError());
    return 1;
  }
  // Game controllers with the mapping database SDL carries (and any the
  // player adds in SDL_GAMECONTROLLERCONFIG); the game plays on without them.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    SDL_Log("dakon: no game controllers: %s", SDL_GetError());
  if (shows_nothing(SDL_GetCurrentVideoDriver())) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION,
                 "dakon: no display to show the game on: SDL found no X11 or Wayland display (DISPLAY, "
                 "WAYLAND_DISPLAY)");
    SDL_Quit();
    return 1;
  }
  std::ofstream demo_file;
  if (record) {
    demo_file.open(record, std::ios::binary | std::ios::trunc);
    if (!demo_file) {
      SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: cannot write the demo %s", record);
      SDL_Quit();
      return 2;
    }
  }
  int status = 0;
  try {
    const std::uint64_t seed = dakon::fresh_seed();
    dakon::SdlPlatform sdl(seed, nullptr, fullscreen);
    dakon::Platform& platform = sdl.platform();
    if (!record) {
      run(platform, log);
    } else {
      const auto settings = platform.settings.exists() ? platform.settings.read() : std::nullopt;
      const auto match = platform.saved_match.read();
      const auto choices = platform.settings.read_beside(dakon::kChoicesFileName);
      const auto format = platform.format_store ? platform.format_store->read() : std::nullopt;
      dakon::DemoWriter writer(demo_file, seed, platform.device.display(), settings, match, choices, format);
      dakon::RecordingInput input(platform.input, platform.device, writer);
      dakon::Platform recorded{platform.renderer, platform.audio,      input,
                               platform.settings, platform.adverts,    platform.links,
                               platform.device,   platform.screens,    platform.random,
                               platform.cosmetic, platform.saved_match};
      run(recorded, log);
    }
  } catch (const std::exception& e) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: %s", e.what());
    status = 1;
  }
  SDL_Quit();
  return status;
}
