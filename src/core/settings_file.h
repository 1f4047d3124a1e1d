// The settings file "zomar_data.ini": fifteen fields of the record in three
// sections. Save writes them in a fixed order; load reads back what it can
// and leaves every field it cannot read as it was.
#pragma once

#include <string>
#include <string_view>

#include "core/game_globals.h"
#include "engine/platform.h"

namespace dakon {

// The file's exact bytes for the record as it stands.
std::string settings_text(const GameGlobals& globals);
// Applies the file's bytes: a number field takes the value's leading number
// (what follows it, such as a comment, is ignored); a missing section or key,
// a value with no number, or a word that is not one of the state's leaves
// that field unchanged.
void apply_settings_text(GameGlobals& globals, std::string_view text);

void save_settings(const GameGlobals& globals, SettingsStore& store);
void load_settings(GameGlobals& globals, SettingsStore& store);
bool settings_exist(const SettingsStore& store);

}  // namespace dakon
