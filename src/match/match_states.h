// The named states of a match and their name tables.
#pragma once

#include <array>
#include <string_view>

#include "core/states.h"

namespace dakon {

// `switch` is a keyword, so that one enumerator carries an underscore.
enum class PlayerStatus {
  pingsut,
  pingsut_result,
  play,
  nembak,
  mikul,
  bridge,
  switch_,
  result,
  status,
  over,
  end
};
enum class LineStatus { fill, null };
// `auto` is a keyword, likewise.
enum class PlayControl { manual, auto_ };
// Why the mover's latest move stopped, as the rules decided it: the last
// seed in an empty hole, a capture, or the own store (another move, or the
// turn passing because the own row is empty). `none` from a pick-up until then.
enum class TurnEnd { none, empty_hole, nembak, mikul, store_again, store_row_empty };

template <>
struct StateNames<PlayerStatus> {
  static constexpr std::array<std::string_view, 11> names{"pingsut", "pingsut_result", "play",   "nembak",
                                                          "mikul",   "bridge",         "switch", "result",
                                                          "status",  "over",           "end"};
};
template <>
struct StateNames<LineStatus> {
  static constexpr std::array<std::string_view, 2> names{"fill", "null"};
};
template <>
struct StateNames<PlayControl> {
  static constexpr std::array<std::string_view, 2> names{"manual", "auto"};
};
template <>
struct StateNames<TurnEnd> {
  static constexpr std::array<std::string_view, 6> names{"none",  "empty_hole",  "nembak",
                                                         "mikul", "store_again", "store_row_empty"};
};

}  // namespace dakon
