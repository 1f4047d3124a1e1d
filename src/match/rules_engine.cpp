#include "match/rules_engine.h"

namespace dakon {

MoveOutcome play_move(Grid& grid, const MoveRules& rules, int mover, int hole) {
  const int n = rules.holes;
  const int length = circuit_length(n);
  const int other = other_side(mover);
  MoveOutcome outcome;
  int position = hole;  // circuit position of the current cell
  int hand = grid.at(mover, hole);
  grid.at(mover, hole) = 0;
  for (;;) {
    // Sow the hand one seed per cell. Each pass over the own store leaves a
    // seed there, so a move always ends: the seeds are finite.
    while (hand > 0) {
      position = position % length + 1;
      const Cell cell = circuit_cell(n, mover, position);
      ++grid.at(cell.side, cell.index);
      --hand;
    }
    const Cell landing = circuit_cell(n, mover, position);
    outcome.landing = landing;
    if (position == n + 1) {
      outcome.end = MoveEnd::store;
      return outcome;
    }
    const int count = grid.at(landing.side, landing.index);
    if (count > 1) {
      hand = count;
      grid.at(landing.side, landing.index) = 0;
      ++outcome.relays;
      continue;
    }
    if (landing.side == mover) {
      const int facing = facing_hole(n, landing.index);
      const int taken = grid.at(other, facing);
      if (taken > 0) {
        outcome.captured = taken + 1;
        grid.at(mover, store_index(n)) += outcome.captured;
        grid.at(mover, landing.index) = 0;
        grid.at(other, facing) = 0;
        outcome.end = MoveEnd::nembak;
        return outcome;
      }
      outcome.end = MoveEnd::turn_over;
      return outcome;
    }
    const int p = landing.index;
    if (rules.mikul && p > 1 && p < n && grid.at(other, p - 1) > 0 && grid.at(other, p + 1) > 0) {
      outcome.captured = grid.at(other, p - 1) + grid.at(other, p + 1);
      grid.at(mover, store_index(n)) += outcome.captured;
      grid.at(other, p - 1) = 0;
      grid.at(other, p + 1) = 0;
      outcome.end = MoveEnd::mikul;
      return outcome;
    }
    outcome.end = MoveEnd::turn_over;
    return outcome;
  }
}

int next_mover(const Grid& grid, int holes, int mover, const MoveOutcome& outcome) {
  if (outcome.end == MoveEnd::store && !grid.row_empty(mover, holes)) return mover;
  if (grid.row_empty(other_side(mover), holes)) return mover;
  return other_side(mover);
}

FinalStores final_stores(const Grid& grid, int holes) {
  return {grid.store(1, holes) + grid.row_total(1, holes), grid.store(2, holes) + grid.row_total(2, holes)};
}

}  // namespace dakon
