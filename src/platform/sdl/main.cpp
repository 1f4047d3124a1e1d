// The game: one window, sixty frames a second, until the player leaves.
#include <SDL.h>

#include <exception>

#include "app/app.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/sdl_platform.h"

int main(int /*argc*/, char* /*argv*/[]) {
  // The Android back button comes to the game as a key instead of closing it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: SDL could not start: %s", SDL_GetError());
    return 1;
  }
  int status = 0;
  try {
    dakon::SdlPlatform platform;
    dakon::App app(platform.platform());
    dakon::DrawList frame;
    dakon::FrameClock clock(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
    bool open = true;
    while (open && !app.ended()) {
      platform.begin_frame();
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        platform.handle(event);
      }
      if (!open) break;
      app.frame(&frame);
      platform.end_frame(frame);
      clock.wait();
    }
  } catch (const std::exception& e) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: %s", e.what());
    status = 1;
  }
  SDL_Quit();
  return status;
}
