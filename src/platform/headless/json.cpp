// The one source that includes the JSON library: values to text and back.
#include "platform/headless/json.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace dakon {

// A friend of Json, so it can visit value_ directly. It uses ordered_json because the library's
// plain json would sort the keys and lose the order in which they were set.
struct JsonText {
  using Library = nlohmann::ordered_json;

  static Library to_library(const Json& value) {
    return std::visit(
        [](const auto& v) -> Library {
          using V = std::decay_t<decltype(v)>;
          // The library knows nothing of Json, so arrays and objects are rebuilt member by member;
          // the other kinds are types it takes as they are.
          if constexpr (std::same_as<V, Json::Array>) {
            Library out = Library::array();
            for (const Json& item : v) out.push_back(to_library(item));
            return out;
          } else if constexpr (std::same_as<V, Json::Object>) {
            Library out = Library::object();
            for (const auto& [key, item] : v) out[key] = to_library(item);
            return out;
          } else {
            return Library(v);
          }
        },
        value.value_);
  }

  static Json from_library(const Library& value) {
    switch (value.type()) {
      case Library::value_t::null:
      case Library::value_t::discarded:
        return Json();
      case Library::value_t::boolean:
        return Json(value.get<bool>());
      case Library::value_t::number_integer:
        return Json(value.get<std::int64_t>());
      // The parser reads 5 as unsigned but -5 as signed, while Json(5) holds a signed number.
      // operator== bridges the two, so a parsed 5 still equals the 5 in a test.
      case Library::value_t::number_unsigned:
        return Json(value.get<std::uint64_t>());
      case Library::value_t::number_float:
        return Json(value.get<double>());
      case Library::value_t::string:
        return Json(value.get<std::string>());
      case Library::value_t::array: {
        Json out = Json::array();
        for (const Library& item : value) out.push_back(from_library(item));
        return out;
      }
      case Library::value_t::object: {
        Json out = Json::object();
        for (const auto& [key, item] : value.items()) out[key] = from_library(item);
        return out;
      }
      case Library::value_t::binary:
        break;
    }
    throw std::invalid_argument("binary data is no JSON text");
  }
};

Json Json::parse(std::string_view text) {
  try {
    return JsonText::from_library(JsonText::Library::parse(text));
  } catch (const nlohmann::json::exception& e) {
    // Rethrown as a standard exception, so callers can catch it without the library's header.
    throw std::invalid_argument(e.what());
  }
}

// Strings have to be valid UTF-8, as the library's default dump throws on others.
std::string Json::dump() const { return JsonText::to_library(*this).dump(); }

std::ostream& operator<<(std::ostream& out, const Json& value) { return out << value.dump(); }

Json& Json::operator[](std::string_view key) {
  if (is_null()) value_ = Object{};
  Object& members = as<Object>();
  for (auto& [name, value] : members)
    if (name == key) return value;
  // Adding a member may move the others, so a reference taken from an earlier lookup must not be
  // used after this.
  members.emplace_back(std::string(key), Json());
  return members.back().second;
}

// Cannot add a member, so a missing key gives one shared null. Chained lookups thus end in null
// instead of throwing, even through a value that is no object.
const Json& Json::operator[](std::string_view key) const {
  static const Json kNull;
  if (!is_object()) return kNull;
  for (const auto& [name, value] : std::get<Object>(value_))
    if (name == key) return value;
  return kNull;
}

// Two different failures: a value that is no object throws std::domain_error from as(), a missing
// key std::out_of_range.
const Json& Json::at(std::string_view key) const {
  for (const auto& [name, value] : as<Object>())
    if (name == key) return value;
  throw std::out_of_range("no member '" + std::string(key) + "'");
}

bool Json::contains(std::string_view key) const {
  if (!is_object()) return false;
  for (const auto& [name, value] : std::get<Object>(value_))
    if (name == key) return true;
  return false;
}

void Json::push_back(Json value) {
  if (is_null()) value_ = Array{};
  as<Array>().push_back(std::move(value));
}

std::size_t Json::size() const {
  if (is_null()) return 0;
  if (is_array()) return std::get<Array>(value_).size();
  if (is_object()) return std::get<Object>(value_).size();
  return 1;
}

// For other kinds end() adds 0 to this null pointer, so a range loop runs zero times.
const Json* Json::begin() const { return is_array() ? std::get<Array>(value_).data() : nullptr; }

bool operator==(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    // Whole numbers exactly, and against a real as the library compares them.
    const bool a_whole = !a.holds<double>(), b_whole = !b.holds<double>();
    if (a_whole && b_whole) {
      if (a.holds<std::int64_t>() && b.holds<std::int64_t>())
        return std::get<std::int64_t>(a.value_) == std::get<std::int64_t>(b.value_);
      if (a.holds<std::uint64_t>() && b.holds<std::uint64_t>())
        return std::get<std::uint64_t>(a.value_) == std::get<std::uint64_t>(b.value_);
      const auto& signed_one = a.holds<std::int64_t>() ? a : b;
      const auto& unsigned_one = a.holds<std::int64_t>() ? b : a;
      const std::int64_t s = std::get<std::int64_t>(signed_one.value_);
      // The sign is tested before the cast, since -1 cast to unsigned would equal
      // 18446744073709551615.
      return s >= 0 && static_cast<std::uint64_t>(s) == std::get<std::uint64_t>(unsigned_one.value_);
    }
    // With a real on either side both go through double, so the whole number 9007199254740993
    // equals the real 9007199254740992.0.
    return a.get<double>() == b.get<double>();
  }
  // Objects are compared as lists of pairs, so key order counts: {"a":1,"b":2} differs from
  // {"b":2,"a":1}. Numbers nested inside come back through this operator and are compared by
  // value.
  return a.value_ == b.value_;
}

}  // namespace dakon
