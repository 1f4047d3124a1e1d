#include "match/play_system.h"

#include <string>

#include "match/board_layout.h"

namespace dakon {

std::string cell_name(int holes, int side, int index) {
  if (index == store_index(holes)) return "store:" + std::to_string(side);
  return "hole:" + std::to_string(side) + ":" + std::to_string(index);
}

PlaySystem::PlaySystem(Context context, ElementRegistry& elements) : ctx(context) {
  const GameGlobals& g = ctx.globals;
  // Every rule is defined for the four board sizes only.
  n = valid_board_size(g.play_hole_rule) ? g.play_hole_rule : 7;
  player = g.player == 1 || g.player == 2 ? g.player : 0;
  player_status = player == 0 ? PlayerStatus::pingsut : PlayerStatus::play;
  hand.play_opposite_pos = n;

  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n + 1; ++k) {
      const Point p = k <= n ? hole_offset(n, side, k, g.play_clock) : store_offset(n, side, g.play_clock);
      Element& e = elements.add(cell_name(n, side, k), k <= n ? "hole" : "store");
      e.x = kCanvasCenter + p.x;
      e.y = kCanvasMiddle + p.y;
      // Sowing takes a seed from either button; choosing a hole only from the primary.
      e.answers = Press::primary_or_secondary;
      cells[side - 1][k - 1] = &e;
    }
  }
  play_hole = opening_grid(n);
}

void PlaySystem::visit(FieldSink& sink) {
  sink.grid("hole", play_hole.cells, 2, kGridIndices);
  int store1 = play_hole.at(1, store_index(n)), store2 = play_hole.at(2, store_index(n));
  sink.field("store:1", store1);
  sink.field("store:2", store2);
  play_hole.at(1, store_index(n)) = store1;
  play_hole.at(2, store_index(n)) = store2;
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
  sink.field("play_pause", play_pause);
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
