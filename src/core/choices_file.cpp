/*
 * Keeps the player's auto-sow choice in a small text file beside the settings, written whole on
 * each save and read back line by line.
 */
#include "core/choices_file.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace dakon {

void load_choices(GameGlobals& g, SettingsStore& store) {
  const auto bytes = store.read_beside(kChoicesFileName);
  if (!bytes) return;
  std::istringstream in(*bytes);
  for (std::string line; std::getline(in, line);) {
    // The saved "auto_sow = on" becomes "auto_sow=on", the form compared below; dropping '\r' lets
    // CRLF files match too.
    std::erase_if(line, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    // Only the values the game writes count; anything else leaves the default.
    if (line == "auto_sow=on") g.auto_sow = Switch::on;
    // With repeated lines, the last valid one wins.
    if (line == "auto_sow=off") g.auto_sow = Switch::off;
  }
}

bool save_choices(const GameGlobals& g, SettingsStore& store) {
  const std::string bytes =
      std::string("[choices]\nauto_sow = ") + (g.auto_sow == Switch::on ? "on" : "off") + "\n";
  return store.write_beside(kChoicesFileName, bytes);
}

}  // namespace dakon
