// What every controller of the game is handed when its screen starts: the
// one record of the game and the platform it runs on.
#pragma once

#include "core/game_globals.h"
#include "engine/platform.h"

namespace dakon {

struct Context {
  GameGlobals& globals;
  Platform& platform;
};

}  // namespace dakon
