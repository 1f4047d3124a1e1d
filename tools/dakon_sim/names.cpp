/*
 * Reads, writes, prints and checks the game's state by field name, by handing visitors to the
 * state's own visit functions. The record's fields are reached through globals().visit, a screen's
 * through screen().visit, which asks a FieldGroups object for the sink of a prefix. NamedField
 * acts on a single field for read_field and write_field, DumpSink copies fields into Json for
 * dump_state, and RangeCheck collects what field_range or cell_range refuses. Sinks are given
 * references into the live state, so an assignment takes effect during the visit.
 */
#include "dakon_sim/names.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/play_room.h"
#include "dakon_sim/ranges.h"

namespace dakon::sim {
namespace {

// Whole numbers are compared with this too, as doubles: wanted 3.000001 matches a field holding 3.
constexpr double kTolerance = 0.00001;

// The copy gives strtod the terminating null a view may lack. All of the text has to be used up,
// so "1.5x" is refused, and so are "inf" and "nan", which strtod would read.
std::optional<double> parse_real(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The number has to reach the end of the text, so "12a" and "3.0" are refused. from_chars skips no
// space and takes no leading plus, and it reports a number too large for long long as an error.
std::optional<long long> parse_whole(std::string_view text) {
  long long value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Visits fields and acts on the one whose name is the target: reads it, and
// writes it when a value is given that the field can hold.
class NamedField : public FieldSink {
 public:
  // group, target and assign are kept as views, so the caller's text has to outlive the sink.
  NamedField(std::string_view group, std::string_view target, std::optional<std::string_view> assign,
             int holes)
      : group_(group), target_(target), assign_(assign), holes_(holes) {}

  // Taken after any assignment, so it shows what the field holds by then. It stays empty when no
  // visited field matches, which read_field passes on.
  std::optional<Json> value;
  // Stays unknown_field until a name matches.
  SetResult result = SetResult::unknown_field;
  std::string range;  // what the field may hold, when a value was refused for being outside it

  void number(std::string_view name, int& v) override {
    if (name != target_) return;
    whole(v, field_range(group_, name, holes_));
  }
  void real(std::string_view name, double& v) override {
    if (name != target_) return;
    found();
    if (assign_) {
      const auto r = parse_real(*assign_);
      // No else is needed after within(): when it returns false it has already recorded
      // out_of_range, and v keeps its old value.
      if (!r)
        result = SetResult::bad_value;
      else if (within(*r, field_range(group_, name, holes_)))
        v = *r;
    }
    value = v;
  }
  void flag(std::string_view name, bool& v) override {
    if (name != target_) return;
    found();
    if (assign_) {
      if (*assign_ == "true")
        v = true;
      else if (*assign_ == "false")
        v = false;
      else
        result = SetResult::bad_value;
    }
    value = v;
  }
  void text(std::string_view name, std::string& v) override {
    if (name != target_) return;
    found();
    if (assign_) {
      // A text field takes only the texts its range lists, so one without a range refuses every
      // value.
      const auto r = field_range(group_, name, holes_);
      if (r && r->holds(*assign_))
        v = std::string(*assign_);
      else
        refuse(r);
    }
    value = v;
  }
  void state(std::string_view name, StateRef v) override {
    if (name != target_) return;
    found();
    // No range is looked up here; set() itself decides which names it takes.
    if (assign_ && !v.set(*assign_)) result = SetResult::bad_value;
    value = v.get();
  }
  // A grid's cells are named NAME:ROW:COLUMN, both counted from 1.
  void grid(std::string_view name, std::span<int> cells, int rows, int columns) override {
    // For a grid named hole, the target hole:2:3 goes on, while hole and holes:1 do not. The
    // length is tested before the character after the name is read.
    if (target_.substr(0, name.size()) != name || target_.size() <= name.size() ||
        target_[name.size()] != ':')
      return;
    const auto rest = target_.substr(name.size() + 1);
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos) return;
    const auto row = parse_whole(rest.substr(0, colon));
    const auto column = parse_whole(rest.substr(colon + 1));
    // Leaving without found() keeps the result at unknown_field, so a cell off the board counts as
    // a name that does not exist.
    if (!row || !column || *row < 1 || *row > rows || *column < 1 || *column > columns) return;
    // Cells lie row after row: with 10 columns, 2:3 is index (2 - 1) * 10 + (3 - 1) = 12. The
    // range depends on the column, not on the row.
    whole(cells[static_cast<std::size_t>((*row - 1) * columns + (*column - 1))],
          cell_range(static_cast<int>(*column), holes_));
  }

 private:
  // Has to come before the value is tried, because a refusal overwrites the ok.
  void found() { result = SetResult::ok; }
  void whole(int& v, const std::optional<Range>& r) {
    found();
    if (assign_) {
      const auto n = parse_whole(*assign_);
      // Tested before the cast to int, so 3000000000 is a bad value and is not cut down to some
      // other number.
      if (!n || *n < INT32_MIN || *n > INT32_MAX)
        result = SetResult::bad_value;
      else if (within(static_cast<double>(*n), r))
        v = static_cast<int>(*n);
    }
    value = v;
  }
  // Records the refusal itself, so a caller only has to skip the write. A number field without a
  // range refuses every value.
  bool within(double v, const std::optional<Range>& r) {
    if (r && r->holds(v)) return true;
    refuse(r);
    return false;
  }
  void refuse(const std::optional<Range>& r) {
    result = SetResult::out_of_range;
    range = r ? r->describe() : "nothing: no range is known for it";
  }
  std::string_view group_;
  std::string_view target_;
  std::optional<std::string_view> assign_;
  int holes_;
};

class DumpSink : public FieldSink {
 public:
  explicit DumpSink(Json& out) : out_(out) {}
  void number(std::string_view name, int& v) override { out_[std::string(name)] = v; }
  void real(std::string_view name, double& v) override { out_[std::string(name)] = v; }
  void flag(std::string_view name, bool& v) override { out_[std::string(name)] = v; }
  void text(std::string_view name, std::string& v) override { out_[std::string(name)] = v; }
  void state(std::string_view name, StateRef v) override { out_[std::string(name)] = v.get(); }
  void grid(std::string_view name, std::span<int> cells, int rows, int columns) override {
    Json g = Json::array();
    for (int r = 0; r < rows; ++r) {
      Json row = Json::array();
      for (int c = 0; c < columns; ++c) row.push_back(cells[static_cast<std::size_t>(r * columns + c)]);
      g.push_back(std::move(row));
    }
    out_[std::string(name)] = std::move(g);
  }

 private:
  Json& out_;
};

// The screen's groups, each asked once by prefix.
class OneGroup : public FieldGroups {
 public:
  OneGroup(std::string_view prefix, FieldSink& sink) : prefix_(prefix), sink_(sink) {}
  // A name can occur in several groups, as center does in display and menu; answering one prefix
  // only keeps the others untouched.
  FieldSink* group(std::string_view prefix) override { return prefix == prefix_ ? &sink_ : nullptr; }

 private:
  std::string_view prefix_;
  FieldSink& sink_;
};

// Gives each group an object of its own inside out. The sinks live on the heap, so pointers
// already handed out stay good while the vector grows.
class EveryGroup : public FieldGroups {
 public:
  explicit EveryGroup(Json& out) : out_(out) {}
  FieldSink* group(std::string_view prefix) override {
    Json& fields = out_[std::string(prefix)];
    // Only a null entry is replaced, so a prefix asked for twice keeps the fields it has.
    if (fields.is_null()) fields = Json::object();
    sinks_.emplace_back(std::make_unique<DumpSink>(fields));
    return sinks_.back().get();
  }

 private:
  Json& out_;
  std::vector<std::unique_ptr<DumpSink>> sinks_;
};

// The board size of the live match, which bounds its fields.
int live_holes(App& app) {
  // On a screen that is no PlayRoom the cast gives null, and ranges are worked out for 7 holes.
  const auto* room = dynamic_cast<const PlayRoom*>(&app.screen());
  return room ? room->play().holes() : 7;
}

// Splits the name at its first dot: play.hole:1:3 becomes group play and target hole:1:3, and a
// name without a dot belongs to the record. A prefix the live screen does not ask for leaves the
// result at unknown_field.
NamedField visit_named(App& app, std::string_view name, std::optional<std::string_view> assign) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) {
    NamedField sink("", name, assign, live_holes(app));
    app.globals().visit(sink);
    // dump_state and fields_out_of_range do not make this second visit.
    app.globals().visit_choices(sink);
    return sink;
  }
  NamedField sink(name.substr(0, dot), name.substr(dot + 1), assign, live_holes(app));
  OneGroup group(name.substr(0, dot), sink);
  app.screen().visit(group);
  return sink;
}

// Checks every field of a group against its range.
class RangeCheck : public FieldSink {
 public:
  // prefix is empty for the record and ends in a dot for a group, so it can stand straight before
  // a name in a message.
  RangeCheck(std::string prefix, int holes, std::vector<std::string>& found)
      : prefix_(std::move(prefix)), holes_(holes), found_(found) {}
  void number(std::string_view name, int& v) override { check(name, v, field_range(group(), name, holes_)); }
  void real(std::string_view name, double& v) override { check(name, v, field_range(group(), name, holes_)); }
  void flag(std::string_view, bool&) override {}
  void text(std::string_view name, std::string& v) override {
    const auto r = field_range(group(), name, holes_);
    if (!r || !r->holds(v)) found_.push_back(prefix_ + std::string(name) + "=\"" + v + "\"");
  }
  void state(std::string_view, StateRef) override {}
  void grid(std::string_view name, std::span<int> cells, int rows, int columns) override {
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) {
        const int v = cells[static_cast<std::size_t>((r - 1) * columns + c - 1)];
        // The cell's name is put together only when its value fails; check() then tests the same
        // range again and adds the message.
        const Range range = cell_range(c, holes_);
        if (!range.holds(v))
          check(std::string(name) + ":" + std::to_string(r) + ":" + std::to_string(c), v, range);
      }
    }
  }

 private:
  std::string_view group() const {
    // "play." gives "play". The empty prefix is handled first, since size() - 1 would wrap round
    // on it.
    return prefix_.empty() ? std::string_view() : std::string_view(prefix_).substr(0, prefix_.size() - 1);
  }
  void check(std::string_view name, double v, const std::optional<Range>& r) {
    if (r && r->holds(v)) return;
    std::ostringstream text;
    text << prefix_ << name << "=" << v << (r ? " (holds " + r->describe() + ")" : " (no range)");
    found_.push_back(text.str());
  }
  std::string prefix_;
  int holes_;
  std::vector<std::string>& found_;
};

