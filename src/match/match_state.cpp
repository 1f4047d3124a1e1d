/*
 * Builds a match's starting state and lists its fields by name for a FieldSink. The same visits
 * serve match_text for writing and for reading, where the sink fills the fields in place. A name
 * changed here therefore changes the saved text, and a number listed without a range in match_text
 * is refused on reading.
 */
#include "match/match_state.h"

namespace dakon {

MatchState opening_state(int holes, int first) {
  MatchState s;
  // Every rule is defined for the four board sizes only.
  s.n = valid_board_size(holes) ? holes : 7;
  s.player = first == 1 || first == 2 ? first : 0;
  // Player 0 goes with the hand game's phase; read_match_text refuses a state where the two
  // disagree.
  s.player_status = s.player == 0 ? PlayerStatus::pingsut : PlayerStatus::play;
  // Uses s.n rather than holes, since a size such as 8 has become 7 by now.
  s.hand.play_opposite_pos = s.n;
  s.play_hole = opening_grid(s.n);
  return s;
}

void MatchState::visit_board(FieldSink& sink) { sink.grid("hole", play_hole.cells, 2, kGridIndices); }

void MatchState::visit_turn(FieldSink& sink) {
  sink.field("play_inhand", hand.play_inhand);
  sink.field("play_pos_detect", hand.play_pos_detect);
  sink.field("play_line", hand.play_line);
  sink.field("play_position", hand.play_position);
  sink.field("play_line_detect", hand.play_line_detect);
  sink.field("play_pos_target", hand.play_pos_target);
  sink.field("play_opposite_pos", hand.play_opposite_pos);
  sink.field("player", player);
  sink.field("player_status", player_status);
  sink.field("play_step", play_step);
  sink.field("play_control", play_control);
  sink.field("player_switch", player_switch);
  sink.field("player1_line_status", player1_line_status);
  sink.field("player2_line_status", player2_line_status);
}

// The ticks and the latest pick-up are not listed here; match_text writes them itself.
void MatchState::visit_round(FieldSink& sink) {
  sink.field("step2_time", step2_time);
  sink.field("step2_count", step2_count);
  sink.field("switch_time", switch_time);
  sink.field("switch_time_trigger", switch_time_trigger);
  sink.field("end_move", end_move);
  sink.field("play_add_shell", play_add_shell);
  sink.field("p1_score", p1_score);
  sink.field("p2_score", p2_score);
  ai.visit(sink);
}

}  // namespace dakon
