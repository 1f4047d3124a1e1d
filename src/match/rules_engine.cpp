#include "match/rules_engine.h"

#include <algorithm>

namespace dakon {

MoveOutcome play_move(Grid& grid, const MoveRules& rules, int mover, int hole) {
  const int hand = grid.at(mover, hole);
  grid.at(mover, hole) = 0;
  return finish_move(grid, rules, mover, hole, hand);
}

MoveOutcome finish_move(Grid& grid, const MoveRules& rules, int mover, int position, int hand) {
  const int n = rules.holes;
  const int length = circuit_length(n);
  MoveOutcome outcome;
  for (;;) {
    if (rules.out.any()) {
      // Holes out of play break the circuit's runs: one seed per cell,
      // passing them by. Each pass over the own store leaves a seed there,
      // so a move always ends: the seeds are finite.
      while (hand > 0) {
        position = next_position(n, mover, position, rules.out);
        const Cell cell = circuit_cell(n, mover, position);
        ++grid.at(cell.side, cell.index);
        --hand;
      }
    } else if (hand > 0) {
      // Sow the hand one seed per cell: a seed in every cell of the circuit
      // for each whole round, then one in each of the cells that follow.
      // Each pass over the own store leaves a seed there, so a move always
      // ends: the seeds are finite.
      // The circuit is two runs of the grid: the own holes and store, then
      // the opponent's holes.
      int* own = grid.cells.data() + (mover - 1) * kGridIndices;
      int* opponent = grid.cells.data() + (other_side(mover) - 1) * kGridIndices;
      int rest = hand;
      if (hand >= length) {
        const int rounds = hand / length;
        rest = hand - rounds * length;
        for (int k = 0; k <= n; ++k) own[k] += rounds;
        for (int k = 0; k < n; ++k) opponent[k] += rounds;
      }
      // After whole rounds alone the last seed is back where the sowing began.
      while (rest > 0) {
        const int next = position == length ? 1 : position + 1;
        const bool on_own = next <= n + 1;
        int* run = on_own ? own + next - 1 : opponent + next - n - 2;
        const int span = std::min(rest, (on_own ? n + 1 : length) - next + 1);
        for (int i = 0; i < span; ++i) ++run[i];
        position = next + span - 1;
        rest -= span;
      }
      hand = 0;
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
