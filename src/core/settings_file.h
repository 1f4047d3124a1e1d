// The settings file "zomar_data.ini": fifteen fields of the record in three
// sections. Save writes them in a fixed order; load reads back what it can
// and leaves every field it cannot read as it was.
//
// The shells are a counter, not a setting: two copies of the game on one
// folder each add what they earned to what the file holds, where the other
// settings go to the last copy that saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/game_globals.h"
#include "engine/platform.h"

namespace dakon {

// What a reading of the file's bytes made of them.
struct SettingsReading {
  // False when a line, a section or a key was lost: damaged, not understood,
  // a value that could not be read, or one key given twice.
  bool whole = true;
  // The shells as the record took them; nothing when none could be read.
  std::optional<int> shells;
};

// The file's exact bytes for the record as it stands.
std::string settings_text(const GameGlobals& globals);
// Applies the file's bytes line by line, so damage costs only the lines it
// touches: a number field takes the value's leading number; shells below 0
// read as 0; a missing section or key, a value with no number, or a word
// that is not one of the state's leaves that field unchanged. Keys under a
// section header that cannot be read are still found by their names, which
// no two sections share.
SettingsReading apply_settings_text(GameGlobals& globals, std::string_view text);

// Saves the record. The shells this copy earned since the store last read or
// wrote the file are added to those the file holds now, and the record's
// shells become that sum. A file that was not read whole is kept aside first.
void save_settings(GameGlobals& globals, SettingsStore& store);
// Where two copies meet only through a store of their own (the browser's
// tabs, each with its own file): the bytes of `mine` with the shells of both,
// those `theirs` holds and what `mine` holds beyond `base`, the bytes both
// started from.
std::string merged_settings_text(std::string_view mine, std::optional<std::string_view> base,
                                 std::string_view theirs);
void load_settings(GameGlobals& globals, SettingsStore& store);
bool settings_exist(const SettingsStore& store);

}  // namespace dakon
