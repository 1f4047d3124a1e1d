#include "dakon_sim/ranges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/game_globals.h"
#include "match/match_text.h"

namespace dakon::sim {
namespace {

struct Entry {
  std::string_view group, name;
  double low, high;
  std::span<const int> only = {};
  std::span<const std::string_view> texts = {};
};

// Places and sizes in canvas units reach past the view (elements slide out
// of it), and the view of a display of 16384 × 1 pixels is some 12 million
// units wide; beyond this no value means anything.
constexpr double kFar = 1e8;
// An easing's divisor: below 1 it overshoots, 0 would divide by zero.
constexpr double kMostDivisor = 1000;
// The display sizes dakon-sim accepts.
constexpr double kMostPixels = 16384;

constexpr std::array kPausePositions{0, 1, 4, 5, 6, 7, 10, 11};
constexpr std::array kQuitScales{0, 1, 2, 5};
constexpr std::array kBannerClasses{0, 2, 3};
constexpr std::array kBannerHeights{50, 60, 90};
constexpr std::array<std::string_view, 4> kHands{"", "batu", "gunting", "kertas"};

constexpr Entry kEntries[] = {
    // The record.
    {"", "alpha", 0, 1},
    {"", "ads", 0, 1},
    {"", "player", 0, 2},
    // The rules play 5, 6, 7 and 9; a match asked for 8 is played on 7.
    {"", "play_hole_rule", 5, 9},
    {"", "play_theme", 0, 0},
    {"", "play_deck5", 0, 1},
    {"", "play_deck6", 0, 1},
    {"", "play_deck7", 0, 1},
    {"", "play_deck9", 0, 1},
    {"", "play_seed", 0, 0},
    {"", "p1_color", 0, 7},
    {"", "p2_color", 0, 7},
    {"", "bgm", 0, 1},
    {"", "sfx", 0, 1},
    {"", "language", 0, 1},
    {"", "play_shell", 0, kShellMax},
    {"", "tutorial_phase", 1, 3},
    // The match's own fields have the ranges its text is read with, and the
    // stores those of the board's cells; these are the match screen's beside them.
    {"play", "play_pause", 0, 1},
    // The board's presentation, the hand game, the panels.
    {"play", "zoom_pos", 0, 2},
    {"play", "zoom_speed", 1, kMostDivisor},
    {"play", "zoomw_in", 0, kFar},
    {"play", "zoomh_in", 0, kFar},
    {"play", "ui_scale", 0, 1.5},
    {"play", "ring_speed", 1, kMostDivisor},
    {"play", "ai_ring_speed", 1, kMostDivisor},
    {"play", "pingsut_player", 0, 0, {}, kHands},
    {"play", "pingsut_ai", 0, 2},
    {"play", "pingsut_alpha", 0, 1},
    {"play", "pause_pos", 0, 11, kPausePositions},
    {"play", "pause_fade", 0, 1},
    {"play", "pingsut_fade", 0, 1},
    {"score", "ngitung_alpha", 0, 1},
    // The fitting of every screen.
    {"display", "get_aspect", 0, kMostPixels},
    {"display", "aspect_ratio", 0, kMostPixels},
    {"display", "display_wid", 1, kMostPixels},
    {"display", "display_hig", 1, kMostPixels},
    {"display", "center", -kFar, kFar},
    {"display", "middle", -kFar, kFar},
    {"display", "min_wview", -kFar, kFar},
    {"display", "max_wview", -kFar, kFar},
    {"display", "min_hview", -kFar, kFar},
    {"display", "max_hview", -kFar, kFar},
    {"ads", "ads_num", 0, 3, kBannerClasses},
    {"ads", "ads_y", 50, 90, kBannerHeights},
    {"ads", "banner_x", -kFar, kFar},
    {"ads", "banner_y", -kFar, kFar},
    // The title menu and the fades.
    {"menu", "move_speed", 1, kMostDivisor},
    {"menu", "quit_scale", 0, 5, kQuitScales},
    {"menu", "center", -kFar, kFar},
    {"menu", "middle", -kFar, kFar},
    {"menu", "min_wview", -kFar, kFar},
    {"menu", "max_wview", -kFar, kFar},
    {"menu", "min_hview", -kFar, kFar},
    {"menu", "max_hview", -kFar, kFar},
    {"fade", "alpha_speed", 1, kMostDivisor},
    {"fade", "bumper_time", 0, 5},
    {"fade", "bumper_count", 0, 1},
};

std::string number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::string text = std::to_string(v);
  while (text.back() == '0') text.pop_back();
  return text;
}

}  // namespace

bool Range::holds(double value) const {
  if (!only.empty()) return std::find(only.begin(), only.end(), value) != only.end();
  return FieldBounds{low, high, step}.holds(value);
}

bool Range::holds(std::string_view text) const {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string Range::describe() const {
  auto list = [](const auto& values, auto say) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i)
      out += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + say(values[i]);
    return out;
  };
  if (!texts.empty())
    return list(texts, [](std::string_view t) { return t.empty() ? std::string("empty") : std::string(t); });
  if (!only.empty()) return list(only, [](int v) { return std::to_string(v); });
  return number(low) + " to " + number(high) + (step == 0 ? "" : " in steps of " + number(step));
}

std::optional<Range> field_range(std::string_view group, std::string_view name, int holes) {
  // Looked up for every field on every frame by the checks of whole runs.
  static const auto by_name = [] {
    std::unordered_map<std::string_view, std::vector<const Entry*>> entries;
    for (const Entry& e : kEntries) entries[e.name].push_back(&e);
    return entries;
  }();
  if (group == "play") {
    if (const auto bounds = state_field_bounds(name, holes))
      return Range{bounds->low, bounds->high, {}, {}, bounds->step};
    if (name == "store:1" || name == "store:2") return cell_range(store_index(holes), holes);
  }
  const auto found = by_name.find(name);
  if (found == by_name.end()) return std::nullopt;
  for (const Entry* e : found->second)
    if (e->group == group) return Range{e->low, e->high, e->only, e->texts};
  return std::nullopt;
}

Range cell_range(int index, int holes) {
  Range range;
  range.high = cell_bounds(index, holes).high;
  return range;
}

}  // namespace dakon::sim
