// Seeds seen on their way: from the hand into the cell that takes them, out
// of a hole into the hand, out of captured holes into the store, and the
// light on the holes a capture is about to take. Drawing only: the rules
// change their counts on their own frames, and these pictures are read from
// how the board changed between two frames, kept here and nowhere else.
#pragma once

#include <array>
#include <vector>

#include "engine/draw_list.h"
#include "match/board.h"

namespace dakon {

struct PlaySystem;
struct BoardView;

// One seed in the air (or waiting its turn to set off), standing for one or
// more seeds of the cell it comes from.
struct Flight {
  // Where it sets off and lands; a seed going into the hand flies to the
  // hand ring wherever the ring is by then.
  Point from, to;
  Cell source{0, 0};  // side 0: out of the hand
  Cell target{0, 0};  // side 0: into the hand
  int seeds = 1;
  int wait = 0;  // frames before it sets off
  int length = 10;
  int age = 0;
  double lift = 24;      // how high its path rises above the board
  int look = 0;          // which turn of the seed's picture
  bool dropped = false;  // let fall from the hand: it starts high and comes down
  int color = 0;         // of the player whose store it goes to (a capture)
  bool lit = false;      // a capture's: drawn over the dimmed board

  bool set_off() const { return age >= wait; }
  bool landed() const { return age >= wait + length; }
};

struct SeedFlights {
  std::vector<Flight> flights;
  // The board, the hand and the ring as the last frame left them.
  Grid seen;
  int seen_inhand = 0;
  Point seen_hand;
  bool watching = false;
  bool capturing = false;  // a capture was being shown
  // How strongly each cell is lit over the dimmed board, [side-1][index-1],
  // and in whose colour.
  std::array<std::array<double, kGridIndices>, 2> light{};
  std::array<std::array<int, kGridIndices>, 2> light_color{};

  // Seeds a cell's heap is drawn with beyond its count: those still to set
  // off from it, less those still on their way to it.
  int held_back(int side, int index) const;
};

namespace match_screen {

// The frames of the seed pictures for a count: a heap for every count below
// 40 and the fullest heap above; a store's bands of five from 40.
int hole_frame(int count);
int store_frame(int count);

// Cells a pending capture is about to take (none when no capture is shown).
std::vector<Cell> captured_cells(const PlaySystem& play);

// Step of the frame, after the rings: new flights from the board's change,
// the old ones a frame further, the lights of a capture.
void seed_flights(BoardView& view, const PlaySystem& play);

// Over the dimming overlay: the lit holes and stores of a capture and every
// seed in the air.
void draw_in_flight(const BoardView& view, const PlaySystem& play, DrawList& out);

}  // namespace match_screen
}  // namespace dakon
