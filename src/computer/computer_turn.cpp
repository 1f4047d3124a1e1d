/*
 * Plays player 2's side against a person as a small state machine kept in play.ai and moved on
 * frame by frame. play_ai_step holds the progress: 1 waits for a choice, 2 holds the named hole, 3
 * sows and resolves the landing; a relay stays in 3, another turn goes back to 1.
 * play_ai_step_time paces the choice, the pick-up and the seeds, and pacing keeps it in range,
 * while landings wait on step2_time. The changes to the board go through match and the capture
 * functions, so the code here settles which hole is played and when.
 */
#include "computer/computer_turn.h"

#include <array>
#include <cmath>

#include "computer/board_reading.h"
#include "computer/move_choice.h"
#include "match/turn.h"

namespace dakon {

double computer::speed_of_mode(int mode) {
  switch (mode) {
    case 1:
      return 1;
    case 2:
      return 2;
    // Mode 0 lands here, the mode the speed button wraps round to.
    default:
      return 0.5;
  }
}

namespace computer {
namespace {

constexpr int kComputer = 2;

constexpr std::array<ImageInfo, 1> kImages{{
    {"but_speed", 96, 96, 48, 48, 3},
}};

bool moves(const PlaySystem& play) { return play.player == kComputer && play.against_computer(); }

void choose(PlaySystem& play, Thinking& thinking) {
  ComputerFields& f = play.ai;
  // The choice needs a countdown of 1 or less, the pick-up one of 0: from 4 at speed 1 the hole is
  // named after three falls at the earliest and emptied after the fourth.
  if (f.play_ai_step != 1 || f.play_ai_step_time > 1 || play.player2_line_status != LineStatus::fill) return;
  // While one row is empty no new move begins: the sweep takes what is left.
  if (play.player1_line_status != LineStatus::fill || play.end_move == 1) return;
  play.tick30.rearm(30);
  play.hand.play_line = play.hand.play_line_detect = kComputer;
  const MoveRules rules{play.n, play.ctx.globals.play_mikul_mode == Switch::on, play.format.out};
  const Difficulty level = play.ctx.globals.play_difficulty;
  const int hole = level == Difficulty::expert ? thinking.decide(play.play_hole, rules, kComputer)
                                               : choose_hole(level, f, play.play_hole, kComputer, rules,
                                                             play.p1_score, play.p2_score);
  // A 0, as while the fullest-hole scan is still under way, leaves the step at 1, so the choice is
  // asked for again on the next call.
  if (hole < 1 || hole > play.n) return;
  f.play_ai_choice = hole;
  f.play_ai_step = 2;
}

void take_up(PlaySystem& play) {
  ComputerFields& f = play.ai;
  if (f.play_ai_step != 2 || !nearly(f.play_ai_step_time, 0)) return;
  play.tick30.rearm(30);
  play.hand.play_line = play.hand.play_line_detect = kComputer;
  // The scan must start afresh for the next choice: scan_step turns a detect of 0 into hole 1, and
  // a total left over would hide smaller counts.
  f.ai_detect = f.ai_detect_total = f.ai_detect_hole = 0;
  const int k = f.play_ai_choice;
  f.play_ai_choice = 0;
  if (!match::take_up(play, Command::take_up(kComputer, k))) {
    // An empty hole is refused; a new choice follows.
    f.play_ai_step = 1;
    return;
  }
  f.play_ai_step = 3;
}

void sow(PlaySystem& play) {
  ComputerFields& f = play.ai;
  if (play.hand.play_inhand <= 0 || f.play_ai_step_time > 0) return;
  play.tick30.rearm(15);
  match::sow(play, Command::sow(kComputer, match::next_cell(play)));
  // One seed per countdown from 2: four falls in mode 0, two in mode 1, one in mode 2.
  f.play_ai_step_time = 2;
}

void resolve(PlaySystem& play) {
  ComputerFields& f = play.ai;
  const int n = play.n;
  // Unlike a person's, every outcome of the computer's landing waits for the
  // pending-action countdown.
  play.play_control = PlayControl::auto_;
  // Most outcomes act as soon as the countdown is at 1; a capture only shows its status then and
  // takes the seeds at 0.
  const bool due = play.step2_time <= 1;
  const bool now = nearly(play.step2_time, 0);
  if (match::landed_in_store(play)) {
    if (!due) return;
    if (play.player2_line_status == LineStatus::fill) {
      f.play_ai_step = 1;
      play.hand.play_line = kComputer;
      match::note_stop(play, TurnEnd::store_again);
    } else {
      match::note_stop(play, TurnEnd::store_row_empty);
      match::end_turn(play);
    }
    return;
  }
  const Cell landing{play.hand.play_line, play.hand.play_position};
  const Landing kind =
      read_landing(play.play_hole, n, play.ctx.globals.play_mikul_mode == Switch::on, kComputer, landing);
  if (kind == Landing::turn_over) {
    if (!due) return;
    match::note_stop(play, TurnEnd::empty_hole);
    match::end_turn(play);
    return;
  }
  if (kind == Landing::relay) {
    // The step stays 3, so the seeds taken up here are sown on by the following calls.
    if (due) match::take_up_relay(play);
    return;
  }
  if (due) play.player_status = kind == Landing::nembak ? PlayerStatus::nembak : PlayerStatus::mikul;
  if (now) {
    const bool nembak = kind == Landing::nembak;
    const int taken = nembak ? take_nembak(play.play_hole, n, kComputer, landing)
                             : take_mikul(play.play_hole, n, kComputer, landing);
    match::note_stop(play, nembak ? TurnEnd::nembak : TurnEnd::mikul, taken);
    match::end_turn(play);
  }
}

}  // namespace

std::span<const ImageInfo> images() { return kImages; }

void read_board(PlaySystem& play) {
  // The choosing flag lets the scan advance only in step 1; the reading itself is made from player
  // 2's side whoever is to move.
  dakon::read_board(play.ai, play.play_hole, kComputer, play.n, play.hand.play_inhand,
                    play.ai.play_ai_step == 1, play.ctx.globals.play_difficulty);
}

void turn(PlaySystem& play, Thinking& thinking) {
  // Drawn on every frame, whoever is to move; halves round to even, so the
  // end holes come half as often as the others.
  play.ai.random_pick = static_cast<int>(std::nearbyint(play.ctx.platform.random.uniform(1, play.n)));
  if (!moves(play)) return;
  choose(play, thinking);
  take_up(play);
  if (play.ai.play_ai_step == 3) {
    sow(play);
    // A landing exists only once the hand is empty; until its countdown runs out, resolve is
    // simply entered again on later frames.
    if (play.hand.play_inhand == 0) resolve(play);
  }
}

void think(const PlaySystem& play, Thinking& thinking) { thinking.think(play); }

void pacing(PlaySystem& play, const Commands& commands, Element* but_speed, int pause_pos) {
  ComputerFields& f = play.ai;
  if (moves(play)) {
    f.play_ai_move = true;
  } else {
    f.play_ai_move = false;
    // Held at 4 outside the computer's move, so that its turn opens with a full countdown.
    f.play_ai_step_time = 4;
  }
  if (f.play_ai_move && f.play_ai_step_time < 0) f.play_ai_step_time = 4;
  if (f.play_ai_step_time > 4) f.play_ai_step_time = 4;
  // Worked out before the button is read, so a new mode changes the pace from the next call on,
  // though the button shows it at once.
  f.play_ai_speed = speed_of_mode(f.play_ai_speed_mode);
  if (!but_speed) return;
  if (play.play_pause == 0 && pause_pos == 0 && play.player_status == PlayerStatus::play &&
      commands.any(Act::speed)) {
    if (++f.play_ai_speed_mode > 2) f.play_ai_speed_mode = 0;
  }
  but_speed->frame = f.play_ai_speed_mode;
}

// May return null, which pacing accepts: the speed is still set, but no speed command is taken.
Element* declare_speed_button(ElementRegistry& elements, const PlaySystem& play) {
  // Between two players it paces the seeds that sow themselves.
  if (!play.against_computer() && play.ctx.globals.auto_sow != Switch::on) return nullptr;
  return &elements.add("but_speed", "but_speed");
}

}  // namespace computer
}  // namespace dakon
