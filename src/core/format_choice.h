// How a match is played out: one round as always, a fair pair of rounds, or
// the traditional set of rounds with holes burnt between them. The choice is
// the players', kept beside the settings in a file of its own.
#pragma once

#include <array>
#include <string_view>

#include "engine/named_state.h"

namespace dakon {

enum class MatchFormat { one, pair, set };

template <>
struct StateNames<MatchFormat> {
  static constexpr std::array<std::string_view, 3> names{"one", "pair", "set"};
};

// The rounds a set may last at most; a set that cycles would never end.
inline constexpr std::array<int, 3> kSetLengths{3, 5, 7};
constexpr bool valid_set_length(int rounds) { return rounds == 3 || rounds == 5 || rounds == 7; }

}  // namespace dakon
