// Named states: an enum class whose values have names, listed once in a
// StateNames table, so that files, dumps and scripts read and write the
// same words and nothing spells them twice.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace dakon {

// The table of a state lists its names in enumerator order.
template <class E>
struct StateNames;

template <class E>
concept NamedState = requires {
  StateNames<E>::names;
};

template <NamedState E>
constexpr std::span<const std::string_view> state_names() {
  return StateNames<E>::names;
}

template <NamedState E>
constexpr std::string_view to_name(E value) {
  const auto index = static_cast<std::size_t>(value);
  const auto names = state_names<E>();
  return index < names.size() ? names[index] : std::string_view{};
}

template <NamedState E>
constexpr std::optional<E> from_name(std::string_view name) {
  const auto names = state_names<E>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace dakon
