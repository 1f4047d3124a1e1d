// play_system: the match controller. It owns the whole state of a match
// (board, hand counters, phases, timers) and runs the match's numbered
// blocks in their fixed order on every frame: the human turns tap by tap,
// the landing rules, the hand-over, the end of the round and its sweep.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/context.h"
#include "engine/controller.h"
#include "engine/element.h"
#include "engine/timing.h"
#include "match/board.h"
#include "match/computer_blocks.h"
#include "match/computer_fields.h"
#include "match/match_states.h"

namespace dakon {

// The countdown value at or below which a relay takes up its seeds.
inline constexpr double kHandSpeed = 1.5;

class PlaySystem : public Controller {
 public:
  // `pingsut_fade` is the dimming overlay's value, which the sweep waits on;
  // `computer` runs the computer's blocks.
  PlaySystem(Context context, double& pingsut_fade, ComputerBlocks& computer);

  void update() override;
  void draw(DrawList& out) const override;
  std::string_view prefix() const override { return "play"; }
  void visit(FieldSink& sink) override;
  std::optional<Point> element(std::string_view name) const override;
  std::vector<std::string> element_names() const override;

  int holes() const { return n_; }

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

  // Tap targets: the holes and stores of both sides, indexed [side-1][index-1].
  std::array<std::array<Element, kGridIndices>, 2> cells{};

  // The mover's turn has ended: asserted on every frame until the hand-over.
  void end_turn();
  // The mover takes up all the seeds of own hole k into the hand.
  void take_up(int k);
  // One seed from the hand into the next cell, with its sound; the side of that cell.
  int sow_seed();
  void sound(std::string_view name);

 private:
  bool human_moves() const;
  int own() const { return player; }
  LineStatus line_status(int side) const { return side == 1 ? player1_line_status : player2_line_status; }
  bool pressed_on(const Element& e, bool secondary_too) const;
  const Element& cell(int side, int index) const { return cells[side - 1][index - 1]; }

  void ticks();              // the 30-frame and the 3-frame tick
  void choose_hole();        // 1: step 1, a tap takes up an own hole
  void wrap_counters();      // 2: the hand counters back in range
  void reset_control();      // 3: nothing automatic is pending unless re-asserted
  void sow_by_taps();        // 4: step 2, one seed per tap on the next cell
  void resolve_landing();    // 5: step 3, relay, nembak, mikul or the end of the turn
  void feed_countdowns();    // 9: the countdowns run while something waits on them
  void scores();             // 15: the scores are the stores
  void line_statuses();      // 16: which rows still hold seeds
  void hand_over();          // 18: the turn passes, or the mover goes on
  void winner_and_shells();  // 21: the outcome, the shells and the save, in `status`
  void dim_overlay();        // 23: the dimming overlay follows the phase
  void round_end();          // 24: the result sequence once the board is empty
  void sweep();              // 26: the last row's seeds go to its owner

  Context ctx_;
  double& pingsut_fade_;
  ComputerBlocks& computer_;
  int n_ = 7;
};

// The shells a finished match earns.
int shells_for(int holes, bool against_computer, int p1_score, int p2_score);
// The pick-up and put-down sounds by the seeds counted.
std::string_view pick_up_sound(int seeds);
std::string_view put_down_sound(int seeds);

}  // namespace dakon
