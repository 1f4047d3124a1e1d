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

}  // namespace dakon
