// play_system: the whole state of a match (board, hand counters, phases,
// timers, the computer's reading and pacing) and its set-up when the match
// screen starts. The rules that act on it are steps of their own modules
// (the turns and the round here, the computer's in computer/), which the
// match screen runs in its fixed order.
#pragma once

#include <array>

#include "core/context.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "engine/timing.h"
#include "match/board.h"
#include "match/computer_fields.h"
#include "match/match_states.h"

namespace dakon {

struct PlaySystem {
  // The set-up of a match from the record; the holes and stores are
  // declared in the screen's registry.
  PlaySystem(Context context, ElementRegistry& elements);

  int holes() const { return n; }
  // The tap target of a cell (index N+1 is the side's store).
  Element& cell(int side, int index) { return *cells[side - 1][index - 1]; }
  const Element& cell(int side, int index) const { return *cells[side - 1][index - 1]; }
  const InputFrame& input() const { return ctx.platform.input.input(); }
  bool against_computer() const { return ctx.globals.play_rival == Rival::AI; }
  void visit(FieldSink& sink);

  Context ctx;
  int n = 7;

  // Board and hand.
  Grid play_hole;
  Hand hand;

  // Turn and phase.
  int player = 0;
  PlayerStatus player_status = PlayerStatus::pingsut;
  int play_step = 1;
  PlayControl play_control = PlayControl::manual;
  int player_switch = 0;
  LineStatus player1_line_status = LineStatus::fill;
  LineStatus player2_line_status = LineStatus::fill;
  int play_pause = 0;

  // Timers: the pending-action countdown and the hand-over countdown.
  double step2_time = 1.5;
  bool step2_count = false;
  double switch_time = 2;
  int switch_time_trigger = 0;
  Tick tick30{30, 30};
  Tick tick3{3, 6};  // first fires a tenth of a second (at 60 frames a second) after the start

  // Round end.
  int end_move = 0;
  int play_add_shell = 1;
  int p1_score = 0;
  int p2_score = 0;

  // The computer's reading, choice and pacing.
  ComputerFields ai;

  // The hole of the latest pick-up, and how many there have been: the hand
  // ring goes there at once.
  Cell picked;
  long pickups = 0;

  // Tap targets: the holes and stores of both sides, [side-1][index-1].
  std::array<std::array<Element*, kGridIndices>, 2> cells{};
};

// The tap target's name of a cell: hole:S:K, or store:S for index N+1.
std::string cell_name(int holes, int side, int index);

}  // namespace dakon
