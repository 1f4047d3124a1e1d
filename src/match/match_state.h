// The match as a plain value: everything the rules, the round and the
// computer read and write from one frame to the next (the board and the
// hand, whose turn it is and where it stands, the countdowns and the two
// ticks, the round's end, the computer's reading and pacing). It holds no
// reference and no pointer, so it can be copied, compared in one go, put
// back and written to text; the match screen binds it to the platform and
// to the tap targets (play_system.h).
#pragma once

#include "engine/fields.h"
#include "engine/timing.h"
#include "match/board.h"
#include "match/computer_fields.h"
#include "match/match_states.h"

namespace dakon {

struct MatchState {
  int n = 7;  // holes a side: 5, 6, 7 or 9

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

  bool operator==(const MatchState&) const = default;

  // The fields by the names the game gives them, in three runs so that the
  // match screen can list its own beside them where they have always stood:
  // the board, then the hand and the turn, then the countdowns, the round
  // and the computer.
  void visit_board(FieldSink& sink);
  void visit_turn(FieldSink& sink);
  void visit_round(FieldSink& sink);
};

// A match as it starts: the opening board of `holes` holes (a size the rules
// do not play is played on 7), and `first` (1 or 2) to move, or the
// who-goes-first step when it is 0.
MatchState opening_state(int holes, int first);

}  // namespace dakon
