#include "match/match_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace dakon {
namespace {

// Upper edges that follow the board: N holes a side, 2N+1 cells on the
// sowing circuit, 2N² seeds on the whole board.
enum class Edge { fixed, holes, store, circuit, seeds };

struct Bounds {
  std::string_view name;
  double low, high;
  Edge edge = Edge::fixed;
  double step = 0;  // the values are whole multiples of it, when given
};

constexpr Bounds kBounds[] = {
    // The hand and the circuit.
    {"play_inhand", 0, 0, Edge::seeds},
    {"play_pos_detect", 1, 0, Edge::circuit},
    {"play_line", 1, 2},
    {"play_position", 1, 0, Edge::store},
    {"play_line_detect", 1, 2},
    {"play_pos_target", 1, 0, Edge::store},
    {"play_opposite_pos", 1, 0, Edge::holes},
    // Turns, phases and countdowns.
    {"player", 0, 2},
    {"play_step", 1, 3},
    {"player_switch", 0, 1},
    // The countdowns fall by halves or wholes from halves or wholes: a value
    // between them would step over the 0 they wait for.
    {"step2_time", 0, 1.5, Edge::fixed, 0.5},
    // Held at 2, 3 before each phase of the round's end; on the game-over
    // panel it runs on below 0 for as long as the panel shows.
    {"switch_time", -1e8, 3, Edge::fixed, 1},
    {"switch_time_trigger", 0, 1},
    {"end_move", 0, 1},
    {"play_add_shell", 0, 1},
    {"p1_score", 0, 0, Edge::seeds},
    {"p2_score", 0, 0, Edge::seeds},
    // The computer.
    {"ai_detect", 0, 0, Edge::store},
    {"ai_detect_total", 0, 0, Edge::seeds},
    {"ai_detect_hole", 0, 0, Edge::holes},
    {"random_pick", 0, 0, Edge::holes},
    {"play_ai_choice", 0, 0, Edge::holes},
    {"play_ai_step", 1, 3},
    {"play_ai_step_time", -2, 4, Edge::fixed, 0.5},
    {"play_ai_speed", 0.5, 3, Edge::fixed, 0.5},
    {"play_ai_speed_mode", 0, 2},
};

// What the text holds beyond the fields the match lists by name: the board's
// size, the frames left on each tick (their periods never change), and the
// latest pick-up.
constexpr Bounds kTextBounds[] = {
    {"tick30", 1, 30},
    // Its first firing comes later than its period.
    {"tick3", 1, 6},
    {"picked_side", 1, 2},
    {"picked_hole", 1, 0, Edge::holes},
};

double edge(const Bounds& b, int holes) {
  switch (b.edge) {
    case Edge::fixed:
      return b.high;
    case Edge::holes:
      return holes;
    case Edge::store:
      return holes + 1;
    case Edge::circuit:
      return 2 * holes + 1;
    case Edge::seeds:
      return 2.0 * holes * holes;
  }
  return b.high;
}

std::optional<FieldBounds> find_bounds(std::span<const Bounds> table, std::string_view name, int holes) {
  for (const Bounds& b : table)
    if (b.name == name) return FieldBounds{b.low, edge(b, holes), b.step};
  return std::nullopt;
}

void visit_more(MatchState& s, FieldSink& sink) {
  sink.field("tick30", s.tick30.left);
  sink.field("tick3", s.tick3.left);
  sink.field("picked_side", s.picked.side);
  sink.field("picked_hole", s.picked.index);
}

// The web build's standard library has no floating-point to_chars; there the shortest %g text
// that reads back as the same double stands in (the C locale holds: the game never sets one).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define DAKON_REAL_CHARCONV 1
#endif

std::string real_text(double v) {
  // The shortest text that reads back as the same double.
  std::array<char, 32> buffer{};
#ifdef DAKON_REAL_CHARCONV
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string("nan");
#else
  if (!std::isfinite(v)) return "nan";
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, v);
    if (std::strtod(buffer.data(), nullptr) == v) break;
  }
  return buffer.data();
