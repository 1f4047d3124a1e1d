// A JSON value as the headless runs report them: the platform's events,
// dakon-sim's dumps and summaries, and what the tests read back from them.
// Objects keep their keys in the order they were first set. Only json.cpp
// turns values into text and back, so the parser's large header is compiled
// in that one file and not in every test that records events.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace dakon {

class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool value) : value_(value) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Json(T value) {
    if constexpr (std::is_signed_v<T>)
      value_ = static_cast<std::int64_t>(value);
    else
      value_ = static_cast<std::uint64_t>(value);
  }
  Json(double value) : value_(value) {}
  Json(const char* text) : value_(std::string(text)) {}
  Json(std::string_view text) : value_(std::string(text)) {}
  Json(std::string text) : value_(std::move(text)) {}
  template <class T>
  Json(const std::vector<T>& items) : value_(Array(items.begin(), items.end())) {}

  static Json object() { return Json(Object{}); }
  static Json array() { return Json(Array{}); }
  // The value of a JSON text; std::invalid_argument when it is none.
  static Json parse(std::string_view text);
  // The text: compact, no spaces, keys in their order.
  std::string dump() const;

  bool is_null() const { return holds<std::nullptr_t>(); }
  bool is_boolean() const { return holds<bool>(); }
  bool is_number() const { return holds<std::int64_t>() || holds<std::uint64_t>() || holds<double>(); }
  bool is_string() const { return holds<std::string>(); }
  bool is_array() const { return holds<Array>(); }
  bool is_object() const { return holds<Object>(); }

  // A member, made (null) when missing; a null value becomes an object first.
  Json& operator[](std::string_view key);
  // A member, or null when missing.
  const Json& operator[](std::string_view key) const;
  // A key written as a literal: an exact match, where the text would need a
  // conversion as much as the arithmetic reading does.
  template <class C>
  requires std::same_as < std::remove_const_t<C>,
  char > Json& operator[](C* key) { return (*this)[std::string_view(key)]; }
  template <class C>
  requires std::same_as < std::remove_const_t<C>,
  char > const Json& operator[](C* key) const { return (*this)[std::string_view(key)]; }
  Json& operator[](std::size_t index) { return as<Array>().at(index); }
  const Json& operator[](std::size_t index) const { return as<Array>().at(index); }
  // A member that must be there (std::out_of_range when it is not).
  const Json& at(std::string_view key) const;
  bool contains(std::string_view key) const;
  void push_back(Json value);

  // Members of an array or an object; 0 for null, 1 for anything else.
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  // An array's elements (none for anything else).
  const Json* begin() const;
  const Json* end() const { return begin() + (is_array() ? size() : 0); }
  // An object's keys and values, in order.
  const Object& items() const { return as<Object>(); }

  template <class T>
  T get() const {
    if constexpr (std::same_as<T, bool>) {
      return as<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
      if (holds<std::int64_t>()) return static_cast<T>(std::get<std::int64_t>(value_));
      if (holds<std::uint64_t>()) return static_cast<T>(std::get<std::uint64_t>(value_));
      return static_cast<T>(as<double>());
    } else {
      static_assert(std::same_as<T, std::string>, "a JSON value reads as a flag, a number or a text");
      return as<std::string>();
    }
  }
  // Read where a number or a text is wanted (any number: through double).
  operator double() const { return get<double>(); }
  operator std::string() const { return as<std::string>(); }

  // Numbers are equal by value, whatever their kind; other kinds by kind and value.
  friend bool operator==(const Json& a, const Json& b);
  template <class T>
  requires(!std::same_as<std::remove_cvref_t<T>, Json>) friend bool operator==(const Json& a, const T& b) {
    return a == Json(b);
  }
  friend std::ostream& operator<<(std::ostream& out, const Json& value);

 private:
  using Value =
      std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object>;
  explicit Json(Array items) : value_(std::move(items)) {}
  explicit Json(Object members) : value_(std::move(members)) {}

  template <class T>
  bool holds() const {
    return std::holds_alternative<T>(value_);
  }
  template <class T>
  const T& as() const {
    if (!holds<T>()) throw std::domain_error("a JSON value of another kind: " + dump());
    return std::get<T>(value_);
  }
  template <class T>
  T& as() {
    if (!holds<T>()) throw std::domain_error("a JSON value of another kind: " + dump());
    return std::get<T>(value_);
  }

  Value value_;
  friend struct JsonText;
};

}  // namespace dakon
