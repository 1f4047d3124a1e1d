// The three screens, built as they start.
#include <memory>

#include "app/app.h"
#include "app/game_images.h"
#include "app/menu_room.h"
#include "app/play_room.h"

namespace dakon {

// Picks the room class for an id; the constructors already act on the platform, starting music or
// adverts, so a screen is built only when it is to run.
std::unique_ptr<Screen> make_screen(ScreenId id, GameGlobals& globals, Platform& platform) {
  const Context context{globals, platform};
  switch (id) {
    // Shares the return after the switch, so an id outside these cases also gives the start-up
    // screen, not null.
    case ScreenId::bumper:
      break;
    case ScreenId::menu_start:
      return std::make_unique<MenuRoom>(context, game_images());
    case ScreenId::play_room:
      return std::make_unique<PlayRoom>(context, game_images());
  }
  return std::make_unique<BumperRoom>(context, game_images());
}

}  // namespace dakon
