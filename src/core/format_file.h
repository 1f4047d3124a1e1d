// The players' choice of how a match is played out, kept in a small file of
// its own beside the settings file (which has no key for it): two lines,
// `format=one|pair|set` and `set_length=3|5|7`. What the file holds is read
// word by word and anything else is left at its default.
#pragma once

#include <string>
#include <string_view>

#include "core/game_globals.h"
#include "engine/platform.h"

namespace dakon {

std::string format_choice_text(const GameGlobals& globals);
void read_format_choice(std::string_view text, GameGlobals& globals);

// Through the platform's file, when it keeps one.
void load_format_choice(GameGlobals& globals, SettingsStore* store);
void save_format_choice(const GameGlobals& globals, SettingsStore* store);

}  // namespace dakon
