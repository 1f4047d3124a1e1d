/*
 * Turns the match format and set length into two lines of text and takes them back from such text.
 * Loading overwrites only with values it accepts, so the record must already hold its defaults;
 * without a store, neither loading nor saving does anything.
 */
#include "core/format_file.h"

#include <charconv>

namespace dakon {
namespace {

// Far longer than the file the game writes; a longer one is read no further.
constexpr std::size_t kMostText = 4096;

// Carriage returns go only from the end, which lets files with Windows line endings read the same.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string format_choice_text(const GameGlobals& g) {
  return "format=" + std::string(to_name(g.play_format)) +
         "\nset_length=" + std::to_string(g.play_set_length) + "\n";
}

void read_format_choice(std::string_view text, GameGlobals& g) {
  text = text.substr(0, kMostText);
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack its newline: npos + 1 wraps to 0, so without this case the same line
    // would come back forever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
    if (key == "format") {
      if (const auto f = from_name<MatchFormat>(value)) g.play_format = *f;
    } else if (key == "set_length") {
      int n = 0;
      const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The number must fill the whole value: "5x" stops at the x and is refused, while "4" parses
      // but is no valid length.
      if (error == std::errc{} && at == value.data() + value.size() && valid_set_length(n))
        g.play_set_length = n;
    }
  }
}

void load_format_choice(GameGlobals& g, SettingsStore* store) {
  if (!store) return;
  if (const auto text = store->read()) read_format_choice(*text, g);
}

void save_format_choice(const GameGlobals& g, SettingsStore* store) {
  if (store) store->write(format_choice_text(g));
}

}  // namespace dakon
