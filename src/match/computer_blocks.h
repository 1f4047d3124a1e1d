// The computer's blocks of the match frame, built in computer/ and run by
// the match at their places in its order: the board reading (blocks 6 and
// 7), the computer's turn (block 8) and its pacing with the speed button
// (block 10).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"

namespace dakon {

class PlaySystem;

class ComputerBlocks {
 public:
  virtual ~ComputerBlocks() = default;
  virtual void read_board(PlaySystem& play) = 0;
  virtual void turn(PlaySystem& play) = 0;
  virtual void pacing(PlaySystem& play) = 0;
  // The speed button, shown against the computer.
  virtual std::optional<Point> element(const PlaySystem& play, std::string_view name) const = 0;
  virtual std::vector<std::string> element_names(const PlaySystem& play) const = 0;
  virtual void draw(const PlaySystem& play, DrawList& out) const = 0;
};

}  // namespace dakon
