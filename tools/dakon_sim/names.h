// Fields by name, for dump, set, expect and until: the record's fields by
// their own names, a controller's as PREFIX.NAME, plus `screen` and `frame`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "platform/headless/headless_platform.h"

namespace dakon::sim {

// The whole state as dump prints it (without the events).
Json dump_state(App& app);

// The value of a field, or nothing when no field has that name.
std::optional<Json> read_field(App& app, std::string_view name);

enum class SetResult { ok, unknown_field, bad_value, read_only };
SetResult write_field(App& app, std::string_view name, std::string_view value);

// Whether a field's value equals the text (reals within 0.00001).
bool value_matches(const Json& actual, std::string_view wanted);

}  // namespace dakon::sim