#endif
}

std::optional<double> parse_real(std::string_view text) {
  double value = 0;
#ifdef DAKON_REAL_CHARCONV
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
#else
  // strtod also reads hex, "inf" and "nan": only a plain decimal number may pass.
  if (text.empty() || text.size() > 40 || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
    return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
#endif
  return value;
}

template <class T>
std::optional<T> parse(std::string_view text) {
  if constexpr (std::is_floating_point_v<T>) {
    const std::optional<double> value = text.empty() ? std::nullopt : parse_real(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return *value;
  } else {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
  }
}

class Writer : public FieldSink {
 public:
  std::string out{kMatchTextVersion};
  std::string_view prefix;

  void number(std::string_view name, int& v) override { put(name, std::to_string(v)); }
  void real(std::string_view name, double& v) override { put(name, real_text(v)); }
  void flag(std::string_view name, bool& v) override { put(name, v ? "true" : "false"); }
  void text(std::string_view name, std::string& v) override { put(name, v); }
  void state(std::string_view name, StateRef v) override { put(name, v.get()); }
  void grid(std::string_view name, std::span<int> cells, int, int) override {
    std::string values;
    for (std::size_t i = 0; i < cells.size(); ++i) values += (i == 0 ? "" : ",") + std::to_string(cells[i]);
    put(name, values);
  }
  void put(std::string_view name, std::string_view value) {
    out += ' ';
    out += prefix;
    out += name;
    out += '=';
    out += value;
  }
};

// Fills what it visits from the text's words, each word used once; the
// first fault found is the reason the whole text is refused.
class Reader : public FieldSink {
 public:
  Reader(std::vector<std::pair<std::string_view, std::string_view>> words, int holes)
      : words_(std::move(words)), used_(words_.size(), false), holes_(holes) {}

  std::string error;
  std::string_view prefix;
  std::span<const Bounds> table = kBounds;

  void number(std::string_view name, int& v) override {
    const auto text = take(name);
    if (!text) return;
    const auto value = parse<int>(*text);
    if (!value) return refuse(name, *text, "is not a whole number");
    if (within(name, *value)) v = *value;
  }
  void real(std::string_view name, double& v) override {
    const auto text = take(name);
    if (!text) return;
    const auto value = parse<double>(*text);
    if (!value) return refuse(name, *text, "is not a number");
    if (within(name, *value)) v = *value;
  }
  void flag(std::string_view name, bool& v) override {
    const auto text = take(name);
    if (!text) return;
    if (*text != "true" && *text != "false") return refuse(name, *text, "is neither true nor false");
    v = *text == "true";
  }
  // A match has no words of its own; one that came to have some would need
  // its values checked here first.
  void text(std::string_view name, std::string&) override {
    if (const auto text = take(name)) refuse(name, *text, "is not read from a match's text");
  }
  void state(std::string_view name, StateRef v) override {
    const auto text = take(name);
    if (text && !v.set(*text)) refuse(name, *text, "is not one of its values");
  }
  void grid(std::string_view name, std::span<int> cells, int, int columns) override {
    const auto text = take(name);
    if (!text) return;
    std::vector<std::string_view> items;
    for (std::size_t at = 0;;) {
      const auto comma = text->find(',', at);
      items.push_back(
          text->substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      if (comma == std::string_view::npos) break;
      at = comma + 1;
    }
    if (items.size() != cells.size())
      return refuse(name, *text, "is not " + std::to_string(cells.size()) + " counts");
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const auto value = parse<int>(items[i]);
      const int side = static_cast<int>(i) / columns + 1, index = static_cast<int>(i) % columns + 1;
      if (!value || !cell_bounds(index, holes_).holds(*value))
        return fail(std::string(name) + ":" + std::to_string(side) + ":" + std::to_string(index) + "=" +
                    std::string(items[i]) + " is not a count the cell can hold");
      cells[i] = *value;
    }
  }

  std::optional<std::string_view> take(std::string_view name) {
    if (!error.empty()) return std::nullopt;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i].first.substr(0, prefix.size()) != prefix || words_[i].first.substr(prefix.size()) != name)
        continue;
      used_[i] = true;
      return words_[i].second;
    }
    fail("no field " + std::string(prefix) + std::string(name));
    return std::nullopt;
  }
  // The first word no field took, if any.
  std::optional<std::string_view> unused() const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      if (!used_[i]) return words_[i].first;
    return std::nullopt;
  }
  void fail(std::string reason) {
    if (error.empty()) error = std::move(reason);
  }

 private:
  bool within(std::string_view name, double value) {
    const auto bounds = find_bounds(table, name, holes_);
    if (bounds && bounds->holds(value)) return true;
    fail(std::string(prefix) + std::string(name) + "=" + real_text(value) + " is beyond what it can hold" +
         (bounds ? " (" + bounds->describe() + ")" : ""));
    return false;
  }
  void refuse(std::string_view name, std::string_view text, const std::string& why) {
    fail(std::string(prefix) + std::string(name) + "=" + std::string(text) + " " + why);
  }

  std::vector<std::pair<std::string_view, std::string_view>> words_;
  std::vector<bool> used_;
  int holes_;
};

