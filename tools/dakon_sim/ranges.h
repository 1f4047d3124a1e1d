// What each field a script can set may hold: the values the game itself gives
// it, so a `set` can put the game in any state it can reach and in none it
// cannot (a seed count no board holds, an index beyond the row).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dakon::sim {

struct Range {
  double low = 0, high = 0;
  std::span<const int> only;                // when given, the only values
  std::span<const std::string_view> texts;  // a text field's values
  double step = 0;                          // when given, the values are its whole multiples

  bool holds(double value) const;
  bool holds(std::string_view text) const;
  // As an error message says it: "1 to 8", "0, 2 or 3".
  std::string describe() const;
};

// The range of a field of the record (group "") or of a screen's group
// (`play`, `menu`, ...) on a board of `holes` holes; nothing for a field
// with no range written down (a fault: every number and text has one).
std::optional<Range> field_range(std::string_view group, std::string_view name, int holes);
// A cell of the board grid: a hole or a store holds at most all the seeds
// of the board, the indices beyond the store none.
Range cell_range(int index, int holes);

}  // namespace dakon::sim
