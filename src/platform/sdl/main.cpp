// The game: one window, sixty frames a second, until the player leaves.
//
// `dakon --record FILE` also records the session as a demo (the seed, the
// display, the settings file as it was and every frame's input), which
// dakon-sim replays frame for frame. No other option is read.
#include <SDL.h>

#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>

#include "app/app.h"
#include "engine/demo.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// The frame loop: nothing blocks but the wait for the next frame's time.
void run(dakon::Platform& platform) {
  dakon::App app(platform);
  dakon::FrameClock clock(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
  while (!app.ended()) {
    app.step();
    clock.wait();
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* record = argc == 3 && std::strcmp(argv[1], "--record") == 0 ? argv[2] : nullptr;
  std::ofstream demo_file;
  if (record) {
    demo_file.open(record, std::ios::binary | std::ios::trunc);
    if (!demo_file) {
      SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: cannot write the demo %s", record);
      return 2;
    }
  }
  // The Android back button comes to the game as a key instead of closing it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: SDL could not start: %s", SDL_GetError());
    return 1;
  }
  int status = 0;
  try {
    const std::uint64_t seed = dakon::fresh_seed();
    dakon::SdlPlatform sdl(seed);
    dakon::Platform& platform = sdl.platform();
    if (!record) {
      run(platform);
    } else {
      const auto settings = platform.settings.exists() ? platform.settings.read() : std::nullopt;
      dakon::DemoWriter writer(demo_file, seed, platform.device.display(), settings);
      dakon::RecordingInput input(platform.input, platform.device, writer);
      dakon::Platform recorded{platform.renderer, platform.audio,   input,           platform.settings,
                               platform.adverts,  platform.links,   platform.device, platform.screens,
                               platform.random,   platform.cosmetic};
      run(recorded);
    }
  } catch (const std::exception& e) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: %s", e.what());
    status = 1;
  }
  SDL_Quit();
  return status;
}
