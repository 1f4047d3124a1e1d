#include "match/rules_engine.h"

namespace dakon {

MoveOutcome play_move(Grid& grid, const MoveRules& rules, int mover, int hole) {
  const int n = rules.holes;
  MoveOutcome outcome;
  int position = hole;  // circuit position of the current cell
  int hand = grid.at(mover, hole);
  grid.at(mover, hole) = 0;
  for (;;) {
    // Sow the hand one seed per cell. Each pass over the own store leaves a
    // seed there, so a move always ends: the seeds are finite.
    while (hand > 0) {
      position = next_position(n, mover, position, rules.out);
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
    switch (read_landing(grid, n, rules.mikul, mover, landing)) {
      case Landing::relay:
        hand = grid.at(landing.side, landing.index);
        grid.at(landing.side, landing.index) = 0;
        ++outcome.relays;
        continue;
      case Landing::nembak:
        outcome.captured = take_nembak(grid, n, mover, landing);
        outcome.end = MoveEnd::nembak;
        return outcome;
      case Landing::mikul:
        outcome.captured = take_mikul(grid, n, mover, landing);
        outcome.end = MoveEnd::mikul;
        return outcome;
      case Landing::turn_over:
        outcome.end = MoveEnd::turn_over;
        return outcome;
    }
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
