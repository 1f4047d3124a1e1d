// The board grid and the sowing circuit, as small pure functions over plain
// data. Sides are 1 (player 1) and 2 (player 2); indices 1..N are holes, N+1
// the side's store, and indices above that up to 10 stay empty. The match
// controller (tap by tap) and the rules engine (whole moves) both use these.
#pragma once

#include <array>
#include <cassert>
#include <span>

namespace dakon {

inline constexpr int kGridIndices = 10;

constexpr int other_side(int side) { return 3 - side; }
constexpr int store_index(int holes) { return holes + 1; }
constexpr int facing_hole(int holes, int index) { return holes + 1 - index; }
constexpr int circuit_length(int holes) { return 2 * holes + 1; }
constexpr bool valid_board_size(int holes) { return holes == 5 || holes == 6 || holes == 7 || holes == 9; }

struct Grid {
  std::array<int, 2 * kGridIndices> cells{};

  int& at(int side, int index) {
    assert(side >= 1 && side <= 2 && index >= 1 && index <= kGridIndices);
    return cells[static_cast<std::size_t>((side - 1) * kGridIndices + index - 1)];
  }
  int at(int side, int index) const {
    assert(side >= 1 && side <= 2 && index >= 1 && index <= kGridIndices);
    return cells[static_cast<std::size_t>((side - 1) * kGridIndices + index - 1)];
  }
  int store(int side, int holes) const { return at(side, store_index(holes)); }
  bool row_empty(int side, int holes) const {
    for (int k = 1; k <= holes; ++k)
      if (at(side, k) > 0) return false;
    return true;
  }
  int row_total(int side, int holes) const {
    int total = 0;
    for (int k = 1; k <= holes; ++k) total += at(side, k);
    return total;
  }
  int total() const {
    int sum = 0;
    for (int c : cells) sum += c;
    return sum;
  }
  bool operator==(const Grid&) const = default;
};

// The opening board: N seeds in every hole, empty stores.
Grid opening_grid(int holes);

// A cell of the board.
struct Cell {
  int side = 1;
  int index = 1;
  bool operator==(const Cell&) const = default;
};

// The cell at circuit position `position` (1..2N+1) of a mover: the own
// holes, the own store, then the opponent's holes; the opponent's store is
// never on it.
constexpr Cell circuit_cell(int holes, int mover, int position) {
  if (position <= holes + 1) return {mover, position};
  return {other_side(mover), position - holes - 1};
}

// What a last seed that fell into a hole (not the own store) leads to. The
// same reading serves a person's move, the computer's and the rules engine.
enum class Landing {
  relay,      // the hole held seeds: take them all up and sow on
  nembak,     // an empty own hole facing seeds: both go into the own store
  mikul,      // an empty middle hole of the opponent, both neighbours holding seeds
  turn_over,  // nothing to take: the turn ends
};
Landing read_landing(const Grid& grid, int holes, bool mikul, int mover, Cell landing);
// Carry out a nembak or a mikul at `landing`; returns the seeds that went into the store.
int take_nembak(Grid& grid, int holes, int mover, Cell landing);
int take_mikul(Grid& grid, int holes, int mover, Cell landing);

// The moving hand's counters, named as the match controller names them.
struct Hand {
  int play_inhand = 0;
  int play_pos_detect = 1;    // circuit position of the current cell
  int play_line = 1;          // side of the current cell
  int play_position = 1;      // index of the current cell within its side
  int play_line_detect = 1;   // side of the next cell
  int play_pos_target = 1;    // index of the next cell within its side
  int play_opposite_pos = 1;  // index of the hole facing the current cell
  bool operator==(const Hand&) const = default;
};

// Takes up all `count` seeds of own hole k (the hole itself is emptied by the caller).
void pick_up(Hand& hand, int holes, int own, int k, int count);
// After a seed has gone into the next cell.
void advance(Hand& hand);
// Brings the counters back into range; idempotent, so it may run every frame.
void wrap(Hand& hand, int holes, int own);
// Whether the counters stand as a pick-up, each seed and the wrap leave
// them while a move is under way: the current cell and the next at two
// neighbouring circuit positions, the facing hole that of the current cell.
bool on_circuit(const Hand& hand, int holes, int own);

}  // namespace dakon
