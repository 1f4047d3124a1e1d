// Fields by name, for dump, set, expect and until: the record's fields by
// their own names, a controller's as PREFIX.NAME, plus `screen` and `frame`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "platform/headless/headless_platform.h"

namespace dakon::sim {

// The whole state as dump prints it (without the events).
Json dump_state(App& app);

// The value of a field, or nothing when no field has that name.
std::optional<Json> read_field(App& app, std::string_view name);

enum class SetResult { ok, unknown_field, bad_value, out_of_range, read_only };
struct SetOutcome {
  SetResult result;
  std::string range;  // for out_of_range: what the field may hold
};
// Writes a field; the field is left as it was unless the outcome is ok.
SetOutcome write_field(App& app, std::string_view name, std::string_view value);

// Every field of the record and the live screen that holds a value outside
// its range (or has no range), as NAME=VALUE with the range; none in a sound game.
std::vector<std::string> fields_out_of_range(App& app);

// Whether a field's value equals the text (reals within 0.00001).
bool value_matches(const Json& actual, std::string_view wanted);

}  // namespace dakon::sim
