// Field reflection: a controller lists its public fields once, by name, and
// every tool that must read or write them by name (dakon-sim's dump, set and
// expect) walks that one list instead of keeping its own copy.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/named_state.h"

namespace dakon {

// A type-erased reference to a state field: read and write it by name.
class StateRef {
 public:
  template <NamedState E>
  static StateRef of(E& field) {
    StateRef ref;
    ref.field_ = &field;
    ref.get_ = [](const void* p) { return to_name(*static_cast<const E*>(p)); };
    ref.set_ = [](void* p, std::string_view name) {
      const auto value = from_name<E>(name);
      if (value) *static_cast<E*>(p) = *value;
      return value.has_value();
    };
    return ref;
  }

  std::string_view get() const { return get_(field_); }
  // False (and the field unchanged) when the name is not one of the state's.
  bool set(std::string_view name) const { return set_(field_, name); }

 private:
  StateRef() = default;
  void* field_ = nullptr;
  std::string_view (*get_)(const void*) = nullptr;
  bool (*set_)(void*, std::string_view) = nullptr;
};

class FieldSink {
 public:
  virtual ~FieldSink() = default;
  virtual void number(std::string_view name, int& value) = 0;
  virtual void real(std::string_view name, double& value) = 0;
  virtual void flag(std::string_view name, bool& value) = 0;
  virtual void text(std::string_view name, std::string& value) = 0;
  virtual void state(std::string_view name, StateRef value) = 0;
  // A grid of `rows` rows of `columns` numbers (the match board).
  virtual void grid(std::string_view name, std::span<int> cells, int rows, int columns) = 0;

  void field(std::string_view name, int& value) { number(name, value); }
  void field(std::string_view name, double& value) { real(name, value); }
  void field(std::string_view name, bool& value) { flag(name, value); }
  void field(std::string_view name, std::string& value) { text(name, value); }
  template <NamedState E>
  void field(std::string_view name, E& value) {
    state(name, StateRef::of(value));
  }
};

}  // namespace dakon
