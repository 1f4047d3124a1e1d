#include "core/settings_file.h"

// Only narrow text is stored, so no Unicode conversion is needed.
#define SI_NO_CONVERSION
// Debian ships the template bodies behind this switch; this file is the one user.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace dakon {
namespace {

// One row per stored field, in the file's order.
enum class Kind { number, clock, toggle };
struct Key {
  std::string_view section;  // both name literals, so .data() ends in a zero
  std::string_view key;
  Kind kind;
  int GameGlobals::*number = nullptr;
  Clock GameGlobals::*clock = nullptr;
  Switch GameGlobals::*toggle = nullptr;
};

constexpr Key num(const char* s, const char* k, int GameGlobals::*f) { return {s, k, Kind::number, f}; }
constexpr Key clk(const char* s, const char* k, Clock GameGlobals::*f) {
  return {s, k, Kind::clock, nullptr, f};
}
constexpr Key tog(const char* s, const char* k, Switch GameGlobals::*f) {
  return {s, k, Kind::toggle, nullptr, nullptr, f};
}

constexpr Key kKeys[] = {
    num("setting", "language", &GameGlobals::language),
    num("setting", "bgm", &GameGlobals::bgm),
    num("setting", "sfx", &GameGlobals::sfx),
    num("shop", "shell", &GameGlobals::play_shell),
    num("game_setup", "theme", &GameGlobals::play_theme),
    num("game_setup", "deck 5", &GameGlobals::play_deck5),
    num("game_setup", "deck 6", &GameGlobals::play_deck6),
    num("game_setup", "deck 7", &GameGlobals::play_deck7),
    num("game_setup", "deck 9", &GameGlobals::play_deck9),
    num("game_setup", "seed", &GameGlobals::play_seed),
    num("game_setup", "p1col", &GameGlobals::p1_color),
    num("game_setup", "p2col", &GameGlobals::p2_color),
    clk("game_setup", "clock", &GameGlobals::play_clock),
    tog("game_setup", "mikul", &GameGlobals::play_mikul_mode),
    tog("game_setup", "ngitung", &GameGlobals::play_ngitung),
};

// The leading decimal number, as INI readers take it: spaces, an optional
// sign, digits; whatever follows (a comment, junk) is ignored, so a note
// after the shells does not cost them. Numbers beyond what any field can use
// are held at the shell limit so later arithmetic cannot overflow.
std::optional<int> parse_number(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
  if (at == std::string_view::npos) return std::nullopt;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  const std::size_t digits = at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min<long long>(value * 10 + (text[at] - '0'), kShellMax);
  if (at == digits) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

// Written by hand rather than through CSimpleIniA, which builds a map of the
// fifteen keys on every save (6 us of every frame the match saves on); the
// bytes are the ones it writes: two newlines between sections, then
// "[section]", and a line "key = value" per key.
std::string settings_text(const GameGlobals& globals) {
  constexpr std::string_view kNewline = SI_NEWLINE_A;
  std::string text;
  text.reserve(400);  // more than fifteen lines of the longest key and number
  std::string_view section;
  for (const Key& k : kKeys) {
    if (k.section != section) {
      if (!section.empty()) (text += kNewline) += kNewline;
      ((text += '[') += k.section) += ']';
      text += kNewline;
      section = k.section;
    }
    (text += k.key) += " = ";
    switch (k.kind) {
      case Kind::number: {
        char digits[12];  // "-2147483648"
        text.append(digits, std::to_chars(digits, digits + sizeof digits, globals.*k.number).ptr);
        break;
      }
      case Kind::clock:
        text += to_name(globals.*k.clock);
        break;
      case Kind::toggle:
        text += to_name(globals.*k.toggle);
        break;
    }
    text += kNewline;
  }
  return text;
}

void apply_settings_text(GameGlobals& globals, std::string_view text) {
  CSimpleIniA ini(/*a_bIsUtf8=*/false, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
  if (ini.LoadData(text.data(), text.size()) < 0) return;
  for (const Key& k : kKeys) {
    const char* raw = ini.GetValue(k.section.data(), k.key.data(), nullptr);
    if (!raw) continue;
    const std::string_view value(raw);
    switch (k.kind) {
      case Kind::number:
        if (auto n = parse_number(value)) globals.*k.number = *n;
        break;
      case Kind::clock:
        if (auto c = from_name<Clock>(value)) globals.*k.clock = *c;
        break;
      case Kind::toggle:
        if (auto t = from_name<Switch>(value)) globals.*k.toggle = *t;
        break;
    }
  }
}

void save_settings(const GameGlobals& globals, SettingsStore& store) {
  store.on_save();
  // A failed write changes nothing; play goes on with the values in memory.
  store.write(settings_text(globals));
}

void load_settings(GameGlobals& globals, SettingsStore& store) {
  store.on_load();
  if (auto bytes = store.read()) apply_settings_text(globals, *bytes);
}

bool settings_exist(const SettingsStore& store) { return store.exists(); }

}  // namespace dakon
