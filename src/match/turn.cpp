/*
 * Moves a person's turn along by play_step: 1 takes up a hole, 2 sows the hand, 3 resolves the
 * landing, which goes back to 2 on a relay. The steps share the hand, the countdown step2_time and
 * the player status held in PlaySystem. Commands are checked against that state before a seed
 * moves, so a refused one changes nothing. A finished turn only raises the switch; hand_over in
 * the round passes the move on and sets the step back to 1.
 */
#include "match/turn.h"

namespace dakon {

std::string_view match::pick_up_sound(int seeds) {
  if (seeds <= 3) return "sfx_ambil_1";
  if (seeds <= 9) return "sfx_ambil_2";
  return "sfx_ambil_3";
}

std::string_view match::put_down_sound(int seeds) {
  if (seeds <= 3) return "sfx_taruh_1";
  if (seeds <= 6) return "sfx_taruh_2";
  return "sfx_taruh_3";
}

namespace match {
namespace {

// Player 0, which a draw leaves in the record, counts as nobody, so the steps of a turn stay idle.
bool human_moves(const PlaySystem& play) {
  return play.player == 1 || (play.player == 2 && !play.against_computer());
}

LineStatus own_line(const PlaySystem& play) {
  return play.player == 1 ? play.player1_line_status : play.player2_line_status;
}

}  // namespace

void sound(PlaySystem& play, std::string_view name) { play.ctx.platform.audio.sound(name, 1); }

// While hand_over waits it moves the status on to switch_, and it acts again only once this has
// put bridge back.
void end_turn(PlaySystem& play) {
  play.player_switch = 1;
  play.player_status = PlayerStatus::bridge;
}

void note_stop(PlaySystem& play, TurnEnd why, int seeds) {
  if (play.turn_end != TurnEnd::none) return;
  play.turn_end = why;
  play.turn_end_seeds = seeds;
}

Cell next_cell(const MatchState& state) { return {state.hand.play_line_detect, state.hand.play_pos_target}; }

bool choosing(const PlaySystem& play, int player) {
  // While one row is empty no new move begins: the sweep takes what is left.
  return play.play_step == 1 && play.player == player && human_moves(play) &&
         play.player1_line_status == play.player2_line_status && play.end_move == 0;
}

bool may_take_up(const PlaySystem& play, int player, int hole) {
  return choosing(play, player) && hole >= 1 && hole <= play.n && play.play_hole.at(player, hole) > 0;
}

// Names the cell sow will demand, so the command holds only until the hand next changes.
std::optional<Command> next_seed(const PlaySystem& play, int player) {
  if (play.play_step != 2 || play.player != player || !human_moves(play) || play.hand.play_inhand <= 0)
    return std::nullopt;
  return Command::sow(player, next_cell(play));
}

bool take_up(PlaySystem& play, const Command& command) {
  const int own = play.player, k = command.cell.index;
  if (command.act != Act::take_up || (own != 1 && own != 2) || command.player != own ||
      command.cell.side != own || k < 1 || k > play.n)
    return false;
  const int count = play.play_hole.at(own, k);
  if (count == 0) return false;
  sound(play, pick_up_sound(count));
  play.play_hole.at(own, k) = 0;
  pick_up(play.hand, play.n, own, k, count);
  pass_out_of_play(play.hand, play.n, own, play.format.out);
  play.picked = Cell{own, k};
  ++play.pickups;
  // Clearing the reason lets note_stop record one for the new move.
  play.turn_end = TurnEnd::none;
  play.turn_end_seeds = 0;
  return true;
}

bool sow(PlaySystem& play, const Command& command) {
  Hand& hand = play.hand;
  if (command.act != Act::sow || command.player != play.player || hand.play_inhand <= 0 ||
      command.cell != next_cell(play))
    return false;
  // The count includes the new seed: a hole of 3 becomes 4 and gets the second sound.
  const int count = ++play.play_hole.at(command.cell.side, command.cell.index);
  advance(hand);
  // The landing rules of this same frame must see the counters in range.
  wrap(hand, play.n, play.player);
  pass_out_of_play(hand, play.n, play.player, play.format.out);
  sound(play, put_down_sound(count));
  return true;
}

bool landed_in_store(const PlaySystem& play) { return play.hand.play_pos_detect == store_index(play.n); }

// Leaves pickups and turn_end alone, since a relay continues the same move.
void take_up_relay(PlaySystem& play) {
  int& hole = play.play_hole.at(play.hand.play_line, play.hand.play_position);
  sound(play, pick_up_sound(hole));
  play.hand.play_inhand = hole;
  hole = 0;
  pass_out_of_play(play.hand, play.n, play.player, play.format.out);
}

void choose_hole(PlaySystem& play, const Commands& commands) {
  if (play.play_step != 1 || !human_moves(play)) return;
  // Set ahead of the choosing test, so the hand points at the mover's row even while a sweep holds
  // the choice back.
  play.hand.play_line = play.hand.play_line_detect = play.player;
  if (!choosing(play, play.player)) return;
  // One hole at most, the first the frame's commands name that can be taken up.
  for (const Command& c : commands.all()) {
    if (!take_up(play, c)) continue;
    play.play_step = 2;
    return;
  }
}

void wrap_counters(PlaySystem& play) {
  if (play.player == 1 || play.player == 2) wrap(play.hand, play.n, play.player);
}

// A landing that still waits sets auto_ again in resolve_landing; otherwise feed_countdowns finds
// manual and puts step2_time back to 1.5.
void reset_control(PlaySystem& play) {
  if (play.player == 1 || play.player == 2) play.play_control = PlayControl::manual;
}

void sow_by_hand(PlaySystem& play, const Commands& commands) {
  if (play.play_step != 2 || !human_moves(play)) return;
  Hand& hand = play.hand;
  // One seed at most a frame.
  for (const Command& c : commands.all()) {
    if (!sow(play, c)) continue;
    // Player 2's seeds in player 1's row hurry the tick, as the computer's do.
    if (play.player == 2 && c.cell.side == 1) play.tick30.rearm(15);
    break;
  }
  // Reached in the same frame as the last seed, so the landing is sorted without another command.
  if (hand.play_inhand > 0) return;
  if (!landed_in_store(play)) {
    play.play_step = 3;
  } else if (own_line(play) == LineStatus::fill) {
    play.play_step = 1;
    hand.play_line = play.player;
    note_stop(play, TurnEnd::store_again);
  } else {
    // The step stays at 2 with an empty hand, so later frames come back here and assert the end
    // again until the hand-over.
    note_stop(play, TurnEnd::store_row_empty);
    end_turn(play);
  }
}

void resolve_landing(PlaySystem& play) {
  if (play.play_step != 3 || !human_moves(play) || play.hand.play_inhand != 0) return;
  const Cell landing{play.hand.play_line, play.hand.play_position};
  const Landing kind = read_landing(play.play_hole, play.n, play.ctx.globals.play_mikul_mode == Switch::on,
                                    play.player, landing);
  switch (kind) {
    case Landing::relay:
      play.play_control = PlayControl::auto_;
      // The countdown rests at 1.5, equal to kHandSpeed, so a relay need not wait for a tick.
      if (play.step2_time <= kHandSpeed) {
        take_up_relay(play);
        play.play_step = 2;
      }
      return;
    case Landing::nembak:
    case Landing::mikul: {
      // The capture waits three ticks, showing its banner from the first.
      const bool nembak = kind == Landing::nembak;
      play.play_control = PlayControl::auto_;
      // From 1.5 the ticks give 1, 0.5 and 0: the banner shows at 1 and the seeds are taken at 0.
      if (play.step2_time <= 1) play.player_status = nembak ? PlayerStatus::nembak : PlayerStatus::mikul;
      if (nearly(play.step2_time, 0)) {
        const int taken = nembak ? take_nembak(play.play_hole, play.n, play.player, landing)
                                 : take_mikul(play.play_hole, play.n, play.player, landing);
        // Noted before the next frame, when the emptied landing hole reads as turn_over and its
        // empty_hole reason is ignored.
        note_stop(play, nembak ? TurnEnd::nembak : TurnEnd::mikul, taken);
        end_turn(play);
      }
      return;
    }
    case Landing::turn_over:
      note_stop(play, TurnEnd::empty_hole);
      end_turn(play);
      return;
  }
}

}  // namespace match
}  // namespace dakon
