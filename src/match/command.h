// What a player asks of the match: take up an own hole, drop the next seed
// into a cell, or change the computer's pace. The steps of the frame take
// these and nothing else of the input. A tap on the board makes them, as
// the computer and dakon-sim's bots do; a keyboard or a sowing that plays
// itself would make the same. A command names its player, so that a frame
// may carry commands of both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "match/board.h"

namespace dakon {

enum class Act : std::uint8_t {
  take_up,  // the player's own hole `cell`, which must hold seeds, into the hand
  sow,      // the next seed of the hand into `cell`, which must be the next cell
  speed,    // the computer's next speed mode (the speed button)
};

struct Command {
  Act act = Act::take_up;
  int player = 1;
  Cell cell;

  static constexpr Command take_up(int player, int hole) { return {Act::take_up, player, {player, hole}}; }
  static constexpr Command sow(int player, Cell cell) { return {Act::sow, player, cell}; }
  static constexpr Command speed(int player) { return {Act::speed, player, {}}; }
  bool operator==(const Command&) const = default;
};

// The commands of one frame, in the order they were made. A frame carries
// few: a tap makes at most one for the board and one for the speed button
// it may also be on, and each player one more from elsewhere; commands past
// kMost in one frame are not taken.
class Commands {
 public:
  static constexpr std::size_t kMost = 4;

  void add(const Command& command) {
    if (count_ < kMost) items_[count_++] = command;
  }
  void clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }
  std::span<const Command> all() const { return {items_.data(), count_}; }
  // Whether any command of that act was made.
  bool any(Act act) const {
    for (const Command& c : all())
      if (c.act == act) return true;
    return false;
  }

 private:
  std::array<Command, kMost> items_{};
  std::size_t count_ = 0;
};

}  // namespace dakon