constexpr Bounds kTermsBounds[] = {{"player", 0, 2}};
constexpr std::string_view kTermsPrefix = "globals.";

// What the rules take for granted of any state they are given, beyond each
// field's own range: every seed is on the board or in the hand; the turn
// belongs to nobody exactly while who begins is still being decided; seeds
// are in the hand only while they are being sown; and while a move is under
// way the hand's counters stand on the circuit, since its landing reads the
// facing hole through them.
std::string incoherence(const MatchState& s, const MatchTerms& terms) {
  const int seeds = s.play_hole.total() + s.hand.play_inhand, all = 2 * s.n * s.n;
  if (seeds != all)
    return "the board and the hand hold " + std::to_string(seeds) + " seeds, not " + std::to_string(all);
  const bool deciding =
      s.player_status == PlayerStatus::pingsut || s.player_status == PlayerStatus::pingsut_result;
  if ((s.player == 0) != deciding)
    return "player=" + std::to_string(s.player) + " in the phase " + std::string(to_name(s.player_status));
  const bool computer = s.player == 2 && terms.play_rival == Rival::AI;
  const bool sowing = computer ? s.ai.play_ai_step == 3 : s.player != 0 && s.play_step == 2;
  const bool moving = computer ? s.ai.play_ai_step == 3 : s.player != 0 && s.play_step != 1;
  if (s.hand.play_inhand > 0 && !sowing) return "seeds in the hand with no seeds being sown";
  if (moving && !on_circuit(s.hand, s.n, s.player))
    return "a move under way whose counters are off the circuit";
  return {};
}

}  // namespace

void MatchTerms::visit(FieldSink& sink) {
  sink.field("player", player);
  sink.field("play_rival", play_rival);
  sink.field("play_difficulty", play_difficulty);
  sink.field("play_mikul_mode", play_mikul_mode);
  sink.field("play_clock", play_clock);
}

MatchTerms terms_of(const GameGlobals& g) {
  return {g.player, g.play_rival, g.play_difficulty, g.play_mikul_mode, g.play_clock};
}

void apply_terms(const MatchTerms& terms, const MatchState& state, GameGlobals& g) {
  g.player = terms.player;
  g.play_rival = terms.play_rival;
  g.play_difficulty = terms.play_difficulty;
  g.play_mikul_mode = terms.play_mikul_mode;
  g.play_clock = terms.play_clock;
  g.play_hole_rule = state.n;
}

