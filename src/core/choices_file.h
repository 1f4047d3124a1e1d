// The player's choices that are none of the settings file's keys, in a
// small file of their own beside it: one "name = value" line each under a
// [choices] header. A missing, damaged or foreign file leaves the defaults.
#pragma once

#include <string_view>

#include "core/game_globals.h"
#include "engine/platform.h"

namespace dakon {

inline constexpr std::string_view kChoicesFileName = "choices.ini";

void load_choices(GameGlobals& globals, SettingsStore& store);
bool save_choices(const GameGlobals& globals, SettingsStore& store);

}  // namespace dakon
