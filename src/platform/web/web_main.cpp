// The game in a browser tab. The browser owns the loop: each animation frame
// it calls frame(), which runs the game's frames that are due by now, sixty a
// second whatever the display's own rate. The settings folder is filled from
// the browser's IndexedDB before the game is made, so a later visit starts
// with the settings as they were left. The page's `lang` follows the game's
// language, and a page hidden runs the frame that sees it at once.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/web/synced_store.h"

// helpers.js: links the helpers of Emscripten's that SDL's own JavaScript calls.
extern "C" void dakon_link_sdl_helpers();

// The browser's back (its button, or a phone's swipe) is a step back in the
// page's history. The page keeps one step of its own to be taken, and each
// time it is taken the game's back key goes down and up, as on a device.
// Once the game has ended the step is left alone, so the next back leaves.
EM_JS(void, catch_history_back, (), {
  history.pushState({dakon: true}, "");
  window.addEventListener("popstate", function() {
    if (Module.dakonEnded) return;
    history.pushState({dakon: true}, "");
    _dakon_history_back();
  });
});

EM_JS(void, mark_ended, (), { Module.dakonEnded = true; });

// The page speaks the game's language, for the browser's reader and translator.
EM_JS(void, set_page_language, (int indonesian), {
  document.documentElement.lang = indonesian ? "id" : "en";
});

// A browser holds a hidden page's frames and slows its timers to one a
// second or less, so the frame that sees the page hidden runs at once: a
// match pauses and the sound stops before the browser holds the page. SDL's
// own listener, made with the window before this one, has queued the
// window's event by then.
EM_JS(void, watch_visibility, (), {
  document.addEventListener("visibilitychange", function() {
    if (document.hidden) _dakon_page_hidden();
  });
});

namespace {

constexpr const char* kSettingsFolder = "/settings";

struct Game {
  Game()
      : sdl(dakon::fresh_seed(), std::make_unique<dakon::SyncedSettingsStore>(kSettingsFolder)),
        app(sdl.platform()),
        clock(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter()) {}

  dakon::SdlPlatform sdl;
  dakon::App app;
  dakon::FrameClock clock;
  std::uint64_t due = 0;  // when the next frame is due, by the performance counter
};

bool settings_loaded = false;
Game* game = nullptr;
int page_language = -1;

// One frame of the game; false once it has ended.
bool step_game() {
  game->app.step();
  if (game->app.frame_number() == 1)  // how long a visit waits for the game, told once
    std::printf("dakon: first frame %.0f ms after the page was opened\n", emscripten_get_now());
  const int language = game->app.globals().language == 1 ? 1 : 0;
  if (language != page_language) set_page_language(page_language = language);
  if (!game->app.ended()) return true;
  // A page cannot close itself; the last frame stays shown.
  mark_ended();
  emscripten_cancel_main_loop();
  return false;
}

void frame() {
  if (!game) {
    if (!settings_loaded) return;
    game = new Game();  // lives as long as the page
    watch_visibility();
  }
  // Animation frames come a little early or late: a frame due within a
  // quarter of a frame runs now rather than at the next one, so a 60 Hz
  // display shows every frame. After a hiccup the missed frames run back to
  // back (the clock drops them after a long stall).
  const std::uint64_t slack = SDL_GetPerformanceFrequency() / (4 * dakon::FrameClock::kFramesPerSecond);
  for (int ran = 0; ran <= dakon::FrameClock::kMostBehind; ++ran) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now + slack < game->due) break;
    if (!step_game()) return;
    game->due = now + game->clock.next(now);
  }
}

// Mounts the browser's database as the settings folder and fills it; the
// game is made once that is done. A browser without IndexedDB (the private
// windows of some) plays as on a first visit.
EM_JS(void, load_settings_folder, (const char* folder), {
  const path = UTF8ToString(folder);
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(
      true, function(error) {
        if (error) console.warn('dakon: no saved settings', error);
        _dakon_settings_loaded();
      });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dakon_settings_loaded() { settings_loaded = true; }

extern "C" EMSCRIPTEN_KEEPALIVE void dakon_page_hidden() {
  if (game && !game->app.ended()) step_game();
}

extern "C" EMSCRIPTEN_KEEPALIVE void dakon_history_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
  }
}

int main() {
  dakon_link_sdl_helpers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "dakon: SDL could not start: %s", SDL_GetError());
    return 1;
  }
  load_settings_folder(kSettingsFolder);
  catch_history_back();
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
