// The computer's reading of the board: every hole graded by its count, and
// on the 7-hole board the chances a hole offers (its sowing ends in the
// store, ends in the store after passing it, or captures) and the scan for
// the fullest hole. Pure functions of the board seen from the mover's side,
// so the same reading serves either side.
#pragma once

#include "core/states.h"
#include "match/board.h"
#include "match/computer_fields.h"

namespace dakon {

// The half of N, rounded to the nearest whole number, halves to even.
int half_holes(int holes);
HoleStatus hole_status(int count, int holes);

// The statuses of indices 1..9 of one side.
std::array<HoleStatus, 10> row_statuses(const Grid& grid, int side, int holes);

struct Opportunities {
  std::array<bool, 8> score1{};
  std::array<bool, 8> score2{};
  std::array<NembakFlag, 7> nembak{};
};

// 7-hole board: the chances of each of `side`'s holes. The capture flags
// grade by the statuses given (the previous frame's, as the match reads them).
Opportunities read_opportunities(const Grid& grid, int side, const std::array<HoleStatus, 10>& own_status,
                                 const std::array<HoleStatus, 10>& opponent_status);

// One step of the fullest-hole scan over `side`'s row.
void scan_step(ComputerFields& fields, const Grid& grid, int side, int holes);

// One frame of the whole reading, in its order: summaries from the previous
// frame's flags, one step of the scan, the flags afresh, the statuses
// afresh. `choosing` is whether the mover waits at its choosing step.
void read_board(ComputerFields& fields, const Grid& grid, int side, int holes, int inhand, bool choosing,
                Difficulty difficulty);

}  // namespace dakon