std::optional<FieldBounds> state_field_bounds(std::string_view name, int holes) {
  return find_bounds(kBounds, name, holes);
}

bool FieldBounds::holds(double value) const {
  return value >= low && value <= high && (step == 0 || std::fmod(value, step) == 0);
}

std::string FieldBounds::describe() const {
  return real_text(low) + " to " + real_text(high) + (step == 0 ? "" : " in steps of " + real_text(step));
}

FieldBounds cell_bounds(int index, int holes) {
  return {0, index <= store_index(holes) ? 2.0 * holes * holes : 0};
}

std::string match_text(const MatchTerms& terms, const MatchState& state) {
  Writer w;
  w.prefix = kTermsPrefix;
  MatchTerms s = terms;
  s.visit(w);
  w.prefix = {};
  MatchState m = state;
  w.put("holes", std::to_string(m.n));
  m.visit_board(w);
  m.visit_turn(w);
  m.visit_round(w);
  visit_more(m, w);
  w.put("pickups", std::to_string(m.pickups));
  return w.out;
}

std::optional<SavedMatch> read_match_text(std::string_view text, std::string& error) {
  if (text.size() > kMostMatchText) {
    error = "longer than any match's text";
    return std::nullopt;
  }
  std::vector<std::string_view> all;
  for (std::size_t at = 0; at < text.size();) {
    const auto start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    const auto end = std::min(text.find_first_of(" \t\r\n", start), text.size());
    all.push_back(text.substr(start, end - start));
    at = end;
  }
  if (all.empty() || all[0].substr(0, 6) != "match/") {
    error = "not a match's text: it begins with " + std::string(kMatchTextVersion);
    return std::nullopt;
  }
  if (all[0] != kMatchTextVersion) {
    error = "version " + std::string(all[0].substr(6)) + " is not one this game reads";
    return std::nullopt;
  }
  std::vector<std::pair<std::string_view, std::string_view>> words;
  for (std::size_t i = 1; i < all.size(); ++i) {
    const auto eq = all[i].find('=');
    if (eq == std::string_view::npos || eq == 0) {
      error = "'" + std::string(all[i]) + "' is not NAME=VALUE";
      return std::nullopt;
    }
    const auto name = all[i].substr(0, eq);
    for (const auto& [seen, value] : words) {
      if (seen == name) {
        error = std::string(name) + " is given twice";
        return std::nullopt;
      }
    }
    words.emplace_back(name, all[i].substr(eq + 1));
  }

  // The board's size first: the other fields' ranges follow it.
  std::optional<int> holes;
  for (const auto& [name, value] : words)
    if (name == "holes") holes = parse<int>(value);
  if (!holes || !valid_board_size(*holes)) {
    error = "holes must be 5, 6, 7 or 9";
    return std::nullopt;
  }
  SavedMatch saved;
  saved.state = opening_state(*holes, 0);
  Reader r(std::move(words), *holes);
  r.take("holes");
  r.prefix = kTermsPrefix;
  r.table = kTermsBounds;
  saved.terms.visit(r);
  r.prefix = {};
  r.table = kBounds;
  saved.state.visit_board(r);
  saved.state.visit_turn(r);
  saved.state.visit_round(r);
  r.table = kTextBounds;
  visit_more(saved.state, r);
  if (const auto pickups = r.take("pickups")) {
    const auto value = parse<long>(*pickups);
    if (!value || *value < 0) r.fail("pickups=" + std::string(*pickups) + " is not a count");
    if (value) saved.state.pickups = *value;
  }
  if (const auto extra = r.unused(); extra && r.error.empty())
    r.fail("no field " + std::string(*extra) + " in a match");
  if (r.error.empty()) r.fail(incoherence(saved.state, saved.terms));
  if (!r.error.empty()) {
    error = r.error;
    return std::nullopt;
  }
  return saved;
}

}  // namespace dakon
