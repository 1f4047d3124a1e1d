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
// sign, digits; `rest` is what follows it. Numbers beyond what any field can
// use are held at the shell limit so later arithmetic cannot overflow.
struct Number {
  int value;
  std::string_view rest;
};
std::optional<Number> parse_number(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return std::nullopt;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  const std::size_t digits = at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min<long long>(value * 10 + (text[at] - '0'), kShellMax);
  if (at == digits) return std::nullopt;
  return Number{static_cast<int>(negative ? -value : value), text.substr(at)};
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Nothing, or only a comment, after what was read.
bool nothing_after(std::string_view rest) {
  rest = trimmed(rest);
  return rest.empty() || rest.front() == ';' || rest.front() == '#';
}

// A byte no text editor puts in a line: the line was damaged.
bool has_control_byte(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7F;
  });
}

// Reads one key's value into its field; false when it could not be read.
bool apply_value(GameGlobals& g, const Key& k, std::string_view value, bool& whole) {
  switch (k.kind) {
    case Kind::number: {
      const auto n = parse_number(value);
      if (!n) return false;
      if (!nothing_after(n->rest)) whole = false;  // the number is taken; the rest is not understood
      // A count of shells below none means nothing but damage.
      g.*k.number = k.number == &GameGlobals::play_shell ? std::max(n->value, 0) : n->value;
      return true;
    }
    case Kind::clock:
      if (auto c = from_name<Clock>(value)) {
        g.*k.clock = *c;
        return true;
      }
      return false;
    case Kind::toggle:
      if (auto t = from_name<Switch>(value)) {
        g.*k.toggle = *t;
        return true;
      }
      return false;
  }
  return false;
}

// The shells of two copies together: what the file holds now, and what this
// copy earned since the file it started from.
int shells_together(int now, int mine, int base) {
  const long long total = static_cast<long long>(now) + mine - base;
  return static_cast<int>(std::clamp<long long>(total, 0, kShellMax));
}

}  // namespace

// The bytes INI writers write: two newlines between sections, then
// "[section]", and a line "key = value" per key. Files already stored hold
// exactly these, so an unchanged save finds them equal.
std::string settings_text(const GameGlobals& globals) {
#ifdef _WIN32
  constexpr std::string_view kNewline = "\r\n";
#else
  constexpr std::string_view kNewline = "\n";
#endif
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

SettingsReading apply_settings_text(GameGlobals& globals, std::string_view text) {
  SettingsReading reading;
  // SimpleIni stops at a NUL and runs a header without its ] into the lines
  // after it, so it is handed only the lines it reads as they were meant. A
  // header that names no section becomes "[]", the unnamed section, where
  // the keys under it are found by their names.
  std::string lines;
  lines.reserve(text.size());
  int handed = 0;  // key lines
  bool in_section = false;
  if (text.starts_with(SI_UTF8_SIGNATURE)) text.remove_prefix(3);  // the mark some editors put first
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    if (has_control_byte(line)) {
      reading.whole = false;
      if (line.find('[') != std::string_view::npos && line.find('=') == std::string_view::npos) {
        lines += "[]\n";
        in_section = true;
      }
      continue;
    }
    if (line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      in_section = true;
      if (close == std::string_view::npos || trimmed(line.substr(1, close - 1)).empty()) {
        reading.whole = false;
        lines += "[]\n";
        continue;
      }
      if (!nothing_after(line.substr(close + 1))) reading.whole = false;
    } else {
      const std::size_t equals = line.find('=');
      if (!in_section || equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty()) {
        reading.whole = false;
        continue;
      }
      ++handed;
    }
    (lines += line) += '\n';
  }

  CSimpleIniA ini(/*a_bIsUtf8=*/false, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
  if (ini.LoadData(lines) < 0) return {false, std::nullopt};
  int ours = 0;
  std::size_t sections_ours = ini.GetSection("") ? 1 : 0;
  std::string_view section;
  for (const Key& k : kKeys) {
    if (k.section != section) sections_ours += ini.GetSection((section = k.section).data()) ? 1 : 0;
    const char* own = ini.GetValue(k.section.data(), k.key.data());
    const char* by_name = ini.GetValue("", k.key.data());
    ours += (own ? 1 : 0) + (by_name ? 1 : 0);
    if (!own && !by_name) continue;
    if (!apply_value(globals, k, own ? own : by_name, reading.whole)) {
      reading.whole = false;
      continue;
    }
    if (k.number == &GameGlobals::play_shell) reading.shells = globals.play_shell;
  }
  // A key given twice is held once (the later one counts, as INI readers take
  // it); a key or a section of no use here is held but not ours, and would be
  // lost at the next save.
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  int held = 0;
  for (const auto& s : sections) held += ini.GetSectionSize(s.pItem);
  if (held != handed || held != ours || sections.size() != sections_ours) reading.whole = false;
  return reading;
}

void save_settings(GameGlobals& globals, SettingsStore& store) {
  store.on_save();
  // A failed write changes nothing on disk; play goes on with the values in memory.
  store.update([&globals](std::optional<std::string_view> found, std::optional<std::string_view> last) {
    SettingsStore::Update next{settings_text(globals)};
    // The file is as this store left it and holds this very record: nothing to add.
    if (!found || (found == last && *found == next.bytes)) return next;
    GameGlobals scratch;
    const SettingsReading now = apply_settings_text(scratch, *found);
    next.keep_found = !now.whole;
    if (now.shells) {
      // What this copy earned since it last read or wrote the file goes on
      // top of what the file holds now, which other copies may have raised.
      int base = *now.shells;
      if (last != found) base = last ? apply_settings_text(scratch, *last).shells.value_or(0) : 0;
      const int shells = shells_together(*now.shells, globals.play_shell, base);
      if (shells != globals.play_shell) {
        globals.play_shell = shells;
        next.bytes = settings_text(globals);
      }
    }
    return next;
  });
}

std::string merged_settings_text(std::string_view mine, std::optional<std::string_view> base,
                                 std::string_view theirs) {
  GameGlobals merged;
  apply_settings_text(merged, mine);
  GameGlobals scratch;
  if (const auto now = apply_settings_text(scratch, theirs).shells) {
    const int from = base ? apply_settings_text(scratch, *base).shells.value_or(0) : 0;
    merged.play_shell = shells_together(*now, merged.play_shell, from);
  }
  return settings_text(merged);
}

void load_settings(GameGlobals& globals, SettingsStore& store) {
  store.on_load();
  if (auto bytes = store.read()) apply_settings_text(globals, *bytes);
}

bool settings_exist(const SettingsStore& store) { return store.exists(); }

}  // namespace dakon
