/*
 * Carries out the sowing rules on a Grid and moves a Hand's counters round the circuit, keeping
 * nothing between calls. A move starts with pick_up; each seed then needs advance followed by
 * wrap, since advance alone can leave counters past the end of a row. Once the last seed is in the
 * grid, read_landing tells what follows, and take_nembak or take_mikul moves a capture into the
 * mover's store.
 */
#include "match/board.h"

namespace dakon {

Grid opening_grid(int holes) {
  Grid grid;
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= holes; ++k) grid.at(side, k) = holes;
  return grid;
}

// The last seed must already be in the grid, so a count of 1 means the hole was empty before it.
// `landing` must be a hole: the store's index N+1 would make the facing index 0, outside the Grid.
Landing read_landing(const Grid& grid, int holes, bool mikul, int mover, Cell landing) {
  const int p = landing.index, other = other_side(mover);
  if (grid.at(landing.side, p) > 1) return Landing::relay;
  if (landing.side == mover)
    return grid.at(other, facing_hole(holes, p)) > 0 ? Landing::nembak : Landing::turn_over;
  // The opponent's end holes have one neighbour only: no mikul there.
  if (mikul && p > 1 && p < holes && grid.at(other, p - 1) > 0 && grid.at(other, p + 1) > 0)
    return Landing::mikul;
  return Landing::turn_over;
}

int take_nembak(Grid& grid, int holes, int mover, Cell landing) {
  int& facing = grid.at(other_side(mover), facing_hole(holes, landing.index));
  int& own = grid.at(mover, landing.index);
  // The landing seed goes along: 1 here and 5 facing put 6 into the store.
  const int taken = own + facing;
  grid.at(mover, store_index(holes)) += taken;
  own = facing = 0;
  return taken;
}

int take_mikul(Grid& grid, int holes, int mover, Cell landing) {
  // The landing seed stays where it fell.
  int& left = grid.at(landing.side, landing.index - 1);
  int& right = grid.at(landing.side, landing.index + 1);
  const int taken = left + right;
  grid.at(mover, store_index(holes)) += taken;
  left = right = 0;
  return taken;
}

void pick_up(Hand& hand, int holes, int own, int k, int count) {
  hand.play_inhand = count;
  hand.play_line = own;
  hand.play_line_detect = own;
  hand.play_position = k;
  hand.play_pos_target = k + 1;
  hand.play_pos_detect = k;
  hand.play_opposite_pos = facing_hole(holes, k);
}

void advance(Hand& hand) {
  --hand.play_inhand;
  ++hand.play_pos_target;
  ++hand.play_position;
  ++hand.play_pos_detect;
  --hand.play_opposite_pos;
}

void wrap(Hand& hand, int holes, int own) {
  const int other = other_side(own);
  const int n = holes;
  // Settled first, as both sides are worked out from it, and the indices from the sides. With N =
  // 7, a seed after the store (position 8) gives 9: index 9 becomes 1 on the opponent's side, and
  // the facing hole becomes 7.
  if (hand.play_pos_detect > 2 * n + 1) hand.play_pos_detect = 1;
  const int pos = hand.play_pos_detect;
  hand.play_line = (pos >= n + 2 && pos <= 2 * n + 1) ? other : own;
  hand.play_line_detect = (pos >= n + 1 && pos <= 2 * n) ? other : own;
  // After the own store comes the opponent's hole 1; after the opponent's
  // last hole comes the own hole 1, so the opponent's store is skipped.
  if (hand.play_line == own && hand.play_pos_target > n + 1) hand.play_pos_target = 1;
  if (hand.play_line == other && hand.play_pos_target > n) hand.play_pos_target = 1;
  if ((hand.play_line_detect == other && hand.play_position > n + 1) ||
      (hand.play_line_detect == own && hand.play_position > n))
    hand.play_position = 1;
  if (hand.play_opposite_pos < 1) {
    if (hand.play_pos_detect == n + 1)
      hand.play_opposite_pos = 1;
    else if (hand.play_position == 1)
      hand.play_opposite_pos = n;
  }
}

bool on_circuit(const Hand& hand, int holes, int own) {
  const int at = hand.play_pos_detect;
  if (at < 1 || at > circuit_length(holes)) return false;
  const Cell now = circuit_cell(holes, own, at);
  // The modulo closes the circuit: with N = 7, position 15 is followed by 1.
  const Cell next = circuit_cell(holes, own, at % circuit_length(holes) + 1);
  const int facing = at == store_index(holes) ? 1 : facing_hole(holes, now.index);
  return Cell{hand.play_line, hand.play_position} == now &&
         Cell{hand.play_line_detect, hand.play_pos_target} == next && hand.play_opposite_pos == facing;
}

}  // namespace dakon