// Makes a RangeCheck for each group asked for, all of them adding to the same list.
class CheckEveryGroup : public FieldGroups {
 public:
  CheckEveryGroup(int holes, std::vector<std::string>& found) : holes_(holes), found_(found) {}
  FieldSink* group(std::string_view prefix) override {
    sinks_.emplace_back(std::make_unique<RangeCheck>(std::string(prefix) + ".", holes_, found_));
    return sinks_.back().get();
  }

 private:
  int holes_;
  std::vector<std::string>& found_;
  std::vector<std::unique_ptr<RangeCheck>> sinks_;
};

}  // namespace

std::vector<std::string> fields_out_of_range(App& app) {
  std::vector<std::string> found;
  const int holes = live_holes(app);
  RangeCheck globals("", holes, found);
  app.globals().visit(globals);
  CheckEveryGroup groups(holes, found);
  app.screen().visit(groups);
  return found;
}

Json dump_state(App& app) {
  // print_dump cuts off this object's closing brace and goes on with a comma, so it has to stay an
  // object with at least one field.
  Json out = Json::object();
  out["frame"] = app.frame_number();
  out["screen"] = to_name(app.screen().id());
  // What the keys' ring is on, once a key has shown it (never in a run without keys).
  if (app.focus().shown() && !app.focus().focused().empty()) out["focus"] = app.focus().focused();
  Json globals = Json::object();
  DumpSink sink(globals);
  app.globals().visit(sink);
  out["globals"] = std::move(globals);
  EveryGroup groups(out);
  app.screen().visit(groups);
  return out;
}

// These three names are answered before any visit. With no focus shown, focus reads as an empty
// string, where the dump leaves it out.
std::optional<Json> read_field(App& app, std::string_view name) {
  if (name == "screen") return Json(to_name(app.screen().id()));
  if (name == "focus") return Json(app.focus().shown() ? app.focus().focused() : std::string());
  if (name == "frame") return Json(app.frame_number());
  auto sink = visit_named(app, name, std::nullopt);
  return sink.value;
}

SetOutcome write_field(App& app, std::string_view name, std::string_view value) {
  if (name == "screen" || name == "frame") return {SetResult::read_only, {}};
  NamedField sink = visit_named(app, name, value);
  return {sink.result, sink.range};
}

// The field's type decides how the text is read: "1" matches the number 1 but not a true flag,
// which needs "true". Arrays, objects and null match nothing.
bool value_matches(const Json& actual, std::string_view wanted) {
  if (actual.is_number()) {
    const auto w = parse_real(wanted);
    return w && std::fabs(actual.get<double>() - *w) <= kTolerance;
  }
  if (actual.is_boolean()) return wanted == (actual.get<bool>() ? "true" : "false");
  if (actual.is_string()) return actual.get<std::string>() == wanted;
  return false;
}

}  // namespace dakon::sim
